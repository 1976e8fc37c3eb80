#include "RecordFile.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

int lockWaitMs = 3000;
std::function<void(std::string_view)> stepHook;

void step(std::string_view name) {
    if (stepHook) stepHook(name);
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

std::string folderPrefix(std::string folder) {
    // A data path written the Windows way still names the folder.
    if (!folder.empty() && folder.back() == '\\') folder.back() = '/';
    if (folder.empty()) return "./";
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::string baseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileResult failure(int err, const std::string& path, const char* doing) {
    FileResult r;
    if (err == EACCES || err == EROFS || err == EPERM) {
        r.error = FileError::ReadOnly;
        r.message = "Cannot " + std::string(doing) + " " + path +
                    ": the data folder is read-only or not accessible.";
    } else if (err == EWOULDBLOCK) {
        r.error = FileError::Locked;
        r.message = baseName(path) + " is in use by another copy of the program. Please try again in a moment.";
    } else {
        r.error = FileError::Failed;
        r.message = "Cannot " + std::string(doing) + " " + path + ": " + std::strerror(err) + ".";
    }
    return r;
}

// A pipe or a device in the place of a data file would block the program or
// never end; only a regular file is read or written.
FileResult notRegular(const std::string& path, const char* doing) {
    return {FileError::Failed, "Cannot " + std::string(doing) + " " + path + ": it is not a regular file."};
}

// Opens without blocking (a pipe would wait for a writer for ever) and accepts
// only a regular file. On failure returns -1, with the reason in `result` and
// the error number in `err` (0 for a file that is not regular).
int openRegular(const std::string& path, int flags, const char* doing, FileResult& result, int& err) {
    err = 0;
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        err = errno;
        result = err == EISDIR ? notRegular(path, doing) : failure(err, path, doing);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) err = errno;
    if (err || !S_ISREG(st.st_mode)) {
        result = err ? failure(err, path, doing) : notRegular(path, doing);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The file a data path names, links resolved, so that a rewrite replaces the
// shared file itself rather than the link to it.
std::string resolved(const std::string& path) {
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf)) return buf;
    return path;
}

// Temporary files of a rewrite: STEM.TMP. followed by six characters, made
// unique and exclusive so that nothing planted at a fixed name is followed.
std::string tempPrefix(const std::string& dataPath) {
    std::string stem = upper(baseName(dataPath));
    if (auto dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
    return stem + ".TMP.";
}

// Removes what a copy killed in the middle of a rewrite left behind. Runs under
// the data file's lock, so no live rewrite owns such a file; what cannot be
// removed (another user's, a folder) is left, and blocks nothing.
void removeStaleTemps(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            ::unlink((folder + name).c_str());
    }
    ::closedir(dir);
}

std::string fitted(std::string_view record, int length) {
    std::string r(record.substr(0, static_cast<size_t>(length)));
    r.resize(static_cast<size_t>(length), ' ');
    return r;
}

bool writeAll(int fd, const std::string& bytes, off_t offset) {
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

bool readAllBytes(int fd, std::string& out) {
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<size_t>(n));
    }
}

std::vector<std::string> splitRecords(const std::string& bytes, int length) {
    std::vector<std::string> records;
    size_t len = static_cast<size_t>(length);
    records.reserve(bytes.size() / len);
    for (size_t at = 0; at + len <= bytes.size(); at += len) records.push_back(bytes.substr(at, len));
    return records;
}

// An open file descriptor holding the exclusive lock on the file that the
// path names now: a lock taken on a file that a replace has since renamed
// away would guard nothing, so that case opens the new file and tries again.
class LockedFile {
public:
    LockedFile() = default;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile() {
        if (fd >= 0) ::close(fd);  // closing releases the lock
    }

    FileResult open(const RecordFile& file) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs);
        for (;;) {
            path = file.path();
            FileResult opened;
            int err = 0;
            fd = openRegular(path, O_RDWR | O_CREAT, "open", opened, err);
            if (fd < 0) return opened;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                struct stat held {}, named {};
                if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                    held.st_dev == named.st_dev)
                    return {};
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                int err = errno;
                ::close(fd);
                fd = -1;
                return failure(err, path, "lock");
            }
            ::close(fd);
            fd = -1;
            if (std::chrono::steady_clock::now() >= deadline) return failure(EWOULDBLOCK, path, "lock");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    int fd = -1;
    std::string path;
};

}  // namespace

void setLockWaitMilliseconds(int ms) { lockWaitMs = ms; }
void setReplaceStepHook(std::function<void(std::string_view)> hook) { stepHook = std::move(hook); }

RecordFile::RecordFile(std::string folder, std::string name, int recordLength)
    : folder_(folderPrefix(std::move(folder))), name_(std::move(name)), length_(recordLength) {}

std::string RecordFile::path() const {
    std::string wanted = upper(name_);
    std::string found;
    if (DIR* dir = ::opendir(folder_.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string candidate = entry->d_name;
            if (upper(candidate) != wanted) continue;
            // Of several spellings take the upper-case one, then the first.
            if (found.empty() || candidate == wanted) found = candidate;
        }
        ::closedir(dir);
    }
    return folder_ + (found.empty() ? wanted : found);
}

ReadResult RecordFile::readAll() const {
    ReadResult r;
    std::string p = path();
    FileResult opened;
    int err = 0;
    int fd = openRegular(p, O_RDONLY, "read", opened, err);
    if (fd < 0) {
        if (err == ENOENT) return r;  // a missing file reads as empty
        static_cast<FileResult&>(r) = opened;
        return r;
    }
    std::string bytes;
    bool ok = readAllBytes(fd, bytes);
    err = errno;
    ::close(fd);
    if (!ok) {
        static_cast<FileResult&>(r) = failure(err, p, "read");
        return r;
    }
    r.records = splitRecords(bytes, length_);
    return r;
}

FileResult RecordFile::append(std::string_view record, const std::function<FileResult()>& allowed) const {
    LockedFile file;
    if (FileResult r = file.open(*this); !r) return r;
    if (allowed)
        if (FileResult r = allowed(); !r) return r;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return failure(errno, file.path, "write");
    // A trailing partial record is written over, as the record numbering says.
    off_t offset = (st.st_size / length_) * length_;
    if (!writeAll(file.fd, fitted(record, length_), offset) || ::fdatasync(file.fd) != 0)
        return failure(errno, file.path, "write");
    return {};
}

FileResult RecordFile::replaceAll(const std::vector<std::string>& records) const {
    return update([&](std::vector<std::string>) { return records; });
}

FileResult RecordFile::update(
    const std::function<std::vector<std::string>(std::vector<std::string>)>& change) const {
    LockedFile file;
    if (FileResult r = file.open(*this); !r) return r;
    step("locked");

    std::string bytes;
    if (!readAllBytes(file.fd, bytes)) return failure(errno, file.path, "read");
    std::string content;
    for (const std::string& rec : change(splitRecords(bytes, length_))) content += fitted(rec, length_);

    const std::string target = resolved(file.path);
    const std::string folder = folderOf(target);
    const std::string prefix = tempPrefix(file.path);
    removeStaleTemps(folder, prefix);
    std::string tempPath = folder + prefix + "XXXXXX";
    int tmp = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (tmp < 0) return failure(errno, folder + prefix + "*", "write");
    // Keep the original's permissions, so that other copies can still write it.
    struct stat st {};
    if (::fstat(file.fd, &st) == 0) ::fchmod(tmp, st.st_mode & 07777);
    bool written = writeAll(tmp, content, 0);
    step("temp-written");
    if (!written || ::fsync(tmp) != 0) {
        int err = errno;
        ::close(tmp);
        ::unlink(tempPath.c_str());
        return failure(err, tempPath, "write");
    }
    ::close(tmp);
    step("temp-synced");

    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(tempPath.c_str());
        return failure(err, target, "replace");
    }
    step("renamed");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace platform
