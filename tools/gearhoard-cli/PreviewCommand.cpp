/*
 * Adds a command that writes a car image's preview as a PNG file. Parsing the command line just
 * stores the job in the context; when run, it converts the name to the game's code page, looks the
 * picture up, encodes it into memory and then writes the file. Failures become CommandError
 * messages, with the likely cause of a missing picture worked out after the lookup has failed.
 */
#include <png.h>

#include <csetjmp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "CommandError.h"
#include "Commands.h"
#include "ConsoleText.h"
#include "GameSession.h"
#include "fileio/AtomicOutputFile.h"
#include "previews/CPreviewTable.h"
#include "previews/CarImagePaths.h"

namespace gh::cli {
namespace {

// Lives in the caller, outside EncodePng, because a long jump there would skip the string's
// destructor.
struct PngSink {
    std::string bytes;
};

// A C++ exception must not travel through libpng's C code, so running out of memory is turned into
// a libpng error, which jumps back to EncodePng.
void AppendToSink(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    try {
        sink->bytes.append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

// Memory needs no flushing, but with a null pointer libpng would use its default, which expects a
// FILE.
void FlushNothing(png_structp) {}

// libpng reports errors by long-jumping back here, so nothing between setjmp and the end of this
// function may need a destructor. Returns false (with libpng's message printed) on failure.
bool EncodePng(const Picture& picture, PngSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below returns to this point with a nonzero value, so this branch
    // cleans up for them too. The destroy call accepts a null info.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_bytep rows[Picture::kHeight];
    for (int y = 0; y < Picture::kHeight; ++y) {
        // libpng only reads the rows; its interface is not const-correct.
        rows[y] = const_cast<png_bytep>(picture.bgr.data() + Picture::Offset(0, y));
    }
    png_set_write_fn(png, &sink, AppendToSink, FlushNothing);
    png_set_IHDR(png, info, Picture::kWidth, Picture::kHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Stores the row pointers without copying pixels, so rows and picture must last until
    // png_write_png is done.
    png_set_rows(png, info, rows);
    // The picture is stored blue, green, red; PNG wants red first.
    png_write_png(png, info, PNG_TRANSFORM_BGR, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The order of the tests matters: base must hold a value before it is read, and the paths in the
// last message are built just for names that passed the second test.
[[noreturn]] void FailNoPicture(const std::optional<std::string>& base,
                                const std::string& baseArgument) {
    const std::string shown = "\"" + baseArgument + "\"";
    if (!base) {
        throw CommandError("no picture for car image " + shown +
                           ": the game's code page cannot spell that name");
    }
    if (!IsSafeImageBaseName(*base)) {
        throw CommandError(shown + " is not a car image name: it would name files outside " +
                           std::string(kCarImageFolder));
    }
    throw CommandError("no picture for car image " + shown + ": neither " +
                       ToUtf8(CarImageArchivePath(*base)) + " nor " +
                       ToUtf8(LooseTilePath(*base, kTileLetters[0])) + " can be read");
}

void Preview(const CommandContext& context, const std::string& baseArgument,
             const std::filesystem::path& output) {
    GameSession session(context.folder);
    const std::optional<std::string> base = ToGameText(baseArgument);
    // A name that cannot be converted gets -1 and so shares the failure path with a picture that
    // is not found.
    const std::int32_t index = base ? session.Previews().GetPreviewIndex(*base) : -1;
    if (index < 0) {
        FailNoPicture(base, baseArgument);
    }

    // Encoding finishes before the output file is opened, so a failure here leaves an existing
    // file untouched.
    PngSink png;
    if (!EncodePng(session.Previews().Images().At(index), png)) {
        throw CommandError("cannot encode the picture as PNG");
    }
    AtomicOutputFile file(output, GameNameOf(output));
    file.Write(png.bytes);
    file.Commit();
    std::cout << "wrote " << output.string() << ": picture of " << baseArgument << ", "
              << Picture::kWidth << " x " << Picture::kHeight << '\n';
}

}  // namespace

void RegisterPreviewCommand(CLI::App& app, CommandContext& context) {
    CLI::App* command = app.add_subcommand(
        "preview", "Write the preview picture the installer builds for a car image as a PNG");
    // The options write into these strings after this function has returned, so they live on the
    // heap and the callback shares their ownership. The context is held by reference and must
    // outlive the run.
    auto base = std::make_shared<std::string>();
    auto output = std::make_shared<std::filesystem::path>();
    command->add_option("BASE", *base, "The car's image base name, as its entry names it")
        ->required();
    command->add_option("-o", *output, "The PNG file to write")->required()->type_name("OUT.png");
    command->callback([&context, base, output] {
        context.run = [&context, base, output] { Preview(context, *base, *output); };
    });
}

}  // namespace gh::cli
