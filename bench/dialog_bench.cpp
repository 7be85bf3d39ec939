// bench-dialog --w1 DIR: showing the installer dialog on W1 against the core load alone, and the
// dialog's peak memory against the bytes of the pictures it holds. Run it with
// QT_QPA_PLATFORM=offscreen where there is no display.
//
// The peak is measured in a fresh process (this program again, with --peak-memory DIR), since
// the high-water mark of this one also holds everything the benchmarks did.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QTest>

#include "CInstallerDlg.h"
#include "previews/Picture.h"
#include "roster/CRoster.h"
#include "support/BenchRun.h"
#include "support/CoreLoad.h"

namespace fs = std::filesystem;
using namespace gh;
using namespace gh::bench;

namespace {

constexpr std::uint64_t kPictureBytes =
    static_cast<std::uint64_t>(Picture::kRowBytes) * Picture::kHeight;
constexpr std::uint64_t kMiB = 1 << 20;

void Check(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error("benchmark check failed: " + what);
    }
}

// Shows the dialog as the program does and waits until it is on the screen with both lists
// loaded; returns the seconds that took. The dialog is closed and destroyed afterwards, untimed.
double ShowDialog(const fs::path& w1, CoreLoadResult* loaded = nullptr) {
    std::unique_ptr<CInstallerDlg> dialog;
    const double seconds = SecondsOf([&] {
        dialog = std::make_unique<CInstallerDlg>(w1);
        dialog->show();
        Check(QTest::qWaitForWindowExposed(dialog.get()), "the dialog is shown");
    });
    if (loaded != nullptr) {
        *loaded = {dialog->Roster().Available().size(), dialog->Roster().Installed().size(),
                   dialog->Previews().Count()};
    }
    dialog->hide();
    dialog.reset();
    QCoreApplication::processEvents();
    return seconds;
}

std::uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;  // given in kB
        }
    }
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

// The child: one showing of the dialog, then its peak and the pictures it holds.
int ReportPeakMemory(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    CInstallerDlg dialog(argv[2]);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        return 1;
    }
    QCoreApplication::processEvents();
    std::cout << PeakResidentBytes() << " " << dialog.Previews().Count() << "\n";
    return 0;
}

struct PeakMemory {
    std::uint64_t peak = 0;
    int pictures = 0;
};

PeakMemory MeasurePeakInChild(const fs::path& w1) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' --peak-memory '" + w1.string() + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    Check(child != nullptr, "the peak memory probe starts");
    PeakMemory result;
    unsigned long long peak = 0;
    const int read = std::fscanf(child, "%llu %d", &peak, &result.pictures);
    const int status = ::pclose(child);
    Check(read == 2 && WIFEXITED(status) && WEXITSTATUS(status) == 0,
          "the peak memory probe reports");
    result.peak = peak;
    return result;
}

std::string Mebibytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / kMiB);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak-memory") {
        return ReportPeakMemory(argc, argv);
    }
    const BenchOptions options = ParseOptions(argc, argv, {"w1"});
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    try {
        const fs::path w1 = options.folders.at("w1");
        // The first showing also sets up fonts and styles once per process; not what is measured.
        CoreLoadResult shown;
        ShowDialog(w1, &shown);
        const CoreLoadResult core = LoadCore(w1);
        Check(shown.available == core.available && shown.installed == core.installed &&
                  shown.pictures == core.pictures,
              "the dialog loads what the core loads");

        RegisterPair(
            "dialog", [w1] { return ShowDialog(w1); },
            [w1] { return SecondsOf([&] { LoadCore(w1); }); });
        const std::vector<Comparison> comparisons = {
            {"dialog: showing \"Gearhoard\" on W1 until it is on the (offscreen) screen with "
             "both lists loaded vs the core load alone",
             "dialog", 1.5},
        };
        return RunComparisons(options, comparisons, [&](bool& met) {
            std::vector<double> peaks;
            int pictures = 0;
            for (int run = 0; run < (options.smoke ? 1 : 3); ++run) {
                const PeakMemory measured = MeasurePeakInChild(w1);
                peaks.push_back(static_cast<double>(measured.peak));
                pictures = measured.pictures;
            }
            const double peak = Median(peaks);
            const double pictureBytes = static_cast<double>(pictures * kPictureBytes);
            const double limit = pictureBytes + 64.0 * kMiB;
            const bool isMet = peak <= limit;
            met = met && isMet;
            return std::vector<std::string>{TableLine(
                "peak memory: the dialog shown on W1, in a process of its own (VmHWM) vs the "
                "bytes of the " +
                    std::to_string(pictures) + " pictures it holds",
                Mebibytes(peak), Mebibytes(pictureBytes), peak / pictureBytes,
                "≤ pictures + 64 MiB (" + Mebibytes(limit) + ")",
                options.smoke ? "(smoke)" : (isMet ? "yes" : "**no**"))};
        });
    } catch (const std::exception& error) {
        std::cerr << "bench-dialog: " << error.what() << "\n";
        return 2;
    }
}
