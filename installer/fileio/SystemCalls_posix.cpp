// The file layer's system calls on POSIX systems.
#include "fileio/SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace gh::sys {

// The system's own calls, for the table at the end.
namespace native {

int OpenForReading(const std::filesystem::path& path, Handle& handle, std::uint64_t& size) {
    // Non-blocking, so that a FIFO under a game file's name is refused below instead of waiting
    // for a writer; reads of a regular file never block anyway.
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) {
        return -errno;
    }
    // Only regular files: a FIFO or a device (a link to /dev/zero) would never end.
    struct stat st {};
    const int rc = ::fstat(handle, &st) != 0 ? -errno
                   : S_ISDIR(st.st_mode)     ? -EISDIR
                   : !S_ISREG(st.st_mode)    ? -EINVAL
                                             : 0;
    if (rc != 0) {
        ::close(handle);
        handle = kNoHandle;
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return rc;
}

}  // namespace native

void CloseReading(Handle handle) {
    ::close(handle);
}

namespace native {

std::int64_t Now();
void Sleep(int milliseconds);
int StampOf(const std::filesystem::path& directory, DirectoryStamp& stamp);

int CreateExclusive(const std::filesystem::path& path, Handle& handle) {
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return handle < 0 ? -errno : 0;
}

}  // namespace native

void StartWriteback(Handle handle) {
#ifdef __linux__
    ::sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)handle;
#endif
}

long long ReadAt(Handle handle, void* buffer, std::size_t size, std::uint64_t offset) {
    for (;;) {
        ssize_t n = ::pread(handle, buffer, size, static_cast<off_t>(offset));
        if (n >= 0) {
            return n;
        }
        if (errno != EINTR) {
            return -errno;
        }
    }
}

namespace native {

int WriteAll(Handle handle, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(handle, p, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -errno;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int Sync(Handle handle) {
    return ::fsync(handle) == 0 ? 0 : -errno;
}

int Close(Handle handle) {
    return ::close(handle) == 0 ? 0 : -errno;
}

// Runs `call` (fsync, syncfs) on the directory, opened only for it.
int OnDirectory(const std::filesystem::path& directory, int (*call)(int)) {
    const int handle = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return -errno;
    }
    const int rc = call(handle) == 0 ? 0 : -errno;
    ::close(handle);
    return rc;
}

int SyncDirectory(const std::filesystem::path& directory) {
    return OnDirectory(directory, ::fsync);
}

}  // namespace native

long long SizeOf(Handle handle) {
    struct stat st {};
    return ::fstat(handle, &st) == 0 ? static_cast<long long>(st.st_size) : -errno;
}

void CopyPermissions(const std::filesystem::path& from, Handle to) {
    struct stat st {};
    if (::stat(from.c_str(), &st) == 0) {
        (void)::fchmod(to, st.st_mode & 07777);
    }
}

namespace native {

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
}

int RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return -errno;
    }
    // A file system without it: a second name cannot be given over an existing one either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        return ::unlink(from.c_str()) == 0 ? 0 : -errno;
    }
    if (!CannotLinkHere(errno)) {
        return -errno;
    }
    // Nor links (FAT): looked at just before, as closely as such a disk allows.
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0) {
        return -EEXIST;
    }
    return Rename(from, to);
}

int Remove(const std::filesystem::path& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : -errno;
}

int MakeDirectory(const std::filesystem::path& path) {
    return ::mkdir(path.c_str(), 0777) == 0 ? 0 : -errno;
}

int Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : -errno;
}

int SyncFileSystem(const std::filesystem::path& directory) {
#ifdef __linux__
    return OnDirectory(directory, ::syncfs);
#else
    (void)directory;
    return -ENOSYS;
#endif
}

int SyncFile(const std::filesystem::path& path) {
    // Read-only is enough for fsync, and works on a file we may not write.
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) {
        return -errno;
    }
    // The bytes, and what it takes to find them: the name comes from a sync of its folder, and
    // a second name changes nothing else that must reach the disk.
#ifdef __APPLE__
    const int rc = ::fsync(handle) == 0 ? 0 : -errno;
#else
    const int rc = ::fdatasync(handle) == 0 ? 0 : -errno;
#endif
    ::close(handle);
    return rc;
}

}  // namespace native

bool IsRegularFile(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsReadableFile(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    // A file anyone may read needs no second question, and nearly every game file is one (an
    // access list that still denies it to us is not looked for); for the rest, permission as
    // open() would judge it: by the effective ids.
    return (st.st_mode & S_IROTH) != 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

bool IsDirectory(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

unsigned long ProcessId() {
    return static_cast<unsigned long>(::getpid());
}

namespace {
std::int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
}  // namespace

int native::StampOf(const std::filesystem::path& directory, DirectoryStamp& stamp) {
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0) {
        return -errno;
    }
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.modified = Nanoseconds(st.st_mtim);
    stamp.changed = Nanoseconds(st.st_ctim);
    return 0;
}

int ListDirectory(const std::filesystem::path& directory,
                  void (*entry)(const char* name, EntryKind kind, void* context), void* context) {
    DIR* stream = ::opendir(directory.c_str());
    if (stream == nullptr) {
        return -errno;
    }
    errno = 0;
    while (const struct dirent* item = ::readdir(stream)) {
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) {
            const EntryKind kind = item->d_type == DT_REG ? EntryKind::RegularFile
                                   : item->d_type == DT_LNK || item->d_type == DT_UNKNOWN
                                       ? EntryKind::Unknown
                                       : EntryKind::Other;
            entry(item->d_name, kind, context);
        }
    }
    const int rc = errno != 0 ? -errno : 0;
    ::closedir(stream);
    return rc;
}

std::int64_t native::Now() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// Only for the table's sake: no call here answers kInUse, so nothing waits.
void native::Sleep(int milliseconds) {
    struct timespec wait {};
    wait.tv_sec = milliseconds / 1000;
    wait.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000;
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

constinit CallTable calls{
    .openForReading = native::OpenForReading,
    .createExclusive = native::CreateExclusive,
    .writeAll = native::WriteAll,
    .sync = native::Sync,
    .close = native::Close,
    .syncDirectory = native::SyncDirectory,
    .rename = native::Rename,
    .renameNew = native::RenameNew,
    .remove = native::Remove,
    .makeDirectory = native::MakeDirectory,
    .link = native::Link,
    .syncFile = native::SyncFile,
    .syncFileSystem = native::SyncFileSystem,
    .now = native::Now,
    .sleep = native::Sleep,
    .stampOf = native::StampOf,
};

}  // namespace gh::sys
