// Checks screenshots of the launcher taken under another system's window system (the Windows
// build under Wine) against the launcher's form description, so tests find the labels from the
// description's rectangles and never from guessed pixels.
//
//   launcher-shot-check labels
//       one line per label: NAME LEFT TOP WIDTH HEIGHT PROGRAM [PARAMETERS] (tab-separated;
//       PROGRAM is "-" for the label that ends the launcher)
//   launcher-shot-check shape SHOT.png ARTWORK.png LEFT TOP ROOT
//       the form stands at LEFT,TOP of the screenshot and ROOT (#rrggbb) is the desktop colour:
//       every pixel of the form that is black in the description (margin and artwork) must show
//       the desktop, every other pixel must show the artwork exactly (labels' rectangles, where
//       text is drawn, only must not show the desktop where the artwork is not black; text may
//       reach twice the rectangle's width to the left), and a border of 10 pixels round the form
//       must show the desktop
//   launcher-shot-check darker BEFORE.png AFTER.png LEFT TOP LABEL
//       at least 10 pixels of the label's rectangle (LABEL as named by "labels") are near black
//       in AFTER and were not in BEFORE: the label's text turned dark
//   launcher-shot-check same A.png B.png LEFT TOP LABEL
//       the label's rectangle is the same in both screenshots
//
// Each takes the screen's dots per inch last (default 96): the form is then checked as scaled
// from its design (form/FormScaling.h); in "shape", a pixel whose area covers both black and
// other pixels of the artwork is the scaling's edge and not judged.
//
// Exit status 0 when the check holds, 1 with the reason on stderr when not, 2 for bad use.

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTextStream>
#include <algorithm>
#include <optional>

#include "form/FormScaling.h"
#include "form/LauncherForm.h"

namespace {

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QRect Rect(const launcher::Bounds& bounds) {
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

std::optional<QRect> LabelRect(const QString& name, int dpi) {
    for (const launcher::LabelDescription& label : launcher::LauncherForm().labels) {
        if (Text(label.name) == name) {
            return Rect(launcher::ScaledToDpi(label.bounds, dpi));
        }
    }
    return std::nullopt;
}

QImage Load(const QString& path) {
    QImage image(path);
    if (image.isNull()) {
        Err() << "cannot read " << path << "\n";
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool NearBlack(QRgb pixel) {
    return qRed(pixel) < 48 && qGreen(pixel) < 48 && qBlue(pixel) < 48;
}

int Labels(int dpi) {
    QTextStream out(stdout);
    for (const launcher::LabelDescription& label : launcher::LauncherForm().labels) {
        const QString program = label.action == launcher::LabelAction::EndLauncher
                                    ? QStringLiteral("-")
                                    : Text(label.program);
        const launcher::Bounds b = launcher::ScaledToDpi(label.bounds, dpi);
        out << Text(label.name) << '\t' << b.left << '\t' << b.top << '\t' << b.width << '\t'
            << b.height << '\t' << program << '\t' << Text(label.parameters) << '\n';
    }
    return 0;
}

// The artwork's pixels a pixel of the scaled picture may show: those its area covers, as the
// system may round either way. Just the one pixel when unscaled.
struct Source {
    int first = 0;
    int last = 0;
};

Source SourceOf(int scaled, int scaledLength, int length) {
    return Source{scaled * length / scaledLength,
                  std::min(length - 1, ((scaled + 1) * length - 1) / scaledLength)};
}

int Shape(const QImage& shot, const QImage& artwork, QPoint origin, QRgb root, int dpi) {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    const QRect formRect(origin, QSize(launcher::ScaledToDpi(form.clientWidth, dpi),
                                       launcher::ScaledToDpi(form.clientHeight, dpi)));
    const QRect picture = Rect(launcher::ScaledToDpi(form.picture.bounds, dpi)).translated(origin);
    const QRgb black = qRgb(0, 0, 0);
    const bool scaled = dpi != launcher::kDesignDpi;
    if (artwork.size() != Rect(form.picture.bounds).size()) {
        Err() << "the artwork is not " << form.picture.bounds.width << " x "
              << form.picture.bounds.height << "\n";
        return 1;
    }
    for (int y = 0; y < artwork.height(); ++y) {
        for (int x = 0; x < artwork.width(); ++x) {
            if ((artwork.pixel(x, y) & 0xffffffu) == (root & 0xffffffu)) {
                Err() << "the desktop colour occurs in the artwork; choose another\n";
                return 2;
            }
        }
    }
    // A label's text is drawn in whatever font stands in for the one described, so it may end
    // up wider or taller than its rectangle: text pixels are looked for in a wider band.
    QList<QRect> labels;
    for (const launcher::LabelDescription& label : form.labels) {
        const launcher::Bounds b = launcher::ScaledToDpi(label.bounds, dpi);
        const int below = launcher::ScaledToDpi(6, dpi);
        labels.append(QRect(b.Right() - 2 * b.width, b.top, 2 * b.width, b.height + below)
                          .translated(origin));
    }

    int seeThrough = 0;
    int solid = 0;
    int edge = 0;
    const QRect around = formRect.adjusted(-10, -10, 10, 10);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            const QPoint at(x, y);
            if (!shot.rect().contains(at)) {
                Err() << "the form does not lie on the screenshot\n";
                return 1;
            }
            const QRgb shown = shot.pixel(at) | 0xff000000u;
            QRgb expected = black;
            QList<QRgb> allowed{black};
            if (picture.contains(at)) {
                const QPoint inPicture = at - picture.topLeft();
                const Source across = SourceOf(inPicture.x(), picture.width(), artwork.width());
                const Source down = SourceOf(inPicture.y(), picture.height(), artwork.height());
                int blacks = 0;
                allowed.clear();
                for (int sy = down.first; sy <= down.last; ++sy) {
                    for (int sx = across.first; sx <= across.last; ++sx) {
                        const QRgb source = artwork.pixel(sx, sy) | 0xff000000u;
                        blacks += source == black ? 1 : 0;
                        allowed.append(source);
                    }
                }
                if (blacks != 0 && blacks != allowed.size()) {
                    ++edge;
                    continue;
                }
                expected = allowed.first();
            }
            const bool onLabel = std::any_of(labels.begin(), labels.end(),
                                             [&at](const QRect& r) { return r.contains(at); });
            QString fault;
            if (!formRect.contains(at) || expected == black) {
                if (onLabel && shown != root) {
                    continue;  // text may be drawn over a black pixel of the artwork
                }
                if (shown != root) {
                    fault = QStringLiteral("should show the desktop");
                }
                ++seeThrough;
            } else {
                if (shown == root || (!onLabel && !allowed.contains(shown))) {
                    fault = QStringLiteral("should show the artwork's %1, shows %2")
                                .arg(QColor(expected).name(), QColor(shown).name());
                }
                ++solid;
            }
            if (!fault.isEmpty()) {
                Err() << "pixel " << x - origin.x() << "," << y - origin.y() << " of the form "
                      << fault << "\n";
                return 1;
            }
        }
    }
    QTextStream(stdout) << "shape: " << seeThrough << " pixels see-through, " << solid << " solid";
    if (scaled) {
        QTextStream(stdout) << ", " << edge << " on the scaling's edges";
    }
    QTextStream(stdout) << "\n";
    return 0;
}

int Darker(const QImage& before, const QImage& after, const QRect& label) {
    int turned = 0;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            if (NearBlack(after.pixel(x, y)) && !NearBlack(before.pixel(x, y))) {
                ++turned;
            }
        }
    }
    if (turned < 10) {
        Err() << "only " << turned << " pixels of the label turned dark\n";
        return 1;
    }
    QTextStream(stdout) << "darker: " << turned << " pixels of the label turned dark\n";
    return 0;
}

int Same(const QImage& a, const QImage& b, const QRect& label) {
    if (a.copy(label) != b.copy(label)) {
        Err() << "the label looks otherwise than before\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList args = application.arguments().mid(1);
    const QString usage = QStringLiteral(
        "usage: launcher-shot-check labels | shape SHOT ARTWORK LEFT TOP ROOT | "
        "darker|same A B LEFT TOP LABEL  (each followed by the screen's DPI, default 96)\n");
    const QStringList fixed = {QStringLiteral("labels"), QStringLiteral("shape"),
                               QStringLiteral("darker"), QStringLiteral("same")};
    const qsizetype given = args.value(0) == QLatin1String("labels") ? 1 : 6;
    int dpi = launcher::kDesignDpi;
    if (fixed.contains(args.value(0)) && args.size() == given + 1) {
        bool number = false;
        dpi = args.takeLast().toInt(&number);
        if (!number || dpi <= 0) {
            Err() << usage;
            return 2;
        }
    }
    if (args.value(0) == QLatin1String("labels") && args.size() == 1) {
        return Labels(dpi);
    }
    if (args.value(0) == QLatin1String("shape") && args.size() == 6) {
        const QImage shot = Load(args[1]);
        const QImage artwork = Load(args[2]);
        const QColor root(args[5]);
        if (shot.isNull() || artwork.isNull() || !root.isValid()) {
            return 2;
        }
        return Shape(shot, artwork, QPoint(args[3].toInt(), args[4].toInt()), root.rgb(), dpi);
    }
    if ((args.value(0) == QLatin1String("darker") || args.value(0) == QLatin1String("same")) &&
        args.size() == 6) {
        const QImage a = Load(args[1]);
        const QImage b = Load(args[2]);
        const std::optional<QRect> label = LabelRect(args[5], dpi);
        if (a.isNull() || b.isNull() || !label) {
            Err() << usage;
            return 2;
        }
        const QRect at = label->translated(args[3].toInt(), args[4].toInt());
        return args[0] == QLatin1String("darker") ? Darker(a, b, at) : Same(a, b, at);
    }
    Err() << usage;
    return 2;
}
