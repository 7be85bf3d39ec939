#include "reliability/CrashStates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace gh::testing {
namespace {

namespace fs = std::filesystem;
using faults::Op;

// THE MODEL: what a crash may lose, assuming only what POSIX promises.
//
// 1. A file's bytes are on the disk once a sync of that file follows them. Bytes written since
//    its last sync may be lost, or cut at any length (tried here: none, half, all of them).
// 2. A directory's entries (a create, rename, remove or directory creation in it) are on the disk
//    once a sync of that directory follows them; a file's own sync does not cover its name.
//    Entry changes since the directory's last sync may each be lost or kept, in any combination.
// 3. A rename moves one file from one name to another at once, never leaving both or neither.
//    One from a directory into another is on the disk once both directories are synced after it.
// 4. What lies in a directory whose own creation was lost is lost with it.
// 5. A link is an entry change of the new name's directory: the file's bytes are the ones it
//    shares with its other names, lost or kept as theirs are.
// 6. A sync of the whole file system does for every file and directory what their own syncs do.
// Nothing else is assumed: no ordering between files, between directories, or between a file's
// bytes and its name.

struct Inode {
    std::string synced;
    std::string unsynced;
};

struct EntryChange {
    Op op;
    std::string path;  // created, removed, made or linked; a rename's source
    std::string to;    // a rename's target
    int inode = -1;
    std::size_t order = 0;  // place in the record
    // The directories whose sync it still waits for: its own, and a rename's target's.
    std::set<std::string> unsynced;
};

struct Namespace {
    std::map<std::string, int> files;  // path -> inode
    std::set<std::string> directories;

    void Apply(const EntryChange& change) {
        switch (change.op) {
            case Op::Create:
                files[change.path] = change.inode;
                break;
            case Op::Rename: {
                // The rename names the file itself, whether or not its creation was kept.
                const auto from = files.find(change.path);
                if (from != files.end() && from->second == change.inode) {
                    files.erase(from);
                }
                files[change.to] = change.inode;
                break;
            }
            case Op::Remove:
                files.erase(change.path);
                break;
            case Op::Link:
                files[change.path] = change.inode;
                break;
            case Op::MakeDirectory:
                directories.insert(change.path);
                break;
            default:
                break;
        }
    }
};

std::string Parent(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string EntryDirectory(const EntryChange& change) {
    return Parent(change.path);
}

// What the disk holds at one point of the record: the durable part and what may yet be lost.
struct Moment {
    std::vector<Inode> inodes;
    Namespace durable;
    std::map<std::string, std::vector<EntryChange>> pending;  // by directory
};

std::vector<std::string> ContentChoices(const Inode& inode) {
    std::vector<std::string> choices = {inode.synced};
    const std::size_t n = inode.unsynced.size();
    for (std::size_t keep : {n / 2, n}) {
        if (keep > 0) {
            choices.push_back(inode.synced + inode.unsynced.substr(0, keep));
        }
    }
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return choices;
}

bool Reachable(const Namespace& names, const std::string& path) {
    for (std::string dir = Parent(path); !dir.empty(); dir = Parent(dir)) {
        if (names.directories.count(dir) == 0) {
            return false;
        }
    }
    return true;
}

void AddStatesOf(const Moment& moment, std::set<FolderState>& states) {
    std::vector<const EntryChange*> pending;
    for (const auto& [directory, changes] : moment.pending) {
        for (const EntryChange& change : changes) {
            pending.push_back(&change);
        }
    }
    std::sort(pending.begin(), pending.end(),
              [](const EntryChange* a, const EntryChange* b) { return a->order < b->order; });
    EXPECT_LT(pending.size(), 20u) << "too many unsynced entry changes to try every combination";
    for (unsigned long kept = 0; kept < (1ul << pending.size()); ++kept) {
        Namespace names = moment.durable;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (kept & (1ul << i)) {
                names.Apply(*pending[i]);
            }
        }
        FolderState base;
        for (const std::string& dir : names.directories) {
            if (Reachable(names, dir)) {
                base.directories.insert(dir);
            }
        }
        std::vector<std::pair<std::string, std::vector<std::string>>> files;
        for (const auto& [path, inode] : names.files) {
            if (Reachable(names, path)) {
                files.emplace_back(path, ContentChoices(moment.inodes[inode]));
            }
        }
        // Every combination of the files' possible contents.
        std::vector<std::size_t> pick(files.size(), 0);
        for (;;) {
            FolderState state = base;
            for (std::size_t i = 0; i < files.size(); ++i) {
                state.files[files[i].first] = files[i].second[pick[i]];
            }
            states.insert(std::move(state));
            std::size_t i = 0;
            while (i < files.size() && ++pick[i] == files[i].second.size()) {
                pick[i++] = 0;
            }
            if (i == files.size()) {
                break;
            }
        }
    }
}

}  // namespace

FolderState ReadFolder(const fs::path& root) {
    FolderState state;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = entry.path().lexically_relative(root).generic_string();
        if (entry.is_directory()) {
            state.directories.insert(path);
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            state.files[path] = {std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
        }
    }
    return state;
}

void Materialise(const FolderState& state, const fs::path& root) {
    for (const std::string& dir : state.directories) {
        fs::create_directories(root / dir);
    }
    for (const auto& [path, bytes] : state.files) {
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
}

std::set<FolderState> CrashStates(const FolderState& before, const fs::path& root,
                                  const std::vector<faults::Operation>& record, Moments moments) {
    Moment moment;
    Namespace current;  // every change applied: what the program sees
    for (const auto& [path, bytes] : before.files) {
        moment.inodes.push_back({bytes, {}});
        moment.durable.files[path] = static_cast<int>(moment.inodes.size()) - 1;
    }
    moment.durable.directories = before.directories;
    current = moment.durable;

    const auto relative = [&root](const fs::path& path) {
        const std::string inside = path.lexically_relative(root).generic_string();
        EXPECT_FALSE(inside.empty() || inside.rfind("..", 0) == 0) << path << " is outside";
        return inside;
    };
    const auto inodeOf = [&current](const std::string& path) {
        const auto found = current.files.find(path);
        return found != current.files.end() ? found->second : -1;
    };

    std::set<FolderState> states;
    if (moments == Moments::Every) {
        AddStatesOf(moment, states);
    }
    for (std::size_t order = 0; order < record.size(); ++order) {
        const faults::Operation& op = record[order];
        if (op.op == Op::Close) {
            continue;  // changes nothing on the disk
        }
        const std::string path = relative(op.path);
        std::optional<EntryChange> change;
        switch (op.op) {
            case Op::Create:
                moment.inodes.push_back({});
                change =
                    EntryChange{op.op, path, {}, static_cast<int>(moment.inodes.size()) - 1, 0, {}};
                break;
            case Op::Write:
                moment.inodes.at(inodeOf(path)).unsynced += op.bytes;
                break;
            case Op::Sync: {
                Inode& inode = moment.inodes.at(inodeOf(path));
                inode.synced += inode.unsynced;
                inode.unsynced.clear();
                break;
            }
            case Op::Close:
                break;
            case Op::Rename:
                change = EntryChange{op.op, path, relative(op.to), inodeOf(path), 0, {}};
                break;
            case Op::Remove:
            case Op::MakeDirectory:
                change = EntryChange{op.op, path, {}, inodeOf(path), 0, {}};
                break;
            case Op::Link:
                change = EntryChange{op.op, relative(op.to), {}, inodeOf(path), 0, {}};
                break;
            case Op::SyncFileSystem: {
                for (Inode& inode : moment.inodes) {
                    inode.synced += inode.unsynced;
                    inode.unsynced.clear();
                }
                // In the order they were made, whatever their directories.
                std::vector<EntryChange> pending;
                for (auto& [directory, changes] : moment.pending) {
                    pending.insert(pending.end(), changes.begin(), changes.end());
                }
                std::sort(
                    pending.begin(), pending.end(),
                    [](const EntryChange& a, const EntryChange& b) { return a.order < b.order; });
                for (const EntryChange& done : pending) {
                    moment.durable.Apply(done);
                }
                moment.pending.clear();
                break;
            }
            case Op::SyncDirectory: {
                const std::string directory = path == "." ? std::string() : path;
                std::vector<EntryChange> done;
                for (auto pending = moment.pending.begin(); pending != moment.pending.end();) {
                    std::vector<EntryChange>& changes = pending->second;
                    for (auto c = changes.begin(); c != changes.end();) {
                        c->unsynced.erase(directory);
                        if (c->unsynced.empty()) {
                            done.push_back(*c);
                            c = changes.erase(c);
                        } else {
                            ++c;
                        }
                    }
                    pending = changes.empty() ? moment.pending.erase(pending) : std::next(pending);
                }
                std::sort(done.begin(), done.end(), [](const EntryChange& a, const EntryChange& b) {
                    return a.order < b.order;
                });
                for (const EntryChange& synced : done) {
                    moment.durable.Apply(synced);
                }
                break;
            }
        }
        if (change) {
            change->order = order;
            change->unsynced = {EntryDirectory(*change)};
            if (change->op == Op::Rename) {
                change->unsynced.insert(Parent(change->to));
            }
            current.Apply(*change);
            moment.pending[EntryDirectory(*change)].push_back(*change);
        }
        if (moments == Moments::Every || order + 1 == record.size()) {
            AddStatesOf(moment, states);
        }
    }
    return states;
}

}  // namespace gh::testing
