#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace internal {
struct DataFile;
struct OwnReading;
class RecordScan;
}  // namespace internal

// Why a data-file operation failed. Callers show `message` and carry on: a
// locked or read-only file never ends the program. A Damaged read still gives
// the file's intact records.
enum class FileError { None, Locked, ReadOnly, Failed, Damaged, TooLarge };

struct FileResult {
    FileError error = FileError::None;
    std::string message;  // empty when ok
    // Refused whole as its bytes read about as well as another layout's.
    bool layoutCannotBeTold = false;
    bool ok() const { return error == FileError::None; }
    explicit operator bool() const { return ok(); }
    // Whether a read gave records to go on with: all of them, or the intact
    // ones of a damaged file.
    bool readable() const { return ok() || error == FileError::Damaged; }
};

// What the file system said of a file as it was read: which file it was and
// when it last changed. Two reads with the same stamp read one unchanged file
// only when its times are fine enough; a stamp is compared with another
// stamp, never with the clock, which a file server may not share.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1;                     // -1: no such file
    std::int64_t modifiedNs = 0, changedNs = 0;  // content, and content or times
    bool operator==(const FileStamp&) const = default;
};

// Record numbers met in increasing order, kept as runs of consecutive
// records: the first few and the last, and how many in all, so that a message
// can name them however many there are without holding them all.
struct RecordRuns {
    static constexpr std::size_t kNamed = 5;  // runs a message names
    struct Run {
        long first = 0, last = 0;
        long long at = 0;  // the first byte of record `first`, from 0
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> first;  // at most kNamed
    Run last;
    std::size_t runs = 0;
    long count = 0;
    // Record `number` of `length` bytes at byte `at`: one run goes on only
    // while its records follow each other, number and bytes alike.
    void add(long number, long long at, int length);
    bool empty() const { return count == 0; }
    bool operator==(const RecordRuns&) const = default;
};

// A piece shorter than a record with whole records after it: what a write
// cut short leaves where records were appended after it.
struct FilePiece {
    long long at = 0;  // its first byte, from 0
    long bytes = 0;
    long after = 0;  // the number of the whole record before it (0: none)
    // What it reads as where it can begin a record ("Class 9C"), so that the
    // school can write that record again; else empty.
    std::string startOf;
    bool operator==(const FilePiece&) const = default;
};

// Bytes of a file whose records cannot be told from its bytes: readings of
// them with as little damage as any (pieces shorter than a record, records
// that no writer wrote) keep other entries there. From the first such
// record's first byte to the last one's last, from 0; empty where every
// record can be told.
struct FileStretch {
    long long from = 0, to = 0;
    bool empty() const { return to <= from; }
    void add(long long first, long long end) {
        if (empty()) {
            from = first;
            to = end;
        } else {
            from = std::min(from, first);
            to = std::max(to, end);
        }
    }
    bool operator==(const FileStretch&) const = default;
};

// The pieces of a file: the first few, and how many and how long in all.
struct FilePieces {
    static constexpr std::size_t kNamed = 3;
    std::vector<FilePiece> first;  // at most kNamed
    long count = 0;
    long long bytes = 0;
    void add(const FilePiece& piece);
    bool operator==(const FilePieces&) const = default;
};

struct ReadResult : FileResult {
    std::vector<std::string> records;  // whole intact records only, in file order
    std::string torn;                  // the bytes after the last whole record
    std::vector<long> damaged;         // the numbers (from 1) of the damaged records
    std::vector<long long> damagedAt;  // where each of them begins, from 0: a piece before one shifts it
    FilePieces pieces;                 // pieces between whole records
    FileStretch uncertain;             // bytes whose records cannot be told, none of them read
    FileStamp stamp;                   // as the read ended
    bool steady = true;                // nothing changed the file while it was read

    // Whether two reads saw one file that nothing changed in between, as far
    // as its bytes, size, identity and times tell.
    bool sameAs(const ReadResult& other) const {
        return steady && other.steady && error == other.error && message == other.message &&
               stamp == other.stamp && records == other.records && torn == other.torn &&
               damaged == other.damaged && damagedAt == other.damagedAt && pieces == other.pieces &&
               uncertain == other.uncertain;
    }
};

// What a look through a whole file found, counted as it was read: the file
// is never held whole.
struct FileSurvey : FileResult {
    bool missing = false;  // there is no such file
    long records = 0;      // whole intact records (of a damaged file too)
    long pieceBytes = 0;   // the bytes after the last whole record
};

// What a mend of a file found and did.
struct MendResult : FileResult {
    bool missing = false;  // there is no such file: nothing was created
    // The damaged records taken out, as runs of record numbers (from 1), and
    // how many they are.
    RecordRuns removed;
    long removedCount = 0;
    FilePieces pieces;    // pieces between whole records, taken out
    long kept = 0;        // the intact records, all kept in order
    long pieceBytes = 0;  // a piece shorter than a record after the last one, taken out
    std::string restStartOf;  // what that piece reads as, where it can begin a record
    int recordLength = 0;
    // The file as it was, kept beside it by a mend that changed it: its path
    // and the name that --restore takes.
    std::string keptPath, keptName;
    // Whether the mend wrote the file anew.
    bool changed() const { return ok() && (removedCount > 0 || pieceBytes > 0 || pieces.count > 0); }
};

// What a mend of the file `name` did, in a sentence or a few: the records and
// bytes it took out and where the file as it was is kept, or that nothing
// needed mending, or why it was refused.
std::string mendReport(const MendResult& mend, std::string_view name);

// A file that a mend or a restore kept: the data file as it was before.
struct KeptFile {
    std::string name;  // "RECORDS.DAT.before-mend-20261215-093012"
    std::string path;
    long long bytes = 0;
};

// What a restore of a kept file did.
struct RestoreResult : FileResult {
    bool changed = false;        // the data file was written anew
    bool created = false;        // there was no data file until then
    long long bytes = 0;         // what it holds now
    std::string path;            // the data file, as messages name it
    std::string from;            // the kept file put back, alike
    std::string keptPath, keptName;  // what it held until then, kept in turn
};

// What a restore did: the kept file it put back and the data file it wrote,
// each by its path, and where what the data file held is kept, or why it was
// refused.
std::string restoreReport(const RestoreResult& restore);

class HeldFile;

// A file of fixed-length records without a header (record k at byte
// (k - 1) * length), shared between several copies of the program, run by
// several users, in one data folder.
//
// The name is matched whatever its case, so "records.dat" and "RECORDS.DAT"
// are one file; a file that does not exist yet is created in upper case, with
// the folder's group and the folder's read and write bits, so that everyone
// who may write the folder may write the file.
// Every change takes an exclusive lock (flock) on the file itself; a replace
// writes a temporary file beside it and renames it over the original, keeping
// its owner where it can, its group and its read and write bits, so a reader
// or a crash sees either the old or the new content, never a mixture.
// A data file that is a link is followed only to a file of the link's own
// owner (or when root made the link): a link that one user plants to another
// user's file is refused, and so is a pipe, a device or a file larger than
// `maxRecords` records. A file with a whole record that `holds` refuses (bytes
// that no writer of the file puts there, such as the zeros a crash can leave)
// is damaged: a read gives its intact records with one message that names the
// damaged ones and says how to mend the file, and no change that keeps its
// records is made. So is a file where a piece shorter than a record lies
// between whole records (a write cut short, with records appended after it):
// the records after it are read on their own boundary (see RecordScan for
// how a file's bytes are read). Where readings with as little damage keep
// other entries (two places for a piece), none of those records is read, and
// the file is damaged until it is restored or written again; its mend changes
// nothing. A file that holds more of another of the program's layouts'
// entries than of this one's (see Layout) is refused whole, read or mended,
// and so is one that another layout reads with as many entries where this
// one finds nothing else, or one with no real entry and damage other than a
// crash's zeros in two records or more (another program's file). Records past the cap that `holds` refuses, within a
// crash's tail of `kCrashTailBytes`, are such damage too, running to the end
// of the file. A change that keeps nothing of it (replaceAll, or a hold for emptying)
// mends it, whatever its size; an append still adds a record after the damaged
// ones, so that the record is not lost, but never past the cap: a file full of
// records and damage refuses it with its damage message.
class RecordFile {
public:
    // A cap for files whose format sets none: enough for any school, and a
    // bound on what a planted sparse file can make the program read.
    static constexpr long kDefaultMaxRecords = 1'000'000;
    // A crash can extend a file by a file-system block or a few of zeros: a
    // file past its cap by at most this many bytes is read, so that such a
    // tail is met as damage; a longer file is refused unread.
    static constexpr long kCrashTailBytes = 8 * 4096;

    // Whether a record (of the record length) can be one of the file's.
    using RecordCheck = bool (*)(std::string_view record);

    // A layout's real entries, such as its writers write them: they tell a
    // file from the program's others, and where the records of a file lie
    // about a piece that a write cut short left.
    struct EntryRules {
        // Whether a whole record is an entry.
        bool (*entry)(std::string_view record) = nullptr;
        // Whether bytes shorter than a record can be the start of an entry,
        // as a write cut short leaves one.
        bool (*begins)(std::string_view bytes) = nullptr;
        // How many of such a start's first bytes a report shows of it (the
        // name): what else it holds (a network password) is not for show.
        std::size_t shown = 0;
        explicit operator bool() const { return entry != nullptr && begins != nullptr; }
    };

    // Another of the program's files, of another record layout, that may lie
    // under this file's name: the student list of the other record-keeping
    // mode, copied over or named by path, or another data file of the folder
    // under the wrong name. A file that holds more of that layout's real
    // entries than of this one's (RecordFileKind.cpp) is that file: it is refused
    // whole wherever it is read, with a message that says what it seems to
    // be, and never mended here, where cutting it into this layout's records
    // would destroy it.
    struct Layout {
        int recordLength = 0;
        long maxRecords = 0;
        RecordCheck holds = nullptr;  // a record of it, as its readers judge one
        EntryRules entry;             // its real entries, such as its writers write
        std::string what;             // "the network student list of record-keeping mode 3"
        std::string advice;           // what the school can do with such a file found here
    };

    // folder: the data folder, with or without a trailing separator. Without
    // `holds`, every record can be. `startAfresh`, when given, ends the
    // message of a damaged file with the way the program offers to empty it
    // (", or start afresh: ...").
    RecordFile(std::string folder, std::string name, int recordLength, long maxRecords = kDefaultMaxRecords,
               RecordCheck holds = nullptr, std::string startAfresh = {});
    // The same file, told apart from the files of `others` by its own real
    // entries (`entry`; `what` names it, "the stand-alone student list of this
    // installation"), which also tell where a piece lies between its records.
    // `judgeWhole`: a file that every reader takes whole is judged too (where
    // another layout's records can pass for this one's).
    RecordFile identifiedBy(EntryRules entry, std::string what, std::vector<Layout> others,
                            bool judgeWhole = true) const;
    // The same file, named by its full path in the commands that its
    // messages give, as a command's report names it: such a report may be
    // kept and followed later, from any folder, and may be of a file outside
    // the data folder, where its name alone would name another. Otherwise
    // they name it by its name, which the program looks up in its data
    // folder: the windows read no other folder's files.
    RecordFile withCommandsByPath() const;
    bool commandsByPath() const { return commandsByPath_; }
    // The same file, which `writer` ("the network tool that writes the class
    // list") writes: where the program cannot mend it, its messages offer
    // that writer writing it again, beside a backup.
    RecordFile writtenBy(std::string writer) const;

    // The path of the existing file of that name in any case, else the
    // upper-case path a new file gets.
    std::string path() const;
    // The last part of path(): the name as the file lies in the folder.
    std::string fileName() const;
    // The name the program gives the file (its case as created).
    const std::string& name() const { return name_; }
    int recordLength() const { return length_; }
    long maxRecords() const { return maxRecords_; }
    // The most bytes a read takes in: the cap's records and a crash's tail.
    long maxBytes() const { return maxRecords_ * length_ + kCrashTailBytes; }

    // All whole records; a trailing partial record is ignored, a missing file
    // reads as empty, and reading never creates the file. A damaged file gives
    // its intact records with FileError::Damaged.
    ReadResult readAll() const;

    // The same intact records one at a time, in file order, read piece by
    // piece so that a large file is never held whole; a damaged file gives
    // its message at the end.
    FileResult readEach(const std::function<void(std::string_view record)>& take) const;

    // Counts the intact records and the trailing piece as it reads, in the
    // memory of a piece of the file, and says what readEach would say.
    FileSurvey survey() const;

    // Writes the record (cut or blank-padded to the record length) as record
    // number (file length div record length) + 1, creating the file if needed.
    // `allowed`, when given, is asked under the lock whether the record may
    // still be written; its refusal is returned and nothing is written. The
    // wait for the lock ends at `lockBy` when that comes before its usual end.
    FileResult append(std::string_view record, const std::function<FileResult()>& allowed = {},
                      std::optional<std::chrono::steady_clock::time_point> lockBy = std::nullopt) const;

    // Replaces the whole content by `records` (each cut or padded), also of a
    // damaged file.
    FileResult replaceAll(const std::vector<std::string>& records) const;

    // Reads the whole records and replaces them by what `change` returns, all
    // under one lock, so that no append from another copy falls in between.
    // A change that returns nothing is refused: the file is left untouched.
    FileResult update(
        const std::function<std::optional<std::vector<std::string>>(std::vector<std::string>)>& change) const;

    // What a hold is for: a change that keeps records of the file is refused
    // on a damaged file; one that empties it is not, nor on a file larger than
    // such a file can be.
    enum class HoldFor { Change, Emptying };

    // Takes the file's lock and reads its whole intact records into `held`,
    // which keeps the lock until it is destroyed (or holds another file). A
    // hold for emptying reads nothing: `held` has no records.
    FileResult hold(HeldFile& held, HoldFor purpose = HoldFor::Change) const;

    // Makes the file whole, under its lock and as a replace writes: takes out
    // every record that `holds` refuses as it reads now (zeros past the cap
    // too), every piece shorter than a record between whole records, and a
    // piece after the last one, and keeps every intact record byte for byte,
    // in order, each on its own boundary. A file with an intact record past
    // the cap is refused and left alone (only a backup tells which records
    // belong); a missing file is not created; a whole file is not written. So
    // a mend run twice, or after other copies saved, takes out nothing that is
    // intact. A file that is not this one (another layout's, another
    // program's) is refused and left alone. Before it changes the file, the
    // mend keeps the file as it was beside it, under a name of its own that
    // no later mend or clean-up reuses or removes ("RECORDS.DAT.before-mend-"
    // and the date and time): a second link to the same file where the folder
    // allows one, else a copy with the file's owner, group and permissions.
    // The intact records are written as they are read: the memory a mend takes
    // does not grow with the file.
    MendResult mend() const;

    // The files that mends and restores of this file kept in its folder,
    // oldest first.
    std::vector<KeptFile> keptFiles() const;
    // A file that a mend or a restore kept of this one, read as this file is.
    RecordFile keptFile(const KeptFile& kept) const;

    // Puts back the kept file `keptName` (one of keptFiles(), named in any
    // case) in this file's place, under the file's lock: what the file holds
    // then is kept in turn, as a mend keeps it, unless it holds the same
    // bytes already (nothing is written then, so a restore run twice changes
    // nothing more). A kept file that is a link, not a regular file, or reads
    // as another layout's or program's file is refused. The kept file itself
    // is never changed or removed.
    RestoreResult restore(std::string_view keptName) const;

private:
    FileResult damageMessage(const std::string& shown, const RecordRuns& damaged, const FilePieces& pieces,
                             const FileStretch& uncertain) const;
    // The refusal that a read, a change or a mend (`doing`) of the file of
    // `fd` gives in place of what it found (`read`) when the file is not this
    // file: another layout's, or another program's (RecordFileKind.cpp). Every
    // reader gives it alike. A read looks at no more than the largest layout's
    // largest file; `anySize`, a mend, at all of it.
    // `known`: the file's whole reading in its own layout, where the reader has it.
    std::optional<FileResult> notThisFile(const FileResult& read, int fd, const std::string& shown,
                                          const char* doing, bool anySize = false,
                                          const internal::OwnReading* known = nullptr) const;
    // The same in two steps, for a mend: the file read in its own layout
    // (0, or an error number), and what that reading and the other layouts'
    // say the file is.
    int readOwn(int fd, size_t limit, internal::OwnReading& own) const;
    std::optional<FileResult> judge(int fd, size_t limit, const internal::OwnReading& own, const std::string& shown,
                                    const char* doing) const;
    size_t judgingLimit(bool anySize) const;
    // Where the next record goes: after the last whole record, over a piece
    // after it (RecordFileKind.cpp).
    long long recordsEnd(int fd, long long size) const;
    // Whether the file of `fd`, of `size` bytes, may be one that its readers
    // refuse whole: no larger than another layout's largest file, or without
    // an entry of this one's near its end.
    bool mayBeAnothersFile(int fd, long long size) const;
    FileResult eachIntact(const std::function<void(std::string_view record)>& take, FileSurvey& survey) const;
    // The file read whole from its start, at most maxBytes(): its intact and
    // damaged records and pieces, or too large (said as what `doing` cannot
    // do) when it is longer or a record past the cap is intact.
    ReadResult readWhole(int fd, const std::string& shown, const char* doing) const;
    // Reads the file of `fd` in this layout, records and pieces, as every reader does.
    internal::RecordScan scan() const;
    // Keeps the locked file as it was, beside it (RecordFileMend.cpp).
    FileResult keepAsItWas(internal::DataFile& file, const std::string& shown, const char* why, std::string& keptPath,
                           std::string& keptName) const;

    std::string folder_;
    std::string name_;
    int length_;
    long maxRecords_;
    RecordCheck holds_;
    std::string startAfresh_;
    // What the file is, told apart from others.
    EntryRules entry_;
    std::string what_;
    std::vector<Layout> others_;
    bool judgeWhole_ = false;
    bool commandsByPath_ = false;
    std::string writer_;
};

// A data file under its exclusive lock, with its whole records as they were
// read under it. A change of two files holds both (always in the same order,
// so that two copies never wait for each other) and replaces them one after
// the other, so that no other copy acts on either in between.
class HeldFile {
public:
    HeldFile();
    ~HeldFile();
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    std::vector<std::string>& records();
    // Replaces the content by `records` (each cut or padded) as update does;
    // the new content stays locked until this is destroyed.
    FileResult replace(const std::vector<std::string>& records);
    // What replace would refuse for the file it would leave (one that its
    // readers would refuse whole); nothing is written. A change of two files
    // asks it of the second before it writes the first.
    FileResult wouldRefuse(const std::vector<std::string>& records) const;

private:
    friend class RecordFile;
    struct State;
    std::unique_ptr<State> state_;
};

// The name of a temporary file of a rewrite of `dataName`, but for its last six
// letters or digits, in the data file's folder ("RECORDS.DAT.geometry-temp-"):
// one that a copy killed mid-rewrite leaves is removed at the next change.
std::string temporaryFilePrefix(std::string_view dataName);

// The command a message gives for a mend of the data file `file`: the
// program's path (set at start-up; "geometry" until then) with "--mend" and
// the file as given: a name, which the program looks up in its data folder,
// or a path, named as realFolder() names its folder, so that the command
// mends that file from any working folder.
std::string mendCommand(std::string_view file);
// The command that puts back the kept file `kept`, a name or a path alike.
std::string restoreCommand(std::string_view kept);
void setProgramPath(std::string path);
// `folder` as messages and commands name it: absolute and through its real
// path where it exists (no "..", no linked folder on the way), with a
// trailing separator.
std::string realFolder(const std::string& folder);

// Whether `name` is the name of a file that a mend or a restore of the data
// file `dataName` kept, whatever its case.
bool isKeptFileOf(std::string_view name, std::string_view dataName);

// Tests: a kept file is made by a copy, as where the folder allows no second
// link to a file.
void setKeepByCopyForTests(bool byCopy);
// Tests: every kept file is named for this date and time ("20261201-120000";
// empty: the clock's), so that a test can take its names whatever the load.
void setKeptStampForTests(std::string stamp);

// How long a change waits for a lock held by another copy before it gives up
// with FileError::Locked: a minute by default, longer than a rewrite of the
// largest file takes (tests shorten it). The wait blocks in the kernel's
// queue, so the lock goes to a waiter as soon as it is free; with windows, on a
// thread of its own while they keep painting (waitOutside, Wait.h).
void setLockWaitMilliseconds(int ms);

// Tests stop a process at a named step of a replace ("locked", "temp-written",
// "temp-synced", "renamed") to show that no step loses data, or act at the
// creation of a missing data file ("create-temp": its temporary file made).
void setReplaceStepHook(std::function<void(std::string_view step)> hook);

// A write past the file-size limit set for the program (ulimit -f) would end
// it at once, without a word, by the signal SIGXFSZ: ignored, the write fails
// and is reported with its two causes: a full disk, or the largest size this
// user may write. Called once at start-up.
void reportFileSizeLimitAsFullDisk();

// Reads a small file such as a settings file: only a regular file of at most
// maxBytes is read, opened without blocking, so that a pipe or a device in its
// place never hangs the program.
FileResult readRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// The raw bytes of a data file (or a kept copy of it) as they lie, for what
// its readers cannot tell: only a regular file that is no link, opened
// without blocking, so that a pipe, a device or a link in its place is never
// read (nothing then). A read stops a piece past `maxBytes`, or at an error
// with what it read before.
std::optional<std::string> readRawFile(const std::string& path, std::size_t maxBytes);

// The records of `length` bytes on the boundaries of `bytes` (record k at
// (k - 1) * length) that `keep` takes, in order.
std::vector<std::string> recordsOnBoundaries(std::string_view bytes, int length,
                                             const std::function<bool(std::string_view record)>& keep);

}  // namespace platform
