#pragma once
// What the three parts of the record files share: RecordFile.cpp (opening,
// the lock, reading and rewriting), RecordFileKind.cpp (what a file's bytes
// are: its records and pieces in a layout, and whose file it is) and
// RecordFileMend.cpp (the mend, the files it keeps, and their restore). No
// other part of the program includes it.
#include "RecordFile.h"

#include <chrono>
#include <climits>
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
// A refusal of a file as a change would leave it (`with`: "with that change"),
// said of the change; nothing of it is written.
FileResult refusedWith(FileResult refusal, const std::string& path, const char* doing, const char* with);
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
// "bytes 76 to 160 hold records that cannot be told apart: ...".
std::string uncertainText(const FileStretch& uncertain);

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
    // The copy as written so far, for what `beforeRename` judges of it.
    int fd() const { return temp_.get(); }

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
    // Every reading of the file with as little damage keeps this record so:
    // false where one of them keeps other entries over its bytes.
    bool sure = true;
    bool entry = false;  // a real entry of the layout
};

// What a reading of a file in one layout found.
struct Fit {
    long entries = 0;       // the entries it reads
    long damage = 0;        // the records no writer wrote that it reads: pieces, records that are no entry
    long pieces = 0;        // pieces with whole records after them
    bool clean = true;      // every record on the length's boundaries an entry, with at most a piece after them
    FileStretch uncertain;  // records that one reading with as little damage keeps and another does not
    long otherBytes = 0;     // records that are no entry, and hold no zero of a crash
    bool crashZeros = false;  // a zero byte before the zeros at the very end of the file
};

// Reads a file as records of one layout, a piece at a time so that a large
// file is never held whole.
//
// The records on the length's boundaries come first: where each is an entry
// (a record as a writer of the file writes one), they are the file, and
// bytes after the last that are shorter than a record are the piece a write
// cut short. Only a stretch of boundary records that are not entries is
// read otherwise: as whole records and pieces shorter than a record, the way
// with the fewest records that no writer wrote (pieces, and records that are
// no entry; a crash's zeros at the very end count for nothing). Where two such
// ways keep different entries, those entries cannot be told (not sure); of
// the ways, records before pieces are taken.
class RecordScan {
public:
    // Without entry rules, every record is read on the length's boundaries.
    RecordScan(int length, RecordFile::RecordCheck holds, RecordFile::EntryRules rules)
        : length_(length), holds_(holds), rules_(rules) {}
    // Reads the file of `fd` from its start to its end (its size as the read
    // begins), at most `limit` bytes, and hands each record and piece to
    // `take`, which returns false to stop there; `rest` gets the bytes after
    // the last whole record. Returns 0 at the end, an error number,
    // kReadPastLimit for a file longer than `limit`, or kReadStopped.
    // `fit`, when given, gets what the reading found; where it can no longer
    // find `need` entries, the read stops (kReadStopped).
    int read(int fd, size_t limit, const std::function<bool(const ScanItem&)>& take, std::string& rest,
             Fit* fit = nullptr, long need = 0) const;
    // Where the bytes after the last whole record begin, for an append: after
    // the last record of the reading (a crash's zeros and damage too), or at
    // the end of the file where a reading with as little damage keeps an
    // entry past there. Worked out from the last few records where they tell.
    long long recordsEnd(int fd, long long size) const;

    int length() const { return length_; }
    bool resyncs() const { return static_cast<bool>(rules_); }
    bool entry(std::string_view record) const;
    bool holds(std::string_view record) const { return !holds_ || holds_(record); }
    // Whether a record that holds() takes is an entry.
    bool entryOfHeld(std::string_view record) const { return !rules_ || rules_.entry(record); }
    // What the bytes of a piece read as where they can begin an entry (its
    // text, as a report may show it), else nothing.
    std::string startOf(std::string_view piece) const;

private:
    friend class Reading;
    int length_;
    RecordFile::RecordCheck holds_;
    RecordFile::EntryRules rules_;
};
constexpr int kReadPastLimit = -1, kReadStopped = -2;

bool allZero(std::string_view bytes);

// The file read in its own layout, as a mend and the judgement of whose
// file it is need it: its damage, its pieces, and how well it reads.
struct OwnReading {
    Fit fit;
    RecordRuns damaged;
    FilePieces pieces;           // with whole records after them
    FileStretch uncertain;       // records that cannot be told
    std::string rest;            // after the last whole record
    long intact = 0;             // intact records within the cap
    long intactPastCap = 0;      // the number of the first intact record past the cap
    bool whole() const {
        return damaged.empty() && pieces.count == 0 && uncertain.empty() && rest.empty() && intactPastCap == 0;
    }
    // Counts an item of a reading of the file in its own layout of `scan`
    // and `cap`: true for a sure intact record within the cap, which a
    // reader takes. A reader stops where intactPastCap is set.
    bool count(const ScanItem& item, const RecordScan& scan, long cap);
    // Reads the file of `fd` so, counting every item; `each` is given each
    // item and whether a reader takes it, and returns false to stop.
    int read(const RecordScan& scan, int fd, size_t limit, long cap,
             const std::function<bool(const ScanItem&, bool taken)>& each);
};

}  // namespace platform::internal
