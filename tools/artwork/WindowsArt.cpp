// Turns pictures into the files a Windows resource script takes: a 24-bit bitmap, or an icon file
// of several sizes (one picture per size). Run through build targets such as
// "launcher-windows-artwork", which write into the sources, where the files are kept so the
// Windows build needs no picture tools.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>
#include <QtEndian>

namespace {

void Put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

void PutInfoHeader(QByteArray& out, int width, int height, int bits, quint32 imageSize) {
    Put32(out, 40);
    Put32(out, quint32(width));
    Put32(out, quint32(height));
    Put16(out, 1);
    Put16(out, quint16(bits));
    Put32(out, 0);  // uncompressed
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
}

// Rows bottom up, blue green red, each row padded to four bytes.
QByteArray Bitmap24(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    const quint32 imageSize = quint32(stride * image.height());
    QByteArray out;
    out.append("BM");
    Put32(out, 14 + 40 + imageSize);
    Put32(out, 0);
    Put32(out, 14 + 40);
    PutInfoHeader(out, image.width(), image.height(), 24, imageSize);
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            row.append(char(qBlue(line[x])));
            row.append(char(qGreen(line[x])));
            row.append(char(qRed(line[x])));
        }
        row.append(QByteArray(stride - row.size(), '\0'));
        out.append(row);
    }
    return out;
}

// An icon image as icon files hold it: a 32-bit bitmap of double height (colour rows, then the
// one-bit mask of see-through pixels), both bottom up.
QByteArray IconBitmap(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = (size + 31) / 32 * 4;
    QByteArray out;
    PutInfoHeader(out, size, 2 * size, 32, quint32(size * size * 4 + maskStride * size));
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            Put32(out, line[x]);  // ARGB32 in memory is blue, green, red, alpha
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(line[x]) == 0) {
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

QByteArray Png(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// The 256-pixel picture is stored as PNG, as icon files do for that size; the small ones as
// bitmaps, which every version of the system reads.
QByteArray Icon(const QList<QImage>& pictures) {
    QList<QByteArray> images;
    for (const QImage& picture : pictures) {
        images.append(picture.width() >= 256 ? Png(picture) : IconBitmap(picture));
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, quint16(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = pictures[i].width();
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : size));
        out.append('\0');
        out.append('\0');
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, quint32(images[i].size()));
        Put32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images) {
        out.append(image);
    }
    return out;
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList args = application.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("bmp")) {
        const QImage picture(args[1]);
        if (picture.isNull()) {
            err << "cannot read " << args[1] << "\n";
            return 1;
        }
        if (!Write(args[2], Bitmap24(picture))) {
            err << "cannot write " << args[2] << "\n";
            return 1;
        }
        return 0;
    }
    if (args.size() >= 3 && args[0] == QLatin1String("ico")) {
        QList<QImage> pictures;
        for (const QString& path : args.mid(2)) {
            const QImage picture(path);
            if (picture.isNull() || picture.width() != picture.height() || picture.width() > 256) {
                err << "cannot read " << path << " as a square picture of at most 256 pixels\n";
                return 1;
            }
            pictures.append(picture);
        }
        if (!Write(args[1], Icon(pictures))) {
            err << "cannot write " << args[1] << "\n";
            return 1;
        }
        return 0;
    }
    err << "usage: windows-art bmp PICTURE.png OUT.bmp | ico OUT.ico PICTURE.png...\n";
    return 2;
}
