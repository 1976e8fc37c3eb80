// What a data file's bytes are: its records and the pieces between them in
// its own record layout, and whether it is this file at all or another of the
// program's files (another layout) or another program's.
#include "RecordFile.h"
#include "RecordFileInternals.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <deque>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace internal {

namespace {

// What a record or a piece tells of the reading it is part of.
constexpr int kEntryWorth = 2, kNearWorth = 1, kOtherWorth = -1, kPieceWorth = -1,
              kOtherPieceWorth = -2, kAppendedAfterWorth = -1;
// How far below the best a reading that keeps an entry may be and still
// cast doubt on the reading that does not.
constexpr int kEntryDoubt = 2 * kEntryWorth;
// Entries on one boundary, with no entry on another boundary overlapping
// them: every best reading goes through the boundary in their middle (a
// reading that leaves it loses more than a piece can gain).
constexpr long long kCleanRun = 8, kCleanCut = kCleanRun / 2;
// How many whole records a reading of entries holds back before it hands
// them on, so that the best readings of damage after them can start there.
constexpr long long kHeldBack = 64;
// The most bytes worked out at once: past that, a stretch of damage without
// entries is cut where its best reading reaches.
constexpr long long kMostAtOnce = 1 << 20;
constexpr long long kReadAhead = 1 << 17;

long long sizeOf(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? st.st_size : 0;
}

// The bytes of a file as a reading needs them: a window that moves on as the
// reading does, read a large piece at a time.
class FileBytes {
public:
    // A file no larger than a first piece is read at once, as it is at that
    // moment: a list that another program writes again meanwhile is caught
    // whole or not at all. A larger one is read to the size it has then.
    // A file whose size is known, under its lock.
    FileBytes(int fd, long long size) : fd_(fd), size_(size) {}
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

}  // namespace

bool allZero(std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; }

bool RecordScan::entry(std::string_view record) const {
    if (holds_ && !holds_(record)) return false;
    return !rules_ || rules_.changes(record) == 0;
}

int RecordScan::worthOfRecord(std::string_view record, bool* kept) const {
    const bool holds = !holds_ || holds_(record);
    if (kept) *kept = holds;
    if (allZero(record)) return 0;
    if (!rules_) return holds ? kEntryWorth : kOtherWorth;
    // A crash's zeros in a field say nothing of what a writer put there:
    // they are read as blanks, and the record is an entry but for them. So
    // is one whose zeros fill a field that blanks do not (a number), as a
    // record with other bytes there is.
    if (record.find('\0') != std::string_view::npos) {
        std::string blanked(record);
        std::replace(blanked.begin(), blanked.end(), '\0', ' ');
        return rules_.changes(blanked) == 0 || rules_.changes(record) <= rules_.nearly ? kNearWorth : kOtherWorth;
    }
    const int changes = rules_.changes(record);
    if (changes == 0 && holds) return kEntryWorth;
    // A record that the readers take though no writer writes it so tells
    // nothing of where records lie: it may be made of the bytes of two.
    if (holds) return kOtherWorth;
    return changes <= rules_.nearly ? kNearWorth : kOtherWorth;
}

// One reading of a file from a place that every best reading goes through.
class ScanRun {
public:
    ScanRun(const RecordScan& scan, FileBytes& bytes, const std::function<bool(const ScanItem&)>& take,
            long long floor)
        : s_(scan), bytes_(bytes), take_(take), floor_(floor), length_(scan.length_) {}

    // Reads from `cut` to the end: 0, an error number or kReadStopped.
    int run(long long cut, std::string& rest);
    long long regionEnd(long long s, long long t, bool& stop);

    Fit fit;
    long long appendAt = -1;  // where the bytes after the last whole record begin (see RecordScan::recordsEnd)

private:
    bool entryAt(long long at) {
        const std::string_view record = bytes_.get(at, at + length_);
        return static_cast<long long>(record.size()) == length_ && s_.entry(record);
    }
    // Whether the entries [g, g + kCleanRun * length) on g's boundary are
    // overlapped by no entry on another boundary.
    bool clean(long long g) {
        for (long long at = std::max(0LL, g - length_ + 1); at < g + kCleanRun * length_; ++at)
            if ((at - g) % length_ != 0 && entryAt(at)) return false;
        return true;
    }
    bool hand(const ScanItem& item) {
        fit.worth += item.worth;
        fit.entries += item.entry ? 1 : 0;
        fit.clean = fit.clean && item.entry && item.sure;
        fit.nearly += !item.piece && item.nearly ? 1 : 0;
        fit.entriesButForZeros +=
            !item.piece && item.worth == kNearWorth && item.bytes.find('\0') != std::string_view::npos ? 1 : 0;
        return take_(item);
    }
    // Hands on the entries on the boundaries from `from` to `to`.
    bool handGrid(long long from, long long to) {
        for (long long at = from; at < to; at += length_) {
            const std::string_view record = bytes_.get(at, at + length_);
            if (!hand({record, at, ++number_, false, true, true, true, kEntryWorth})) return false;
        }
        return true;
    }
    bool zerosToTheEnd(long long from) {
        for (long long at = from; at < bytes_.size(); at += kReadAhead)
            if (!allZero(bytes_.get(at, std::min(bytes_.size(), at + kReadAhead)))) return false;
        return bytes_.error() == 0;
    }
    // The best reading can no longer come to `floor_`.
    bool hopeless(long long reached, long long bound) const {
        return fit.worth + bound + kEntryWorth * ((bytes_.size() - reached) / length_) < floor_;
    }
    int region(long long s, long long e, std::string& rest);
    // What the record at `at` is worth and whether the readers take it,
    // as regionEnd found it where it looked.
    int look(long long at, std::string_view record, bool& kept) const {
        if (at >= looksFrom_ && at - looksFrom_ < static_cast<long long>(looks_.size())) {
            const unsigned char l = looks_[static_cast<size_t>(at - looksFrom_)];
            kept = (l & 8) != 0;
            return (l & 7) - 1;
        }
        return s_.worthOfRecord(record, &kept);
    }

    const RecordScan& s_;
    FileBytes& bytes_;
    const std::function<bool(const ScanItem&)>& take_;
    long long floor_;
    long long length_;
    long number_ = 0;
    std::vector<unsigned char> looks_;  // from looksFrom_ on: worth + 1, and 8 where kept
    struct RegionWork {
        std::vector<signed char> worth;
        std::vector<unsigned char> kept, entry, begins, zeros;
        std::vector<int> bwd, fwd, bwdP, fwdP, most, through, doubted;
    } work_;
    long long looksFrom_ = 0;
};

// Where the best readings of the bytes from `s` on, which hold damage or a
// piece at `t`, come together again: the middle of the first run of entries
// from near t on that no entry on another boundary overlaps, the end of the
// file, or, past kMostAtOnce bytes, a place where the reading is cut.
long long ScanRun::regionEnd(long long s, long long t, bool& stop) {
    const long long first = std::max(s, t - 3 * length_);
    // Entries found from first - length on, by their place.
    std::vector<long long> entries;
    long long positive = 0;  // places where a record would be worth something
    looksFrom_ = std::max(0LL, first - length_ + 1);
    looks_.clear();
    for (long long at = looksFrom_; at + length_ <= bytes_.size(); ++at) {
        const std::string_view record = bytes_.get(at, at + length_);
        bool kept = false;
        const int worth = s_.worthOfRecord(record, &kept);
        looks_.push_back(static_cast<unsigned char>((worth + 1) | (kept ? 8 : 0)));
        if (worth > 0) ++positive;
        if (worth == kEntryWorth) entries.push_back(at);
        // A run that ends here, started kCleanRun records back.
        const long long g = at - (kCleanRun - 1) * length_;
        if (g >= first && worth == kEntryWorth && !entries.empty()) {
            bool run = true;
            for (long long k = 0; k < kCleanRun && run; ++k)
                run = std::binary_search(entries.begin(), entries.end(), g + k * length_);
            if (run) {
                // No other boundary's entry from g - length to here: those after
                // here are looked at on.
                const auto from = std::lower_bound(entries.begin(), entries.end(), g - length_ + 1);
                bool alone = true;
                for (auto it = from; it != entries.end() && alone; ++it) alone = (*it - g) % length_ == 0;
                for (long long later = at + 1; later < g + kCleanRun * length_ && alone; ++later)
                    alone = !entryAt(later);
                if (alone && g + kCleanCut * length_ >= t + std::min(length_, bytes_.size() - t))
                    return g + kCleanCut * length_;
            }
        }
        if ((at & 4095) == 0 && hopeless(at, kEntryWorth * std::min(positive, (at - s) / length_ + 1))) {
            stop = true;
            return at;
        }
        // On the boundaries from s, where a stretch of damage reads best.
        if (at - s >= kMostAtOnce) return at - (at - s) % length_;
    }
    return bytes_.size();
}

// The best of the next few places of a reading worked out from the end
// back: each place is set before those before it, and asked for only while
// the places after it are few (at most kSpan).
class NextPlacesBest {
public:
    static constexpr long long kNone = LLONG_MIN / 4;
    static constexpr size_t kSpan = 32;
    explicit NextPlacesBest(size_t last) : last_(last) {}
    void set(size_t i, long long v) {
        level_[0][i & kMask] = v;
        for (size_t k = 1; k < kLevels; ++k) {
            const size_t j = i + (size_t{1} << (k - 1));
            level_[k][i & kMask] = std::max(level_[k - 1][i & kMask], j <= last_ ? level_[k - 1][j & kMask] : kNone);
        }
    }
    // The best of the places [a, b]; kNone where there are none.
    long long best(size_t a, size_t b) const {
        if (b < a) return kNone;
        const size_t k = static_cast<size_t>(std::bit_width(b - a + 1)) - 1;
        return std::max(level_[k][a & kMask], level_[k][(b + 1 - (size_t{1} << k)) & kMask]);
    }

private:
    static constexpr size_t kLevels = 5, kMask = 2 * kSpan - 1;
    size_t last_;
    long long level_[kLevels][2 * kSpan] = {};
};

// Works out the best readings of [s, e), which every best reading of the
// file goes through at both ends (e at the end of the file too), and hands on
// one of them, its records marked sure where every best reading reads them.
int ScanRun::region(long long s, long long e, std::string& rest) {
    const std::string_view view = bytes_.get(s, e);
    if (bytes_.error() != 0) return bytes_.error();
    // A file cut short meanwhile ends where it ends now.
    e = s + static_cast<long long>(view.size());
    const std::string bytes(view);
    const bool atEnd = e >= bytes_.size();
    const auto length = static_cast<size_t>(length_), n = bytes.size();
    // The work of one region at a time, kept between them: a large file's
    // damage is worked out a region after another.
    auto& [worth, kept, entry, begins, zeros, bwd, fwd, bwdP, fwdP, most, through, doubted] = work_;
    worth.assign(n + 1, 0);
    for (auto* flags : {&kept, &entry, &begins, &zeros}) flags->assign(n + 1, 0);
    for (size_t i = n; i-- > 0;) zeros[i] = bytes[i] == '\0' ? static_cast<unsigned char>(std::min<size_t>(zeros[i + 1] + 1, length)) : 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + length <= n) {
            bool holds = false;
            worth[i] = static_cast<signed char>(look(s + static_cast<long long>(i), std::string_view(bytes.data() + i, length), holds));
            kept[i] = holds;
            entry[i] = worth[i] == kEntryWorth;
        }
        const std::string_view piece(bytes.data() + i, std::min(length - 1, n - i));
        begins[i] = static_cast<unsigned char>(std::min(piece.size(), s_.rules_.begins(piece)));
    }
    // A piece at the very end of the file needs a write cut short; any other
    // needs another program's append after that too. A crash's zeros at the
    // end are worth nothing; elsewhere, where a crash leaves records where
    // they were, they are as other bytes.
    auto pieceWorth = [&](size_t i, size_t len) {
        const bool last = atEnd && i + len == n;
        if (zeros[i] >= len && last) return 0;
        return (len <= begins[i] ? kPieceWorth : kOtherPieceWorth) + (last ? 0 : kAppendedAfterWorth);
    };
    constexpr int kNone = INT32_MIN / 2;
    auto plus = [](int a, int b) { return a == kNone || b == kNone ? kNone : a + b; };
    // A piece that a write cut short of a record can leave: one that can
    // begin an entry, or a crash's zeros at the end.
    auto plausible = [&](size_t i, size_t len) { return len <= begins[i] || (zeros[i] >= len && atEnd && i + len == n); };
    constexpr int kGoodPiece = kPieceWorth + kAppendedAfterWorth, kOtherPiece = kOtherPieceWorth + kAppendedAfterWorth;
    // The pieces from i that are not the file's last: [1, most], those that
    // can begin an entry [1, good].
    auto piecesFrom = [&](size_t i, size_t& most, size_t& good) {
        most = std::min(length - 1, n - i);
        if (atEnd && i + most == n) --most;
        good = std::min<size_t>(begins[i], most);
    };
    // The best readings from each place to the end of the region and from
    // its start to each place: of all readings, and of those whose pieces
    // are all such as writes cut short leave. Of the best readings from each
    // place on, `most` counts the entries of one with the most.
    for (auto* best : {&bwd, &fwd, &bwdP, &fwdP}) best->assign(n + 1, kNone);
    most.assign(n + 1, -1);
    auto key = [](int w, int m) { return w == kNone ? NextPlacesBest::kNone : (static_cast<long long>(w) << 32) + m + 1; };
    auto worthOf = [](long long k) { return k == NextPlacesBest::kNone ? kNone : static_cast<int>(k >> 32); };
    auto mostOf = [](long long k) { return static_cast<int>(k & 0xFFFFFFFF) - 1; };
    NextPlacesBest ahead(n), aheadP(n);
    bwd[n] = bwdP[n] = most[n] = 0;
    ahead.set(n, key(0, 0));
    aheadP.set(n, 0);
    for (size_t i = n; i-- > 0;) {
        int b = kNone, p = kNone, m = -1;
        auto offer = [&](int w, int mostAfter) {
            if (w == kNone) return;
            if (w > b) b = w, m = mostAfter;
            else if (w == b) m = std::max(m, mostAfter);
        };
        if (i + length <= n) {
            offer(plus(worth[i], bwd[i + length]), most[i + length] + entry[i]);
            p = plus(worth[i], bwdP[i + length]);
        }
        size_t mostLen = 0, goodLen = 0;
        piecesFrom(i, mostLen, goodLen);
        if (goodLen > 0) {
            const long long k = ahead.best(i + 1, i + goodLen);
            offer(plus(worthOf(k), kGoodPiece), mostOf(k));
            const long long bestP = aheadP.best(i + 1, i + goodLen);
            if (bestP != NextPlacesBest::kNone) p = std::max(p, static_cast<int>(bestP) + kGoodPiece);
        }
        if (mostLen > 0) {
            const long long k = ahead.best(i + 1, i + mostLen);
            offer(plus(worthOf(k), kOtherPiece), mostOf(k));
        }
        if (atEnd && n - i < length) {  // the file's last piece
            offer(pieceWorth(i, n - i), 0);
            if (plausible(i, n - i)) p = std::max(p, pieceWorth(i, n - i));
        }
        bwd[i] = b;
        most[i] = m;
        bwdP[i] = p;
        ahead.set(i, key(b, std::max(m, 0)));
        aheadP.set(i, p == kNone ? NextPlacesBest::kNone : p);
    }
    // From the start on: the best of the places a piece ends at i comes
    // from, a piece that can begin an entry worth one more (kept as the best
    // reach among those); and of the plausible readings, those whose pieces
    // reach i.
    struct Start {
        size_t at;
        int worth;
        size_t reach;
    };
    std::deque<Start> window;  // places from i - length + 1 on, best first
    auto better = [](const Start& a, const Start& b) { return a.worth > b.worth || (a.worth == b.worth && a.reach >= b.reach); };
    struct Reach {
        int worth;
        size_t until;
        bool operator<(const Reach& o) const { return worth < o.worth; }
    };
    std::vector<Reach> reaching;  // a heap of plausible readings by worth
    fwd[0] = fwdP[0] = 0;
    auto enter = [&](size_t j) {
        const Start st{j, fwd[j], j + begins[j]};
        while (!window.empty() && better(st, window.back())) window.pop_back();
        window.push_back(st);
        if (fwdP[j] != kNone && begins[j] > 0) {
            reaching.push_back({fwdP[j], j + begins[j]});
            std::push_heap(reaching.begin(), reaching.end());
        }
    };
    enter(0);
    for (size_t i = 1; i <= n; ++i) {
        int f = i >= length ? plus(fwd[i - length], worth[i - length]) : kNone;
        int p = i >= length ? plus(fwdP[i - length], worth[i - length]) : kNone;
        if (atEnd && i == n) {  // the file's last piece
            for (size_t len = 1; len < length && len <= i; ++len) {
                f = std::max(f, plus(fwd[i - len], pieceWorth(i - len, len)));
                if (plausible(i - len, len)) p = std::max(p, plus(fwdP[i - len], pieceWorth(i - len, len)));
            }
        } else {
            while (!window.empty() && window.front().at + length <= i) window.pop_front();
            if (!window.empty()) {
                const Start& top = window.front();
                f = std::max(f, plus(top.worth, top.reach >= i ? kGoodPiece : kOtherPiece));
            }
            while (!reaching.empty() && reaching.front().until < i) {
                std::pop_heap(reaching.begin(), reaching.end());
                reaching.pop_back();
            }
            if (!reaching.empty()) p = std::max(p, reaching.front().worth + kGoodPiece);
        }
        fwd[i] = f;
        fwdP[i] = p;
        if (i < n) enter(i);
    }
    const int best = bwd[0];
    // The readings that come near the best are as good as it (a byte or two
    // of damage that one of them explains otherwise), where their pieces are
    // such as writes cut short leave: where they keep other records than the
    // best, none of those can be told. So are the best readings themselves.
    const int good = best - s_.rules_.doubt;
    auto onGood = [&](size_t i) { return plus(fwd[i], bwd[i]) == best || plus(fwdP[i], bwdP[i]) >= good; };
    // How many places up to each one a good reading goes through.
    through.assign(n + 2, 0);
    for (size_t i = 0; i <= n; ++i) through[i + 1] = through[i] + (onGood(i) ? 1 : 0);
    // A record that every good reading reads: none goes through a place within it.
    auto sure = [&](size_t i) { return through[i + length] - through[i + 1] == 0; };
    auto goodRecord = [&](size_t i) {
        return i + length <= n && (plus(plus(fwd[i], worth[i]), bwd[i + length]) == best ||
                                   plus(plus(fwdP[i], worth[i]), bwdP[i + length]) >= good);
    };
    // Records that one best reading keeps and another does not, and where
    // the bytes after the last whole record begin: after the last record of
    // one best reading, unless another keeps one past there.
    long long lastKeptEnd = -1;
    for (size_t i = 0; i + length <= n; ++i) {
        if (!kept[i] || !goodRecord(i)) continue;
        const long long at = s + static_cast<long long>(i);
        lastKeptEnd = std::max(lastKeptEnd, at + length_);
        if (!sure(i)) fit.uncertain.add(at, at + length_);
    }
    // An entry that a reading keeps within two entries' worth of the best
    // may be a record that a writer wrote there, between pieces that writes
    // cut short or other programs left: records a byte or two from an entry,
    // or pieces that can begin one, read over its bytes in its place, tell
    // too little to take it out. So may a record the readers take a byte or
    // two from an entry (a name that another program gave a letter far out
    // in its blanks) that a reading keeps within an entry's worth, and, in
    // a layout whose rules say so, a damaged record a byte or two from an
    // entry that a reading keeps within a byte's worth.
    // Bytes up to each place that such an entry covers: no record over
    // them is sure.
    doubted.assign(n + 1, 0);
    for (size_t i = 0; i + length <= n; ++i) {
        const bool nearlyKept = !entry[i] && kept[i] &&
                                s_.rules_.changes(std::string_view(bytes).substr(i, length)) <= s_.rules_.nearly;
        // (Only a layout of few records says so: the look about each is short.)
        const bool damaged = s_.rules_.damagedCastsDoubt && !entry[i] && !kept[i] && worth[i] == kNearWorth &&
                             [&] {
                                 for (size_t j = i > length - 1 ? i - (length - 1) : 0; j < i + length && j + length <= n; ++j)
                                     if (j != i && entry[j] && goodRecord(j)) return true;
                                 return false;
                             }();
        if (!(entry[i] || nearlyKept || damaged) || (goodRecord(i) && sure(i))) continue;
        const int within = entry[i] ? kEntryDoubt : nearlyKept ? kEntryWorth : kNearWorth;
        if (plus(plus(fwd[i], worth[i]), bwd[i + length]) < best - within) continue;
        const long long at = s + static_cast<long long>(i);
        lastKeptEnd = std::max(lastKeptEnd, at + length_);
        fit.uncertain.add(at, at + length_);
        ++doubted[i], --doubted[i + length];
    }
    for (size_t i = 0, over = 0; i <= n; ++i) {
        over += static_cast<size_t>(doubted[i]);
        doubted[i] = over > 0 ? 1 : 0;
    }
    for (size_t i = n; i-- > 0;) doubted[i] += doubted[i + 1];  // doubted bytes from i on
    auto inDoubt = [&](size_t i) { return doubted[i] - doubted[i + length] > 0; };

    // Of the best readings, one with the most entries (so that what a
    // layout's best finds is known), and of those, a record where it can be,
    // else the longest piece.
    struct Step {
        size_t at, len;
    };
    std::vector<Step> steps;
    for (size_t i = 0; i < n;) {
        if (i + length <= n && plus(worth[i], bwd[i + length]) == bwd[i] && most[i + length] + entry[i] == most[i]) {
            steps.push_back({i, length});
            i += length;
            continue;
        }
        size_t len = std::min(length - 1, n - i);
        while (len > 0 && !(plus(pieceWorth(i, len), bwd[i + len]) == bwd[i] && most[i + len] == most[i])) --len;
        if (len == 0) return EIO;  // no best step: cannot be
        steps.push_back({i, len});
        i += len;
    }
    // After a piece, only an entry tells where the records resume: a record
    // that the readers take but no writer writes so, with no entry between
    // it and the piece before it, may be made of the bytes of two (the end
    // of a damaged record and other bytes, where the piece reads as a
    // record's start). So after a damaged record, which may be pieces and
    // other bytes, a crash's zeros among them, that happen to fill a record.
    std::vector<unsigned char> told(steps.size(), 1);
    bool entrySincePiece = true;  // the region starts where every best reading goes
    for (size_t k = 0; k < steps.size(); ++k) {
        const size_t at = steps[k].at;
        if (steps[k].len != length || !kept[at]) {
            entrySincePiece = false;
            continue;
        }
        entrySincePiece = entrySincePiece || entry[at];
        told[k] = entrySincePiece;
    }
    size_t lastRecord = steps.size();
    for (size_t k = steps.size(); k-- > 0;)
        if (steps[k].len == length) {
            lastRecord = k;
            break;
        }
    const size_t handed = atEnd ? (lastRecord == steps.size() ? 0 : lastRecord + 1) : steps.size();
    // Where each record names a thing of its own (a class by its number), a
    // stretch read with two records of one name beside damage that may put
    // records off their places (a write cut short, other bytes; not a
    // crash's zeros, which overwrite in place) holds a record made of other
    // bytes, and which one cannot be told.
    if (s_.rules_.key) {
        bool damage = false;
        std::vector<int> keys;
        for (const auto [at, len] : steps) {
            const std::string_view step = std::string_view(bytes).substr(at, len);
            const bool record = len == length && kept[at];
            damage = damage || (!record && !allZero(step)) || (record && !entry[at]);
            if (record) keys.push_back(s_.rules_.key(step));
        }
        std::sort(keys.begin(), keys.end());
        const auto twice = std::adjacent_find(keys.begin(), keys.end(), [](int a, int b) { return a >= 0 && a == b; });
        if (damage && twice != keys.end()) {
            std::fill(told.begin(), told.end(), 0);
            fit.uncertain.keyTwice = s_.rules_.keyIs;
        }
    }
    for (size_t k = 0; k < handed; ++k) {
        const auto [i, len] = steps[k];
        ScanItem item{std::string_view(bytes).substr(i, len), s + static_cast<long long>(i), 0, len != length};
        if (item.piece) {
            item.number = number_;
            item.worth = pieceWorth(i, len);
        } else {
            item.number = ++number_;
            item.intact = kept[i];
            item.sure = !kept[i] || (sure(i) && told[k] && !inDoubt(i));
            if (!item.sure) fit.uncertain.add(item.at, item.at + length_);
            item.entry = entry[i];
            item.worth = worth[i];
            item.nearly = !item.entry && (worth[i] == kNearWorth || s_.rules_.changes(item.bytes) <= s_.rules_.nearly);
        }
        if (!hand(item)) return kReadStopped;
    }
    if (atEnd) {
        rest.clear();
        for (size_t k = handed; k < steps.size(); ++k) {
            rest.append(bytes, steps[k].at, steps[k].len);
            fit.worth += pieceWorth(steps[k].at, steps[k].len);
            fit.clean = false;
        }
        const long long restAt = e - static_cast<long long>(rest.size());
        appendAt = lastKeptEnd > restAt ? e : restAt;
    }
    return 0;
}

int ScanRun::run(long long cut, std::string& rest) {
    long long handed = cut;
    for (;;) {
        // The entries on the boundaries from the cut on, handed on but for
        // the last few.
        long long t = cut;
        while (t + length_ <= bytes_.size() && entryAt(t)) {
            t += length_;
            if (t - handed > (kHeldBack + 1) * length_) {
                if (!handGrid(handed, handed + length_)) return kReadStopped;
                handed += length_;
            }
            if ((t & 0xFFFF) < length_ && hopeless(t, kEntryWorth * ((t - handed) / length_))) return kReadStopped;
        }
        if (bytes_.error() != 0) return bytes_.error();
        if (t >= bytes_.size()) {
            if (!handGrid(handed, t)) return kReadStopped;
            rest.clear();
            appendAt = t;
            return 0;
        }
        if (zerosToTheEnd(t)) {
            // A crash's zeros after the last entry lie where records were
            // being written: records of zeros, then a piece of them.
            if (!handGrid(handed, t)) return kReadStopped;
            for (; t + length_ <= bytes_.size(); t += length_)
                if (!hand({bytes_.get(t, t + length_), t, ++number_, false, false, true, false, 0})) return kReadStopped;
            rest.assign(bytes_.get(t, bytes_.size()));
            fit.clean = fit.clean && rest.empty();
            appendAt = t;
            return bytes_.error();
        }
        // The best readings of what follows start in the middle of the last
        // run of entries before t that no other boundary's entry overlaps.
        long long s = handed;
        for (long long g = t - kCleanRun * length_; g >= handed;) {
            if (clean(g)) {
                s = g + kCleanCut * length_;
                break;
            }
            g -= length_;
        }
        if (!handGrid(handed, s)) return kReadStopped;
        bool stop = false;
        const long long e = regionEnd(s, t, stop);
        if (stop) return kReadStopped;
        if (const int r = region(s, e, rest); r != 0) return r;
        if (e >= bytes_.size()) return 0;
        cut = handed = e;
    }
}

namespace {
// The scan by the rules of the file's writer (EntryRules::otherWriters):
// another writer's where its reading is worth more than an entry more. A
// record read a byte out of its place often reads as the other writer's
// entry: a few such tell nothing. Where the two come within an entry's
// worth, a record that one of them is not sure of, or does not keep, cannot
// be told.
struct ItsWriter {
    RecordScan scan;
    bool inDoubt = false;
    std::vector<long long> otherIsSureOf;  // the records the other writer's reading keeps and is sure of
    FileStretch otherOnly;                 // records only the other reading keeps
};
ItsWriter ofItsWriter(const RecordScan& scan, FileBytes& bytes) {
    if (!scan.rules().otherWriters) return {scan};
    const RecordScan other = scan.withRules(*scan.rules().otherWriters);
    struct Reading {
        long long worth = LLONG_MIN / 2;
        std::vector<long long> keeps, sureOf;
    };
    const auto reading = [&](const RecordScan& s) {
        Reading r;
        const std::function<bool(const ScanItem&)> note = [&](const ScanItem& item) {
            if (!item.piece && item.intact) r.keeps.push_back(item.at);
            if (!item.piece && item.intact && item.sure) r.sureOf.push_back(item.at);
            return true;
        };
        ScanRun run(s, bytes, note, LLONG_MIN);
        std::string rest;
        if (run.run(0, rest) == 0) r.worth = run.fit.worth;
        return r;
    };
    const Reading these = reading(scan), theirs = reading(other);
    if (theirs.worth > these.worth + kEntryWorth) return {other};
    if (these.worth > theirs.worth + kEntryWorth || (these.keeps == theirs.keeps && these.sureOf == theirs.sureOf))
        return {scan};
    ItsWriter doubt{scan, true, theirs.sureOf, {}};
    for (const long long at : theirs.keeps)
        if (!std::binary_search(these.keeps.begin(), these.keeps.end(), at)) doubt.otherOnly.add(at, at + scan.length());
    return doubt;
}
}  // namespace

int RecordScan::read(int fd, size_t limit, const std::function<bool(const ScanItem&)>& take, std::string& rest,
                     Fit* fit, long long floor) const {
    rest.clear();
    FileBytes bytes(fd);
    if (bytes.error() != 0) return bytes.error();
    if (static_cast<unsigned long long>(bytes.size()) > limit) return kReadPastLimit;
    if (!rules_) {
        // Records that cannot be told from other bytes lie on the length's boundaries.
        Fit whole;
        long number = 0;
        long long at = 0;
        for (; at + length_ <= bytes.size(); at += length_) {
            const std::string_view record = bytes.get(at, at + length_);
            if (static_cast<long long>(record.size()) != length_) break;
            const bool intact = !holds_ || holds_(record);
            const int worth = worthOfRecord(record);
            whole.worth += worth;
            whole.entries += intact ? 1 : 0;
            whole.clean = whole.clean && intact && worth == kEntryWorth;
            if (!take({record, at, ++number, false, intact, true, intact, worth})) return kReadStopped;
        }
        if (bytes.error() != 0) return bytes.error();
        rest.assign(bytes.get(at, bytes.size()));
        whole.clean = whole.clean && rest.empty();
        if (fit) *fit = whole;
        return 0;
    }
    const ItsWriter itsWriter = ofItsWriter(*this, bytes);
    FileStretch untold = itsWriter.otherOnly;
    const std::function<bool(const ScanItem&)> told = [&](const ScanItem& item) {
        if (item.piece || !item.intact || !item.sure ||
            std::binary_search(itsWriter.otherIsSureOf.begin(), itsWriter.otherIsSureOf.end(), item.at))
            return take(item);
        ScanItem unsure = item;
        unsure.sure = false;
        untold.add(item.at, item.at + length_);
        return take(unsure);
    };
    ScanRun scan(itsWriter.scan, bytes, itsWriter.inDoubt ? told : take, floor);
    const int r = scan.run(0, rest);
    if (!untold.empty()) {
        scan.fit.uncertain.add(untold.from, untold.to);
        scan.fit.clean = false;
    }
    if (fit) *fit = scan.fit;
    if (r == 0 && bytes.error() != 0) return bytes.error();
    return r;
}

long long RecordScan::recordsEnd(int fd, long long from, long long size) const {
    const long long aligned = size / length_ * length_;
    if (!rules_) return aligned;
    FileBytes bytes(fd, size);
    const std::function<bool(const ScanItem&)> ignore = [](const ScanItem&) { return true; };
    const ItsWriter itsWriter = ofItsWriter(*this, bytes);
    ScanRun scan(itsWriter.scan, bytes, ignore, LLONG_MIN);
    // A place every best reading goes through: the file's start, or the
    // middle of a run of entries that no other boundary's entry overlaps.
    long long cut = 0;
    if (from > 0) {
        bool stop = false;
        cut = scan.regionEnd(from, from, stop);
        if (cut >= size) return size;
    }
    std::string rest;
    if (scan.run(cut, rest) != 0 || scan.appendAt < 0) return size;
    return scan.appendAt;
}

// Counts an item of the reading of a file in its own layout.
bool OwnReading::count(const ScanItem& item, int length, long cap) {
    if (item.intact && !item.entry) {
        ++keptNotEntries;
        if (!item.nearly) ++keptFarFromEntries;
    }
    if (item.piece) {
        pieces.add({item.at, static_cast<long>(item.bytes.size()), item.number});
    } else if (!item.intact) {
        damaged.add(item.number, item.at, length);
        if (item.bytes.find('\0') == std::string_view::npos) ++damagedNotByACrash;
    } else if (!item.sure) {
        uncertain.add(item.at, item.at + length);
    } else if (item.number > cap) {
        if (intactPastCap == 0) intactPastCap = item.number;
    } else {
        ++intact;
        return true;
    }
    return false;
}

int OwnReading::read(const RecordScan& scan, int fd, size_t limit, int length, long cap,
                     const std::function<bool(const ScanItem&, bool taken)>& each) {
    const int r = scan.read(fd, limit, [&](const ScanItem& item) { return each(item, count(item, length, cap)); },
                            rest, &fit);
    uncertain = fit.uncertain;
    return r;
}

}  // namespace internal

using namespace internal;

// A file whose records cannot be told from other bytes has no pieces.
RecordScan RecordFile::scan() const { return RecordScan(length_, holds_, entry_); }

// After the last whole record that every best reading reads, the records of
// a crash's zeros and damage too, over a piece after it: worked out from the
// last few records, a crash's tail of zeros looked past.
long long RecordFile::recordsEnd(int fd, long long size) const {
    const long long from = std::max(0LL, size - kCrashTailBytes - 3 * kCleanRun * length_);
    return scan().recordsEnd(fd, from, size);
}

size_t RecordFile::judgingLimit(bool anySize) const {
    if (anySize) return SIZE_MAX;
    long long most = maxBytes();
    for (const Layout& other : others_)
        most = std::max(most, static_cast<long long>(other.maxRecords) * other.recordLength + kCrashTailBytes);
    return static_cast<size_t>(most);
}

int RecordFile::readOwn(int fd, size_t limit, OwnReading& own) const {
    return own.read(scan(), fd, limit, length_, maxRecords_, [](const ScanItem&, bool) { return true; });
}

// A file is read in every layout it could be, and is the file whose reading
// is worth the most: its real entries above all, less its damage and the
// pieces it needs. A layout read out of step with a file's records finds few
// entries, their numbers falling on names and blanks, and another layout's
// records as damage and pieces. Where another layout's reading finds an
// entry and comes within an entry's worth of this one's, which file it is
// cannot be told. Only a file with no real entry of this layout and damage
// other than a crash's zeros in two records or more is none of the
// program's: a file of this one's entries is never refused for its damage,
// which the mend takes out.
std::optional<FileResult> RecordFile::judge(int fd, size_t limit, const OwnReading& own, const std::string& shown,
                                            const char* doing) const {
    constexpr long long kAsGood = kEntryWorth;
    const Layout* seemsToBe = nullptr;
    const Layout* asGood = nullptr;
    // What tells a layout: its entries, and records a byte or two from them.
    auto support = [](const Fit& fit) { return 2 * fit.entries + fit.nearly; };
    const Layout* supported = nullptr;  // the other layout told the most
    long long mostSupport = 0;
    Fit best;
    std::string rest;
    const std::function<bool(const ScanItem&)> count = [](const ScanItem&) { return true; };
    const long long size = sizeOf(fd);
    for (const Layout& other : others_) {
        // No writer of a layout writes past its cap.
        if (size > static_cast<long long>(other.maxRecords) * other.recordLength + kCrashTailBytes) continue;
        Fit fit;
        // A reading stops where it can no longer come near this one's. The
        // other layout as any of its writers writes it: a file that may be
        // its is not cut into this one's records.
        int read = RecordScan(other.recordLength, other.holds, other.entry)
                       .read(fd, limit, count, rest, &fit, own.fit.worth - kAsGood);
        if (other.entry.otherWriters) {
            Fit theirs;
            const int r = RecordScan(other.recordLength, other.holds, *other.entry.otherWriters)
                              .read(fd, limit, count, rest, &theirs, own.fit.worth - kAsGood);
            if (r == 0 && (read != 0 || theirs.worth > fit.worth ||
                           (theirs.worth == fit.worth && theirs.entries > fit.entries)))
                read = r, fit = theirs;
        }
        if (read == 0 && support(fit) > mostSupport) {
            supported = &other;
            mostSupport = support(fit);
        }
        // A layout none of whose entries is there is not what the file is.
        if (read != 0 || fit.entries == 0) continue;
        const long long ahead = fit.worth - own.fit.worth;
        // A reading with nothing but records outweighs one that needs damage
        // or pieces, near as they come; else one an entry's worth ahead, or
        // any ahead of one that finds no entry, does.
        const bool wins = (fit.clean && !own.fit.clean && ahead >= 0) || ahead > kAsGood ||
                          (own.fit.entries == 0 && ahead > 0);
        const bool near = ahead >= -kAsGood && !(own.fit.clean && !fit.clean);
        if (wins && (!seemsToBe || fit.worth > best.worth)) {
            best = fit;
            seemsToBe = &other;
        } else if (near && !asGood) {
            asGood = &other;
        }
    }
    if (!seemsToBe && asGood) seemsToBe = asGood;
    // A file that holds one entry at most beside a piece, or none beside
    // damage, may be another layout's whose records are as much there: what
    // it keeps a few of its bytes that fit by chance.
    const long otherBytes = own.damagedNotByACrash + own.pieces.count + (allZero(own.rest) ? 0 : 1);
    // A crash's zeros at the end are no piece, and a record that is an
    // entry but for a crash's zeros tells the layout as an entry does.
    const bool weak = (own.fit.entries <= 1 && own.pieces.count + (allZero(own.rest) ? 0 : 1) > 0) ||
                      (own.fit.entries == 0 && otherBytes > 0);
    if (!seemsToBe && own.intact > 0 && weak && supported &&
        mostSupport >= kEntryWorth * (own.fit.entries + own.fit.entriesButForZeros))
        seemsToBe = asGood = supported;
    if (seemsToBe && seemsToBe != asGood)
        return refused(shown, doing,
                       "it seems to be " + seemsToBe->what + " (records of " +
                           std::to_string(seemsToBe->recordLength) + " bytes), not " + what_ + " (records of " +
                           std::to_string(length_) + " bytes): it reads better as the entries of such a file than "
                           "as those of this one. It is left as it is. " + seemsToBe->advice);
    if (seemsToBe) {
        FileResult asGoodAsAnother = refused(
            shown, doing,
            "it reads about as well as the entries of " + seemsToBe->what + " (records of " +
                std::to_string(seemsToBe->recordLength) + " bytes) as it does as those of " + what_ + " (records of " +
                std::to_string(length_) + " bytes), so which of the two it is cannot be told from its bytes. It is "
                "left as it is. " + seemsToBe->advice);
        asGoodAsAnother.layoutCannotBeTold = true;
        return asGoodAsAnother;
    }
    // No writer of such a file leaves anything but the zeros of a crash, and
    // a record the readers take is no writer's where no entry tells it (nor
    // one that a crash's zeros read as blanks make an entry, nor where a
    // reading as good keeps other records than the one judged). A
    // file whose first bytes are an entry but for its last byte, or a shorter
    // start of one before an entry but for a byte, was begun by a writer of
    // it, whose write was cut short.
    if (own.fit.entries + own.fit.entriesButForZeros == 0 && own.uncertain.empty() &&
        (own.damagedNotByACrash + own.keptFarFromEntries >= 2 || (own.keptFarFromEntries > 0 && otherBytes > 0)) &&
        !beginsAsAnEntry(fd))
        return refused(shown, doing,
                       "none of its records is an entry of such a file, and several hold characters that no record of "
                       "such a file holds, and not the zeros a crash can leave: it does not seem to be a data file of "
                       "this program. It is left as it is; where this installation's own file belongs here, restore "
                       "that from a backup.");
    return std::nullopt;
}

bool RecordFile::beginsAsAnEntry(int fd) const {
    if (!entry_) return false;
    EntryRules entry = entry_;
    if (entry_.otherWriters) {
        FileBytes bytes(fd);
        entry = ofItsWriter(scan(), bytes).scan.rules();
    }
    const size_t length = static_cast<size_t>(length_);
    std::string first(2 * length - 1, '\0');
    const ssize_t n = ::pread(fd, first.data(), first.size(), 0);
    if (n < static_cast<ssize_t>(length - 1)) return false;
    first.resize(static_cast<size_t>(n));
    const size_t begun = entry.begins(std::string_view(first).substr(0, length - 1));
    if (begun + 1 >= length) return true;
    // A shorter write cut short, then the one record a writer appended after
    // it, which another program changed by a byte: the file reads as well so
    // as on its records' boundaries, each of those damaged.
    const long long size = sizeOf(fd);
    for (size_t cut = 1; cut <= begun && cut + length <= first.size(); ++cut)
        if (static_cast<long long>(cut + 2 * length) > size &&
            entry.changes(std::string_view(first).substr(cut, length)) <= 1)
            return true;
    return false;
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
