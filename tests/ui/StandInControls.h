#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/MemoryListView.h"
#include "ui/EarlierRostersForm.h"
#include "ui/FormWindow.h"
#include "ui/InstallerDialog.h"
#include "ui/NamePromptForm.h"
#include "ui/NamedRostersForm.h"
#include "ui/ResourceIds.h"

// The dialog's controls and window without a toolkit, recording what the dialog does to them.
namespace gh::testing {

// A list box that, like a real one, lets the dialog show its selection.
class RoutedList : public MemoryListView {
  public:
    explicit RoutedList(int id) : id_(id) {}
    void ShowSelection() override {
        MemoryListView::ShowSelection();
        dialog->ShowSelection(id_);
    }
    InstallerDialog* dialog = nullptr;

  private:
    int id_;
};

struct TextBox : ITextBox {
    void SetText(std::string_view gameText) override { text = gameText; }
    std::string text;
};

struct Frame : IPreviewFrame {
    void ShowImage(const ImageList*, int index) override { shown.push_back(index); }
    std::vector<int> shown;
};

// Records what a progress window is told, and when it closes.
struct ProgressRecord {
    std::string title;
    std::vector<std::size_t> steps;
    std::size_t total = 0;
    std::string lastText;
    bool closed = false;
};

struct RecordingProgress : IProgress {
    explicit RecordingProgress(ProgressRecord& record) : record_(record) {}
    ~RecordingProgress() override { record_.closed = true; }
    void Step(std::size_t done, std::size_t total, std::string_view what) override {
        record_.steps.push_back(done);
        record_.total = total;
        record_.lastText = what;
    }

  private:
    ProgressRecord& record_;
};

// A window's boxes as a test sees them: each question is given the answers queued, then its
// cancel answer; what is reported and told is recorded.
template <class Window>
struct RecordingBoxes : Window {
    void ReportFileError(std::string_view headline, const FileError& error) override {
        reports.push_back(std::string(headline) + " " + error.Message());
    }
    std::size_t Ask(const Question& question) override {
        questions.push_back(question);
        if (answers.empty()) {
            return question.cancelAnswer;
        }
        const std::size_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(std::string_view headline, std::string_view detail) override {
        told.push_back(std::string(headline) + "\n" + std::string(detail));
    }

    std::deque<std::size_t> answers;
    std::vector<Question> questions;
    std::vector<std::string> told;  // headline, a line break, detail
    std::vector<std::string> reports;
};

// The boxes of a small window: each name prompt is given the names queued, one "Ok" each until
// one is taken, then "Cancel".
struct FormBoxes : RecordingBoxes<IFormWindow> {
    void RunNamePrompt(NamePromptForm& form) override {
        prompts.push_back(form);
        while (!names.empty()) {
            const std::string name = names.front();
            names.pop_front();
            if (form.OnCommand(res::kOkCommand, name)) {
                return;
            }
            refusals.push_back(form.Refusal());
        }
        form.OnCommand(res::kCancelCommand, "");
    }

    std::deque<std::string> names;        // UTF-8, as typed
    std::vector<NamePromptForm> prompts;  // as each opened
    std::vector<std::string> refusals;
};

struct Host : RecordingBoxes<IDialogHost> {
    // Chooses the rows queued, as "Put in place" would, then cancels.
    void RunEarlierRosters(EarlierRostersForm& form) override {
        earlierRows.push_back(form.Rows());
        for (; !earlierKeeps.empty(); earlierKeeps.pop_front()) {
            form.OnKeepAs(earlierKeeps.front(), boxes);
        }
        if (earlierChoices.empty()) {
            form.OnCommand(res::kCancelCommand, Notification::Clicked, form.FirstSelection());
            return;
        }
        form.OnCommand(res::kOkCommand, Notification::Clicked, earlierChoices.front());
        earlierChoices.pop_front();
    }
    // Works the window with the next of `namedWindows`, or closes it.
    void RunNamedRosters(NamedRostersForm& form) override {
        namedRows.push_back(form.Rows());
        if (namedWindows.empty()) {
            form.OnCommand(res::kCancelCommand, Notification::Clicked, form.Selection(), boxes);
            return;
        }
        const auto work = std::move(namedWindows.front());
        namedWindows.pop_front();
        work(form, boxes);
    }
    std::unique_ptr<IProgress> ShowProgress(std::string_view title) override {
        progress.emplace_back().title = title;
        return std::make_unique<RecordingProgress>(progress.back());
    }
    void ShowAbout() override { ++aboutBoxes; }
    void EndDialog(DialogResult result) override { endings.push_back(result); }
    void OpenFindBox(int listId) override { findBoxOn = listId; }
    void CloseFindBox(int) override { findBoxOn = 0; }
    void ShowFilterBox(int listId, bool shown) override {
        filterBoxes[listId] = shown;
        focused = shown ? (listId == res::kInstalledList ? res::kInstalledFilterBox
                                                         : res::kAvailableFilterBox)
                        : listId;
    }
    void FocusControl(int controlId) override { focused = controlId; }
    void ShowPictures(bool shown) override { pictures.push_back(shown); }
    std::optional<bool> OldChoice(std::string_view name) override {
        ++oldChoiceReads;
        const auto kept = oldChoices.find(std::string(name));
        return kept == oldChoices.end() ? std::nullopt : std::optional<bool>(kept->second);
    }

    std::vector<std::vector<std::string>> earlierRows;
    std::deque<int> earlierChoices;
    std::deque<int> earlierKeeps;  // rows "Keep as…" is clicked on, before the choice
    std::vector<std::vector<std::string>> namedRows;
    std::deque<std::function<void(NamedRostersForm&, IFormWindow&)>> namedWindows;
    FormBoxes boxes;  // of the small windows
    int aboutBoxes = 0;
    std::vector<DialogResult> endings;
    std::deque<ProgressRecord> progress;     // stays where it is while windows report to it
    int findBoxOn = 0;                       // the list whose find box is open
    std::map<int, bool> filterBoxes;         // each list's filter box, shown or not
    int focused = 0;                         // where the dialog last put the focus
    std::vector<bool> pictures;              // each ShowPictures()
    std::map<std::string, bool> oldChoices;  // where the front end kept choices before
    int oldChoiceReads = 0;
};

}  // namespace gh::testing
