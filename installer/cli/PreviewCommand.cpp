/*
 * Writes the picture built for one car image to a PNG file. The name is converted to the game's
 * code page and looked up through the editor's previews; the index found leads to the pixels,
 * which are encoded and written through an atomic output file. A failed lookup goes to a function
 * that works out which reason to report.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/CommandError.h"
#include "cli/Commands.h"
#include "cli/ConsoleText.h"
#include "cli/EditorSteps.h"
#include "cli/PreviewPng.h"
#include "cli/Utf8Arguments.h"
#include "fileio/AtomicOutputFile.h"
#include "fileio/QuotedText.h"
#include "previews/CPreviewTable.h"
#include "previews/CarImagePaths.h"

namespace gh::cli {
namespace {

// The order of the tests matters: `base` may be read only once it is known to hold a value, and
// the paths in the last message are built only from a name that passed the check. It never
// returns, so Preview() can rely on a valid index after calling it.
[[noreturn]] void FailNoPicture(const std::optional<std::string>& base,
                                const std::string& baseArgument) {
    const std::string shown = Quoted(baseArgument);
    if (!base) {
        throw CommandError("no picture for car image " + shown +
                           ": the game's code page cannot spell that name");
    }
    if (!IsSafeImageBaseName(*base)) {
        throw CommandError(shown + " is not a car image name: it would name files outside " +
                           kCarImageFolder);
    }
    throw CommandError("no picture for car image " + shown + ": neither " +
                       ToUtf8(CarImageArchivePath(*base)) + " nor " +
                       ToUtf8(LooseTilePath(*base, kTileLetters[0])) + " can be read");
}

void Preview(const CommandContext& context, const std::string& baseArgument,
             const std::filesystem::path& output) {
    RosterEditor editor(ExistingFolder(context.folder));
    const std::optional<std::string> base = ToGameText(baseArgument);
    // A name that cannot be converted gets -1, the same as a failed lookup, so one test covers
    // both.
    const std::int32_t index = base ? editor.Previews().GetPreviewIndex(*base) : -1;
    if (index < 0) {
        FailNoPicture(base, baseArgument);
    }

    const Picture& picture = editor.Previews().Images().At(index);
    // Opened only once there is a picture, so a mistyped car name does not touch the output path.
    AtomicOutputFile file(output, GameNameOf(output));
    // The encoder reads width * height * 3 bytes from the pointer, so the size passed must be that
    // of the picture's own buffer.
    file.Write(PngFromBgr(Picture::kWidth, Picture::kHeight, picture.bgr.data()));
    // If encoding or writing throws, this is not reached and the output is not committed.
    file.Commit();
    std::cout << "wrote " << output.string() << ": picture of " << baseArgument << ", "
              << Picture::kWidth << " x " << Picture::kHeight << '\n';
}

}  // namespace

void RegisterPreviewCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "preview", "Write the preview picture the installer builds for a car image as a PNG");
    auto base = std::make_shared<std::string>();
    auto output = std::make_shared<std::filesystem::path>();
    command->add_option("BASE", *base, "The car's image base name, as its entry names it")
        ->required();
    // Taken as a string and converted by PathFromArgument(), so that the program's own rule for
    // argument text applies and not the option library's conversion to a path.
    command
        ->add_option_function<std::string>(
            "-o", [output](const std::string& file) { *output = PathFromArgument(file); },
            "The PNG file to write")
        ->required()
        ->type_name("OUT.png");
    command->callback([&context, base, output] {
        context.run = [&context, base, output] { Preview(context, *base, *output); };
    });
}

}  // namespace gh::cli
