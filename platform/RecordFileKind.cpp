// What a data file's bytes are: its records and the pieces between them in
// its own record layout, and whether it is this file at all or another of the
// program's files (another layout) or another program's.
#include "RecordFile.h"
#include "RecordFileInternals.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace internal {

bool allZero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

bool RecordScan::entry(std::string_view record) const {
    if (holds_ && !holds_(record)) return false;
    return !entry_ || entry_(record);
}

// A piece lies where a record is no entry, nor the next record on the same
// boundary, and, that many bytes on, entries resume: the shift that brings
// the records after it to the end of the file on their own boundaries (one
// piece) where the next record there is an entry too or the file ends, else
// one where two entries follow each other (more pieces further on). A record
// of some layouts shifted by a byte or two can pass for an entry, so the
// records on the old boundary must not read as entries. Where the records from
// here to the end are on the record length's boundaries, no piece is looked
// for: a damaged record there is one of the file's own.
int RecordScan::resumesAfter(std::string_view ahead, long long remaining) const {
    const auto length = static_cast<size_t>(length_);
    const int misaligned = static_cast<int>(remaining % length_);
    if (misaligned == 0) return 0;
    if (ahead.size() >= 2 * length && entry(ahead.substr(length, length))) return 0;
    auto resumes = [&](size_t shift, bool fileEndsAfterIt) {
        if (shift + length > ahead.size() || !entry(ahead.substr(shift, length))) return false;
        if (shift + 2 * length > ahead.size()) return fileEndsAfterIt;
        return entry(ahead.substr(shift + length, length));
    };
    if (resumes(static_cast<size_t>(misaligned), true)) return misaligned;
    for (int shift = 1; shift < length_; ++shift)
        if (shift != misaligned && resumes(static_cast<size_t>(shift), false)) return shift;
    return 0;
}

int RecordScan::read(int fd, size_t limit, const std::function<bool(const ScanItem&)>& take,
                     std::string& rest) const {
    const auto length = static_cast<size_t>(length_);
    const size_t ahead = 3 * length;  // a record, a shift of less than one, and the record after it
    const size_t chunk = length * 4096;
    struct stat st {};
    const long long sizeAtStart = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    std::string buffer;
    buffer.reserve(chunk + ahead);
    size_t at = 0;             // the next record's place in the buffer
    long long bufferAt = 0;    // the file offset of the buffer's first byte
    bool end = false;
    long number = 0;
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
        // Records on the length's boundaries to the end of the file (the
        // usual file) need no look for a piece.
        const long long fileEnd = end ? bufferAt + static_cast<long long>(buffer.size())
                                      : std::max(sizeAtStart, bufferAt + static_cast<long long>(buffer.size()));
        if (resync_ && (fileEnd - offset) % length_ != 0 && !entry(record) && !allZero(record)) {
            if (const int shift = resumesAfter(std::string_view(buffer.data() + at, std::min(left, ahead)),
                                               fileEnd - offset)) {
                if (!take({std::string_view(buffer.data() + at, static_cast<size_t>(shift)), offset, number, true}))
                    return kReadStopped;
                at += static_cast<size_t>(shift);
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
// with, tell nothing, for a crash extends a file by blocks of the disk.
class FitTally {
public:
    FitTally(RecordFile::RecordCheck holds, RecordFile::RecordCheck entry) : holds_(holds), entry_(entry) {}
    void item(const ScanItem& item) {
        const auto bytes = static_cast<long long>(item.bytes.size());
        afterZeros_ = !item.piece && allZero(item.bytes);
        if (item.piece) {
            fit.junk += bytes;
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

RecordScan RecordFile::scan() const { return RecordScan(length_, holds_, entry_); }

long long RecordFile::recordsEnd(int fd, long long size) const {
    const long long length = length_, aligned = size / length * length;
    if (size % length == 0 || size < length) return aligned;
    std::string tail;
    const long long from = std::max(0LL, size - 2 * length);
    if (!readFrom(fd, static_cast<off_t>(from), static_cast<size_t>(size - from), tail) ||
        static_cast<long long>(tail.size()) != size - from)
        return aligned;
    // The usual: the last whole record on the length's boundary, a piece
    // after it. Else the records written after a piece between them end at
    // the file's end, or before a piece there.
    auto strict = [&](long long end) {
        const long long start = end - length;
        if (start < from) return false;
        const std::string_view record(tail.data() + (start - from), static_cast<size_t>(length));
        return (!holds_ || holds_(record)) && (!entry_ || entry_(record)) && !allZero(record);
    };
    if (strict(aligned)) return aligned;
    for (long long end = size; end > size - length; --end)
        if (end != aligned && strict(end)) return end;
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
    FitTally tally(holds_, entry_);
    const int read = scan().read(fd, limit, [&](const ScanItem& item) {
        tally.item(item);
        if (item.piece) {
            own.pieces.add({item.at, static_cast<long>(item.bytes.size()), item.number});
        } else if (!item.intact) {
            own.damaged.add(item.number, item.at, length_);
            if (item.bytes.find('\0') == std::string_view::npos) ++own.damagedNotByACrash;
        } else if (item.number > maxRecords_) {
            if (own.intactPastCap == 0) own.intactPastCap = item.number;
        } else {
            ++own.intact;
        }
        return true;
    }, own.rest);
    tally.rest(own.rest);
    own.fit = tally.fit;
    return read;
}

// A file is read in every layout it could be, and is the file whose real
// entries it holds the most of (ties go to the fewer bytes that are neither,
// then to this file): a layout read out of step with a file's records finds
// few entries, their numbers falling on names and blanks, and another
// layout's leftovers as pieces. Only a file with no real entry of any layout
// and damage other than a crash's zeros in two records or more is none of
// the program's: a file of this one's entries is never refused for its
// damage, which the mend takes out.
std::optional<FileResult> RecordFile::judge(int fd, size_t limit, const OwnReading& own, const std::string& shown,
                                            const char* doing) const {
    const long long size = sizeOf(fd);
    const Layout* seemsToBe = nullptr;
    Fit best = own.fit;
    std::string rest;
    for (const Layout& other : others_) {
        FitTally tally(other.holds, other.entry);
        const Fit& fit = tally.fit;
        const auto length = static_cast<long long>(other.recordLength);
        rest.clear();
        // Read on its own boundaries only: another layout's reading that found
        // pieces would find them where a few bytes happen to fit.
        RecordScan(other.recordLength, other.holds, other.entry, false).read(fd, limit, [&](const ScanItem& item) {
            tally.item(item);
            // Stopped where it can no longer read better than the best yet.
            const long long left = size - item.at - static_cast<long long>(item.bytes.size());
            const Fit most{fit.entries + static_cast<long>(std::max(0LL, left) / length), fit.junk};
            return most.betterThan(best);
        }, rest);
        tally.rest(rest);
        if (fit.entries > 0 && fit.betterThan(best)) {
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
