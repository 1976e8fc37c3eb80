// Where the student logged in stands in the student list, as the saves'
// reads of it show it, and what follows for their results: filed under their
// name, under their number where a mend took their damaged record out, listed
// again there, or kept back (LoginNotices.cpp says which to the student).
#include "DataFiles.h"
#include "LoginPlace.h"
#include "ModRecords.h"
#include "RecordFields.h"
#include "Records.h"

#include "platform/Vb.h"
#include "platform/Wait.h"
#include "presentation/ProgramState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace geo {

// Judged by the fields that say whose record it is: a record of it names the
// student logged in whatever its password field holds.
platform::RecordFile loginStudentFile() {
    return G.gRecordMode == 3 ? networkStudentsFileByName(G.gDataPath) : StudentFile();
}

namespace {

// The record of the student logged in, where the list holds it: their
// number and name (and class) as at login.
const std::string* ownRecord(const std::vector<std::string>& students) {
    const bool network = G.gRecordMode == 3;
    for (const std::string& r : students)
        if (StudentNumberOf(r) == G.gStudentNum && StudentNameOf(r) == PadField(G.gStudentName, kStudentName.width) &&
            (!network || StudentClassOf(r) == G.gClassNum))
            return &r;
    return nullptr;
}

bool listsLoggedInStudent(const std::vector<std::string>& students) { return ownRecord(students) != nullptr; }

// Whether a student record carries the number (and class) of the student
// logged in.
bool holdsTheirNumber(std::string_view student) {
    return StudentNumberOf(student) == G.gStudentNum && (G.gRecordMode != 3 || StudentClassOf(student) == G.gClassNum);
}

// The name of a student whom the list gives the number (and class) of the
// student logged in, where it does not list them.
std::optional<std::string> holderOfNumber(const std::vector<std::string>& students) {
    for (const std::string& r : students)
        if (holdsTheirNumber(r)) return vb::RTrim(StudentNameOf(r));
    return std::nullopt;
}

// A read's whole records in file order, with nothing where one is damaged.
using Places = std::vector<std::optional<std::string>>;
Places placesOf(const platform::ReadResult& read) {
    Places places;
    auto intact = read.records.begin();
    auto damaged = read.damaged.begin();
    for (long n = 1; intact != read.records.end() || damaged != read.damaged.end(); ++n) {
        if (damaged != read.damaged.end() && (*damaged == n || intact == read.records.end())) {
            places.emplace_back();
            ++damaged;
        } else {
            places.emplace_back(*intact++);
        }
    }
    return places;
}

// The place among `places` of the record `own` of the read's records.
std::size_t placeOf(const Places& places, const std::vector<std::string>& records, const std::string* own) {
    std::size_t intact = 0;
    const auto wanted = static_cast<std::size_t>(own - records.data());
    for (std::size_t at = 0; at < places.size(); ++at)
        if (places[at] && intact++ == wanted) return at;
    return places.size();
}

// When the file `path` was made, where the file system keeps it, and it is
// still the file `stamp` read (0 otherwise): a file number that the system
// gives again to a new file comes with a new birth.
std::int64_t bornNs(const std::string& path, const platform::FileStamp& stamp) {
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0 ||
        !(st.stx_mask & STATX_BTIME) || st.stx_ino != stamp.inode)
        return 0;
    return static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1'000'000'000 + st.stx_btime.tv_nsec;
}

// The list as this read shows the student in it (their own record `own`);
// the kept files are looked for only when the list has changed since.
void noteSeen(const platform::ReadResult& read, const std::string* own, ProgramState::PlaceInList::Seen& seen) {
    const bool changed = !seen.known || seen.stamp != read.stamp;
    seen.records = placesOf(read);
    seen.at = placeOf(seen.records, read.records, own);
    if (changed) {
        const platform::RecordFile file = loginStudentFile();
        seen.bornNs = bornNs(file.path(), read.stamp);
        seen.kept.clear();
        for (const platform::KeptFile& kept : file.keptFiles()) seen.kept.push_back(kept.name);
    }
    seen.stamp = read.stamp;
    seen.known = true;
}

// What a read of the list shows of the place of the student logged in. One
// that lists them shows it whole, and their own record damaged only in its
// password field (which the check does not judge) is taken out by a mend all
// the same. One that lacks them and is damaged may have lost their record to
// the damage, unless a whole list showed them gone before; a whole one that
// gives their number to someone else shows them gone.
void notePlace(const platform::ReadResult& read) {
    auto& place = G.gPlaceInList;
    if (const std::string* own = ownRecord(read.records)) {
        ProgramState::PlaceInList::Seen seen = std::move(place.seen);
        const bool atTheEnd = place.atTheEnd;
        place = {};
        place.atTheEnd = atTheEnd;
        place.damaged = G.gRecordMode == 3 && !NetworkStudentRecordWhole(*own);
        noteSeen(read, own, seen);
        place.seen = std::move(seen);
        return;
    }
    if (read.error == platform::FileError::Damaged && !place.left) place.damaged = true;
    if (holderOfNumber(read.records)) {
        place.numberWasAnothers = true;
        if (read.ok()) place.left = true;
    }
}

bool sameStudentNumber(std::string_view a, std::string_view b) {
    return StudentNumberOf(a) == StudentNumberOf(b) && (G.gRecordMode != 3 || StudentClassOf(a) == StudentClassOf(b));
}

// How the student logged in left the list, by a file that a mend kept of it
// (`places`), which does not list them, against the list as last seen
// (`before`, theirs at `at`). Records keep their order: a delete or a crash
// takes none out of its place, an add appends. So the nearest records seen on
// either side of theirs that the kept file still holds whole (by number and
// class, whatever their names) enclose where their record was: nothing there
// damaged, it had gone before the mend; every record seen in between there,
// damaged, theirs went with the mend. Records in between that are gone leave
// it open which went; so do records after the last one seen, where records
// added since may lie, damaged too: there only the very file seen tells
// (`sameFile`), which no delete or add leaves, each writing a new file.
enum class Departure { Left, TakenOutByMend, Unclear };

Departure departureIn(const Places& places, const Places& before, std::size_t at, bool sameFile) {
    constexpr std::size_t kAdded = std::string::npos;
    // Where each whole record of the kept file stood in the list as seen, in
    // order; an added one stood nowhere.
    std::vector<std::size_t> from(places.size(), kAdded);
    std::size_t next = 0;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (!places[k]) continue;
        for (std::size_t i = next; i < before.size(); ++i)
            if (i != at && before[i] && sameStudentNumber(*places[k], *before[i])) {
                from[k] = i;
                next = i + 1;
                break;
            }
    }
    std::optional<std::size_t> lo, hi;
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (from[k] == kAdded) continue;
        if (from[k] < at) lo = k;
        else if (!hi) hi = k;
    }
    std::size_t damaged = 0;
    bool added = false;
    for (std::size_t k = lo ? *lo + 1 : 0; k < (hi ? *hi : places.size()); ++k) {
        if (places[k])
            added = true;
        else
            ++damaged;
    }
    if (damaged == 0) return Departure::Left;
    if (!hi) return sameFile ? Departure::TakenOutByMend : Departure::Unclear;
    const std::size_t between = from[*hi] - (lo ? from[*lo] + 1 : 0);  // theirs and the others seen there
    return !added && damaged == between ? Departure::TakenOutByMend : Departure::Unclear;
}

// The files that mends and restores kept of the list since a read last
// showed the student logged in there, oldest first.
std::vector<platform::KeptFile> keptSinceSeen(const platform::RecordFile& file) {
    const auto& seen = G.gPlaceInList.seen;
    std::vector<platform::KeptFile> kept = file.keptFiles();
    std::erase_if(kept, [&](const platform::KeptFile& k) {
        return std::find(seen.kept.begin(), seen.kept.end(), k.name) != seen.kept.end();
    });
    return kept;
}

// The bytes of a student list (or a kept copy of it) as they stand, up to a
// little past the largest list: a pipe or a device in its place is no list,
// never waited on.
std::optional<std::string> rawList(const std::string& path) {
    return platform::readRawFile(path, static_cast<std::size_t>(kMaxNetworkStudents) * kNetworkStudentRecordLength);
}

// The records of the list's bytes that stand whole, by the fields that say
// whose they are, on the list's own boundaries.
std::vector<std::string> wholeOnBoundaries(const std::string& bytes, const platform::RecordFile& file) {
    return platform::recordsOnBoundaries(bytes, file.recordLength(), [](std::string_view record) {
        return StudentRecordWholeByName(record, G.gRecordMode);
    });
}

// How the student logged in left a list that lacks them, told by the files
// that mends kept of it since a read last showed them in it. A delete or a
// rename keeps nothing, so with no mend since, or where the first kept file
// that does not list them gives their number to someone else, they were
// deleted or renamed; otherwise that file tells (departureIn). A restore
// since puts back another list: the program cannot tell.
Departure howTheyLeft() {
    const platform::RecordFile file = loginStudentFile();
    const auto& seen = G.gPlaceInList.seen;
    const std::vector<platform::KeptFile> kept = keptSinceSeen(file);
    if (!seen.known) return kept.empty() ? Departure::Left : Departure::Unclear;
    Places before = seen.records;
    std::size_t at = seen.at;
    // The file last seen, while no mend has written another since.
    const platform::FileStamp seenFile = seen.stamp;
    bool seenFileKept = true;
    for (const platform::KeptFile& k : kept) {
        if (vb::LCase(k.name).find(".before-restore-") != std::string::npos) return Departure::Unclear;
        const platform::ReadResult was = file.keptFile(k).readAll();
        if (!was.readable()) return Departure::Unclear;
        if (const std::string* own = ownRecord(was.records)) {
            // Damaged in its password field, their record went with the mend.
            if (G.gRecordMode == 3 && !NetworkStudentRecordWhole(*own)) return Departure::TakenOutByMend;
            // Kept by this mend: the list it wrote holds the records it read whole.
            before.clear();
            for (const std::string& r : was.records) {
                if (&r == own) at = before.size();
                if (G.gRecordMode != 3 || NetworkStudentRecordWhole(r)) before.emplace_back(r);
            }
            seenFileKept = false;
            continue;
        }
        // A network record whose password field is damaged may be an append
        // cut short that the crash's zeros complete, no student the school
        // listed: it shows where the records stood, not that they left.
        if (std::any_of(was.records.begin(), was.records.end(), [](const std::string& r) {
                return holdsTheirNumber(r) && (G.gRecordMode != 3 || NetworkStudentRecordWhole(r));
            }))
            return Departure::Left;
        // Records the kept list cannot tell apart, theirs perhaps among them:
        // their record standing on its boundaries, damaged in its password
        // field, is one the mend took out; otherwise it cannot tell.
        if (!was.uncertain.empty()) {
            const std::optional<std::string> raw = rawList(k.path);
            const std::vector<std::string> onBoundaries = raw ? wholeOnBoundaries(*raw, file) : std::vector<std::string>{};
            const std::string* own = ownRecord(onBoundaries);
            return own && G.gRecordMode == 3 && !NetworkStudentRecordWhole(*own) ? Departure::TakenOutByMend
                                                                                   : Departure::Unclear;
        }
        const std::int64_t keptBorn = bornNs(k.path, was.stamp);
        const bool sameFile = seenFileKept && seenFile.device == was.stamp.device &&
                              seenFile.inode == was.stamp.inode &&
                              (seen.bornNs == 0 || keptBorn == 0 || seen.bornNs == keptBorn);
        return departureIn(placesOf(was), before, at, sameFile);
    }
    return Departure::Left;
}

// Whether a damaged record of a list that lacks the student logged in may
// be another student's under their number (and class): its name shows
// someone who was not in the list as last seen, as in a list put back from
// a copy, and its number (and class) are theirs or cannot be read.
bool mayBeAnothersUnderTheirNumber(std::string_view record) {
    const StudentRecordRemains remains = StudentRecordRemainsOf(record);
    if (remains.name.empty() || remains.name == PadField(G.gStudentName, kStudentName.width)) return false;
    if (remains.number != 0 && remains.number != G.gStudentNum) return false;
    if (G.gRecordMode == 3 && remains.cls != 0 && remains.cls != G.gClassNum) return false;
    const auto& seen = G.gPlaceInList.seen.records;
    return std::none_of(seen.begin(), seen.end(), [&](const std::optional<std::string>& r) {
        return r && StudentNameOf(*r) == remains.name;
    });
}

// Whether a list that a mend or a restore kept since the student logged in
// was last seen gives their number (and class) to another student, or may:
// a damaged record of someone not seen then (mayBeAnothersUnderTheirNumber),
// its bytes where the reading of the kept list put it: a piece that a write
// cut short left before it shifts it off the list's own boundaries.
bool keptListGaveNumberToAnother() {
    const auto& seen = G.gPlaceInList.seen;
    if (!seen.known) return false;
    const platform::RecordFile file = loginStudentFile();
    const auto length = static_cast<std::size_t>(file.recordLength());
    for (const platform::KeptFile& k : keptSinceSeen(file)) {
        const platform::ReadResult was = file.keptFile(k).readAll();
        if (!was.readable() || ownRecord(was.records)) continue;
        if (holderOfNumber(was.records)) return true;
        if (was.damaged.empty() || !was.uncertain.empty()) continue;
        const std::optional<std::string> raw = rawList(k.path);
        if (!raw) continue;
        for (const long long at : was.damagedAt) {
            const auto from = static_cast<std::size_t>(at);
            if (from + length <= raw->size() &&
                mayBeAnothersUnderTheirNumber(std::string_view(*raw).substr(from, length)))
                return true;
        }
    }
    return false;
}

// Whether the results of the student logged in may be filed under their
// number by this read, which does not list them: a whole list that gives
// nobody their number (and class), where their record was taken out by a
// mend: a read that lacked them was damaged and no whole list has shown them
// gone since, or a mend since they were last seen kept the list with their
// record damaged. At the program's end, also where the list cannot tell a
// mend from a delete: the results are kept so, never lost. Their earlier
// results stay under that number too.
enum class Filing { No, TakenOut, Unsure };

Filing filingUnderNumber(const platform::ReadResult& read) {
    const auto& place = G.gPlaceInList;
    if (!read.ok() || listsLoggedInStudent(read.records) || holderOfNumber(read.records)) return Filing::No;
    if (place.damaged && !place.left) return Filing::TakenOut;
    switch (howTheyLeft()) {
        case Departure::TakenOutByMend: return Filing::TakenOut;
        case Departure::Unclear: return place.atTheEnd ? Filing::Unsure : Filing::No;
        case Departure::Left: return Filing::No;
    }
    return Filing::No;
}

bool takenOutAsDamaged(const platform::ReadResult& read) { return filingUnderNumber(read) != Filing::No; }

// Why a read of the list does not show the student listed, where it can be
// read: it is empty (perhaps a file cut short and being written again), or
// it lacks them. "Deleted or renamed" is said only where a delete or a
// rename took them out: their record found damaged before, or kept damaged
// by a mend since, the list can only say who holds their number now; where
// the files cannot tell, the results wait.
NotListed whyNotListed(const platform::ReadResult& read) {
    using Why = NotListed::Why;
    const std::optional<std::string> holder = holderOfNumber(read.records);
    if (holder && G.gPlaceInList.damaged) return {Why::DamagedAndNumberGiven, *holder};
    if (read.records.empty()) return {Why::Empty, {}};
    const Departure how = howTheyLeft();
    if (holder && how == Departure::TakenOutByMend) return {Why::MendedAndNumberGiven, *holder};
    if (holder && how == Departure::Unclear) return {Why::UnclearAndNumberGiven, *holder};
    if (how == Departure::Left) return {Why::Left, {}};
    return {Why::UnclearAndNumberFree, {}};
}

// The refusal of a read that does not show the student listed: its own
// where it cannot be read, else why the list lacks them.
platform::FileResult notListed(const platform::RecordFile& file, const platform::ReadResult& read) {
    if (!read) return read;
    return notListedMessage(file, whyNotListed(read));
}

// How long the file times of a list may stay the same while it is written:
// on a file system (or a file server) that keeps whole seconds, a rewrite
// within the same second leaves the stamp as it was, so reads must agree a
// second longer before they tell anything.
std::chrono::milliseconds timeGrain(const platform::FileStamp& stamp) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    const bool wholeSeconds = stamp.size >= 0 && stamp.modifiedNs % kSecond == 0 && stamp.changedNs % kSecond == 0;
    return std::chrono::milliseconds(wholeSeconds ? 1000 : 0);
}

}  // namespace

// Whether a list that the readers cannot tell (its records about a piece,
// or whose layout it is) still holds the record of the student logged in:
// a record of theirs (name, number and class) stands whole on the list's
// own boundaries where its bytes cannot be told, or their record as it was
// seen stands anywhere in the very file they were seen in, which no delete,
// rename or add has written anew since (each writes a new file), where only
// damage, appends and crashes have been at it.
bool seenFileStillHoldsThem(const platform::ReadResult& read) {
    const auto& seen = G.gPlaceInList.seen;
    if (read.ok() || read.error == platform::FileError::Locked) return false;
    const bool cannotBeTold = read.layoutCannotBeTold || !read.uncertain.empty();
    const bool seenKnown = seen.known && seen.at < seen.records.size() && seen.records[seen.at];
    if (!cannotBeTold && !seenKnown) return false;
    const platform::RecordFile file = loginStudentFile();
    const std::optional<std::string> raw = rawList(file.path());
    if (!raw) return false;
    const std::string& bytes = *raw;
    if (cannotBeTold && listsLoggedInStudent(wholeOnBoundaries(bytes, file))) return true;
    if (!seenKnown) return false;
    const bool sameFile = seen.bornNs != 0 && read.stamp.inode == seen.stamp.inode &&
                          read.stamp.device == seen.stamp.device && bornNs(file.path(), read.stamp) == seen.bornNs;
    const std::string whose = seen.records[seen.at]->substr(0, kStudentClass.at + kStudentClass.width);
    return sameFile && bytes.find(whose) != std::string::npos;
}

// A list that cannot be told but still holds the student's record (as
// seenFileStillHoldsThem judges) lists them: a record that a mend took out
// has come back (listed again by this program or the school's tool), so
// nothing is listed again for it.
bool stillHoldsThem(const platform::ReadResult& read) {
    if (!seenFileStillHoldsThem(read)) return false;
    G.gPlaceInList.takenOut.reset();
    return true;
}

platform::FileResult LoggedInStudentListed() {
    if (G.gRecordMode != 2 && G.gRecordMode != 3) return {};  // nobody logs in
    const platform::RecordFile file = loginStudentFile();
    platform::ReadResult read = file.readAll();
    // A list that another program is writing that moment may be caught half
    // written: while reads differ, a few more are taken, keeping the caller's
    // lock at most kLookEvery longer.
    for (int more = 0;; ++more) {
        notePlace(read);
        if (listsLoggedInStudent(read.records) || stillHoldsThem(read)) return {};
        // The list as the looks found it, left unchanged without them: no
        // student listed now holds their number.
        const auto& takenOut = G.gPlaceInList.takenOut;
        if (takenOut && read.sameAs(*takenOut) && takenOutAsDamaged(read)) return {};
        if (more == kQuickReads) return beingChanged(file);
        std::this_thread::sleep_for(kLookEvery / kQuickReads);
        platform::ReadResult again = file.readAll();
        // The same list twice tells no more now. One read proves nothing by what it lacks.
        if (again.sameAs(read)) return again && !again.records.empty() ? beingChanged(file) : notListed(file, again);
        read = std::move(again);
    }
}

platform::FileResult LoggedInStudentGone(std::chrono::milliseconds unchangedFor,
                                         std::chrono::steady_clock::time_point giveUpAt) {
    using Clock = std::chrono::steady_clock;
    if (G.gRecordMode != 2 && G.gRecordMode != 3) return {};
    const platform::RecordFile file = loginStudentFile();
    const platform::WaitingNotice notice(waitingForListText(file));
    platform::ReadResult unchangedSince;  // the first read that the later ones agree with
    auto unchangedFrom = Clock::now();
    bool changed = false;
    for (bool first = true;; first = false) {
        const auto readAt = Clock::now();
        platform::ReadResult read = file.readAll();
        notePlace(read);
        if (listsLoggedInStudent(read.records) || stillHoldsThem(read)) return {};
        // An unreadable, damaged or empty list is waited on like one that
        // lacks them: another program may be writing it that moment.
        if (first || !read.sameAs(unchangedSince)) {
            changed = changed || !first;
            unchangedSince = std::move(read);
            unchangedFrom = readAt;
        } else if (readAt - unchangedFrom >= unchangedFor + timeGrain(unchangedSince.stamp)) {
            // Left so, the list is not being written: where a mend took out
            // their damaged record, the results go under their number while
            // the list stays as it is (asked again under the lock).
            if (const Filing filing = filingUnderNumber(unchangedSince); filing != Filing::No) {
                G.gPlaceInList.unsure = filing == Filing::Unsure;
                G.gPlaceInList.numberWasAnothers |= keptListGaveNumberToAnother();
                G.gPlaceInList.takenOut = std::move(unchangedSince);
                return {};
            }
            if (unchangedSince.ok()) G.gPlaceInList.left = true;
            return notListed(file, unchangedSince);
        }
        // The limit is the caller's, across everything it waited for before:
        // a list that reads showed the same until then says what it shows,
        // once they agreed for longer than its file times can tell apart. A
        // list that would file the results under their number is never
        // trusted on less than the whole wait.
        const auto now = Clock::now();
        if (now >= giveUpAt) {
            const bool agreed = !first && !changed && readAt - unchangedFrom >= timeGrain(unchangedSince.stamp);
            return agreed && !takenOutAsDamaged(unchangedSince) ? notListed(file, unchangedSince) : beingChanged(file);
        }
        platform::pauseFor(static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(std::min<Clock::duration>(kLookEvery, giveUpAt - now))
                .count()));
    }
}

platform::FileResult ListTakenOutStudentAgain() {
    // Only the stand-alone list is the program's to write.
    if (G.gRecordMode != 2 || !G.gPlaceInList.takenOut || G.gPlaceInList.numberWasAnothers) return {};
    return FileListStudentAgain({G.gStudentNum, PadField(G.gStudentName, kStudentName.width)});
}

void NoteLoginPlace() {
    G.gPlaceInList = {};
    if (G.gRecordMode != 2 && G.gRecordMode != 3) return;
    // The read by name tells a list's records as the login's read does (a
    // password tells no record's place), and lists whom that lists.
    const platform::ReadResult read = loginStudentFile().readAll();
    if (listsLoggedInStudent(read.records)) notePlace(read);
}

}  // namespace geo
