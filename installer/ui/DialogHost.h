#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/FileError.h"

namespace gh {

// How the dialog ended. "Ok" saves first and then also ends with Cancel: the caller never
// learns more than that the dialog closed.
enum class DialogResult { Ok, Cancel };

// A question with several answers, put to the user in a box of the front end's own.
struct Question {
    std::string headline;              // UTF-8, one sentence
    std::string detail;                // UTF-8, may be empty
    std::vector<std::string> answers;  // UTF-8 button texts, left to right; at least one
    std::size_t defaultAnswer = 0;     // what Enter gives
    std::size_t cancelAnswer = 0;      // what Escape or closing the box gives
};

// A window that shows how far a long piece of work has come. Closed when destroyed.
class IProgress {
  public:
    virtual ~IProgress() = default;
    // `done` of `total` steps; `what` (UTF-8) names the step being done.
    virtual void Step(std::size_t done, std::size_t total, std::string_view what) = 0;
};

class EarlierRostersForm;
class NamedRostersForm;

// The boxes a window puts up over itself.
class IWindowBoxes {
  public:
    virtual ~IWindowBoxes() = default;
    // Tells the user that `headline` (UTF-8) happened because of `error`; returns when read.
    virtual void ReportFileError(std::string_view headline, const FileError& error) = 0;
    // Asks `question` modally; returns the index of the chosen answer.
    virtual std::size_t Ask(const Question& question) = 0;
    // Tells the user `headline` (UTF-8, one sentence) with `detail` (UTF-8, lines; may be
    // empty) in a box; returns when read.
    virtual void Tell(std::string_view headline, std::string_view detail) = 0;
};

// What the dialog's behaviour needs from the window it runs in, beyond its controls.
class IDialogHost : public IWindowBoxes {
  public:
    // Runs the kept rosters' window (EarlierRostersTemplate()) modally over `form`: its rows,
    // the first selection, each control's notification passed on until the form closes.
    virtual void RunEarlierRosters(EarlierRostersForm& form) = 0;
    // Runs the named rosters' window (NamedRostersTemplate()) modally over `form`, the same way;
    // the window's own boxes stand over it (IFormWindow).
    virtual void RunNamedRosters(NamedRostersForm& form) = 0;
    // Opens a progress window titled `title` (UTF-8), kept up while the result lives.
    virtual std::unique_ptr<IProgress> ShowProgress(std::string_view title) = 0;
    // Runs the About box modally.
    virtual void ShowAbout() = 0;
    // Closes the dialog; its hiding clears the lists as any hiding does.
    virtual void EndDialog(DialogResult result) = 0;

    // Shows an empty find box (res::kFindBox) at FindBoxPlace(listId), with the focus in it.
    virtual void OpenFindBox(int listId) = 0;
    // Hides it; the focus goes back to list `listId`.
    virtual void CloseFindBox(int listId) = 0;
    // Shows list `listId`'s filter box (FilterBoxPlace) with the list at FilteredListPlace and the
    // focus in the box (an open one keeps its text); or hides it, empty, the list back at its
    // place and the focus on it.
    virtual void ShowFilterBox(int listId, bool shown) = 0;
    // Moves the keyboard focus to control `controlId`.
    virtual void FocusControl(int controlId) = 0;
    // Lays the dialog out as InstallerPicturesTemplate() so that both preview frames show,
    // redrawing their pictures whenever they are repainted; or back to its template.
    virtual void ShowPictures(bool shown) = 0;
    // A yes-or-no choice where the front end kept it before the dialog kept its choices in the
    // game folder (ChoicesFile); none when none is there. Only read, never written: the dialog
    // takes it over into the game folder once.
    virtual std::optional<bool> OldChoice(std::string_view name) = 0;
};

}  // namespace gh
