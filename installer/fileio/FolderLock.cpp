#include "fileio/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace gh {

FolderLock::FolderLock(const GameFolder& folder) {
    // An advisory lock on the folder itself: no file to leave behind, and two spellings or links
    // of one folder lock the same thing.
    const int handle = ::open(folder.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return;
    }
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        handle_ = handle;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    ::close(handle);
}

FolderLock::~FolderLock() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

}  // namespace gh
