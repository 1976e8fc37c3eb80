// The mend of a data file, the file as it was that a mend keeps beside it,
// and the restore that puts such a kept file back.
#include "RecordFile.h"
#include "RecordFileInternals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

using namespace internal;

namespace {

bool keepByCopy = false;

// How many files one second's mends or restores of a file may keep: "-2"
// to "-999" after the first one's name.
constexpr int kKeptNamesEachSecond = 999;

std::string keptNameOf(const std::string& dataName, const char* why, const std::string& stamp, int n) {
    return dataName + ".before-" + why + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
}

constexpr const char* kKeptMarks[] = {".BEFORE-MEND-", ".BEFORE-RESTORE-"};

std::string fixedKeptStamp;  // tests: the stamp of every kept file

// "20261215-093012": when the file was kept, to the second, local time.
std::string keptStamp() {
    if (!fixedKeptStamp.empty()) return fixedKeptStamp;
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The date and time of a kept file's name and its number within that second
// (1 for none), for the order of keptFiles(); nothing for another name.
std::optional<std::pair<std::string, long>> keptWhen(std::string_view name, std::string_view dataName) {
    const std::string upperName = upper(name), data = upper(dataName);
    for (const char* mark : kKeptMarks) {
        const std::string prefix = data + mark;
        if (upperName.rfind(prefix, 0) != 0) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        if (rest.size() < 15 || !digits(rest.substr(0, 8)) || rest[8] != '-' || !digits(rest.substr(9, 6)))
            return std::nullopt;
        if (rest.size() == 15) return std::pair{std::string(rest), 1L};
        if (rest[15] != '-' || !digits(rest.substr(16)) || rest.size() > 20) return std::nullopt;
        return std::pair{std::string(rest.substr(0, 15)), std::stol(std::string(rest.substr(16)))};
    }
    return std::nullopt;
}

// A copy of the locked file's bytes under the name `kept`, with the file's
// owner where this user may give it, and its group and permissions: written
// under a temporary name (one a killed copy leaves goes at the next change)
// and given its name only whole and on the disk, never over another file.
// Returns EEXIST when that name is taken.
int keepCopy(int folder, const DataFile& file, const std::string& dataName, const std::string& kept,
             const std::string& shown, FileResult& result) {
    std::string tempName;
    Fd temp = makeTemp(folder, temporaryFilePrefix(dataName), tempName);
    if (!temp) {
        result = denied(errno, folder, "the folder that holds it", shown, "keep a copy of", "add files to it");
        return 0;
    }
    auto discard = [&] { ::unlinkat(folder, tempName.c_str(), 0); };
    if (result = takeOverAccess(temp.get(), file.st, {}, shown); !result) {
        discard();
        return 0;
    }
    off_t at = 0;
    int written = 0;
    const int read = eachPiece(file.fd.get(), [&](std::string_view bytes) {
        if (!writeAll(temp.get(), bytes, at)) {
            written = errno;
            return false;
        }
        at += static_cast<off_t>(bytes.size());
        return true;
    });
    if (read != 0 || written != 0 || ::fsync(temp.get()) != 0) {
        result = failure(read != 0 ? read : written != 0 ? written : errno, shown, "keep a copy of");
        discard();
        return 0;
    }
    if (::renameat2(folder, tempName.c_str(), folder, kept.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system that cannot rename without replacing: the name is
        // looked at first, under the data file's lock that every mend takes.
        struct stat there {};
        if (::fstatat(folder, kept.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
            err = EEXIST;
        } else if (::renameat(folder, tempName.c_str(), folder, kept.c_str()) == 0) {
            return 0;
        } else {
            err = errno;
        }
    }
    discard();
    if (err != EEXIST) result = failure(err, shown, "keep a copy of");
    return err == EEXIST ? EEXIST : 0;
}

// A change that failed after its file was kept, where the file still has its
// name, leaves it as it was: the name it kept it under, made a moment ago
// under the file's lock, goes, so that no later change of the file changes a
// kept file. Where the file lost its name all the same, the kept file is all
// that holds it, and stays.
void dropKept(const std::string& keptPath, const DataFile& file) {
    struct stat named {};
    if (!keptPath.empty() && ::fstatat(file.dir.get(), file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(named, file.st))
        ::unlink(keptPath.c_str());
}

}  // namespace

void setKeepByCopyForTests(bool byCopy) { keepByCopy = byCopy; }
void setKeptStampForTests(std::string stamp) { fixedKeptStamp = std::move(stamp); }

bool isKeptFileOf(std::string_view name, std::string_view dataName) { return keptWhen(name, dataName).has_value(); }

// The file as it was takes a name of its own beside the data file's name,
// one that no earlier kept file has. It costs nothing where the folder
// allows a second link to the locked file, which a rewrite then leaves as it
// was: a rewrite renames a new copy over the name. Elsewhere it is a copy.
FileResult RecordFile::keepAsItWas(DataFile& file, const std::string& shown, const char* why, std::string& keptPath,
                                   std::string& keptName) const {
    Fd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return failure(errno, shown, "keep a copy of");
    const std::string dataName = nameIn(shown), stamp = keptStamp();
    // In a sticky folder only a file's owner may take a name of it away: a
    // second name of another user's file could not go again if the change
    // then fails, and would stay a name of the live file.
    struct stat folderStat {};
    const bool sticky = ::fstat(folder.get(), &folderStat) == 0 && (folderStat.st_mode & S_ISVTX) &&
                        file.st.st_uid != ::geteuid() && ::geteuid() != 0;
    bool byLink = !keepByCopy && !sticky;
    bool kept = false;
    for (int n = 1; n <= kKeptNamesEachSecond; ++n) {
        keptName = keptNameOf(dataName, why, stamp, n);
        if (byLink) {
            if (::linkat(file.dir.get(), file.name.c_str(), folder.get(), keptName.c_str(), 0) == 0) {
                struct stat made {};
                if (::fstatat(folder.get(), keptName.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0 &&
                    sameFile(made, file.st)) {
                    kept = true;
                    break;
                }
                // The name led elsewhere by then: the link made here goes.
                ::unlinkat(folder.get(), keptName.c_str(), 0);
                byLink = false;
            } else if (errno != EEXIST) {
                byLink = false;
            }
            if (byLink) continue;
        }
        FileResult copied;
        if (keepCopy(folder.get(), file, dataName, keptName, shown, copied) == EEXIST) continue;
        if (!copied) {
            keptName.clear();
            return copied;
        }
        kept = true;
        break;
    }
    // No change goes ahead without the file as it was kept: every name of
    // this second taken, it waits for the next.
    if (!kept) {
        keptName.clear();
        return refused(shown, "keep a copy of",
                       "every name that a file kept in this second can take (" +
                           keptNameOf(dataName, why, stamp, 1) + ", and that with -2 to -" +
                           std::to_string(kKeptNamesEachSecond) +
                           " after it) is taken already, so the file as it was cannot be kept beside it. Please try "
                           "again a second later.");
    }
    ::fsync(folder.get());
    keptPath = folder_ + keptName;
    step("kept");
    return {};
}

MendResult RecordFile::mend() const {
    MendResult result;
    result.recordLength = length_;
    DataFile file;
    std::string shown;
    // Any size: a crash's zeros past the cap are what a mend is for.
    if (FileResult r = openLocked(*this, folder_, name_, file, shown, true, std::nullopt, false); !r) {
        static_cast<FileResult&>(result) = r;
        return result;
    }
    if (file.missing) {
        result.missing = true;
        return result;
    }
    step("locked");
    auto refuse = [&](FileResult why) {
        static_cast<FileResult&>(result) = std::move(why);
        result.removed = {};
        result.removedCount = 0;
        result.pieces = {};
        return result;
    };
    auto pastTheCap = [&](long number) {
        return refused(shown, "mend",
                       "record " + std::to_string(number) + " lies past the " + std::to_string(maxRecords_) +
                           " records such a file may hold and is not damaged, so which records belong in the file "
                           "cannot be told. Nothing was changed; restore the file from a backup.");
    };
    // A first look, counting only: a whole file is not written, and one that
    // cannot be mended is told before anything is written.
    OwnReading own;
    if (int read = readOwn(file.fd.get(), SIZE_MAX, own); read != 0) return refuse(failure(read, shown, "read"));
    result.kept = own.intact;
    // A whole file is judged as its readers judge it, and said alike.
    if (own.whole() && !judgeWhole_) return result;
    if (std::optional<FileResult> refusal = judge(file.fd.get(), SIZE_MAX, own, shown, "mend"))
        return refuse(*refusal);
    if (own.whole()) return result;
    // Where the bytes leave records that cannot be told, any mend could
    // keep a record made of two or lose one that a writer wrote.
    if (!own.uncertain.empty())
        return refuse(refused(shown, "mend",
                              uncertainText(own.uncertain) +
                                  ": which of them a writer wrote cannot be told, so no mend can keep them all and "
                                  "nothing made up. Nothing was changed; " +
                                  (writer_.empty() ? std::string("restore the file from a backup.")
                                                   : "have " + writer_ +
                                                         " write it again, or restore it from a backup.")));
    if (own.intactPastCap != 0) return refuse(pastTheCap(own.intactPastCap));

    // The intact records go to the new copy as they are read, so that only
    // a piece of the file is held at a time.
    NewCopy copy(file, shown);
    if (FileResult begun = copy.begin(); !begun) return refuse(begun);
    OwnReading found;
    const int read = found.read(scan(), file.fd.get(), SIZE_MAX, maxRecords_, [&](const ScanItem& item, bool taken) {
        if (taken) copy.write(item.bytes);
        return found.intactPastCap == 0;
    });
    if (read == kReadStopped) return refuse(pastTheCap(found.intactPastCap));
    if (read != 0) return refuse(failure(read, shown, "read"));
    result.removed = found.damaged;
    result.removedCount = found.damaged.count;
    result.pieces = found.pieces;
    result.pieceBytes = static_cast<long>(found.rest.size());
    result.restStartOf = scan().startOf(found.rest);
    result.kept = found.intact;
    if (!result.changed()) return result;
    // Nothing the mend takes out is lost: the file as it was is kept before
    // the mended one takes its name. A mended file that its readers could
    // not tell from another layout's would be refused whole: no mend is made.
    const auto keep = [&]() -> FileResult {
        if (judgeWhole_)
            if (std::optional<FileResult> refusal = notThisFile({}, copy.fd(), shown, "mend"))
                return refusedWith(*refusal, shown, "mend", "with its damage taken out");
        return keepAsItWas(file, shown, "mend", result.keptPath, result.keptName);
    };
    if (FileResult written = copy.commit(keep);
        !written) {
        dropKept(result.keptPath, file);
        return refuse(written);
    }
    return result;
}

std::string mendReport(const MendResult& mend, std::string_view name) {
    const std::string file(name);
    if (mend.missing) return "There is no file " + file + ": nothing to mend, and no file was made.";
    if (!mend.ok()) return mend.message;
    const std::string kept = plural(mend.kept, "intact record", "intact records");
    if (!mend.changed()) return file + " is whole (" + kept + "): nothing needed mending.";
    std::vector<std::string> parts;
    if (mend.removedCount > 0)
        parts.push_back("the damaged " + recordNumbers(mend.removed) + " (" +
                        plural(mend.removedCount, "record", "records") + ", " +
                        plural(mend.removedCount * mend.recordLength, "byte", "bytes") + ")");
    if (mend.pieces.count > 0) parts.push_back(piecesText(mend.pieces, true));
    if (mend.pieceBytes > 0)
        parts.push_back("a piece of " + plural(mend.pieceBytes, "byte", "bytes") + " after the last whole record" +
                        (mend.restStartOf.empty() ? "" : ", the start of a record: \"" + mend.restStartOf + "\""));
    std::string what;
    for (size_t i = 0; i < parts.size(); ++i)
        what += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    const std::string keptText = mend.kept == 0   ? "it held no intact record"
                                 : mend.kept == 1 ? "its intact record is kept as it was"
                                                  : "its " + kept + " are kept as they were, in order";
    std::string report = "Mended " + file + ": took out " + what + "; " + keptText + ".";
    if (!mend.keptPath.empty())
        report += "\r\n\r\nThe file as it was before this mend is kept as " + mend.keptPath + ". The command \"" +
                  restoreCommand(mend.keptPath) +
                  "\" puts it back in the file's place, undoing this mend and losing what was saved to the file "
                  "since (the restore keeps that in turn). The program never changes or removes a kept file; the "
                  "school removes it when it is no longer needed.";
    return report;
}

std::vector<KeptFile> RecordFile::keptFiles() const {
    std::vector<std::pair<std::pair<std::string, long>, KeptFile>> found;
    Fd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int listing = folder ? ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            const auto when = keptWhen(name, name_);
            struct stat st {};
            if (!when || ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            found.push_back({*when, KeptFile{name, folder_ + name, st.st_size}});
        }
        ::closedir(entries);
    } else if (listing >= 0) {
        ::close(listing);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
    });
    std::vector<KeptFile> kept;
    for (auto& [when, file] : found) kept.push_back(std::move(file));
    return kept;
}

namespace {

// Whether the two files hold the same bytes, read a piece at a time.
bool sameBytes(int a, int b, const struct stat& aStat, const struct stat& bStat) {
    if (aStat.st_size != bStat.st_size) return false;
    off_t at = 0;
    bool same = true;
    const int read = eachPiece(a, [&](std::string_view bytes) {
        std::string theirs;
        if (!readFrom(b, at, bytes.size(), theirs) || theirs != bytes) same = false;
        at += static_cast<off_t>(bytes.size());
        return same;
    });
    return read == 0 && same;
}

}  // namespace

RestoreResult RecordFile::restore(std::string_view keptName) const {
    RestoreResult result;
    const std::string shownKept = folder_ + std::string(keptName);
    auto refuse = [&](FileResult why) {
        static_cast<FileResult&>(result) = std::move(why);
        result.changed = false;
        result.keptPath.clear();
        result.keptName.clear();
        return result;
    };
    if (!isKeptFileOf(keptName, name_))
        return refuse(refused(shownKept, "put back",
                              "it is not a file that a mend or a restore of " + upper(name_) +
                                  " kept (such a file is named " + upper(name_) +
                                  ".before-mend- or .before-restore- and the date and time)."));
    // The kept file, opened where it lies and only as a regular file: a link
    // planted in its name never brings another file's bytes into the data file.
    Fd folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return refuse(failure(errno, shownKept, "read"));
    const std::string keptThere = matchingName(folder.get(), std::string(keptName));
    Fd kept(::openat(folder.get(), keptThere.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat keptStat {};
    if (!kept && errno == ELOOP) return refuse(refused(shownKept, "put back", "it is a link, not a kept file."));
    if (!kept && errno == ENOENT) return refuse(refused(shownKept, "put back", "there is no such file."));
    if (!kept) return refuse(failure(errno, shownKept, "read"));
    result.from = folder_ + keptThere;
    if (::fstat(kept.get(), &keptStat) != 0) return refuse(failure(errno, shownKept, "read"));
    if (!S_ISREG(keptStat.st_mode)) return refuse(notRegular(shownKept, "put back"));
    ::fcntl(kept.get(), F_SETFL, ::fcntl(kept.get(), F_GETFL) & ~O_NONBLOCK);
    // Nothing of another layout's or another program's goes in its place.
    OwnReading own;
    if (int read = readOwn(kept.get(), SIZE_MAX, own); read != 0) return refuse(failure(read, shownKept, "read"));
    if (std::optional<FileResult> refusal = judge(kept.get(), SIZE_MAX, own, shownKept, "put back"))
        return refuse(*refusal);

    DataFile file;
    std::string shown;
    if (FileResult r = openLocked(*this, folder_, name_, file, shown, true); !r) return refuse(r);
    step("locked");
    result.path = shown;
    struct Dropped {
        const DataFile& file;
        ~Dropped() { dropIfUnused(file); }
    } dropped{file};
    result.bytes = keptStat.st_size;
    // A kept file that is still the data file (a mend stopped between its
    // two steps), or holds what it holds: nothing to change.
    if (sameFile(keptStat, file.st) || sameBytes(kept.get(), file.fd.get(), keptStat, file.st)) return result;
    NewCopy copy(file, shown);
    if (FileResult begun = copy.begin(); !begun) return refuse(begun);
    const int read = eachPiece(kept.get(), [&](std::string_view bytes) {
        copy.write(bytes);
        return true;
    });
    if (read != 0) return refuse(failure(read, shownKept, "read"));
    // What the file held until now is kept in turn, unless it held nothing.
    const bool keep = file.st.st_size > 0;
    result.created = file.created;
    if (FileResult written = copy.commit([&]() -> FileResult {
            return keep ? keepAsItWas(file, shown, "restore", result.keptPath, result.keptName) : FileResult{};
        });
        !written) {
        dropKept(result.keptPath, file);
        return refuse(written);
    }
    result.changed = true;
    return result;
}

std::string restoreReport(const RestoreResult& restore) {
    if (!restore.ok()) return restore.message;
    const std::string& kept = restore.from;
    const std::string& file = restore.path;
    if (!restore.changed) return file + " already holds what " + kept + " holds: nothing was changed.";
    std::string report = "Put back " + kept + " in the place of " + file + " (" +
                         plural(restore.bytes, "byte", "bytes") + ").";
    if (!restore.keptPath.empty())
        report += " What " + file + " held until now is kept as " + restore.keptPath + ": the command \"" +
                  restoreCommand(restore.keptPath) + "\" puts that back.";
    else if (restore.created)
        report += " There was no file " + file + " until now: the restore made it.";
    else
        report += " " + file + " held nothing until now.";
    return report;
}

}  // namespace platform
