/*
 * Builds the launcher's Qt window from the shared form description and carries out what the
 * launcher's handlers ask of it. The constructor sets up the form first, then the picture, then
 * the labels, and connects each label's signals to m_handlers with that label's index. The
 * handlers are given this object, and the overrides at the end turn their requests into sounds,
 * program starts, messages, label colours and the end of the program.
 */
#include "qt/BM2launcher.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMessageBox>

#include "qt/formkit/Shell.h"
#include "qt/formkit/TApplication.h"

// Null until TApplication::CreateForm has finished constructing the form, so code run by the
// constructor cannot use it. The application owns the form.
TLauncher* Launcher = nullptr;

namespace {

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QColor ToQColor(launcher::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QString Artwork(std::string_view file) {
    return QStringLiteral(":/launcher/") + Text(file);
}

QFont RequestFont(const launcher::FontDescription& described) {
    // The Windows fonts are asked for by name; where they are missing the font system picks
    // a substitute of the same kind.
    QFont font(Text(described.family));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(described.height);
    font.setBold(described.bold);
    return font;
}

}  // namespace

TLauncher::TLauncher(QWidget* parent) : formkit::TForm(parent) {
    const launcher::LauncherFormDescription& form = launcher::LauncherForm();
    setObjectName(Text(form.name));
    setWindowTitle(Text(form.caption));
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(Artwork(form.icon) + QStringLiteral("-%1.png").arg(size));
    }
    setWindowIcon(icon);
    SetBorderless(true);
    SetClientSize(form.clientWidth, form.clientHeight);
    SetColor(ToQColor(form.color));
    SetTransparentColor(true, ToQColor(form.transparentColor));
    SetPosition(form.centredOnDesktop ? TPosition::DesktopCenter : TPosition::Designed);
    setFont(RequestFont(form.font));

    // Created before the labels: later siblings are stacked above earlier ones, so the picture
    // stays beneath the text.
    Image1 = new formkit::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const launcher::Bounds& picture = form.picture.bounds;
    Image1->setGeometry(picture.left, picture.top, picture.width, picture.height);
    Image1->SetPicture(QImage(Artwork(form.picture.name)));

    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        formkit::TLabel* label = CreateLabel(form.labels[i]);
        m_labels[i] = label;
        // The index is captured by value, because i is gone when the signal arrives. SetLabelColor
        // takes an index into the same array.
        connect(label, &formkit::TLabel::Click, this, [this, i] { m_handlers.Click(i); });
        connect(label, &formkit::TLabel::MouseEnter, this, [this, i] { m_handlers.MouseEnter(i); });
        connect(label, &formkit::TLabel::MouseLeave, this, [this, i] { m_handlers.MouseLeave(i); });
    }
    Label1 = m_labels[0];
    Label2 = m_labels[1];
    Label3 = m_labels[2];
    Label4 = m_labels[3];
    Label5 = m_labels[4];
}

formkit::TLabel* TLauncher::CreateLabel(const launcher::LabelDescription& described) {
    auto* label = new formkit::TLabel(this);
    label->setObjectName(Text(described.name));
    // Alignment comes before the bounds, since SetBounds already sizes the label to its still
    // empty caption. The right edge must be the one that holds, so that the later font and caption
    // grow the label leftwards from it.
    label->SetAlignment(formkit::TAlignment::RightJustify);
    label->SetTransparent(true);
    label->SetFontColor(ToQColor(launcher::LauncherForm().labelColor));
    label->SetBounds(described.bounds.left, described.bounds.top, described.bounds.width,
                     described.bounds.height);
    label->setFont(RequestFont(described.font));
    label->SetCaption(Text(described.caption));
    return label;
}

void TLauncher::PlaySoundAsync(std::string_view gamePath) {
    m_sounds.PlayAsync(Text(gamePath));
}

launcher::StartOutcome TLauncher::StartProgram(const launcher::ProgramStart& start) {
    return formkit::StartProgram(start);
}

void TLauncher::ShowMessage(std::string_view text) {
    QMessageBox::warning(this, windowTitle(), Text(text));
}

void TLauncher::SetLabelColor(std::size_t label, launcher::Rgb color) {
    // at() throws std::out_of_range for an index that has no label.
    m_labels.at(label)->SetFontColor(ToQColor(color));
}

void TLauncher::End() {
    formkit::Terminate();
}
