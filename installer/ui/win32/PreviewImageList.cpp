#include "ui/win32/PreviewImageList.h"

#include <cstring>

namespace gh::win32 {

namespace {

// A 24-bit DIB section of one picture; the image list keeps its own copy.
HBITMAP ToBitmap(const Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = Picture::kWidth;
    info.bmiHeader.biHeight = -Picture::kHeight;  // top row first, as the picture keeps them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        // Rows of 192 pixels are 576 bytes: already the DWORD multiple a DIB row needs.
        static_assert(Picture::kRowBytes % 4 == 0);
        std::memcpy(bits, picture.bgr.data(), picture.bgr.size());
    }
    return bitmap;
}

}  // namespace

PreviewImageList::PreviewImageList()
    : list_(ImageList_Create(Picture::kWidth, Picture::kHeight, ILC_COLOR24, 1, 1)) {}

PreviewImageList::~PreviewImageList() {
    ImageList_Destroy(list_);
}

HIMAGELIST PreviewImageList::Sync(const ImageList& pictures) {
    for (int i = ImageList_GetImageCount(list_); i < pictures.Count(); ++i) {
        HBITMAP bitmap = ToBitmap(pictures.At(i));
        const int added = bitmap != nullptr ? ImageList_Add(list_, bitmap, nullptr) : -1;
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
        if (added < 0) {
            break;  // out of memory: later pictures are not drawn
        }
    }
    return list_;
}

}  // namespace gh::win32
