#pragma once

#include "formkit/SoundPlayer.h"
#include "formkit/TForm.h"
#include "formkit/TImage.h"
#include "formkit/TLabel.h"

// The launcher window: a picture-shaped, borderless form whose five labels close it, start the
// game in either mode, or start the car and track installers.
class TLauncher : public formkit::TForm {
    Q_OBJECT

  public:
    explicit TLauncher(QWidget* parent = nullptr);

    formkit::TImage* Image1;
    formkit::TLabel* Label1;
    formkit::TLabel* Label2;
    formkit::TLabel* Label3;
    formkit::TLabel* Label4;
    formkit::TLabel* Label5;

    formkit::TSoundPlayer& Sounds() { return m_sounds; }

  public slots:
    void Label1Click();
    void Label1MouseEnter();
    void Label1MouseLeave();
    void Label2Click();
    void Label2MouseEnter();
    void Label2MouseLeave();
    void Label3Click();
    void Label3MouseEnter();
    void Label3MouseLeave();
    void Label4Click();
    void Label4MouseEnter();
    void Label4MouseLeave();
    void Label5Click();
    void Label5MouseEnter();
    void Label5MouseLeave();

  private:
    formkit::TLabel* CreateLabel(const char* name, const QString& caption, const QRect& bounds,
                                 const char* family, int pixelSize, bool bold);
    void Highlight(formkit::TLabel* label);
    void Unhighlight(formkit::TLabel* label);
    void ClickSound();

    formkit::TSoundPlayer m_sounds;
};

// The main form, created by the application at start.
extern TLauncher* Launcher;
