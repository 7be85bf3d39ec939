// Packs the dialog's icon pictures into the Windows icon file the Win32 program's resources take:
// gearhoard-ico PNGDIR OUT.ico reads PNGDIR/icon-<side>.png. Each size is stored as a 32-bit
// bitmap with its AND mask, the form every version of the system reads.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QString>

namespace {

constexpr int kSides[] = {16, 24, 32, 48, 64, 128};

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// BITMAPINFOHEADER (height doubled for the mask), BGRA rows bottom-up, then the AND mask.
std::string IconImage(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int side = image.width();
    const int maskRowBytes = ((side + 31) / 32) * 4;
    std::string out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(side));
    Put32(out, static_cast<std::uint32_t>(side * 2));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<std::uint32_t>(side * side * 4 + side * maskRowBytes));
    for (int i = 0; i < 4; ++i) {
        Put32(out, 0);
    }
    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; ++x) {
            Put32(out, image.pixel(x, y));  // 0xAARRGGBB is B, G, R, A in memory order
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        out += row;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: gearhoard-ico PNGDIR OUT.ico\n");
        return 2;
    }
    std::vector<std::string> images;
    for (int side : kSides) {
        const QString path =
            QString::fromLocal8Bit(argv[1]) + QStringLiteral("/icon-%1.png").arg(side);
        const QImage image(path);
        if (image.isNull() || image.width() != side || image.height() != side) {
            std::fprintf(stderr, "gearhoard-ico: cannot read %s as a %dx%d picture\n",
                         qPrintable(path), side, side);
            return 1;
        }
        images.push_back(IconImage(image));
    }
    std::string file;
    Put16(file, 0);
    Put16(file, 1);  // an icon
    Put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = kSides[i];
        file += static_cast<char>(side >= 256 ? 0 : side);
        file += static_cast<char>(side >= 256 ? 0 : side);
        file += '\0';  // no palette
        file += '\0';
        Put16(file, 1);   // planes
        Put16(file, 32);  // bits per pixel
        Put32(file, static_cast<std::uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images) {
        file += image;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << file;
    if (!out.flush()) {
        std::fprintf(stderr, "gearhoard-ico: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
