#include "RecordFile.h"
#include "RecordFileInternals.h"

#include "Wait.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace internal {

namespace {
int lockWaitMs = 60000;
std::function<void(std::string_view)> stepHook;
}  // namespace

void step(std::string_view name) {
    if (stepHook) stepHook(name);
}

void Fd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

namespace {
std::string folderPrefix(std::string folder) {
    // A data path written the Windows way still names the folder.
    if (!folder.empty() && folder.back() == '\\') folder.back() = '/';
    if (folder.empty()) return "./";
    if (folder.back() != '/') folder += '/';
    return folder;
}

FileStamp stampOf(const struct stat& st) {
    auto ns = [](const struct timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
    return {st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}
}  // namespace

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// --- messages

// "RECORDS.DAT" of "/srv/geometry/RECORDS.DAT".
std::string nameIn(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string mendCommandFor(const std::string& path, const RecordFile& records) {
    return mendCommand(records.commandsByPath() ? path : nameIn(path));
}

std::string userName(uid_t uid) {
    if (const passwd* pw = ::getpwuid(uid)) return pw->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid) {
    if (const group* gr = ::getgrgid(gid)) return gr->gr_name;
    return std::to_string(gid);
}

std::string modeText(mode_t mode) {
    std::string text = "rwxrwxrwx";
    for (int bit = 0; bit < 9; ++bit)
        if (!(mode & (0400 >> bit))) text[static_cast<size_t>(bit)] = '-';
    return text;
}

// "belongs to user ann and group staff with permissions rw-r--r--, which do
// not let user bob write it": the cause an administrator can mend.
std::string deniedBy(const struct stat& st, const std::string& needed) {
    return "belongs to user " + userName(st.st_uid) + " and group " + groupName(st.st_gid) + " with permissions " +
           modeText(st.st_mode) + ", which do not let user " + userName(::geteuid()) + " " + needed + ".";
}

FileResult failure(int err, const std::string& path, const char* doing) {
    FileResult r;
    if (err == EROFS) {
        r.error = FileError::ReadOnly;
        r.message = "Cannot " + std::string(doing) + " " + path + ": the data folder is on a read-only disk.";
    } else if (err == EACCES || err == EPERM) {
        r.error = FileError::ReadOnly;
        r.message = "Cannot " + std::string(doing) + " " + path + ": access is denied.";
    } else if (err == ENOSPC || err == EDQUOT || err == EFBIG) {
        // A quota or a file-size limit set for the program (ulimit -f) stops a
        // write as a full disk does, while the disk may have room.
        r.error = FileError::Failed;
        r.message = "Cannot " + std::string(doing) + " " + path +
                    ": there is no room left for it: the disk is full, or the file has reached the largest size "
                    "this user may write.";
    } else if (err == EWOULDBLOCK) {
        r.error = FileError::Locked;
        r.message = nameIn(path) + " is in use by another program, or by another copy of this one. Please try again in a moment.";
    } else {
        r.error = FileError::Failed;
        r.message = "Cannot " + std::string(doing) + " " + path + ": " + std::strerror(err) + ".";
    }
    return r;
}

// Access denied to the file or to its folder: the message names the owner,
// group and permissions that deny it, read from the descriptor given.
FileResult denied(int err, int fd, const std::string& what, const std::string& path, const char* doing,
                  const char* needed) {
    struct stat st {};
    if ((err != EACCES && err != EPERM) || fd < 0 || ::fstat(fd, &st) != 0) return failure(err, path, doing);
    return {FileError::ReadOnly, "Cannot " + std::string(doing) + " " + path + ": " + what + " " + deniedBy(st, needed)};
}

FileResult refused(const std::string& path, const char* doing, const std::string& why) {
    return {FileError::Failed, "Cannot " + std::string(doing) + " " + path + ": " + why};
}

FileResult refusedWith(FileResult refusal, const std::string& path, const char* doing, const char* with) {
    const std::string said = "Cannot " + std::string(doing) + " " + path + ": ";
    if (refusal.message.rfind(said, 0) != 0) return refusal;
    std::string why = refusal.message.substr(said.size());
    for (const auto& [is, wouldBe] : {std::pair{"it reads ", "it would read "}, {"it seems ", "it would seem "}})
        if (why.rfind(is, 0) == 0) why = wouldBe + why.substr(std::string_view(is).size());
    // What the school can do with a file found so is no advice for a change
    // not made: the file is its own, as it was.
    if (const size_t left = why.find("It is left as it is"); left != std::string::npos)
        why = why.substr(0, left) + "It is left as it is.";
    refusal.message = said + with + ", " + why;
    return refusal;
}

// A pipe or a device in the place of a data file would block the program or
// never end; only a regular file is read or written.
FileResult notRegular(const std::string& path, const char* doing) {
    return refused(path, doing, "it is not a regular file.");
}

std::string moreThan(long maxRecords) {
    return "it is larger than such a file can be (more than " + std::to_string(maxRecords) + " records).";
}

// A file met larger than it may be: the message says where the records it may
// hold end and how a crash's zeros past there are taken out without losing
// any record, where the program's only other way, an erase-all, loses them
// all.
FileResult tooLarge(const std::string& path, const char* doing, const RecordFile& records) {
    const long capBytes = records.maxRecords() * records.recordLength();
    FileResult r = refused(path, doing,
                   moreThan(records.maxRecords()) + " The " + std::to_string(records.maxRecords()) +
                       " records it may hold end at byte " + std::to_string(capBytes) +
                       ". Where the bytes after that hold no intact record, only damage such as the zeros a crash "
                       "can leave, the command \"" + mendCommandFor(path, records) +
                       "\" takes them out, with any damaged records before them, and keeps every other record; "
                       "otherwise restore it from a backup.");
    r.error = FileError::TooLarge;
    return r;
}

std::string plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

namespace {

std::string runText(const RecordRuns::Run& run) {
    return std::to_string(run.first) + (run.first == run.last ? "" : " to " + std::to_string(run.last));
}

// Where a run lies in the file, by its first and last byte: "record 31 is
// bytes 751 to 775", "records 31 to 193 are bytes 751 to 4825". Never "to the
// end": records saved after the message was read lie past the damage, and
// advice followed a while later must leave them.
std::string bytesOf(const RecordRuns::Run& run, int length) {
    const bool single = run.first == run.last;
    return (single ? "record " : "records ") + runText(run) + (single ? " is" : " are") + " bytes " +
           std::to_string(run.at + 1) + " to " + std::to_string(run.at + (run.last - run.first + 1) * length);
}

std::string pieceBytes(const FilePiece& piece) {
    return "bytes " + std::to_string(piece.at + 1) + " to " + std::to_string(piece.at + piece.bytes);
}

}  // namespace

std::string recordNumbers(const RecordRuns& runs) {
    const size_t named = runs.first.size();
    const bool more = runs.runs > named;
    std::string text = runs.count == 1 ? "record " : "records ";
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == named && !more ? " and " : ", ";
        text += runText(runs.first[i]);
    }
    if (more) {
        long rest = runs.count;
        for (const RecordRuns::Run& run : runs.first) rest -= run.last - run.first + 1;
        text += " and " + plural(rest, "more record", "more records");
    }
    return text;
}

// The bytes named are those of the first run and, where there are more, of
// the last (a crash's tail, most often), named first: removing them in the
// order named leaves the bytes of the other where the message says. The
// pieces follow.
std::string whereTheyLie(const RecordRuns& runs, const FilePieces& pieces, int length) {
    std::string where;
    if (!runs.empty()) {
        where = bytesOf(runs.first.front(), length);
        if (runs.runs > 1) where = bytesOf(runs.last, length) + ", and " + where;
    }
    for (const FilePiece& piece : pieces.first)
        where += (where.empty() ? "the piece " : ", and the piece ") +
                 (piece.after == 0 ? std::string("before record 1") : "after record " + std::to_string(piece.after)) +
                 " is " + pieceBytes(piece);
    return where;
}

std::string piecesText(const FilePieces& pieces, bool withBytes) {
    std::string text;
    for (size_t i = 0; i < pieces.first.size(); ++i) {
        const FilePiece& piece = pieces.first[i];
        if (i > 0) text += i + 1 == pieces.first.size() && pieces.count == static_cast<long>(i + 1) ? " and " : ", ";
        text += "a piece of " + plural(piece.bytes, "byte", "bytes") +
                (piece.after == 0 ? std::string(" before record 1")
                                  : " between records " + std::to_string(piece.after) + " and " +
                                        std::to_string(piece.after + 1));
        if (withBytes) text += " (" + pieceBytes(piece) + ")";
        if (!piece.startOf.empty()) text += ", the start of a record: \"" + piece.startOf + "\"";
    }
    const long more = pieces.count - static_cast<long>(pieces.first.size());
    if (more > 0) text += " and " + plural(more, "more piece", "more pieces");
    return text;
}

// "bytes 76 to 160 hold records that cannot be told apart: ..." for records
// whose place the bytes leave open.
std::string uncertainText(const FileStretch& uncertain) {
    return "bytes " + std::to_string(uncertain.from + 1) + " to " + std::to_string(uncertain.to) +
           " hold records that cannot be told apart: they read one way as well as another, with as few pieces and "
           "damaged records, and each way as other records, some of them made of the bytes of two records";
}

}  // namespace internal

void RecordRuns::add(long number, long long at, int length) {
    const bool goesOn = count > 0 && last.last + 1 == number &&
                        last.at + (last.last - last.first + 1) * static_cast<long long>(length) == at;
    if (goesOn) {
        last.last = number;
        if (runs <= kNamed) first.back().last = number;
    } else {
        last = {number, number, at};
        ++runs;
        if (first.size() < kNamed) first.push_back(last);
    }
    ++count;
}

void FilePieces::add(const FilePiece& piece) {
    if (first.size() < kNamed) first.push_back(piece);
    ++count;
    bytes += piece.bytes;
}

namespace internal {

// --- names in a folder

// The entry of `dir` whose name matches `name` whatever its case, the
// upper-case spelling first; the upper-case name when there is none.
std::string matchingName(int dir, const std::string& name) {
    const std::string wanted = upper(name);
    std::string found;
    int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (dirent* entry = ::readdir(entries)) {
            std::string candidate = entry->d_name;
            if (upper(candidate) != wanted) continue;
            if (found.empty() || candidate == wanted) found = candidate;
        }
        ::closedir(entries);
    } else if (listing >= 0) {
        ::close(listing);
    }
    return found.empty() ? wanted : found;
}

constexpr char kTempLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTempRandom = 6;

Fd makeTemp(int dir, const std::string& prefix, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kTempRandom] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            for (unsigned char& r : random) r = static_cast<unsigned char>(std::rand());
        name = prefix;
        for (unsigned char r : random) name += kTempLetters[r % (sizeof kTempLetters - 1)];
        int fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return Fd(fd);
    }
    errno = EEXIST;
    return Fd();
}

// Removes what a copy killed in the middle of a rewrite left behind. Runs under
// the data file's lock, which every rewrite holds while its temporary file
// lives, so none of them is still being written. A file that creates the data
// file (see createShared) takes no lock: one removed before it is linked is
// made again. Only a file that can be such a leftover goes: the program's own
// name for it (the data file's name, its mark and six letters or digits,
// which no person gives a file), a regular file of this user (any user's for
// root) without bits that the program never sets, and no larger than the data
// file may be. A link is removed by nobody, another user's file is theirs to
// mind, and what is left blocks nothing.
void removeStaleTemps(int dir, const std::string& prefix, long capBytes) {
    int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0) ::close(listing);
        return;
    }
    while (dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTempRandom || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of(kTempLetters, prefix.size()) != std::string::npos)
            continue;
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if ((st.st_mode & 07777 & ~0666) != 0 || st.st_size > capBytes) continue;
        if (st.st_uid == ::geteuid() || ::geteuid() == 0) ::unlinkat(dir, name.c_str(), 0);
    }
    ::closedir(entries);
}

// --- opening

// Follows the link `name` in `from`, link by link, to the entry that is not a
// link. Each link is read through a descriptor of the link itself, so that
// its owner and its text are those of one link.
FileResult followLinks(int from, std::string name, DataFile& file, struct stat& look, const std::string& shown,
                       const char* doing, bool& changed) {
    Fd dir(::dup(from));
    for (int hops = 0;; ++hops) {
        Fd link(::openat(dir.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!link) {
            if (errno == ENOENT && hops == 0) {
                changed = true;
                return {};
            }
            if (errno == ENOENT) return refused(shown, doing, "it is a link to a file that does not exist.");
            return failure(errno, shown, doing);
        }
        if (::fstat(link.get(), &look) != 0) return failure(errno, shown, doing);
        if (!S_ISLNK(look.st_mode)) {
            file.dir = std::move(dir);
            file.name = name;
            return {};
        }
        if (hops == 8) return refused(shown, doing, "it is a link through too many other links.");
        file.linkOwners.push_back(look.st_uid);
        char text[PATH_MAX];
        ssize_t n = ::readlinkat(link.get(), "", text, sizeof text - 1);
        if (n <= 0) return failure(n < 0 ? errno : ENOENT, shown, doing);
        std::string target(text, static_cast<size_t>(n));
        auto slash = target.rfind('/');
        name = slash == std::string::npos ? target : target.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") return notRegular(shown, doing);
        if (slash != std::string::npos) {
            Fd next(::openat(dir.get(), target.substr(0, slash + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (!next && errno == ENOENT) return refused(shown, doing, "it is a link to a file that does not exist.");
            if (!next && errno == ENOTDIR) return notRegular(shown, doing);
            if (!next) return failure(errno, shown, doing);
            dir = std::move(next);
        }
    }
}

// Creates the missing data file so that everyone who may write the folder may
// write the file: the folder's group and the folder's read and write bits,
// whatever this user's umask. It appears under its name complete, through a
// hard link to a temporary file, so that no other copy ever meets it with
// narrower permissions; a file system without hard links gets it directly.
// `made` is set to the file created, when this call created it.
FileResult createShared(int dir, const std::string& name, const std::string& shown, const std::string& folder,
                        std::optional<struct stat>& made) {
    struct stat folderStat {};
    if (::fstat(dir, &folderStat) != 0) return failure(errno, shown, "create");
    const mode_t mode = (folderStat.st_mode & 0666) | 0600;
    auto share = [&](int fd) {
        if (::fchown(fd, static_cast<uid_t>(-1), folderStat.st_gid) != 0) {
            // Not a member of the folder's group: the file keeps this user's group.
        }
        ::fchmod(fd, mode);
    };
    std::string tempName;
    Fd temp = makeTemp(dir, temporaryFilePrefix(name), tempName);
    if (!temp) {
        int err = errno;
        return denied(err, dir, "the data folder " + folder, shown, "create", "add files to it");
    }
    share(temp.get());
    step("create-temp");
    // A temporary file that a clean-up removed before it was linked (ENOENT)
    // leaves the name missing, and the caller creates it again.
    const int linked = ::linkat(dir, tempName.c_str(), dir, name.c_str(), 0);
    const int err = errno;
    ::unlinkat(dir, tempName.c_str(), 0);
    struct stat st {};
    if (linked == 0 && ::fstat(temp.get(), &st) == 0) made = st;
    if (linked == 0 || err == EEXIST || err == ENOENT) return {};
    Fd direct(::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!direct && errno != EEXIST) return failure(errno, shown, "create");
    if (direct) {
        share(direct.get());
        if (::fstat(direct.get(), &st) == 0) made = st;
    }
    return {};
}

// Opens the data file once: the name is looked up, a link is followed under
// the owner rule, only a regular file is opened (without blocking, and never
// a device: it is looked at before it is opened), and the descriptor is
// checked to be the file that was looked at. With `write`, a missing file is
// created, unless `create` is false: it is then missing, as for a read. A file
// larger than the most bytes `sized` reads is refused as too large, unless
// `sized` is null.
FileResult openData(const std::string& folder, const std::string& wanted, const RecordFile* sized, bool write,
                    DataFile& file, std::string& shown, bool create) {
    const char* doing = write ? "write" : "read";
    shown = folder + upper(wanted);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) {
        int err = errno;
        if (err == ENOENT && (!write || !create)) {
            file.missing = true;
            return {};
        }
        struct stat st {};
        if ((err == EACCES || err == EPERM) && ::stat(folder.c_str(), &st) == 0)
            return {FileError::ReadOnly, "Cannot " + std::string(doing) + " " + shown + ": the data folder " +
                                             folder + " " + deniedBy(st, "open it")};
        return failure(err, shown, doing);
    }
    const std::string name = matchingName(dir.get(), wanted);
    shown = folder + name;
    std::optional<struct stat> made;
    for (int attempt = 0; attempt < 20; ++attempt) {
        file = DataFile{};
        struct stat look {};
        if (::fstatat(dir.get(), name.c_str(), &look, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return failure(errno, shown, doing);
            if (!write || !create) {
                file.missing = true;
                return {};
            }
            if (FileResult r = createShared(dir.get(), name, shown, folder, made); !r) return r;
            continue;
        }
        if (S_ISLNK(look.st_mode)) {
            bool changed = false;
            if (FileResult r = followLinks(dir.get(), name, file, look, shown, doing, changed); !r) return r;
            if (changed) continue;
        } else {
            file.dir.reset(::dup(dir.get()));
            file.name = name;
        }
        if (!S_ISREG(look.st_mode)) return notRegular(shown, doing);
        // As the kernel's rule for links in shared folders: a link leads only
        // to a file of its own owner, so that a link one user plants never
        // makes another user's copy read or rewrite that user's files.
        for (uid_t owner : file.linkOwners)
            if (owner != look.st_uid && owner != 0)
                return refused(shown, doing,
                               "it is a link of user " + userName(owner) + " to a file of user " +
                                   userName(look.st_uid) + ", and a link is followed only to a file of its own owner.");
        file.fd.reset(::openat(file.dir.get(), file.name.c_str(),
                               (write ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file.fd) {
            int err = errno;
            if (err == ENOENT || err == ELOOP) continue;  // replaced since it was looked at
            if (err != EACCES && err != EPERM) return failure(err, shown, doing);
            return {FileError::ReadOnly,
                    "Cannot " + std::string(doing) + " " + shown + ": the file " + deniedBy(look, doing + std::string(" it"))};
        }
        if (::fstat(file.fd.get(), &file.st) != 0) return failure(errno, shown, doing);
        if (!sameFile(file.st, look) || file.st.st_uid != look.st_uid) continue;
        file.created = made && sameFile(file.st, *made);
        if (sized && file.st.st_size > sized->maxBytes()) return tooLarge(shown, doing, *sized);
        ::fcntl(file.fd.get(), F_SETFL, ::fcntl(file.fd.get(), F_GETFL) & ~O_NONBLOCK);
        return {};
    }
    return refused(shown, doing, "it keeps being replaced. Please try again in a moment.");
}

// --- the lock

void onLockTimer(int) {}

// The signal that ends a wait for a lock: a real-time one that nothing else
// in the program uses, handled without restarting the interrupted call.
int lockTimerSignal() {
    static const int signal = [] {
        const int s = SIGRTMIN + 5;
        struct sigaction action {};
        action.sa_handler = onLockTimer;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        ::sigaction(s, &action, nullptr);
        return s;
    }();
    return signal;
}

// Waits in the kernel's queue for the exclusive lock for at most `ms`: a
// waiter blocked in flock gets the lock when it is released, where one that
// polls could be overtaken again and again. A timer aimed at this thread
// interrupts the wait when the time is up (and again every 20 ms, in case the
// first signal came just before the wait began). Returns 0 or an error
// number, EWOULDBLOCK when the time ran out.
int lockInQueue(int fd, int ms) {
    const int signal = lockTimerSignal();
    struct sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event._sigev_un._tid = ::gettid();
    timer_t timer{};
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) return errno;
    sigset_t unblock, before;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, &before);
    struct itimerspec when {};
    when.it_value.tv_sec = ms / 1000;
    when.it_value.tv_nsec = (ms % 1000) * 1'000'000L;
    when.it_interval.tv_nsec = 20'000'000L;
    ::timer_settime(timer, 0, &when, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int result = 0;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            result = errno;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            result = EWOULDBLOCK;
            break;
        }
    }
    ::timer_delete(timer);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

// Takes the exclusive lock of the file `shown` names, waiting for at most
// `ms`. A lock held by another program is waited for in the kernel's queue on
// a thread of its own, while the windows keep painting and say what they wait
// for.
int lockWithin(int fd, int ms, const std::string& shown) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK) return errno;
    if (ms <= 0) return EWOULDBLOCK;
    int result = 0;
    waitOutside("Waiting for " + nameIn(shown) + ", which another program, or another copy of this one, is using...",
                [&] { result = lockInQueue(fd, ms); });
    return result;
}

// The data file opened for writing and holding the exclusive lock, still under
// its name: a lock taken on a file that a replace has since renamed away would
// guard nothing, so that case opens the new file and locks again. `anySize`:
// a file larger than it may be is opened too, to be emptied. The wait ends at
// `lockBy` when that comes first. Without `create`, a missing file is left
// missing (file.missing), and nothing is locked.
// Under the lock, what a copy killed mid-rewrite left is cleared, at an append
// as at a rewrite: a file mostly appended to is seldom rewritten.
FileResult openLocked(const RecordFile& records, const std::string& folder, const std::string& wanted,
                      DataFile& file, std::string& shown, bool anySize,
                      std::optional<std::chrono::steady_clock::time_point> lockBy, bool create) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
    if (lockBy) deadline = std::min(deadline, *lockBy);
    for (;;) {
        if (FileResult r = openData(folder, wanted, anySize ? nullptr : &records, true, file, shown, create); !r)
            return r;
        if (file.missing) return {};
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (int err = lockWithin(file.fd.get(), static_cast<int>(std::max<long long>(0, left.count())), shown))
            return failure(err, shown, "lock");
        struct stat named {};
        if (::fstatat(file.dir.get(), file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(named, file.st)) {
            removeStaleTemps(file.dir.get(), temporaryFilePrefix(file.name),
                             records.maxRecords() * records.recordLength());
            return {};
        }
        if (std::chrono::steady_clock::now() >= deadline) return failure(EWOULDBLOCK, shown, "lock");
    }
}

// A change that is refused or finds nothing to change leaves no file behind:
// the file it created only to lock it goes again, while still locked, empty
// and under its name. A copy waiting for the lock then finds the name gone
// and creates the file anew.
void dropIfUnused(const DataFile& file) {
    if (!file.created || !file.fd) return;
    struct stat now {}, named {};
    if (::fstat(file.fd.get(), &now) == 0 && now.st_size == 0 &&
        ::fstatat(file.dir.get(), file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, now))
        ::unlinkat(file.dir.get(), file.name.c_str(), 0);
}

std::string fitted(std::string_view record, int length) {
    std::string r(record.substr(0, static_cast<size_t>(length)));
    r.resize(static_cast<size_t>(length), ' ');
    return r;
}

bool writeAll(int fd, std::string_view bytes, off_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads to the end, but never more than `limit` bytes: a file that grows past
// it reads as too large rather than filling the memory.
bool readAllBytes(int fd, std::string& out, size_t limit, bool& tooBig) {
    out.clear();
    tooBig = false;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > limit) {
            tooBig = true;
            return true;
        }
    }
}

// Whether `bytes` hold a whole record that `holds` takes: past the cap, one
// that is more than a crash's damage.
bool intactRecordIn(std::string_view bytes, int length, RecordFile::RecordCheck holds) {
    const size_t len = static_cast<size_t>(length);
    for (size_t at = 0; at + len <= bytes.size(); at += len)
        if (!holds || holds(bytes.substr(at, len))) return true;
    return false;
}

// Reads from `offset` to the end, at most `limit` bytes, leaving the file
// position alone.
bool readFrom(int fd, off_t offset, size_t limit, std::string& out) {
    out.assign(limit, '\0');
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::pread(fd, out.data() + done, limit - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

int eachPiece(int fd, const std::function<bool(std::string_view)>& take) {
    std::string piece(1 << 20, '\0');
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, piece.data(), piece.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0 || !take(std::string_view(piece.data(), static_cast<size_t>(n)))) return 0;
        at += n;
    }
}

}  // namespace internal

using namespace internal;

// Temporary files of a rewrite carry the program's mark, so that the clean-up
// of leftovers never meets a file a person named, such as RECORDS.TMP.backup.
std::string temporaryFilePrefix(std::string_view dataName) { return upper(dataName) + ".geometry-temp-"; }

namespace {
std::string programPath = "geometry";

// A word the shell takes as it stands, quoted where it holds anything else.
std::string shellWord(const std::string& word) {
    if (!word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                                "/._-+,:=@%") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
}  // namespace

void setProgramPath(std::string path) { programPath = std::move(path); }

std::string realFolder(const std::string& folder) {
    std::string named = folder.empty() ? "." : folder;
    if (char* real = ::realpath(named.c_str(), nullptr)) {
        named = real;
        std::free(real);
    } else if (named.front() != '/') {
        // A folder that is not there (yet): at least absolute.
        if (char* here = ::getcwd(nullptr, 0)) {
            named = std::string(here) + "/" + named;
            std::free(here);
        }
    }
    return named.back() == '/' ? named : named + "/";
}

namespace {
// A file as a command names it: a name alone stays one; a path becomes
// absolute, its folder's real path, so that the command does what it says
// from any working folder.
std::string commandWord(std::string_view file) {
    const std::string given(file);
    const auto slash = given.rfind('/');
    if (slash == std::string::npos) return shellWord(given);
    return shellWord(realFolder(slash == 0 ? "/" : given.substr(0, slash)) + given.substr(slash + 1));
}
}  // namespace

std::string mendCommand(std::string_view file) { return shellWord(programPath) + " --mend " + commandWord(file); }

std::string restoreCommand(std::string_view kept) {
    return shellWord(programPath) + " --restore " + commandWord(kept);
}

void setLockWaitMilliseconds(int ms) { lockWaitMs = ms; }
void reportFileSizeLimitAsFullDisk() { ::signal(SIGXFSZ, SIG_IGN); }
void setReplaceStepHook(std::function<void(std::string_view)> hook) { stepHook = std::move(hook); }

RecordFile::RecordFile(std::string folder, std::string name, int recordLength, long maxRecords, RecordCheck holds,
                       std::string startAfresh)
    : folder_(folderPrefix(std::move(folder))),
      name_(std::move(name)),
      length_(recordLength),
      maxRecords_(maxRecords),
      holds_(holds),
      startAfresh_(std::move(startAfresh)) {}

RecordFile RecordFile::identifiedBy(EntryRules entry, std::string what, std::vector<Layout> others,
                                    bool judgeWhole) const {
    RecordFile file = *this;
    file.entry_ = entry;
    file.what_ = std::move(what);
    file.others_ = std::move(others);
    file.judgeWhole_ = judgeWhole;
    return file;
}

RecordFile RecordFile::withCommandsByPath() const {
    RecordFile file = *this;
    file.commandsByPath_ = true;
    return file;
}

RecordFile RecordFile::writtenBy(std::string writer) const {
    RecordFile file = *this;
    file.writer_ = std::move(writer);
    return file;
}

// The one message of a damaged file, for a read and a refused change alike:
// which records and pieces, and how the teacher can mend the file. Records are
// fixed-length, so removing one leaves the others whole. Records that cannot
// be told apart leave a backup as the only mend.
FileResult RecordFile::damageMessage(const std::string& shown, const RecordRuns& damaged, const FilePieces& pieces,
                                     const FileStretch& uncertain) const {
    if (damaged.empty() && pieces.count == 0 && uncertain.empty()) return {};
    const bool one = damaged.count == 1;
    std::string found;
    if (!damaged.empty())
        found = recordNumbers(damaged) + (one ? " holds" : " hold") +
                " characters that no record of such a file holds, such as the zeros a crash can leave";
    if (pieces.count > 0)
        found += (found.empty() ? "" : ", and ") + piecesText(pieces, false) + ", left by " +
                 (pieces.count == 1 ? "a write" : "writes") + " cut short with whole records written after " +
                 (pieces.count == 1 ? "it, puts the records after it" : "them, put the records after them") +
                 " off the places their length gives them (each is read on its own boundary)";
    if (!uncertain.empty())
        found += (found.empty() ? "" : ", and ") + uncertainText(uncertain) + ", so none of them is read";
    const std::string head = shown + " is damaged: " + found + ". Its " +
                             (damaged.empty() && uncertain.empty() ? "" : "other ") +
                             "records are read as usual, but no change that keeps them is made until the file is ";
    if (!uncertain.empty())
        return {FileError::Damaged,
                head + (writer_.empty() ? "restored. Restore it from a backup, in which those records can be told"
                                        : "written again. Have " + writer_ +
                                              " write it again, or restore it from a backup in which those records "
                                              "can be told") +
                    "; the command \"" + mendCommandFor(shown, *this) +
                    "\" cannot tell which of them to keep, and changes nothing" + startAfresh_ + "."};
    std::string removed = damaged.empty() ? "" : one ? "damaged record" : "damaged records";
    if (pieces.count > 0) removed += (removed.empty() ? "" : " and the ") + std::string(pieces.count == 1 ? "piece" : "pieces");
    return {FileError::Damaged,
            head + "mended. To mend it, " + (writer_.empty() ? "" : "have " + writer_ + " write it again, ") +
                "restore the file from a backup, or remove the " +
                removed + " (each record is " + std::to_string(length_) + " bytes long: " +
                whereTheyLie(damaged, pieces, length_) + " of the file) with the command \"" +
                mendCommandFor(shown, *this) + "\", which keeps every other record" +
                (pieces.count > 0 ? ", each on its own boundary," : "") +
                " and keeps the file as it was beside it (as " + nameIn(shown) +
                ".before-mend- and the date and time)" + startAfresh_ + "."};
}

ReadResult RecordFile::readWhole(int fd, const std::string& shown, const char* doing) const {
    ReadResult r;
    OwnReading found;
    const int read = found.read(scan(), fd, static_cast<size_t>(maxBytes()), maxRecords_,
                                [&](const ScanItem& item, bool taken) {
                                    if (taken)
                                        r.records.emplace_back(item.bytes);
                                    else if (!item.piece && !item.intact) {
                                        r.damaged.push_back(item.number);
                                        r.damagedAt.push_back(item.at);
                                    }
                                    return found.intactPastCap == 0;
                                });
    r.torn = found.rest;
    if (read == kReadPastLimit || found.intactPastCap != 0) {
        r = ReadResult{};
        static_cast<FileResult&>(r) = tooLarge(shown, doing, *this);
    } else if (read != 0) {
        r = ReadResult{};
        static_cast<FileResult&>(r) = failure(read, shown, "read");
        return r;
    } else {
        r.pieces = found.pieces;
        r.uncertain = found.uncertain;
        static_cast<FileResult&>(r) = damageMessage(shown, found.damaged, found.pieces, found.uncertain);
    }
    if (std::optional<FileResult> refusal = notThisFile(r, fd, shown, doing, false, read == 0 ? &found : nullptr)) {
        r = ReadResult{};
        static_cast<FileResult&>(r) = *refusal;
    }
    return r;
}

std::string RecordFile::path() const {
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder_ + (dir ? matchingName(dir.get(), name_) : upper(name_));
}

std::string RecordFile::fileName() const { return nameIn(path()); }

RecordFile RecordFile::keptFile(const KeptFile& kept) const {
    RecordFile file = *this;
    file.name_ = kept.name;
    return file;
}

ReadResult RecordFile::readAll() const {
    ReadResult r;
    DataFile file;
    std::string shown;
    if (FileResult opened = openData(folder_, name_, this, false, file, shown); !opened) {
        static_cast<FileResult&>(r) = notThisFile(opened, file.fd.get(), shown, "read").value_or(opened);
        return r;
    }
    if (file.missing) return r;  // a missing file reads as empty
    r = readWhole(file.fd.get(), shown, "read");
    // The open took the stamp before the read; one taken after it tells
    // whether anything wrote the file meanwhile.
    struct stat after {};
    r.stamp = stampOf(::fstat(file.fd.get(), &after) == 0 ? after : file.st);
    r.steady = r.stamp == stampOf(file.st);
    return r;
}

FileResult RecordFile::eachIntact(const std::function<void(std::string_view)>& take, FileSurvey& survey) const {
    DataFile file;
    std::string shown;
    if (FileResult opened = openData(folder_, name_, this, false, file, shown); !opened)
        return notThisFile(opened, file.fd.get(), shown, "read").value_or(opened);
    survey.missing = file.missing;
    if (file.missing) return {};  // a missing file reads as empty
    // Nothing of a file of another layout is taken as this one's: a file
    // that every reader takes whole is judged before a record is handed on,
    // another once its damage is known.
    if (std::optional<FileResult> refusal = notThisFile({}, file.fd.get(), shown, "read")) return *refusal;
    const size_t len = static_cast<size_t>(length_), limit = static_cast<size_t>(maxBytes());
    // Past the cap, nothing is taken before the bytes there are known to be
    // damage only.
    const size_t capBytes = static_cast<size_t>(maxRecords_) * len;
    if (static_cast<size_t>(file.st.st_size) > capBytes) {
        std::string past;
        if (!readFrom(file.fd.get(), static_cast<off_t>(capBytes), limit - capBytes + 1, past))
            return failure(errno, shown, "read");
        if (intactRecordIn(past, length_, holds_)) return tooLarge(shown, "read", *this);
    }
    OwnReading found;
    const int read = found.read(scan(), file.fd.get(), limit, maxRecords_, [&](const ScanItem& item, bool taken) {
        if (taken) take(item.bytes);
        return found.intactPastCap == 0;  // else written there since the look past the cap
    });
    if (read == kReadPastLimit || read == kReadStopped) return tooLarge(shown, "read", *this);
    if (read != 0) return failure(read, shown, "read");
    survey.records = found.intact;
    survey.pieceBytes = static_cast<long>(found.rest.size());
    const FileResult damage = damageMessage(shown, found.damaged, found.pieces, found.uncertain);
    if (judgeWhole_) return damage;  // judged already
    return notThisFile(damage, file.fd.get(), shown, "read", false, &found).value_or(damage);
}

FileResult RecordFile::readEach(const std::function<void(std::string_view)>& take) const {
    FileSurvey survey;
    return eachIntact(take, survey);
}

FileSurvey RecordFile::survey() const {
    FileSurvey survey;
    static_cast<FileResult&>(survey) = eachIntact([](std::string_view) {}, survey);
    return survey;
}

FileResult RecordFile::append(std::string_view record, const std::function<FileResult()>& allowed,
                              std::optional<std::chrono::steady_clock::time_point> lockBy) const {
    DataFile file;
    std::string shown;
    // A file too large for this one may be another layout's: said as its
    // readers say it.
    if (FileResult r = openLocked(*this, folder_, name_, file, shown, false, lockBy); !r)
        return notThisFile(r, file.fd.get(), shown, "add a record to").value_or(r);
    if (allowed)
        if (FileResult r = allowed(); !r) {
            dropIfUnused(file);
            return r;
        }
    struct stat st {};
    if (::fstat(file.fd.get(), &st) != 0) return failure(errno, shown, "write");
    // Nothing is added to a file that its readers refuse whole (another
    // layout's, another program's): the record would go with the rest.
    if (mayBeAnothersFile(file.fd.get(), st.st_size))
        if (std::optional<FileResult> refusal =
                notThisFile({FileError::Damaged, {}}, file.fd.get(), shown, "add a record to")) {
            dropIfUnused(file);
            return *refusal;
        }
    // A trailing partial record is written over, as the record numbering
    // says; where records were written after a piece between them, the new
    // one goes after the last of them, never across it.
    const off_t end = recordsEnd(file.fd.get(), st.st_size);
    const off_t count = end / length_;
    if (count >= maxRecords_) {
        // No record goes past the cap, where it would make the file too large
        // to read. A file that damage fills (a crash's zero tail) says so: the
        // mend its message gives makes room.
        if (ReadResult full = readWhole(file.fd.get(), shown, "write"); !full) return full;
        return refused(shown, "write",
                       "it already holds " + std::to_string(count) + " records, as many as such a file can hold.");
    }
    // The bytes the record goes over, put back where it cannot stay.
    std::string over(static_cast<size_t>(std::clamp<off_t>(st.st_size - end, 0, length_)), '\0');
    if (!over.empty() && ::pread(file.fd.get(), over.data(), over.size(), end) != static_cast<ssize_t>(over.size()))
        return failure(errno, shown, "write");
    const auto takeBack = [&] {
        return writeAll(file.fd.get(), over, end) && ::ftruncate(file.fd.get(), st.st_size) == 0 &&
               ::fdatasync(file.fd.get()) == 0;
    };
    if (!writeAll(file.fd.get(), fitted(record, length_), end) || ::fdatasync(file.fd.get()) != 0) {
        // What part of the record reached the file is taken back: no reader
        // meets a torn record.
        const FileResult failed = failure(errno, shown, "write");
        if (takeBack()) dropIfUnused(file);
        return failed;
    }
    // A record that would leave a file no reader can tell from another
    // layout's is not added: its readers would refuse it whole, the record
    // with the rest.
    if (judgeWhole_)
        if (std::optional<FileResult> refusal = notThisFile({}, file.fd.get(), shown, "add a record to")) {
            if (!takeBack()) return failure(errno, shown, "write");
            dropIfUnused(file);
            return refusedWith(*refusal, shown, "add a record to", "with that record");
        }
    return {};
}

FileResult RecordFile::replaceAll(const std::vector<std::string>& records) const {
    HeldFile held;
    if (FileResult r = hold(held, HoldFor::Emptying); !r) return r;
    return held.replace(records);
}

FileResult RecordFile::update(
    const std::function<std::optional<std::vector<std::string>>(std::vector<std::string>)>& change) const {
    HeldFile held;
    if (FileResult r = hold(held); !r) return r;
    std::optional<std::vector<std::string>> records = change(std::move(held.records()));
    if (!records) return {};
    return held.replace(*records);
}

struct HeldFile::State {
    DataFile file;
    std::string shown;
    int length = 0;
    long maxRecords = 0;
    std::vector<std::string> records;
    // Why a new content may not take the file's place (none where it may).
    std::function<std::optional<FileResult>(int fd)> notThisFile;
    State() = default;
    // Only the destructor lets the file go, so that a file the hold created
    // goes with it: a held file taken over is destroyed, never assigned to.
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { dropIfUnused(file); }
};

HeldFile::HeldFile() : state_(std::make_unique<State>()) {}
HeldFile::~HeldFile() = default;

std::vector<std::string>& HeldFile::records() { return state_->records; }

FileResult RecordFile::hold(HeldFile& held, HoldFor purpose) const {
    auto state = std::make_unique<HeldFile::State>();
    state->length = length_;
    state->maxRecords = maxRecords_;
    const bool emptying = purpose == HoldFor::Emptying;
    if (FileResult r = openLocked(*this, folder_, name_, state->file, state->shown, emptying); !r)
        return emptying ? r : notThisFile(r, state->file.fd.get(), state->shown, "write").value_or(r);
    step("locked");
    if (!emptying) {
        ReadResult read = readWhole(state->file.fd.get(), state->shown, "write");
        if (!read) return read;
        state->records = std::move(read.records);
        // A change that would leave a file no reader can tell from another
        // layout's is not made: its readers would refuse it whole.
        if (judgeWhole_)
            state->notThisFile = [judged = *this, shown = state->shown](int fd) {
                return judged.notThisFile({}, fd, shown, "write");
            };
    }
    held.state_ = std::move(state);
    return {};
}

FileResult internal::takeOverAccess(int fd, const struct stat& old, const std::vector<uid_t>& linkOwners,
                                    const std::string& shown) {
    uid_t newOwner = old.st_uid;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        newOwner = ::geteuid();
        const bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
        if (!groupKept && ((old.st_mode >> 3) & 7) != (old.st_mode & 7))
            return refused(shown, "replace",
                           "its new copy could not be given its group " + groupName(old.st_gid) + ", of which user " +
                               userName(newOwner) +
                               " is not a member, and the group's users would lose their access to it.");
    }
    for (uid_t owner : linkOwners)
        if (owner != newOwner && owner != 0)
            return refused(shown, "replace",
                           "it is reached through a link of user " + userName(owner) +
                               ", and its new copy would belong to user " + userName(newOwner) +
                               ", to which that link would no longer lead.");
    ::fchmod(fd, old.st_mode & 0666);
    return {};
}

// The copy has the file's owner where this user may give it (root), and its
// group and its read and write bits, so that everyone who could write it
// still can.
FileResult NewCopy::begin() {
    const int dir = file_.dir.get();
    temp_ = makeTemp(dir, temporaryFilePrefix(file_.name), tempName_);
    if (!temp_) return denied(errno, dir, "the folder that holds it", shown_, "replace", "add files to it");
    return takeOverAccess(temp_.get(), file_.st, file_.linkOwners, shown_);
}

void NewCopy::write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushBytes) flush();
}

FileResult NewCopy::commit(const std::function<FileResult()>& beforeRename) {
    flush();
    step("temp-written");
    if (!written_) return failure(writeError_, shown_, "write");
    if (::fsync(temp_.get()) != 0) return failure(errno, shown_, "write");
    step("temp-synced");
    const int dir = file_.dir.get();
    // Only the file that was locked is replaced: a name that now leads to
    // another file (something renamed it without the lock) is left alone.
    struct stat named {};
    if (::fstatat(dir, file_.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(named, file_.st))
        return refused(shown_, "replace", "another program replaced it meanwhile. Please try again.");
    if (beforeRename)
        if (FileResult r = beforeRename(); !r) return r;
    // The new content is locked before it takes the name: a copy that
    // opens it then waits until this holder is done.
    struct stat made {};
    if (::flock(temp_.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(temp_.get(), &made) != 0)
        return failure(errno, shown_, "lock");
    if (::renameat(dir, tempName_.c_str(), dir, file_.name.c_str()) != 0) {
        int err = errno;
        struct stat folder {};
        if ((err == EPERM || err == EACCES) && ::fstat(dir, &folder) == 0 && (folder.st_mode & S_ISVTX))
            return refused(shown_, "replace",
                           "its folder has the sticky bit, so that only user " + userName(file_.st.st_uid) +
                               ", who owns the file, may replace it.");
        return failure(err, shown_, "replace");
    }
    tempName_.clear();  // the name is the data file's now
    // The rename went by name: whoever may write the folder could have
    // put a link or a pipe in the temporary file's place, which now has
    // the data file's name. Only the file written and locked here is
    // success.
    struct stat placed {};
    if (::fstatat(dir, file_.name.c_str(), &placed, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(placed, made))
        return refused(shown_, "replace",
                       "another program put a file of its own in the place of the new copy while it was being "
                       "written, and that file now has its name. The change was not saved; please ask the "
                       "network administrator to check the data folder.");
    step("renamed");
    ::fsync(dir);
    file_.fd = std::move(temp_);
    file_.st = made;
    file_.created = false;
    return {};
}

void NewCopy::flush() {
    if (written_ && !buffer_.empty() && !writeAll(temp_.get(), buffer_, offset_)) {
        written_ = false;
        writeError_ = errno;
    }
    offset_ += static_cast<off_t>(buffer_.size());
    buffer_.clear();
}

void NewCopy::discard() {
    temp_.reset();
    if (!tempName_.empty()) ::unlinkat(file_.dir.get(), tempName_.c_str(), 0);
    tempName_.clear();
}

FileResult HeldFile::replace(const std::vector<std::string>& records) {
    DataFile& file = state_->file;
    if (!file.fd) return {FileError::Failed, "Cannot replace a file that is not held under its lock."};
    const std::string& shown = state_->shown;
    const int length = state_->length;
    if (records.size() > static_cast<size_t>(state_->maxRecords))
        return refused(shown, "write", moreThan(state_->maxRecords));
    if (file.created && records.empty()) return {};  // nothing to change: it goes when let go
    if (FileResult refusal = wouldRefuse(records); !refusal) return refusal;
    NewCopy copy(file, shown);
    if (FileResult begun = copy.begin(); !begun) return begun;
    for (const std::string& rec : records) copy.write(fitted(rec, length));
    return copy.commit();
}

FileResult HeldFile::wouldRefuse(const std::vector<std::string>& records) const {
    if (!state_->notThisFile) return {};
    // The content as it would be, judged in memory: a list is small.
    const Fd judged(::memfd_create("judged", MFD_CLOEXEC));
    if (!judged) return failure(errno, state_->shown, "write");
    std::string content;
    for (const std::string& rec : records) content += fitted(rec, state_->length);
    if (!writeAll(judged.get(), content, 0)) return failure(errno, state_->shown, "write");
    std::optional<FileResult> refusal = state_->notThisFile(judged.get());
    return refusal ? refusedWith(*refusal, state_->shown, "write", "with that change") : FileResult{};
}

namespace {
// Opens `path` to read without blocking, so that a pipe or a device in a
// file's place is never waited on, and takes only a regular file;
// `followLink`: also through a link to one.
FileResult openRegular(const std::string& path, bool followLink, Fd& fd, struct stat& st) {
    fd = Fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    if (!fd) return failure(errno, path, "read");
    if (::fstat(fd.get(), &st) != 0) return failure(errno, path, "read");
    if (!S_ISREG(st.st_mode)) return notRegular(path, "read");
    return {};
}
}  // namespace

FileResult readRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    Fd fd;
    struct stat st {};
    if (FileResult opened = openRegular(path, true, fd, st); !opened) return opened;
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return refused(path, "read", "it is too large.");
    bool tooBig = false;
    if (!readAllBytes(fd.get(), bytes, maxBytes, tooBig)) return failure(errno, path, "read");
    if (tooBig) return refused(path, "read", "it is too large.");
    return {};
}

std::optional<std::string> readRawFile(const std::string& path, std::size_t maxBytes) {
    Fd fd;
    struct stat st {};
    if (!openRegular(path, false, fd, st)) return std::nullopt;
    std::string bytes;
    bool tooBig = false;
    readAllBytes(fd.get(), bytes, maxBytes, tooBig);  // past the cap or cut short by an error: what was read
    return bytes;
}

std::vector<std::string> recordsOnBoundaries(std::string_view bytes, int length,
                                             const std::function<bool(std::string_view record)>& keep) {
    const auto len = static_cast<std::size_t>(length);
    std::vector<std::string> records;
    for (std::size_t at = 0; at + len <= bytes.size(); at += len)
        if (keep(bytes.substr(at, len))) records.emplace_back(bytes.substr(at, len));
    return records;
}

}  // namespace platform
