#include "BM2launcher.h"

#include <QFont>
#include <QImage>

#include "formkit/Shell.h"
#include "formkit/TApplication.h"

TLauncher* Launcher = nullptr;

namespace {

const QString kEnterSound = QStringLiteral(".\\data\\SOUND\\Swingout.wav");
const QString kClickSound = QStringLiteral(".\\data\\SOUND\\Done.wav");

// Not black: black is the form's transparent colour, and a highlighted label must stay visible.
const QColor kHighlight = QColor(1, 0, 0);
const QColor kNormal = QColor(255, 255, 255);

QFont RequestFont(const char* family, int pixelSize, bool bold) {
    // The Windows fonts are asked for by name; where they are missing the font system picks
    // a substitute of the same kind.
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

TLauncher::TLauncher(QWidget* parent) : formkit::TForm(parent) {
    setObjectName(QStringLiteral("Launcher"));
    setWindowTitle(QStringLiteral("Brakmoor 2 Launcher"));
    setWindowIcon(QIcon(QStringLiteral(":/launcher/brakmoor2.png")));
    SetBorderless(true);
    SetClientSize(370, 450);
    SetColor(Qt::black);
    SetTransparentColor(true, Qt::black);
    SetPosition(TPosition::DesktopCenter);
    setFont(RequestFont("Tahoma", 11, false));

    Image1 = new formkit::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 5, 360, 440);
    Image1->SetPicture(QImage(QStringLiteral(":/launcher/launcher.png")));

    Label1 = CreateLabel("Label1", QStringLiteral("X"), QRect(336, 16, 14, 24), "MS Sans Serif", 19,
                         false);
    Label2 = CreateLabel("Label2", QStringLiteral("Glidewrapper"), QRect(265, 280, 85, 16),
                         "Tahoma", 13, true);
    Label3 = CreateLabel("Label3", QStringLiteral("Direct 3D"), QRect(290, 311, 60, 16), "Tahoma",
                         13, true);
    Label4 = CreateLabel("Label4", QStringLiteral("Install Cars"), QRect(286, 358, 64, 16),
                         "Tahoma", 13, false);
    Label5 = CreateLabel("Label5", QStringLiteral("Install Tracks"), QRect(274, 389, 76, 16),
                         "Tahoma", 13, false);

    connect(Label1, &formkit::TLabel::Click, this, &TLauncher::Label1Click);
    connect(Label1, &formkit::TLabel::MouseEnter, this, &TLauncher::Label1MouseEnter);
    connect(Label1, &formkit::TLabel::MouseLeave, this, &TLauncher::Label1MouseLeave);
    connect(Label2, &formkit::TLabel::Click, this, &TLauncher::Label2Click);
    connect(Label2, &formkit::TLabel::MouseEnter, this, &TLauncher::Label2MouseEnter);
    connect(Label2, &formkit::TLabel::MouseLeave, this, &TLauncher::Label2MouseLeave);
    connect(Label3, &formkit::TLabel::Click, this, &TLauncher::Label3Click);
    connect(Label3, &formkit::TLabel::MouseEnter, this, &TLauncher::Label3MouseEnter);
    connect(Label3, &formkit::TLabel::MouseLeave, this, &TLauncher::Label3MouseLeave);
    connect(Label4, &formkit::TLabel::Click, this, &TLauncher::Label4Click);
    connect(Label4, &formkit::TLabel::MouseEnter, this, &TLauncher::Label4MouseEnter);
    connect(Label4, &formkit::TLabel::MouseLeave, this, &TLauncher::Label4MouseLeave);
    connect(Label5, &formkit::TLabel::Click, this, &TLauncher::Label5Click);
    connect(Label5, &formkit::TLabel::MouseEnter, this, &TLauncher::Label5MouseEnter);
    connect(Label5, &formkit::TLabel::MouseLeave, this, &TLauncher::Label5MouseLeave);
}

formkit::TLabel* TLauncher::CreateLabel(const char* name, const QString& caption,
                                        const QRect& bounds, const char* family, int pixelSize,
                                        bool bold) {
    auto* label = new formkit::TLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->SetAlignment(formkit::TAlignment::RightJustify);
    label->SetTransparent(true);
    label->SetFontColor(kNormal);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->setFont(RequestFont(family, pixelSize, bold));
    label->SetCaption(caption);
    return label;
}

void TLauncher::Highlight(formkit::TLabel* label) {
    m_sounds.PlayAsync(kEnterSound);
    label->SetFontColor(kHighlight);
}

void TLauncher::Unhighlight(formkit::TLabel* label) {
    label->SetFontColor(kNormal);
}

void TLauncher::ClickSound() {
    m_sounds.PlayAsync(kClickSound);
}

void TLauncher::Label1Click() {
    ClickSound();
    formkit::Terminate();
}

void TLauncher::Label1MouseEnter() {
    Highlight(Label1);
}

void TLauncher::Label1MouseLeave() {
    Unhighlight(Label1);
}

void TLauncher::Label2Click() {
    ClickSound();
    formkit::ShellOpen(QStringLiteral("Gorvath.exe"));
}

void TLauncher::Label2MouseEnter() {
    Highlight(Label2);
}

void TLauncher::Label2MouseLeave() {
    Unhighlight(Label2);
}

void TLauncher::Label3Click() {
    ClickSound();
    formkit::ShellOpen(QStringLiteral("Gorvath.exe"), QStringLiteral("-d3d"));
}

void TLauncher::Label3MouseEnter() {
    Highlight(Label3);
}

void TLauncher::Label3MouseLeave() {
    Unhighlight(Label3);
}

void TLauncher::Label4Click() {
    ClickSound();
    formkit::ShellOpen(QStringLiteral("Gearhoard.exe"));
}

void TLauncher::Label4MouseEnter() {
    Highlight(Label4);
}

void TLauncher::Label4MouseLeave() {
    Unhighlight(Label4);
}

void TLauncher::Label5Click() {
    ClickSound();
    formkit::ShellOpen(QStringLiteral("Trackhoard.exe"));
}

void TLauncher::Label5MouseEnter() {
    Highlight(Label5);
}

void TLauncher::Label5MouseLeave() {
    Unhighlight(Label5);
}
