#pragma once

#include <string_view>

#include "previews/ImageList.h"
#include "roster/ListView.h"

namespace gh {

// What a control of a dialog reports.
enum class Notification { Clicked, SelectionChanged, DoubleClicked };

// A read-only description box. Takes the game's windows-1252 bytes with their CR LF line ends;
// the front end converts them for its toolkit.
class ITextBox {
  public:
    virtual ~ITextBox() = default;
    virtual void SetText(std::string_view gameText) = 0;
};

// A preview frame: draws picture `index` of `imageList` at its top-left corner and keeps showing
// it. -1 (or an index the list does not hold) leaves the frame as it was. The list is not owned.
class IPreviewFrame {
  public:
    virtual ~IPreviewFrame() = default;
    virtual void ShowImage(const ImageList* imageList, int index) = 0;
};

// The controls of the main dialog that its behaviour works on, as each front end supplies them.
// Their list views call InstallerDialog::ShowSelection with their list's id from ShowSelection.
struct DialogControls {
    IListView& availableList;       // 1000
    IListView& installedList;       // 1001
    ITextBox& availableText;        // 1008
    ITextBox& installedText;        // 1009
    IPreviewFrame& availableFrame;  // 1018
    IPreviewFrame& installedFrame;  // 1017
};

}  // namespace gh
