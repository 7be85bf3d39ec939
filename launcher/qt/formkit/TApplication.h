#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace formkit {

// The application object of a form program: title, forms created in order (the first one is
// the main form), and the message loop that runs until the main form ends.
class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void SetTitle(const QString& title);

    template <class TFormClass>
    void CreateForm(TFormClass*& reference) {
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        m_forms.push_back(std::move(form));
    }

    // Shows the main form and runs until the application is terminated or the main form is
    // closed. Returns the exit code.
    int Run();

  private:
    std::vector<std::unique_ptr<QWidget>> m_forms;
};

// Ends the running application at once; the call returns and the message loop stops.
void Terminate();

}  // namespace formkit
