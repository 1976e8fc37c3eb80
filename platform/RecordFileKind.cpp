// What a data file's bytes are: its records and the pieces between them in
// its own record layout, and whether it is this file at all or another of the
// program's files (another layout) or another program's.
#include "RecordFile.h"
#include "RecordFileInternals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace internal {

bool allZero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

bool OwnReading::count(const ScanItem& item, int length, long cap) {
    if (item.piece) {
        pieces.add({item.at, static_cast<long>(item.bytes.size()), item.number});
    } else if (!item.intact) {
        damaged.add(item.number, item.at, length);
        if (item.bytes.find('\0') == std::string_view::npos) ++damagedNotByACrash;
    } else if (item.number > cap) {
        if (intactPastCap == 0) intactPastCap = item.number;
    } else {
        ++intact;
        return true;
    }
    return false;
}

bool RecordScan::entry(std::string_view record) const {
    if (holds_ && !holds_(record)) return false;
    return !entry_ || entry_(record);
}

// How many entries follow each other on one boundary from `at` of `ahead`,
// at most kRun.
size_t RecordScan::runFrom(std::string_view ahead, size_t at) const {
    const auto length = static_cast<size_t>(length_);
    size_t entries = 0;
    for (; entries < kRun && at + length <= ahead.size() && entry(ahead.substr(at, length)); at += length) ++entries;
    return entries;
}

// Where a reading of a file loses its entries, a piece shorter than a record
// may lie (a write cut short, with records written after it). The next few
// records' bytes are read every way they can be, as whole records and at most
// kPieces pieces: the reading with the most entries wins, then the one with
// the fewest pieces (a piece left at the end of the file counts, but for a
// crash's zeros), then the one with the fewest records that the readers
// would take though they are no entry, then the one with the fewest bytes
// outside entries, then, where it finds any entry, the one that starts with
// a piece. A piece with the start of the next record can pass for an entry,
// and so can a record of some layouts a byte or two out of place: only the
// records around tell. So a damaged record of the file's own stays one, and
// a piece is found where it lies.
int RecordScan::pieceBefore(std::string_view ahead, bool fileEndsThere) const {
    const auto length = static_cast<size_t>(length_);
    const size_t size = ahead.size();
    // Only an entry that starts within a record's length can end a piece:
    // bytes of no layout's (another program's) are passed over at once.
    bool entryAhead = false;
    for (size_t shift = 1; shift < length && shift + length <= size && !entryAhead; ++shift)
        entryAhead = entry(ahead.substr(shift, length));
    if (!entryAhead) return 0;
    struct Reading {
        int entries = 0;
        int pieces = 0;
        int kept = 0;        // records the readers take that are no entry: a mend would keep them
        int other = 0;       // bytes in pieces and in records that are no entry
        int firstPiece = 0;  // the length of the piece it starts with: 0 for a record
        bool betterThan(const Reading& o) const {
            if (entries != o.entries) return entries > o.entries;
            if (pieces != o.pieces) return pieces < o.pieces;
            if (kept != o.kept) return kept < o.kept;
            if (other != o.other) return other < o.other;
            return entries > 0 && firstPiece > 0 && o.firstPiece == 0;
        }
    };
    // Each record's place: 3 an entry, 2 another record the readers take, 1
    // damage, 0 a crash's zeros.
    std::vector<char> kind(size + 1, 0);
    for (size_t at = 0; at + length <= size; ++at) {
        const std::string_view record = ahead.substr(at, length);
        kind[at] = allZero(record) ? 0 : entry(record) ? 3 : !holds_ || holds_(record) ? 2 : 1;
    }
    // best[at][k]: the best reading of ahead[at..] with at most k pieces.
    std::vector<std::array<Reading, kPieces + 1>> best(size + 1);
    for (size_t at = size + 1; at-- > 0;) {
        for (size_t k = 0; k <= kPieces; ++k) {
            Reading r;
            if (at + length > size) {
                // What is left: nothing, a piece at the file's end (but for a
                // crash's zeros), or the rest of the look ahead.
                if (fileEndsThere && !allZero(ahead.substr(at))) {
                    r.pieces = 1;
                    r.other = static_cast<int>(size - at);
                }
            } else {
                r = best[at + length][k];
                r.entries += kind[at] == 3;
                r.kept += kind[at] == 2;
                r.other += kind[at] == 1 || kind[at] == 2 ? static_cast<int>(length) : 0;
                r.firstPiece = 0;
                for (size_t piece = 1; k > 0 && piece < length && at + piece <= size; ++piece) {
                    Reading p = best[at + piece][k - 1];
                    ++p.pieces;
                    p.other += static_cast<int>(piece);
                    p.firstPiece = static_cast<int>(piece);
                    if (p.betterThan(r)) r = p;
                }
            }
            best[at][k] = r;
        }
    }
    return best[0][kPieces].firstPiece;
}

int RecordScan::read(int fd, size_t limit, const std::function<bool(const ScanItem&)>& take,
                     std::string& rest) const {
    const auto length = static_cast<size_t>(length_);
    const size_t ahead = (kRun + 1) * length;  // a piece shorter than a record, and the records after it
    const size_t chunk = length * 4096;
    std::string buffer;
    buffer.reserve(chunk + ahead);
    size_t at = 0;           // the next record's place in the buffer
    long long bufferAt = 0;  // the file offset of the buffer's first byte
    bool end = false;
    long number = 0;
    long long sureTo = 0;  // the entries before here, on this boundary, want no look for a piece
    for (;;) {
        while (!end && buffer.size() - at < ahead) {
            buffer.erase(0, at);
            bufferAt += static_cast<long long>(at);
            at = 0;
            const size_t held = buffer.size();
            buffer.resize(held + chunk);
            const ssize_t n = ::pread(fd, buffer.data() + held, chunk, static_cast<off_t>(bufferAt + held));
            buffer.resize(held + static_cast<size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno;
            if (n == 0) end = true;
            if (static_cast<unsigned long long>(bufferAt) + buffer.size() > limit) return kReadPastLimit;
        }
        const size_t left = buffer.size() - at;
        const long long offset = bufferAt + static_cast<long long>(at);
        if (left < length) {
            rest.assign(buffer, at, left);
            return 0;
        }
        const std::string_view record(buffer.data() + at, length);
        if (resync_ && offset >= sureTo && !allZero(record)) {
            // A run of entries long enough, or to the very end of the file,
            // is read as it stands; elsewhere a piece is looked for.
            const std::string_view next(buffer.data() + at, std::min(left, ahead));
            const bool fileEndsThere = end && left <= ahead;
            const size_t run = runFrom(next, 0);
            if (fileEndsThere && left == run * length) {
                sureTo = offset + static_cast<long long>(run * length);
            } else if (run >= kRun) {
                // The last of the run is looked at again with the records
                // after it: a piece with the start of the next record can
                // pass for an entry.
                sureTo = offset + static_cast<long long>((run - 1) * length);
            } else if (const int piece = pieceBefore(next, fileEndsThere)) {
                if (!take({std::string_view(buffer.data() + at, static_cast<size_t>(piece)), offset, number, true}))
                    return kReadStopped;
                at += static_cast<size_t>(piece);
                continue;
            }
        }
        if (!take({record, offset, ++number, false, !holds_ || holds_(record)})) return kReadStopped;
        at += length;
    }
}

namespace {

// A real entry of a layout: a record its readers take, such as its writers
// write. A crash's zeros tell against no layout: a record is judged as if
// they were blanks, so that a field a crash zeroed leaves its record an entry
// of its own layout.
bool entryOf(RecordFile::RecordCheck holds, RecordFile::RecordCheck entry, std::string_view record,
             std::string& blanked) {
    if (record.find('\0') != std::string_view::npos) {
        blanked.assign(record);
        std::replace(blanked.begin(), blanked.end(), '\0', ' ');
        record = blanked;
    }
    return (!holds || holds(record)) && (!entry || entry(record));
}

// Counts a layout's reading into its fit, item by item. Zeros count
// against a layout only where they fall inside an entry or a record of other
// bytes, or make a piece shorter than a record after such a record: a
// crash's tail of whole records of zeros, and the piece of zeros it ends
// with, tell nothing, for a crash extends a file by blocks of the disk. A
// piece between records counts as much as a damaged record more: a reading
// that finds one where a few bytes happen to fit an entry is worth less than
// one that finds a damaged record of its own.
class FitTally {
public:
    FitTally(int length, RecordFile::RecordCheck holds, RecordFile::RecordCheck entry)
        : length_(length), holds_(holds), entry_(entry) {}
    void item(const ScanItem& item) {
        const auto bytes = static_cast<long long>(item.bytes.size());
        afterZeros_ = !item.piece && allZero(item.bytes);
        if (item.piece) {
            ++fit.pieces;
            fit.junk += bytes + length_;
        } else if (entryOf(holds_, entry_, item.bytes, blanked_)) {
            ++fit.entries;
            fit.junk += std::count(item.bytes.begin(), item.bytes.end(), '\0');
        } else if (!afterZeros_) {
            fit.junk += bytes;
        }
    }
    void rest(std::string_view bytes) {
        if (!(afterZeros_ && allZero(bytes))) fit.junk += static_cast<long long>(bytes.size());
    }
    Fit fit;

private:
    int length_;
    RecordFile::RecordCheck holds_, entry_;
    std::string blanked_;
    bool afterZeros_ = false;
};

long long sizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

}  // namespace

}  // namespace internal

using namespace internal;

// A file whose records cannot be told from other bytes has no pieces.
RecordScan RecordFile::scan() const { return RecordScan(length_, holds_, entry_, holds_ || entry_); }

// The usual: the last whole record on the length's boundary, and perhaps a
// piece after it. Else records were written after a piece between them, and
// the last entry of the file tells their boundary: the records after it (a
// crash's zeros, damage) are whole records on it, and what is left after
// them is a piece to write over. A crash's tail of zeros is looked past.
long long RecordFile::recordsEnd(int fd, long long size) const {
    const long long length = length_, aligned = size / length * length;
    if (size < length || (!holds_ && !entry_)) return aligned;
    std::string tail;
    const long long from = std::max(0LL, size - kCrashTailBytes - 4 * length);
    if (!readFrom(fd, static_cast<off_t>(from), static_cast<size_t>(size - from), tail) ||
        static_cast<long long>(tail.size()) != size - from)
        return aligned;
    auto entryEndsAt = [&](long long end) {
        const std::string_view record(tail.data() + (end - length - from), static_cast<size_t>(length));
        return (!holds_ || holds_(record)) && (!entry_ || entry_(record)) && !allZero(record);
    };
    if (entryEndsAt(aligned)) return aligned;
    for (long long end = size; end - length >= from; --end)
        if (entryEndsAt(end)) return end + (size - end) / length * length;
    return aligned;
}

size_t RecordFile::judgingLimit(bool anySize) const {
    if (anySize) return SIZE_MAX;
    long long most = maxBytes();
    for (const Layout& other : others_)
        most = std::max(most, static_cast<long long>(other.maxRecords) * other.recordLength + kCrashTailBytes);
    return static_cast<size_t>(most);
}

int RecordFile::readOwn(int fd, size_t limit, OwnReading& own) const {
    FitTally tally(length_, holds_, entry_);
    const int read = scan().read(fd, limit, [&](const ScanItem& item) {
        tally.item(item);
        own.count(item, length_, maxRecords_);
        return true;
    }, own.rest);
    tally.rest(own.rest);
    own.fit = tally.fit;
    return read;
}

// A file is read in every layout it could be, and is the file whose real
// entries it holds the most of; where as many, the one it reads as with
// nothing else, where this file's reading finds damage or pieces; else this
// file: a layout read out of step with a file's records finds few entries,
// their numbers falling on names and blanks, and another layout's leftovers as
// pieces. Only a file with no real entry of any layout and damage other than
// a crash's zeros in two records or more is none of the program's: a file of
// this one's entries is never refused for its damage, which the mend takes
// out.
std::optional<FileResult> RecordFile::judge(int fd, size_t limit, const OwnReading& own, const std::string& shown,
                                            const char* doing) const {
    const long long size = sizeOf(fd);
    const Layout* seemsToBe = nullptr;
    Fit best = own.fit;
    std::string rest;
    for (const Layout& other : others_) {
        FitTally tally(other.recordLength, other.holds, other.entry);
        const Fit& fit = tally.fit;
        const auto length = static_cast<long long>(other.recordLength);
        rest.clear();
        RecordScan(other.recordLength, other.holds, other.entry).read(fd, limit, [&](const ScanItem& item) {
            tally.item(item);
            // Stopped where it can no longer outweigh the best reading yet.
            const long long left = size - item.at - static_cast<long long>(item.bytes.size());
            Fit most = fit;
            most.entries += static_cast<long>(std::max(0LL, left) / length);
            return most.outweighs(best);
        }, rest);
        tally.rest(rest);
        if (fit.outweighs(best)) {
            best = fit;
            seemsToBe = &other;
        }
    }
    if (seemsToBe)
        return refused(shown, doing,
                       "it seems to be " + seemsToBe->what + " (records of " +
                           std::to_string(seemsToBe->recordLength) + " bytes), not " + what_ + " (records of " +
                           std::to_string(length_) + " bytes): it reads better as the entries of such a file than "
                           "as those of this one. It is left as it is. " + seemsToBe->advice);
    // No writer of such a file leaves anything but the zeros of a crash.
    if (own.fit.entries == 0 && own.damagedNotByACrash >= 2)
        return refused(shown, doing,
                       "none of its records is an entry of such a file, and several hold characters that no record of "
                       "such a file holds, and not the zeros a crash can leave: it does not seem to be a data file of "
                       "this program. It is left as it is; where this installation's own file belongs here, restore "
                       "that from a backup.");
    return std::nullopt;
}

std::optional<FileResult> RecordFile::notThisFile(const FileResult& read, int fd, const std::string& shown,
                                                  const char* doing, bool anySize) const {
    // Only what the file's bytes tell is judged: a lock held elsewhere or a
    // refused access stays what it is, and a file that every reader takes
    // whole is this file unless another layout's records can pass for its.
    const bool fromBytes = read.error == FileError::TooLarge || read.error == FileError::Damaged || read.ok();
    if (fd < 0 || !fromBytes || (read.ok() && !judgeWhole_)) return std::nullopt;
    const size_t limit = judgingLimit(anySize);
    OwnReading own;
    if (readOwn(fd, limit, own) != 0) return std::nullopt;
    return judge(fd, limit, own, shown, doing);
}

}  // namespace platform
