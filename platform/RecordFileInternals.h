#pragma once
// What the three parts of the record files share: RecordFile.cpp (opening,
// the lock, reading and rewriting), RecordFileKind.cpp (what a file's bytes
// are: its records and pieces in a layout, and whose file it is) and
// RecordFileMend.cpp (the mend, the files it keeps, and their restore). No
// other part of the program includes it.
#include "RecordFile.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace platform::internal {

// A named step of a rewrite, for the tests that stop a process there.
void step(std::string_view name);

// An open descriptor, closed when it goes out of scope.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset(int fd = -1);
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

std::string upper(std::string_view s);
bool sameFile(const struct stat& a, const struct stat& b);
// "RECORDS.DAT" of "/srv/geometry/RECORDS.DAT".
std::string nameIn(const std::string& path);
// The command a message about the file at `path` gives for its mend.
std::string mendCommandFor(const std::string& path, const RecordFile& records);
std::string userName(uid_t uid);
std::string groupName(gid_t gid);
std::string plural(long long n, const char* one, const char* many);

FileResult failure(int err, const std::string& path, const char* doing);
FileResult denied(int err, int fd, const std::string& what, const std::string& path, const char* doing,
                  const char* needed);
FileResult refused(const std::string& path, const char* doing, const std::string& why);
FileResult notRegular(const std::string& path, const char* doing);
FileResult tooLarge(const std::string& path, const char* doing, const RecordFile& records);

// "record 4", "records 2, 7 to 9 and 31 to 193": the first five runs, and how
// many records more.
std::string recordNumbers(const RecordRuns& runs);
// Where the damaged runs and the pieces lie: "record 15 is bytes 351 to 375,
// and record 1 is bytes 1 to 25", "the piece bytes 76 to 85".
std::string whereTheyLie(const RecordRuns& runs, const FilePieces& pieces, int length);
// "a piece of 10 bytes between records 3 and 4 (bytes 76 to 85)", the first
// few and how many more.
std::string piecesText(const FilePieces& pieces, bool withBytes);

// A data file opened where it lies: `dir` is the folder that holds it (for a
// link, the folder of the file the link names) and `name` its name there, so
// that a rewrite puts its temporary file beside it and renames it over the
// file that was opened, whatever the link says by then.
struct DataFile {
    Fd dir;
    std::string name;
    Fd fd;
    struct stat st {};
    std::vector<uid_t> linkOwners;  // of each link followed to reach it
    bool missing = false;           // reading only: there is no such file
    bool created = false;           // writing: this open created it, empty
};

// Opens the data file `wanted` of `folder` once (see RecordFile.cpp). `shown`
// gets the path that messages name.
FileResult openData(const std::string& folder, const std::string& wanted, const RecordFile* sized, bool write,
                    DataFile& file, std::string& shown, bool create = true);
// The data file opened for writing and holding its exclusive lock, still
// under its name.
FileResult openLocked(const RecordFile& records, const std::string& folder, const std::string& wanted,
                      DataFile& file, std::string& shown, bool anySize = false,
                      std::optional<std::chrono::steady_clock::time_point> lockBy = std::nullopt,
                      bool create = true);
// A file created only to be locked, and left empty, goes again.
void dropIfUnused(const DataFile& file);

// The entry of `dir` whose name matches `name` whatever its case, the
// upper-case spelling first; the upper-case name when there is none.
std::string matchingName(int dir, const std::string& name);
Fd makeTemp(int dir, const std::string& prefix, std::string& name);
bool writeAll(int fd, std::string_view bytes, off_t offset);
// Reads from `offset` to the end, at most `limit` bytes, leaving the file
// position alone.
bool readFrom(int fd, off_t offset, size_t limit, std::string& out);
// Hands the bytes of the file of `fd` from its start to `take` a large piece
// at a time, leaving the file position alone: 0, or an error number.
int eachPiece(int fd, const std::function<bool(std::string_view)>& take);

// Gives a new file the owner (where this user may: root), the group and the
// read and write bits of `old`, so that everyone who could use the old one
// still can; a set-user or set-group bit would hand out a new owner's rights.
// Refused where the group cannot be kept and had rights that others lack.
FileResult takeOverAccess(int fd, const struct stat& old, const std::vector<uid_t>& linkOwners,
                          const std::string& shown);

// A new copy of a data file held under its lock, written beside it under a
// name of its own and renamed over it once whole and on the disk, so that a
// reader or a crash sees either the old content or the new, never a mixture.
// A copy not put in place goes again.
class NewCopy {
public:
    NewCopy(DataFile& file, const std::string& shown) : file_(file), shown_(shown) {}
    NewCopy(const NewCopy&) = delete;
    NewCopy& operator=(const NewCopy&) = delete;
    ~NewCopy() { discard(); }

    FileResult begin();
    // Adds bytes to the copy, a large piece at a time: the memory a rewrite
    // takes does not grow with the file.
    void write(std::string_view bytes);
    // Puts the copy in the file's place; the file stays locked, now the copy.
    // `beforeRename`, when given, runs once the copy is whole on the disk and
    // may refuse the change (nothing is renamed then).
    FileResult commit(const std::function<FileResult()>& beforeRename = {});

private:
    static constexpr size_t kFlushBytes = 1 << 20;
    void flush();
    void discard();

    DataFile& file_;
    const std::string& shown_;
    Fd temp_;
    std::string tempName_;
    std::string buffer_;
    off_t offset_ = 0;
    bool written_ = true;
    int writeError_ = 0;
};

// --- what a file's bytes are (RecordFileKind.cpp)

// One whole record or piece of a file read in one record layout.
struct ScanItem {
    std::string_view bytes;
    long long at = 0;  // its first byte, from 0
    long number = 0;   // a record's number, from 1, counting whole records; a piece's, the record before it
    bool piece = false;   // a piece shorter than a record, with whole records after it
    bool intact = false;  // a record that `holds` takes
};

// Reads a file as records of one layout, a piece at a time so that a large
// file is never held whole. Where the records resume on another boundary
// after a piece shorter than a record (a write cut short with whole records
// written after it), the piece is handed on as such and the records after it
// are read on their own boundary.
class RecordScan {
public:
    // Without `resync`, every record is read on the length's boundaries.
    RecordScan(int length, RecordFile::RecordCheck holds, RecordFile::RecordCheck entry, bool resync = true)
        : length_(length), holds_(holds), entry_(entry), resync_(resync) {}
    // Reads the file of `fd` from its start to its end, at most `limit`
    // bytes, and hands each record and piece to `take`, which returns false
    // to stop there; `rest` gets the bytes after the last whole record.
    // Returns 0 at the end, an error number, kReadPastLimit past `limit`
    // bytes, or kReadStopped.
    int read(int fd, size_t limit, const std::function<bool(const ScanItem&)>& take, std::string& rest) const;

private:
    // How far a reading looks ahead for the entries that tell a piece, and
    // how many pieces it looks for there.
    static constexpr size_t kRun = 5, kPieces = 3;
    bool entry(std::string_view record) const;
    size_t runFrom(std::string_view ahead, size_t at) const;
    // The length of a piece that starts `ahead`, 1 to length - 1: 0 for none.
    int pieceBefore(std::string_view ahead, bool fileEndsThere) const;

    int length_;
    RecordFile::RecordCheck holds_, entry_;
    bool resync_;
};
constexpr int kReadPastLimit = -1, kReadStopped = -2;

bool allZero(std::string_view bytes);

// How well a file reads in a layout: its real entries (a crash's zeros read
// as blanks), the pieces it finds between records, and its bytes that are
// neither entries nor whole records of zeros (pieces, damage, records of no
// entry, zeros in an entry).
struct Fit {
    long entries = 0;
    long pieces = 0;
    long long junk = 0;
    bool clean() const { return pieces == 0 && junk == 0; }
    // Whether a file that reads so in another layout is that layout's rather
    // than one that reads as `own`: more of its entries, or as many and
    // nothing else where the own reading finds damage or pieces. Each piece
    // that other reading needs takes two entries back: a few bytes of
    // damage, or of another program's file, can pass for an entry of another
    // layout a piece further on.
    bool outweighs(const Fit& own) const {
        const long weighed = entries - 2 * pieces;
        return weighed > 0 && (weighed > own.entries || (entries == own.entries && clean() && !own.clean()));
    }
};

// The file read in its own layout, as a mend and the judgement of whose
// file it is need it: its damage, its pieces, and how well it reads.
struct OwnReading {
    Fit fit;
    RecordRuns damaged;
    FilePieces pieces;           // with whole records after them
    std::string rest;            // after the last whole record
    long intact = 0;             // intact records within the cap
    long intactPastCap = 0;      // the number of the first intact record past the cap
    long damagedNotByACrash = 0; // damaged records without a zero
    bool whole() const { return damaged.empty() && pieces.count == 0 && rest.empty() && intactPastCap == 0; }
    // Counts an item of a reading of the file in its own layout of `length`
    // and `cap`: true for an intact record within the cap, which a reader
    // takes. A reader stops where intactPastCap is set.
    bool count(const ScanItem& item, int length, long cap);
};

}  // namespace platform::internal
