// What a data file's bytes are: its records and the pieces between them in
// its own record layout, and whether it is this file at all or another of the
// program's files (another layout) or another program's.
//
// The rule, in full:
// 1. The records on the length's boundaries come first. Where each is an
//    entry (a record as a writer of the file writes one), with at most a
//    piece shorter than a record after them, that is the file.
// 2. Otherwise the file is cut into whole records and pieces shorter than a
//    record the way with the fewest records that no writer wrote (pieces, and
//    records that are no entry; a crash's zeros at the very end of the file
//    count for nothing), and of those ways, the one that keeps the most
//    entries on the length's boundaries. So the records on the boundaries
//    stay where they are entries, and only about those that are not is the
//    file read otherwise. Where two such ways keep different entries, the
//    entries that not all of them keep cannot be told. Of the ways, records
//    are taken before pieces.
//    (1 is 2 where the boundary records are entries: no other way keeps as
//    many of them with as little damage.)
// 3. A file is the layout's whose reading finds the most entries (see judge).
#include "RecordFile.h"
#include "RecordFileInternals.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace internal {

namespace {

// What a way of reading costs: a record that no writer wrote (or a piece)
// kDamage, and an entry on the length's boundary one less than nothing, so
// that of two ways with as little damage the one keeping more of those costs
// less.
using Cost = long long;
constexpr Cost kDamage = Cost{1} << 26, kInf = LLONG_MAX / 4;
// Entries on one boundary that no entry on another boundary overlaps: every
// reading with as little damage goes through the boundary in their middle,
// as leaving their boundary costs a piece, and staying off it a record no
// writer wrote for every record's length.
constexpr long long kSyncRun = 4, kSyncAt = kSyncRun / 2;
// How many entries on one boundary a reading holds back before it hands them
// on, so that the place where the reading of damage after them starts can
// lie among them.
constexpr long long kHeldBack = 128;
// The most bytes of a region worked out at once, so that the memory a
// reading takes does not grow with a file's damage.
constexpr long long kChunk = 1 << 16;
constexpr long long kReadAhead = 1 << 17;

long long sizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

// The bytes of a file as a reading needs them: a window that moves on as the
// reading does, read a large piece at a time.
class FileBytes {
public:
    // A file whose size is known, under its lock.
    FileBytes(int fd, long long size) : fd_(fd), size_(size) {}
    // A file no larger than a first piece is read at once, as it is at that
    // moment: a list that another program writes again meanwhile is caught
    // whole or not at all. A larger one is read to the size it has then.
    explicit FileBytes(int fd) : fd_(fd), size_(LLONG_MAX) {
        load(0, kReadAhead + 1);
        if (size_ == LLONG_MAX) size_ = std::max(sizeOf(fd), static_cast<long long>(buffer_.size()));
    }
    // Bytes [at, end) (end at most the size): valid until the next call.
    std::string_view get(long long at, long long end) {
        end = std::min(end, size_);
        if (end <= at) return {};
        if (at < at_ || end > at_ + static_cast<long long>(buffer_.size())) load(at, end);
        if (end > at_ + static_cast<long long>(buffer_.size())) return {};
        return std::string_view(buffer_).substr(static_cast<size_t>(at - at_), static_cast<size_t>(end - at));
    }
    long long size() const { return size_; }
    int error() const { return error_; }

private:
    void load(long long at, long long end) {
        if (at < at_ || at > at_ + static_cast<long long>(buffer_.size())) {
            buffer_.clear();
            at_ = at;
        } else {
            buffer_.erase(0, static_cast<size_t>(at - at_));
            at_ = at;
        }
        const long long want = std::min(size_, std::max(end, at + kReadAhead));
        while (at_ + static_cast<long long>(buffer_.size()) < want) {
            const size_t held = buffer_.size();
            buffer_.resize(static_cast<size_t>(want - at_));
            const ssize_t n = ::pread(fd_, buffer_.data() + held, buffer_.size() - held,
                                      static_cast<off_t>(at_ + static_cast<long long>(held)));
            buffer_.resize(held + static_cast<size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error_ = errno;
            if (n <= 0) {
                if (n == 0) size_ = at_ + static_cast<long long>(buffer_.size());  // cut short meanwhile
                break;
            }
        }
    }

    int fd_;
    long long size_;
    long long at_ = 0;
    std::string buffer_;
    int error_ = 0;
};

// Where the final run of zeros of a file begins: a crash's tail, which tells
// nothing of where records lie. The size where the file ends otherwise.
long long zeroTailOf(FileBytes& bytes) {
    long long end = bytes.size();
    while (end > 0) {
        const long long from = std::max(0LL, end - kReadAhead);
        const std::string_view block = bytes.get(from, end);
        if (static_cast<long long>(block.size()) != end - from) return end;
        const size_t last = block.find_last_not_of('\0');
        if (last != std::string_view::npos) return from + static_cast<long long>(last) + 1;
        end = from;
    }
    return 0;
}

// Looks for runs of kSyncRun entries on one boundary that no entry on
// another boundary overlaps, as places (where a record would start) are
// looked at one after another.
class SyncFinder {
public:
    SyncFinder(long long length, long long start)
        : length_(length), start_(start), window_(static_cast<size_t>((kSyncRun + 1) * length - 1)),
          flags_(std::bit_ceil(window_), 0) {}
    // The entry flag of the next place `at`: where a run that starts at
    // `start` or later ends with the byte at `at` (its last record starts at
    // at - length + 1), the place in its middle, else -1.
    long long next(long long at, bool entry) {
        const size_t mask = flags_.size() - 1;
        flags_[seen_ & mask] = entry ? 1 : 0;
        // The window holds the last places, (a - length, at] for the run
        // [a, a + kSyncRun * length) that ends with the byte at `at`.
        count_ += (entry ? 1 : 0) - (seen_ >= window_ ? flags_[(seen_ - window_) & mask] : 0);
        ++seen_;
        const long long a = at - kSyncRun * length_ + 1;
        if (a < start_ || count_ != kSyncRun) return -1;
        for (long long k = 0; k < kSyncRun; ++k) {
            const size_t back = static_cast<size_t>(at - (a + k * length_));  // places back from `at`
            if (!flags_[(seen_ - 1 - back) & mask]) return -1;
        }
        return a + kSyncAt * length_;
    }
    // `n` places that hold no entry, more than a record's length after the
    // last that held one: no run ends among them.
    void skip(size_t n) {
        if (n < window_) {
            for (size_t k = 0; k < n; ++k) {
                const size_t mask = flags_.size() - 1;
                count_ -= seen_ >= window_ ? flags_[(seen_ - window_) & mask] : 0;
                flags_[seen_++ & mask] = 0;
            }
            return;
        }
        std::fill(flags_.begin(), flags_.end(), 0);
        count_ = 0;
        seen_ += n;
    }

private:
    long long length_, start_;
    size_t window_;               // how many places the window holds
    std::vector<uint8_t> flags_;  // of the last places, a power of two of them
    size_t seen_ = 0;
    int count_ = 0;
};

enum : uint8_t { kEntryFlag = 1, kHeldFlag = 2 };

// The first of `flags` from `at` on that is not nothing, or `end`: eight at a
// time, as most places of other bytes hold nothing.
size_t firstFlagged(const std::vector<uint8_t>& flags, size_t at, size_t end) {
    for (; at + 8 <= end; at += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, flags.data() + at, 8);
        if (eight != 0) break;
    }
    while (at < end && flags[at] == 0) ++at;
    return at;
}

// The least of the values of the last few places (fewer than `span`), as
// places come and go in order: each place's value is kept while a later one
// is not less.
class SlidingLeast {
public:
    explicit SlidingLeast(long long span) : held_(std::bit_ceil(static_cast<size_t>(span) + 1)) {}
    void clear() { head_ = tail_ = 0; }
    bool empty() const { return head_ == tail_; }
    // A place comes in (each after the last, forwards or backwards alike).
    void push(long long at, long long value) {
        while (!empty() && slot(tail_ - 1).value >= value) --tail_;
        slot(tail_++) = {at, value};
    }
    // Places that `gone` says have left go.
    template <typename Gone>
    void drop(Gone gone) {
        while (!empty() && gone(slot(head_).at)) ++head_;
    }
    long long least() const { return slot(head_).value; }

private:
    struct Held {
        long long at, value;
    };
    Held& slot(size_t i) { return held_[i & (held_.size() - 1)]; }
    const Held& slot(size_t i) const { return held_[i & (held_.size() - 1)]; }
    std::vector<Held> held_;
    size_t head_ = 0, tail_ = 0;
};

}  // namespace

bool allZero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

bool RecordScan::entry(std::string_view record) const {
    if (holds_ && !holds_(record)) return false;
    return !rules_ || rules_.entry(record);
}

std::string RecordScan::startOf(std::string_view piece) const {
    if (!rules_ || piece.empty() || !rules_.begins(piece)) return {};
    std::string text(piece.substr(0, std::min(piece.size(), rules_.shown)));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One reading of a file in one layout: its boundary records where each is an
// entry, else the way with the fewest records that no writer wrote, worked
// out a region at a time between places that every such way goes through.
class Reading {
public:
    Reading(const RecordScan& scan, FileBytes& bytes, const std::function<bool(const ScanItem&)>& take, long need)
        : s_(scan), bytes_(bytes), take_(take), need_(need), length_(scan.length_), size_(bytes.size()) {}

    // Reads from `from` to the end: 0, an error number or kReadStopped.
    // `from` is the file's start, or a place near the end that every
    // reading goes through.
    int run(long long from, std::string& rest);

    Fit fit;
    long long appendAt = -1;  // where the bytes after the last whole record begin (see RecordScan::recordsEnd)

private:
    // Works out [r0, r1), where r1 is the next place every reading goes
    // through (or the end), and hands it on.
    int region(long long r0, long long& r1);
    // The same where no such place comes within kChunk bytes.
    int longRegion(long long r0, long long& r1);
    // Hands on the entries on the boundary of `c`, a place every reading
    // goes through, up to the last such place on it: returns that place, or
    // -1 where the reading stops. `fromTheStart`: where they run to the end
    // from the file's start, they are the file (rule 1), and all of them are
    // handed on (returns the end).
    long long along(long long c, bool fromTheStart);

    // The records and pieces of [b, bEnd) worked out from what the readings
    // are worth there: `fIn` (the least damage of a reading from its start
    // to each place b - d, d < length), `bIn` (the least damage from each
    // place bEnd + d, d < 2 length, to the end). `walk`: the
    // reading is handed on, else only the least damage from b is worked out
    // into `bOut` (2 length places from b).
    int chunk(long long b, long long bEnd, const std::vector<Cost>& fIn, const std::vector<Cost>& bIn, bool walk,
              std::vector<Cost>* fOut = nullptr, std::vector<Cost>* bOut = nullptr);
    // The same where no place of the chunk holds anything and none lies in
    // a crash's zeros at the end: every step costs kDamage.
    int chunkOfNothing(long long b, long long bEnd, const std::vector<Cost>& fIn, const std::vector<Cost>& bIn,
                       bool walk, std::vector<Cost>* fOut, std::vector<Cost>* bOut);
    // The flags of the places [from, to) into work_: looked at, or where a
    // long region's first pass kept them (`known`), taken from there.
    void flagsOf(long long from, long long to);
    uint8_t flagsAt(long long at) {
        if (at < s_at_ || at + length_ > e_) return 0;
        const std::string_view record = bytes_.get(at, at + length_);
        if (static_cast<long long>(record.size()) != length_ || !s_.holds(record)) return 0;
        return kHeldFlag | (s_.entryOfHeld(record) ? kEntryFlag : 0);
    }
    bool entryAt(long long at) {
        const std::string_view record = bytes_.get(at, at + length_);
        return static_cast<long long>(record.size()) == length_ && s_.entry(record);
    }
    // A record that no writer wrote, or a piece, costs kDamage; an entry, or
    // anything in a crash's zeros at the end, nothing, and an entry on the
    // boundary less.
    Cost recordCost(uint8_t flags, long long at) const {
        if (flags & kEntryFlag) return at % length_ == 0 ? -1 : 0;
        return at >= zeroTail_ ? 0 : kDamage;
    }
    Cost pieceCost(long long at) const { return at >= zeroTail_ ? 0 : kDamage; }
    bool hand(const ScanItem& item) {
        if (!item.piece && item.entry) ++fit.entries;
        if (item.piece) ++fit.pieces;
        if (!item.entry && item.at < zeroTail_) ++fit.damage;
        const size_t zero = item.bytes.find('\0');
        if (!item.piece && !item.entry && zero == std::string_view::npos) ++fit.otherBytes;
        noteZero(item.at, zero);
        return take_(item);
    }
    void restAt(long long at, std::string& rest) {
        rest.assign(bytes_.get(at, size_));
        if (!rest.empty() && at < zeroTail_) ++fit.damage;
        noteZero(at, rest.find('\0'));
    }
    // A zero byte at `at` + `zero` (npos: none) before the zeros at the end.
    void noteZero(long long at, size_t zero) {
        if (zero != std::string::npos && at + static_cast<long long>(zero) < zeroTail_) fit.crashZeros = true;
    }
    bool handRecord(long long at, uint8_t flags, bool sure) {
        return hand({bytes_.get(at, at + length_), at, ++number_, false, (flags & kHeldFlag) != 0, sure,
                     (flags & kEntryFlag) != 0});
    }
    // The reading can no longer find `need_` entries.
    bool hopeless(long long at) const { return fit.entries + (size_ - at) / length_ < need_; }

    const RecordScan& s_;
    FileBytes& bytes_;
    const std::function<bool(const ScanItem&)>& take_;
    long need_;
    long long length_, size_;
    long long zeroTail_ = 0;
    long number_ = 0;
    // Where the reading began and ends, and where it stands.
    long long s_at_ = 0, e_ = 0, pos_ = 0;
    long long entriesEnd_ = 0;  // the end of the last entry that a reading with as little damage keeps
    // Entries that some readings with as little damage keep and some do
    // not, [from, to), in order, from those about pos_ on.
    std::deque<std::pair<long long, long long>> disputed_;
    struct Work {
        long long lo = 0;  // the place of index 0
        std::vector<uint8_t> flags;
        std::vector<Cost> fwd, bwd;
        std::vector<int> optBefore;
    } work_;
    // The places of a long region whose flags are not nothing, in order, as
    // its first pass found them (few: a region is long where entries are),
    // from knownFrom_ to knownTo_; none where there were too many to keep.
    std::vector<std::pair<long long, uint8_t>> known_;
    long long knownFrom_ = 0, knownTo_ = 0;
};

int Reading::run(long long from, std::string& rest) {
    rest.clear();
    fit.clean = false;
    zeroTail_ = zeroTailOf(bytes_);
    if (bytes_.error() != 0) return bytes_.error();
    if (!s_.resyncs()) {
        // Records that cannot be told from other bytes lie on the boundaries.
        fit.clean = true;
        long long at = from;
        for (; at + length_ <= size_; at += length_) {
            const std::string_view record = bytes_.get(at, at + length_);
            if (static_cast<long long>(record.size()) != length_) break;
            const bool held = s_.holds(record);
            fit.clean = fit.clean && held;
            if (!hand({record, at, ++number_, false, held, true, held})) return kReadStopped;
        }
        if (bytes_.error() != 0) return bytes_.error();
        restAt(at, rest);
        appendAt = at;
        return bytes_.error();
    }
    s_at_ = from;
    e_ = size_;
    pos_ = from;
    entriesEnd_ = from;
    for (long long r0 = along(from, from == 0); r0 < e_;) {
        if (r0 < 0) return kReadStopped;
        if (hopeless(r0)) return kReadStopped;
        long long r1 = e_;
        if (const int r = region(r0, r1); r != 0) return r;
        if (bytes_.error() != 0) return bytes_.error();
        if (r1 >= e_) break;
        r0 = along(r1, false);
    }
    if (bytes_.error() != 0) return bytes_.error();
    restAt(pos_, rest);
    // Never across an entry that a reading with as little damage keeps.
    appendAt = entriesEnd_ > pos_ ? size_ : pos_;
    return bytes_.error();
}

void Reading::flagsOf(long long from, long long to) {
    work_.lo = from;
    work_.flags.assign(static_cast<size_t>(std::max(0LL, to - from)), 0);
    if (from >= knownFrom_ && to <= knownTo_) {
        auto it = std::lower_bound(known_.begin(), known_.end(), std::make_pair(from, uint8_t{0}));
        for (; it != known_.end() && it->first < to; ++it) work_.flags[static_cast<size_t>(it->first - from)] = it->second;
        return;
    }
    // The bytes once, the places within them.
    const long long bytesTo = std::min(to + length_ - 1, e_), lookFrom = std::max(from, s_at_);
    const std::string_view span = bytes_.get(lookFrom, bytesTo);
    const auto L = static_cast<size_t>(length_);
    for (long long at = lookFrom; at + length_ <= bytesTo; ++at) {
        const std::string_view record = span.substr(static_cast<size_t>(at - lookFrom), L);
        if (record.size() != L || !s_.holds(record)) continue;
        work_.flags[static_cast<size_t>(at - from)] = kHeldFlag | (s_.entryOfHeld(record) ? kEntryFlag : 0);
    }
}

int Reading::region(long long r0, long long& r1) {
    // Places from r0 on, until a run of entries tells a place every reading
    // goes through; the places before r0 hold nothing that a reading from
    // r0 can take.
    const long long last = e_ - length_;  // the last place a record starts
    SyncFinder sync(length_, r0);
    work_.lo = r0 - 2 * length_;
    work_.flags.assign(static_cast<size_t>(2 * length_), 0);
    r1 = e_;
    for (long long at = r0; at <= last; ++at) {
        const uint8_t flags = flagsAt(at);
        work_.flags.push_back(flags);
        if (const long long c = sync.next(at, (flags & kEntryFlag) != 0); c >= 0) {
            r1 = c;
            break;
        }
        if (at - r0 >= kChunk) return longRegion(r0, r1);
    }
    // Places past the last record's start hold none.
    const long long top = std::min(r1 + 2 * length_, e_);
    while (work_.lo + static_cast<long long>(work_.flags.size()) <= top) work_.flags.push_back(flagsAt(work_.lo + static_cast<long long>(work_.flags.size())));
    std::vector<Cost> fIn(static_cast<size_t>(length_), kInf), bIn(static_cast<size_t>(2 * length_), kInf);
    fIn[0] = bIn[0] = 0;
    return chunk(r0, r1, fIn, bIn, true);
}

int Reading::longRegion(long long r0, long long& r1) {
    // A forward pass a chunk at a time finds where the region ends and the
    // least damage to each chunk's start; a backward pass the least damage
    // from each chunk's end; then each chunk is handed on.
    std::vector<long long> starts;
    std::vector<std::vector<Cost>> fStates, bStates;
    std::vector<Cost> f(static_cast<size_t>(length_), kInf);
    f[0] = 0;
    SyncFinder sync(length_, r0);
    const long long last = e_ - length_;
    long long b = r0;
    r1 = e_;
    known_.clear();
    knownFrom_ = knownTo_ = 0;
    constexpr size_t kMostKnown = 1 << 16;
    bool keeping = true;
    long long lastFlagged = LLONG_MIN / 2;
    for (bool found = false; !found;) {
        long long bEnd = std::min(b + kChunk, e_);
        // The chunk's flags, looked at once for the place every reading goes
        // through and kept for its work.
        flagsOf(b - length_, std::min(bEnd + 2 * length_, e_) + 1);
        const auto index = [&](long long at) { return static_cast<size_t>(at - work_.lo); };
        for (long long at = b; at < bEnd && at <= last;) {
            if (at > lastFlagged + length_ && work_.flags[index(at)] == 0) {
                const long long next =
                    work_.lo + static_cast<long long>(firstFlagged(work_.flags, index(at), index(std::min(bEnd, last + 1))));
                sync.skip(static_cast<size_t>(next - at));
                at = next;
                continue;
            }
            if (work_.flags[index(at)]) lastFlagged = at;
            if (const long long c = sync.next(at, (work_.flags[index(at)] & kEntryFlag) != 0); c >= 0) {
                bEnd = r1 = c;
                found = true;
                break;
            }
            ++at;
        }
        // What the later passes look at again, from b - length on.
        for (size_t i = firstFlagged(work_.flags, index(std::max(b - length_, knownTo_)), work_.flags.size());
             keeping && i < work_.flags.size(); i = firstFlagged(work_.flags, i + 1, work_.flags.size())) {
            known_.push_back({work_.lo + static_cast<long long>(i), work_.flags[i]});
            keeping = known_.size() < kMostKnown;
        }
        if (keeping) {
            if (knownTo_ == 0) knownFrom_ = b - length_;
            knownTo_ = work_.lo + static_cast<long long>(work_.flags.size());
        }
        starts.push_back(b);
        fStates.push_back(f);
        if (bEnd >= e_) break;
        std::vector<Cost> bDummy(static_cast<size_t>(2 * length_), kInf);
        if (const int r = chunk(b, bEnd, f, bDummy, false, &f); r != 0) return r;
        if (bytes_.error() != 0) return bytes_.error();
        b = bEnd;
    }
    starts.push_back(r1);
    const size_t chunks = starts.size() - 1;
    bStates.resize(chunks);
    std::vector<Cost> bState(static_cast<size_t>(2 * length_), kInf);
    bState[0] = 0;
    for (size_t k = chunks; k-- > 0;) {
        bStates[k] = bState;
        if (k == 0) break;
        if (const int r = chunk(starts[k], starts[k + 1], fStates[k], bStates[k], false, nullptr, &bState); r != 0)
            return r;
    }
    for (size_t k = 0; k < chunks; ++k)
        if (const int r = chunk(starts[k], starts[k + 1], fStates[k], bStates[k], true); r != 0) return r;
    known_.clear();
    knownFrom_ = knownTo_ = 0;
    return 0;
}

int Reading::chunk(long long b, long long bEnd, const std::vector<Cost>& fIn, const std::vector<Cost>& bIn, bool walk,
                   std::vector<Cost>* fOut, std::vector<Cost>* bOut) {
    const long long L = length_;
    const long long top = std::min(bEnd + 2 * L - 1, e_);  // the last place worked out
    // Where a long region's first pass found nothing held, nothing is.
    if (zeroTail_ > top && b - L >= knownFrom_ && top < knownTo_) {
        const auto it = std::lower_bound(known_.begin(), known_.end(), std::make_pair(b - L, uint8_t{0}));
        if (it == known_.end() || it->first > top) return chunkOfNothing(b, bEnd, fIn, bIn, walk, fOut, bOut);
    }
    // Flags of the places [b - L, top] where the caller has not given them.
    if (work_.lo > b - L || work_.lo + static_cast<long long>(work_.flags.size()) <= top) flagsOf(b - L, top + 1);
    const long long lo = b - L;
    const auto idx = [&](long long at) { return static_cast<size_t>(at - lo); };
    const auto flag = [&](long long at) { return work_.flags[static_cast<size_t>(at - work_.lo)]; };
    const size_t n = static_cast<size_t>(top - lo + 1);
    if (zeroTail_ > top && std::all_of(work_.flags.begin() + static_cast<std::ptrdiff_t>(b - L - work_.lo),
                                       work_.flags.begin() + static_cast<std::ptrdiff_t>(top + 1 - work_.lo),
                                       [](uint8_t f) { return f == 0; }))
        return chunkOfNothing(b, bEnd, fIn, bIn, walk, fOut, bOut);
    auto& fwd = work_.fwd;
    auto& bwd = work_.bwd;
    fwd.assign(n, kInf);
    bwd.assign(n, kInf);
    for (long long d = 0; d < L && b - d >= lo + 1; ++d) fwd[idx(b - d)] = fIn[static_cast<size_t>(d)];

    // Forward: the least damage of a reading from its start to
    // each place, over the places a piece can come from (a sliding least).
    SlidingLeast window(L);  // the places a piece to the next place can start at
    const auto pieceFrom = [&](long long at) { return fwd[idx(at)] >= kInf ? kInf : fwd[idx(at)] + pieceCost(at); };
    const auto push = [&](long long at) { window.push(at, pieceFrom(at)); };
    for (long long at = std::max(lo + 1, b - L + 2); at < b; ++at) push(at);
    for (long long p = b + 1; (walk || fOut) && p <= top; ++p) {
        push(p - 1);
        window.drop([&](long long at) { return at <= p - L; });
        Cost best = window.empty() ? kInf : window.least();
        const long long from = p - L;
        if (from > lo && fwd[idx(from)] < kInf) best = std::min(best, fwd[idx(from)] + recordCost(flag(from), from));
        fwd[idx(p)] = std::min(best, kInf);
    }
    if (fOut) {
        fOut->assign(static_cast<size_t>(L), kInf);
        for (long long d = 0; d < L && bEnd - d > lo; ++d) (*fOut)[static_cast<size_t>(d)] = fwd[idx(bEnd - d)];
        if (!walk && !bOut) return 0;
    }

    // Backward: the least damage from each place to the end.
    for (long long d = 0; d < 2 * L && bEnd + d <= top; ++d) bwd[idx(bEnd + d)] = bIn[static_cast<size_t>(d)];
    window.clear();
    const auto pushBack = [&](long long at) { window.push(at, bwd[idx(at)]); };
    for (long long at = std::min(top, bEnd + L - 2); at > bEnd; --at) pushBack(at);
    for (long long p = bEnd - 1; p >= b; --p) {
        if (p + 1 <= top) pushBack(p + 1);
        window.drop([&](long long at) { return at >= p + L; });
        Cost best = window.empty() || window.least() >= kInf ? kInf : window.least() + pieceCost(p);
        if (p + L <= e_ && bwd[idx(p + L)] < kInf) best = std::min(best, recordCost(flag(p), p) + bwd[idx(p + L)]);
        bwd[idx(p)] = best;
    }
    if (bOut) {
        bOut->assign(static_cast<size_t>(2 * L), kInf);
        for (long long d = 0; d < 2 * L && b + d <= top; ++d) (*bOut)[static_cast<size_t>(d)] = bwd[idx(b + d)];
        if (!walk) return 0;
    }

    // The least damage of all: every reading goes through one of any
    // length's consecutive places.
    Cost total = kInf;
    for (long long p = b; p <= std::min(b + L - 1, top); ++p)
        if (fwd[idx(p)] < kInf && bwd[idx(p)] < kInf) total = std::min(total, fwd[idx(p)] + bwd[idx(p)]);
    if (total >= kInf) return EIO;  // no reading: cannot be
    const auto on = [&](long long p) { return fwd[idx(p)] < kInf && bwd[idx(p)] < kInf && fwd[idx(p)] + bwd[idx(p)] == total; };
    // How many places before each one a reading with as little damage goes through.
    auto& before = work_.optBefore;
    before.assign(n + 1, 0);
    for (long long p = b; p <= top; ++p) before[idx(p) + 1] = before[idx(p)] + (on(p) ? 1 : 0);
    // Entries that a reading with as little damage keeps: where another
    // goes through a place within one, the two keep other entries there.
    for (long long x = b; x < std::min(bEnd + L - 1, top); ++x) {
        if (!(flag(x) & kEntryFlag) || x + L > e_ || fwd[idx(x)] >= kInf || bwd[idx(x + L)] >= kInf ||
            fwd[idx(x)] + bwd[idx(x + L)] != total)
            continue;
        entriesEnd_ = std::max(entriesEnd_, x + L);
        const bool sure = before[idx(x + L)] - before[idx(x + 1)] == 0;
        if (sure) continue;
        fit.uncertain.add(x, x + L);
        if (disputed_.empty() || disputed_.back().first < x) disputed_.push_back({x, x + L});
    }

    // One reading with as little damage, records before pieces, from where
    // the reading stands.
    while (pos_ < bEnd) {
        const long long i = pos_;
        if (fwd[idx(i)] >= kInf) return EIO;
        const uint8_t f = i + L <= e_ ? flag(i) : 0;
        if (i + L <= e_ && bwd[idx(i + L)] < kInf && fwd[idx(i)] + recordCost(f, i) + bwd[idx(i + L)] == total) {
            while (!disputed_.empty() && disputed_.front().second <= i) disputed_.pop_front();
            const bool sure = !(f & kHeldFlag) || disputed_.empty() || disputed_.front().first >= i + L;
            if (!sure) fit.uncertain.add(i, i + L);
            if (!handRecord(i, f, sure)) return kReadStopped;
            pos_ = i + L;
            continue;
        }
        long long k = std::min(L - 1, e_ - i);
        while (k > 0 && !(bwd[idx(i + k)] < kInf && fwd[idx(i)] + pieceCost(i) + bwd[idx(i + k)] == total)) --k;
        if (k == 0) return EIO;  // no step of a reading: cannot be
        // The reading's last piece, at the very end, is the bytes after the
        // last whole record.
        if (i + k == e_) return 0;
        if (!hand({bytes_.get(i, i + k), i, number_, true})) return kReadStopped;
        pos_ = i + k;
    }
    return 0;
}

int Reading::chunkOfNothing(long long b, long long bEnd, const std::vector<Cost>& fIn, const std::vector<Cost>& bIn,
                            bool walk, std::vector<Cost>* fOut, std::vector<Cost>* bOut) {
    const long long L = length_;
    // A way from a place to a later one within the chunk takes a step for
    // every record's length or part of one, each costing kDamage; every way
    // goes through the `length` places before the chunk, and through those
    // from its end on.
    const auto steps = [&](long long from, long long to) { return (to - from + L - 1) / L; };
    const auto fwdAt = [&](long long at) {
        Cost best = kInf;
        for (long long d = 0; d < L; ++d)
            if (fIn[static_cast<size_t>(d)] < kInf && b - d < at)
                best = std::min(best, fIn[static_cast<size_t>(d)] + kDamage * steps(b - d, at));
        return at == b ? fIn[0] : best;
    };
    const auto bwdAt = [&](long long at) {
        if (at >= bEnd) return at - bEnd < 2 * L ? bIn[static_cast<size_t>(at - bEnd)] : kInf;
        Cost best = kInf;
        for (long long d = 0; d < L; ++d)
            if (bIn[static_cast<size_t>(d)] < kInf) best = std::min(best, bIn[static_cast<size_t>(d)] + kDamage * steps(at, bEnd + d));
        return best;
    };
    if (fOut) {
        std::vector<Cost> out(static_cast<size_t>(L), kInf);
        for (long long d = 0; d < L && bEnd - d > b - L; ++d) out[static_cast<size_t>(d)] = bEnd - d > b ? fwdAt(bEnd - d) : fIn[static_cast<size_t>(b - (bEnd - d))];
        *fOut = std::move(out);
    }
    if (bOut) {
        bOut->assign(static_cast<size_t>(2 * L), kInf);
        for (long long d = 0; d < 2 * L && b + d <= e_; ++d) (*bOut)[static_cast<size_t>(d)] = bwdAt(b + d);
    }
    if (!walk) return 0;
    Cost total = kInf;
    for (long long p = b; p < b + L && p <= e_; ++p) {
        const Cost f = fwdAt(p), w = bwdAt(p);
        if (f < kInf && w < kInf) total = std::min(total, f + w);
    }
    if (total >= kInf) return EIO;
    // Records on the boundary the reading stands on, as far as a record
    // still ends within the chunk; then as the least damage says.
    while (pos_ + L <= bEnd) {
        if (!handRecord(pos_, 0, true)) return kReadStopped;
        pos_ += L;
    }
    while (pos_ < bEnd) {
        const long long i = pos_;
        const Cost f = total - bwdAt(i);
        if (i + L <= e_ && f + kDamage + bwdAt(i + L) == total) {
            if (!handRecord(i, 0, true)) return kReadStopped;
            pos_ = i + L;
            continue;
        }
        long long k = std::min(L - 1, e_ - i);
        while (k > 0 && f + kDamage + bwdAt(i + k) != total) --k;
        if (k == 0) return EIO;  // no step of a reading: cannot be
        if (i + k == e_) return 0;
        if (!hand({bytes_.get(i, i + k), i, number_, true})) return kReadStopped;
        pos_ = i + k;
    }
    return 0;
}

long long Reading::along(long long c, bool fromTheStart) {
    long long t = c, handed = c;
    while (t + length_ <= e_ && entryAt(t)) {
        t += length_;
        if (t - handed > (kHeldBack + 1) * length_) {
            if (!hand({bytes_.get(handed, handed + length_), handed, ++number_, false, true, true, true})) return -1;
            handed += length_;
        }
        if (((t - c) / length_ & 1023) == 0 && hopeless(t)) return -1;
    }
    long long next = std::max(c, handed);
    if (fromTheStart && t + length_ > e_) {
        fit.clean = true;
        next = t;
    } else {
        // The last run of kSyncRun entries before t that no entry on another
        // boundary overlaps tells the place. (Where the entries held back
        // hold none, the first of them is taken for it.)
        for (long long a = t - kSyncRun * length_; a + kSyncAt * length_ >= next && a >= c; a -= length_) {
            bool clean = true;
            for (long long at = std::max(0LL, a - length_ + 1); at < a + kSyncRun * length_ && clean; ++at)
                clean = (at - a) % length_ == 0 || at + length_ > e_ || !entryAt(at);
            if (clean) {
                next = a + kSyncAt * length_;
                break;
            }
        }
    }
    for (long long at = handed; at < next; at += length_)
        if (!hand({bytes_.get(at, at + length_), at, ++number_, false, true, true, true})) return -1;
    pos_ = next;
    entriesEnd_ = std::max(entriesEnd_, next);
    return next >= t && fit.clean ? e_ : next;
}

int RecordScan::read(int fd, size_t limit, const std::function<bool(const ScanItem&)>& take, std::string& rest,
                     Fit* fit, long need) const {
    rest.clear();
    FileBytes bytes(fd);
    if (bytes.error() != 0) return bytes.error();
    if (static_cast<unsigned long long>(bytes.size()) > limit) return kReadPastLimit;
    Reading reading(*this, bytes, take, need);
    const int r = reading.run(0, rest);
    if (fit) *fit = reading.fit;
    if (r == 0 && bytes.error() != 0) return bytes.error();
    return r;
}

long long RecordScan::recordsEnd(int fd, long long size) const {
    const long long L = length_, aligned = size / L * L;
    if (!rules_ || size < L) return aligned;
    FileBytes bytes(fd, size);
    // Read from a place near the end that every reading goes through, where
    // there is one; else from the start.
    const long long near = std::max(0LL, size - RecordFile::kCrashTailBytes - 16 * L);
    long long from = 0;
    if (near > 0) {
        const auto entryAt = [&](long long at) {
            const std::string_view record = bytes.get(at, at + L);
            return static_cast<long long>(record.size()) == L && entry(record);
        };
        // Places before `near` are looked at too: an entry among them may
        // overlap a run that starts there.
        SyncFinder sync(L, near);
        for (long long at = near - L + 1; at + L <= size && from == 0; ++at)
            if (const long long c = sync.next(at, entryAt(at)); c >= 0) from = c;
    }
    const std::function<bool(const ScanItem&)> ignore = [](const ScanItem&) { return true; };
    Reading reading(*this, bytes, ignore, 0);
    std::string rest;
    if (reading.run(from, rest) != 0 || reading.appendAt < 0) return size;
    return reading.appendAt;
}

// Counts an item of the reading of a file in its own layout.
bool OwnReading::count(const ScanItem& item, const RecordScan& scan, long cap) {
    if (item.piece) {
        pieces.add({item.at, static_cast<long>(item.bytes.size()), item.number, scan.startOf(item.bytes)});
    } else if (!item.intact) {
        damaged.add(item.number, item.at, scan.length());
    } else if (!item.sure) {
        uncertain.add(item.at, item.at + scan.length());
    } else if (item.number > cap) {
        if (intactPastCap == 0) intactPastCap = item.number;
    } else {
        ++intact;
        return true;
    }
    return false;
}

int OwnReading::read(const RecordScan& scan, int fd, size_t limit, long cap,
                     const std::function<bool(const ScanItem&, bool taken)>& each) {
    const int r = scan.read(fd, limit, [&](const ScanItem& item) { return each(item, count(item, scan, cap)); },
                            rest, &fit);
    if (!fit.uncertain.empty()) uncertain.add(fit.uncertain.from, fit.uncertain.to);
    return r;
}

}  // namespace internal

using namespace internal;

// A file whose records cannot be told from other bytes has no pieces.
RecordScan RecordFile::scan() const { return RecordScan(length_, holds_, entry_); }

long long RecordFile::recordsEnd(int fd, long long size) const { return scan().recordsEnd(fd, size); }

bool RecordFile::mayBeAnothersFile(int fd, long long size) const {
    if (!entry_ || size == 0) return false;
    if (size <= static_cast<long long>(judgingLimit(false))) return true;
    // Past every other layout's largest file, only one without an entry of
    // this one's is refused: one near its end tells it is not.
    const long long from = std::max(0LL, size - kCrashTailBytes - 16LL * length_);
    FileBytes bytes(fd, size);
    const RecordScan own = scan();
    for (long long at = from; at + length_ <= size; ++at) {
        const std::string_view record = bytes.get(at, at + length_);
        if (static_cast<long long>(record.size()) == length_ && own.entry(record)) return false;
    }
    return true;
}

size_t RecordFile::judgingLimit(bool anySize) const {
    if (anySize) return SIZE_MAX;
    long long most = maxBytes();
    for (const Layout& other : others_)
        most = std::max(most, static_cast<long long>(other.maxRecords) * other.recordLength + kCrashTailBytes);
    return static_cast<size_t>(most);
}

int RecordFile::readOwn(int fd, size_t limit, OwnReading& own) const {
    return own.read(scan(), fd, limit, maxRecords_, [](const ScanItem&, bool) { return true; });
}

// A file is read in every layout it could be, each by the same rule, and is
// the layout's whose reading finds the most entries. Of as many, where
// either reading is its boundary records, each an entry, the one with less
// damage (the piece at the end counting) is the file's, and where they have
// as much, which of the two it is cannot be told; where both need other
// records or pieces between them, the file is its own. Only a file with no
// entry of any layout and records of other bytes than a crash's zeros in two
// places or more is none of the program's: a file of this one's entries is never refused for
// its damage, which the mend takes out. (Where no crash's zeros lie before
// those at its very end, the records may be any layout's: lines of text
// that one layout reads as a record and a piece are no list's, but beside a
// crash's zeros, a list that a crash hit.)
std::optional<FileResult> RecordFile::judge(int fd, size_t limit, const OwnReading& own, const std::string& shown,
                                            const char* doing) const {
    const long ownEntries = own.fit.entries;
    const long need = std::max(ownEntries, 1L);
    const Layout* better = nullptr;  // reads better so
    const Layout* asGood = nullptr;  // as well
    Fit best = own.fit;
    // Whether `a` reads better than `b`; `alike` gets whether as well.
    const auto readsBetter = [](const Fit& a, const Fit& b, bool& alike) {
        alike = false;
        if (a.entries != b.entries) return a.entries > b.entries;
        if (!a.clean && !b.clean) return false;  // both need damage: the file's own
        alike = a.damage == b.damage;
        return a.damage < b.damage;
    };
    std::string rest;
    const std::function<bool(const ScanItem&)> count = [](const ScanItem&) { return true; };
    const long long size = sizeOf(fd);
    long otherBytes = own.fit.otherBytes;  // the most in any layout's reading
    for (const Layout& other : others_) {
        // No writer of a layout writes past its cap; nor can it read more
        // entries than its records.
        if (size > static_cast<long long>(other.maxRecords) * other.recordLength + kCrashTailBytes ||
            size / other.recordLength < need)
            continue;
        Fit fit;
        const int r = RecordScan(other.recordLength, other.holds, other.entry).read(fd, limit, count, rest, &fit, need);
        otherBytes = std::max(otherBytes, fit.otherBytes);  // a reading stops only where no whole record is left
        if (r != 0 || fit.entries == 0) continue;
        bool alike = false;
        if (readsBetter(fit, best, alike)) {
            better = &other;
            best = fit;
        } else if (alike && !better && !asGood) {
            asGood = &other;
        }
    }
    const auto lengths = [&](const Layout& other) {
        return " (records of " + std::to_string(other.recordLength) + " bytes)";
    };
    if (better)
        return refused(shown, doing,
                       "it seems to be " + better->what + lengths(*better) + ", not " + what_ + " (records of " +
                           std::to_string(length_) + " bytes): it reads better as the entries of such a file than "
                           "as those of this one. It is left as it is. " + better->advice);
    if (asGood && !better) {
        FileResult asGoodAsAnother = refused(
            shown, doing,
            "it reads about as well as the entries of " + asGood->what + lengths(*asGood) + " as it does as those of " +
                what_ + " (records of " + std::to_string(length_) + " bytes), so which of the two it is cannot be "
                "told from its bytes. It is left as it is. " + asGood->advice);
        asGoodAsAnother.layoutCannotBeTold = true;
        return asGoodAsAnother;
    }
    // No writer of such a file leaves anything but the zeros of a crash. (An
    // entry that a reading with as little damage keeps, though not every
    // one, is an entry all the same.)
    if (ownEntries == 0 && own.uncertain.empty() &&
        (own.fit.otherBytes >= 2 || (!own.fit.crashZeros && otherBytes >= 2)))
        return refused(shown, doing,
                       "none of its records is an entry of such a file, and several hold characters that no record of "
                       "such a file holds, and not the zeros a crash can leave: it does not seem to be a data file of "
                       "this program. It is left as it is; where this installation's own file belongs here, " +
                           (writer_.empty() ? std::string("restore that from a backup.")
                                            : "have " + writer_ + " write it again, or restore it from a backup."));
    return std::nullopt;
}

std::optional<FileResult> RecordFile::notThisFile(const FileResult& read, int fd, const std::string& shown,
                                                  const char* doing, bool anySize,
                                                  const OwnReading* known) const {
    // Only what the file's bytes tell is judged: a lock held elsewhere or a
    // refused access stays what it is, and a file that every reader takes
    // whole is this file unless another layout's records can pass for its.
    const bool fromBytes = read.error == FileError::TooLarge || read.error == FileError::Damaged || read.ok();
    if (fd < 0 || !fromBytes || (read.ok() && !judgeWhole_)) return std::nullopt;
    const size_t limit = judgingLimit(anySize);
    if (known) return judge(fd, limit, *known, shown, doing);
    OwnReading own;
    if (readOwn(fd, limit, own) != 0) return std::nullopt;
    return judge(fd, limit, own, shown, doing);
}

}  // namespace platform
