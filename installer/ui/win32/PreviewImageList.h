#pragma once

#include <windows.h>

#include <commctrl.h>

#include "previews/ImageList.h"

namespace gh::win32 {

// The preview table's pictures as a common-controls image list (192 x 128, 24-bit, no mask),
// which the preview frames draw from. Pictures are built as the table names them, so the list
// catches up with the table before each drawing.
class PreviewImageList {
  public:
    PreviewImageList();
    ~PreviewImageList();
    PreviewImageList(const PreviewImageList&) = delete;
    PreviewImageList& operator=(const PreviewImageList&) = delete;

    // The image list holding every picture of `pictures`.
    HIMAGELIST Sync(const ImageList& pictures);

  private:
    HIMAGELIST list_;
};

}  // namespace gh::win32
