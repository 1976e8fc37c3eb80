// Random histories of a class played through the program's own record
// routines: the teacher adds, renames and deletes students and erases
// results; students log in, practise and end the program; another program
// rewrites or cuts the student list; a crash zeroes a record, a field or
// appends a block of zeros; another program overwrites a few bytes of a
// record, with bytes no writer puts there (a control character in a name, a
// letter in a number field, a byte outside a password's disguise) or with
// bytes that leave it intact; a program killed mid-append leaves part of a
// record (often all but its last byte or two), and the school's tool (mode
// 3: students and classes, many of whose names start with digits) or a
// program of the series used again before anyone checks appends whole
// records after it, now and then killed again; another program leaves bytes
// ending in digits at a file's end, or a piece that can lie in two places as
// well; the school puts a list of the other mode, of one student, in
// place of the student list and later its own back; the teacher mends a
// damaged file in a way its message gives: most often with the program's mend
// (as the command in the class's installation or as the routine), at once or
// some steps later, now and then twice in a row, or each file "geometry
// --check" does not call whole, after which the school appends a student to
// the network list by hand and the series' other programs append results; a
// copy killed mid-rewrite leaves its temporary file beside files a person
// keeps there.
//
// After every step the files, the records display and the logins are held
// against a model of what the class expects, kept from the rules alone. The
// model knows where each record and piece lies and which records are
// damaged. Each file's bytes are read by the README's rule itself
// (ReadingOracle.h's entries and damage), never by the program's reading: cut
// into whole records and pieces the way with the fewest records that no
// writer wrote, of those the way that keeps the most entries on the length's
// boundaries, records taken before pieces; entries that some such ways keep
// and others do not cannot be told. Every read must be that way (its
// records, damaged records, pieces and the piece at the end), with that
// damage. Where it is not the history the class wrote, the bytes read as
// another history of the file, which is taken only with no more records that
// no writer wrote than the one written, and counted; the model follows the
// readers from then on: a class or a student made of a piece and the next
// record's first bytes is listed (and a login lists the students of such a
// class), a record that the reading makes a piece of is not, and a result
// that no writer wrote is shown under whoever holds its number, as nobody's.
// A file is the layout's whose reading finds the most entries; of as many,
// where either reading is its boundary records, each an entry, the one with
// fewer records that no writer wrote, and with as many, which it is cannot be
// told; where both need other records or pieces, it is its own. So a list of
// the other mode is refused whole wherever it is read and by the mend, as is
// a file with no entry in its own reading, no records that cannot be told,
// two records or more of other bytes than a crash's zeros (in any layout's
// reading, where none of those zeros lie before the zeros at its very end).
// Nothing writes
// into a file that its readers refuse (a save's result waits, and is lost at
// the end, with a word), and a change whose result they would refuse is not
// made.
// A mend must take out exactly the damaged records and the pieces, keep every
// intact record byte for byte in order, change nothing when run again, and
// keep the file as it was beside it (<NAME>.before-mend-...) when it changes
// it and only then; every kept file must hold at the history's end what its
// file held before its mend.
//
// Where the rule cannot tell (records that cannot be told apart, or a file
// that reads about as well as another layout's), the program must say so:
// none of those records read and the mend refused, or the file refused
// whole. Each such refusal is counted, and the run prints the counts beside
// those of the reads of another history. What a save or the end makes of a
// list whose bytes cannot tell is the program's to choose, as long as it
// gives up no listed student's results, files none under another student and
// changes no file but by the rules.
//
// GEOMETRY_SWEEP_HISTORIES (count) and GEOMETRY_SWEEP_SEED (the first seed)
// set a longer run, which stops after GEOMETRY_SWEEP_FAILURES failed histories
// (20 unless set). A failing history is reported with its seed, its steps and
// the data files' bytes; GEOMETRY_SWEEP_SHOW=1 prints the steps of every
// history.

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EndProgram.h"
#include "presentation/ProgramState.h"
#include "records/DataFiles.h"
#include "records/ModRecords.h"
#include "records/RecordLines.h"
#include "records/RecordFields.h"
#include "records/Records.h"
#include "records/RecordsForms.h"
#include "records/tests/ReadingOracle.h"
#include "shell/DataFileCommands.h"
#include "shell/Installation.h"
#include "shell/PackageData.h"
#include "shell/SessionRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "platform/testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

using namespace geo;
namespace rule = reading_oracle;

namespace {

// --- the model: what the files hold as the class expects, in file order

struct Student {
    int person = 0;  // who: 0 for nobody (the zeros of a crash, a record no writer of the list began)
    std::string name;
    int number = 0, cls = 99;
    std::string password;  // plain
    bool damaged = false;
    bool keyIntact = true;  // name, number and class still as written
    // Each of those fields still as written, in a damaged record too.
    bool nameIntact = true, numberIntact = true, classIntact = true;
    int pieceBefore = 0;    // bytes of a write cut short just before this record
    bool overwritten = false;  // damaged by bytes no writer puts there, not a crash's zeros
};
struct Result {
    int serial = 0, person = 0, cls = 0, number = 0;
    bool damaged = false;
    std::string product = "K3";  // the series' other programs write their own
    int pieceBefore = 0;
    bool overwritten = false;
    // A record that no writer wrote, which the readers read (pieces of two
    // appends cut short, say): its bytes. Nobody's result.
    std::string madeUp = {};
};
struct Class {
    int number = 0;
    std::string name;
    bool damaged = false;
    int pieceBefore = 0;
    bool overwritten = false;
};
// A file as its writers left it: whole records, each perhaps after a piece
// shorter than a record that a write cut short left, and a piece at its end.
// Where its bytes read as another history of the file with no more damage,
// it is what the readers read from then on.
template <class Entry>
struct ModelFile {
    std::vector<Entry> entries;
    int torn = 0;  // bytes after the last whole record
    bool damaged() const {
        return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.damaged || e.pieceBefore; });
    }
    // The first byte of whole record i (from 0), or the end of the whole records.
    size_t offsetOf(size_t i, size_t length) const {
        size_t at = 0;
        for (size_t j = 0; j < i && j < entries.size(); ++j) at += static_cast<size_t>(entries[j].pieceBefore) + length;
        return i < entries.size() ? at + static_cast<size_t>(entries[i].pieceBefore) : at;
    }
    size_t size(size_t length) const { return offsetOf(entries.size(), length) + static_cast<size_t>(torn); }
    // Its records and pieces in order, the piece at its end last.
    std::vector<rule::Step> way(size_t length) const {
        std::vector<rule::Step> out;
        for (size_t i = 0, at = 0; i < entries.size(); ++i, at += length) {
            if (const auto piece = static_cast<size_t>(entries[i].pieceBefore)) out.push_back({at, piece}), at += piece;
            out.push_back({at, length});
        }
        if (torn) out.push_back({offsetOf(entries.size(), length), static_cast<size_t>(torn)});
        return out;
    }
};
struct Files {
    ModelFile<Student> students;
    ModelFile<Result> results;
    ModelFile<Class> classes;
};

// The part of `files` that holds what `like` holds.
const ModelFile<Student>& sameFileOf(const Files& files, const ModelFile<Student>&) { return files.students; }
const ModelFile<Result>& sameFileOf(const Files& files, const ModelFile<Result>&) { return files.results; }
const ModelFile<Class>& sameFileOf(const Files& files, const ModelFile<Class>&) { return files.classes; }

enum class Which { Students, Results, Classes };
const char* nameOf(Which f) {
    return f == Which::Students ? "STUDENTS.DAT" : f == Which::Results ? "RECORDS.DAT" : "CLASSES.DAT";
}

std::string trimmed(std::string name) {
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// A name tells its person: "S7", renamed "S7r1", "S7r2"...
std::string nameFor(int person, int renames) {
    return "S" + std::to_string(person) + (renames ? "r" + std::to_string(renames) : "");
}
int personOf(std::string_view name) {
    if (name.empty() || name[0] != 'S') return 0;
    return std::atoi(std::string(name.substr(1)).c_str());
}

// --- what a file's bytes are, by the rules alone
// What each of the program's readers takes whole: no zero or control
// character but a tab or a line break in a name, a visible name, digits or
// blanks worth 1 or more in a number field, blanks or the disguise of A-Z and
// 0-9 in a network password, a shown product code. What an entry is (a record
// as a writer of the layout writes it) and how a file's bytes are cut into
// records and pieces are the README's rule, as ReadingOracle.h has it.

bool nameBytes(std::string_view f) {
    return std::all_of(f.begin(), f.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 || c == '\t' || c == '\n' || c == '\r' || u == 0x1a;
    });
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool digitsOrBlanks(std::string_view f) {
    return std::all_of(f.begin(), f.end(), [](char c) { return c == ' ' || isDigit(c); });
}
int valueOf(std::string_view f) {
    const std::string digits(f);
    return std::atoi(digits.c_str());  // a number field holds only digits and blanks here
}
bool visibleText(std::string_view f) { return f.find_first_not_of(' ') != std::string_view::npos; }
// Blanks, or the disguise of A-Z and 0-9 (each raised by 17), anywhere among them.
bool disguisedPassword(std::string_view f) {
    const size_t first = f.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    const std::string_view shown = f.substr(first, f.find_last_not_of(' ') - first + 1);
    return std::all_of(shown.begin(), shown.end(),
                       [](char c) { return (c >= 'A' && c <= 'J') || (c >= 'R' && c <= 'k'); });
}
bool shown(char c) { return c >= ' ' && c <= '~'; }

struct RecordLayout {
    std::string what;  // as the refusal names it
    size_t length;
    long maxRecords;  // no writer writes more: a longer file (but a crash's tail) is none of this layout's
    rule::Layout rule;
    std::function<bool(std::string_view)> holds;
};
// A number field that names someone: digits and blanks worth 1 or more.
bool someonesNumber(std::string_view f) { return digitsOrBlanks(f) && valueOf(f) >= 1; }
// No writer of either list leaves a blank name, a student without a number
// or one without a class.
bool studentHolds(std::string_view r) {
    return nameBytes(kStudentName.of(r)) && visibleText(kStudentName.of(r)) && someonesNumber(kStudentNumber.of(r)) &&
           someonesNumber(kStudentClass.of(r));
}
const RecordLayout kStandAloneList{"the stand-alone student list of record-keeping mode 2", kStudentRecordLength,
                                   kMaxStudents, rule::Layout::StandAlone,
                                   [](std::string_view r) { return studentHolds(r) && kStudentClass.of(r) == "99"; }};
const RecordLayout kNetworkList{
    "the network student list of record-keeping mode 3", kNetworkStudentRecordLength, kMaxNetworkStudents,
    rule::Layout::Network,
    [](std::string_view r) { return studentHolds(r) && disguisedPassword(kStudentPassword.of(r)); }};
const RecordLayout kClassList{"the class list of record-keeping mode 3", kClassRecordLength, kMaxClasses,
                              rule::Layout::Classes, [](std::string_view r) {
                                  return nameBytes(kClassName.of(r)) && visibleText(kClassName.of(r)) &&
                                         someonesNumber(kClassNumber.of(r));
                              }};
const RecordLayout kResultsFile{"a results file", kSessionRecordLength, kMaxSessionRecords, rule::Layout::Results,
                                [](std::string_view r) {
                                    return shown(r[0]) && shown(r[1]) && digitsOrBlanks(r.substr(kSessionClass.at));
                                }};

bool isEntry(const RecordLayout& layout, std::string_view record) { return rule::entry(layout.rule, record); }

// A file's bytes as the rule reads them in one layout: cut into whole records
// and pieces the way with the fewest records that no writer wrote, of those
// the way keeping the most entries on the length's boundaries, records taken
// before pieces (and of pieces the longest).
struct Reading {
    std::vector<rule::Step> way;  // the last step may be the piece after the last record
    long entries = 0;
    int damage = 0;       // records no writer wrote, pieces among them
    long otherBytes = 0;      // records that are no entry and hold no zero of a crash
    bool crashZeros = false;  // zeros in a record or piece before those at the very end
    bool clean = false;   // every record on the boundaries an entry, with at most a piece after them
    // The places of entries that some ways with as little damage keep and
    // others do not: those cannot be told.
    std::vector<size_t> disputed;
    bool tie() const { return !disputed.empty(); }
};
Reading readByTheRule(const RecordLayout& layout, std::string_view bytes) {
    const size_t L = layout.length, n = bytes.size();
    const rule::detail::Costs costs(layout.rule, bytes);
    const std::vector<long long>& least = costs.least;
    const size_t zeros = costs.zeros_;
    const auto best = [&](size_t at, size_t len) {
        return at + len <= n && costs.cost(at, len) + least[at + len] == least[at];
    };
    Reading r;
    size_t onBoundaries = 0;
    while (onBoundaries + L <= n && costs.isEntry(onBoundaries)) onBoundaries += L;
    r.clean = onBoundaries + L > n;
    for (size_t at = 0; at < n;) {
        size_t len = L;
        if (!best(at, L))
            for (len = std::min(L - 1, n - at); len > 0 && !best(at, len);) --len;
        if (len == 0) break;  // cannot be: a way with the least damage goes on from every place on one
        r.way.push_back({at, len});
        if (len == L && costs.isEntry(at))
            ++r.entries;
        else if (len == L && bytes.substr(at, L).find('\0') == std::string_view::npos)
            ++r.otherBytes;
        const size_t zero = bytes.substr(at, len).find('\0');
        r.crashZeros = r.crashZeros || (zero != std::string_view::npos && at + zero < zeros);
        at += len;
    }
    r.damage = rule::damageOf(layout.rule, bytes, r.way);
    // The ways with the least damage, counted (modulo a large prime) from the
    // start to each place and from each place to the end, where a crash's
    // zeros end every way alike: an entry that fewer of them go through than
    // all is kept by some and not by others.
    using Count = unsigned long long;
    constexpr Count kPrime = (Count{1} << 61) - 1;
    std::vector<Count> toEnd(n + 1, 0), fromStart(n + 1, 0);
    for (size_t at = n + 1; at-- > 0;) {
        if (at >= zeros) {
            toEnd[at] = 1;
            continue;
        }
        for (size_t len = 1; len <= L; ++len)
            if (best(at, len)) toEnd[at] = (toEnd[at] + toEnd[at + len]) % kPrime;
    }
    fromStart[0] = 1;
    for (size_t at = 0; at < std::min(n, zeros); ++at)
        for (size_t len = 1; fromStart[at] != 0 && len <= L; ++len)
            if (best(at, len) && at + len < zeros) fromStart[at + len] = (fromStart[at + len] + fromStart[at]) % kPrime;
    for (size_t at = 0; at < zeros && at + L <= n; ++at)
        if (costs.isEntry(at) && fromStart[at] != 0 && best(at, L) &&
            static_cast<Count>(static_cast<unsigned __int128>(fromStart[at]) * toEnd[at + L] % kPrime) != toEnd[0])
            r.disputed.push_back(at);
    return r;
}

// What the program must make of a file: its own, another of its files
// (`seemsToBe`), one that reads about as well as another of its files as its
// own (`asGoodAs`), or none of its files (`notData`).
struct Verdict {
    std::string seemsToBe, asGoodAs;
    bool notData = false;
    bool refused() const { return notData || !seemsToBe.empty() || !asGoodAs.empty(); }
    std::string said() const {
        return notData              ? "it does not seem to be a data file of this program"
               : !seemsToBe.empty() ? "it seems to be " + seemsToBe
                                    : "it reads about as well as the entries of " + asGoodAs;
    }
};
// Of two readings of a file in two layouts: the one with more entries; of
// as many, where either is its boundary records, each an entry, the one with
// fewer records that no writer wrote (the piece at the end counting), and
// with as many, which it is cannot be told; where both need other records or
// pieces, the file is its own.
bool readsBetter(const Reading& a, const Reading& b) {
    if (a.entries != b.entries) return a.entries > b.entries;
    return (a.clean || b.clean) && a.damage < b.damage;
}
bool readsAlike(const Reading& a, const Reading& b) {
    return a.entries == b.entries && (a.clean || b.clean) && a.damage == b.damage;
}
// `own`'s reading of the file against every other layout's whose writers
// could have written a file of its size. Only a file with no entry in its own
// reading, no records that cannot be told and two records or more of other
// bytes than a crash's zeros (in any layout's reading, where none of those
// zeros lie before the zeros at its very end) is none of the program's.
Verdict judged(const RecordLayout& own, const std::vector<const RecordLayout*>& others, std::string_view bytes,
               Reading* ownReading = nullptr) {
    const Reading mine = readByTheRule(own, bytes);
    Verdict v;
    Reading best = mine;
    long otherBytes = mine.otherBytes;  // the most in any layout's reading
    for (const RecordLayout* other : others) {
        if (static_cast<long long>(bytes.size()) >
            static_cast<long long>(other->maxRecords) * static_cast<long long>(other->length) +
                platform::RecordFile::kCrashTailBytes)
            continue;
        Reading theirs = readByTheRule(*other, bytes);
        otherBytes = std::max(otherBytes, theirs.otherBytes);
        if (theirs.entries == 0) continue;
        if (readsBetter(theirs, best)) {
            v.seemsToBe = other->what;
            best = std::move(theirs);
        } else if (readsAlike(theirs, best) && v.seemsToBe.empty() && v.asGoodAs.empty()) {
            v.asGoodAs = other->what;
        }
    }
    if (!v.seemsToBe.empty()) v.asGoodAs.clear();
    v.notData = !v.refused() && mine.entries == 0 && !mine.tie() &&
                (mine.otherBytes >= 2 || (!mine.crashZeros && otherBytes >= 2));
    if (ownReading) *ownReading = mine;
    return v;
}

// Where a file's bytes cannot tell what a writer wrote, the program says so
// rather than guess: records that cannot be told apart (none of them read,
// the mend refused), or a file that reads about as well as another layout's
// as its own (refused whole). The rule says where (Reading::disputed,
// Verdict::asGoodAs), and each such refusal is counted. What a save or the
// end makes of a list whose bytes cannot tell is the program's to choose, as
// long as nothing is lost, made up or put under another student.
enum class Doubt { None, Records, Layout };
Doubt doubtIn(const std::string& message) {
    if (message.find("so which of the two it is cannot be told from its bytes") != std::string::npos)
        return Doubt::Layout;
    if (message.find("hold records that cannot be told apart") != std::string::npos) return Doubt::Records;
    return Doubt::None;
}
const char* doubtName(Doubt d) {
    return d == Doubt::Records ? "records that cannot be told apart" : "reads about as well as another layout's";
}

using testsupport::isSubsequence;

struct Session {
    bool open = false;
    std::string name;
    int number = 0, cls = 0;
    std::vector<int> pending;  // serials kept in memory, oldest first
    // What the program's reads of the list have shown of the student's place
    // since the login or since one last listed them: their record damaged,
    // or they gone from a whole list; and whether it said that their results
    // go under their number alone.
    bool placeDamaged = false, placeLeft = false, toldUnderNumber = false;
    // A read since showed another student under their number (and class), as
    // a list put back from a copy can: they are not listed again under it.
    bool numberWasAnothers = false;
    // What the program said it could not tell of the list at a save or the end.
    Doubt doubt = Doubt::None;
    // The list as a read last showed them in it (by the fields that say
    // whose a record is: nothing where those are damaged), the file it was,
    // and how many mends of it had kept it by then.
    bool seenKnown = false;
    std::vector<std::optional<std::pair<int, int>>> seenPlaces;
    std::vector<std::string> seenNames;  // of its records whole by those fields
    std::string seenKey;                 // their own record's name, number and class, byte for byte
    size_t seenAt = 0, seenMends = 0;
    dev_t seenDevice = 0;
    ino_t seenInode = 0;
    long long seenBorn = 0;
};
// The student list as a mend found it, which the mend kept beside it.
struct KeptList {
    std::vector<Student> entries;
    dev_t device = 0;
    ino_t inode = 0;
    long long born = 0;
};
// When a file was made, where the file system says (else 0).
long long bornOf(const std::string& path) {
    struct statx st {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &st) != 0 || !(st.stx_mask & STATX_BTIME))
        return 0;
    return static_cast<long long>(st.stx_btime.tv_sec) * 1'000'000'000 + st.stx_btime.tv_nsec;
}

// A history failed: what went wrong.
struct Fault {
    std::string what;
};

class History {
public:
    // mayWait: one save of a student no longer listed may be taken.
    History(unsigned seed, int mode, bool mayWait) : rng_(seed), mode_(mode), mayWait_(mayWait) {}

    void play(int steps) {
        setUp();
        for (int i = 0; i < steps; ++i) {
            step();
            check();
        }
        if (session_.open) {
            endProgram();
            check();
        }
        if (keptAdvice_) {  // the teacher acts on it after the lesson
            followKeptAdvice();
            check();
        }
        checkKeptFiles();
    }
    const std::vector<std::string>& log() const { return log_; }
    // The data files as they are, in hex, a record a line; a run of zero
    // records as one line.
    std::string dump() const {
        std::ostringstream out;
        for (Which f : {Which::Students, Which::Results, Which::Classes}) {
            const auto content = bytes(f);
            if (!content) continue;
            const size_t length = static_cast<size_t>(lengthOf(f));
            out << "  " << nameOf(f) << " (" << content->size() << " bytes, " << length << " a record):\n";
            for (size_t at = 0; at < content->size();) {
                size_t n = std::min(length, content->size() - at), zeros = 0;
                while (at + zeros < content->size() && (*content)[at + zeros] == '\0') ++zeros;
                if (zeros >= 2 * length) n = zeros - zeros % length;
                char head[32];
                std::snprintf(head, sizeof head, "    %6zu: ", at);
                out << head;
                if (n > length) {
                    out << "00 x " << n << "\n";
                } else {
                    for (size_t i = 0; i < n; ++i) {
                        std::snprintf(head, sizeof head, "%02x", static_cast<unsigned char>((*content)[at + i]));
                        out << head;
                    }
                    out << "\n";
                }
                at += n;
            }
        }
        return out.str();
    }
    ~History() { G.gUnsavedRecords.clear(); }

private:
    // ---- files as bytes
    std::string folder() const { return dir_.path().toStdString() + "/"; }
    platform::RecordFile fileOf(Which f) const {
        if (f == Which::Results) return sessionRecordsFile(folder(), mode_);
        if (f == Which::Classes) return classesFile(folder());
        return mode_ == 3 ? networkStudentsFile(folder()) : studentsFile(folder());
    }
    int lengthOf(Which f) const { return fileOf(f).recordLength(); }
    std::optional<std::string> bytes(Which f) const {
        QFile file(QString::fromStdString(fileOf(f).path()));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll().toStdString();
    }
    void write(Which f, const std::optional<std::string>& content) const {
        const QString path = QString::fromStdString(fileOf(f).path());
        if (!content) {
            QFile::remove(path);
            return;
        }
        // In place, as a simple tool or an editor writes.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fault{"the sweep cannot write " + path.toStdString()};
        file.write(content->data(), static_cast<qint64>(content->size()));
    }
    // As a tool that writes a new file and renames it over the old one.
    void writeAnew(Which f, const std::string& content) const {
        const QString path = QString::fromStdString(fileOf(f).path()), fresh = path + ".new";
        QFile file(fresh);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fault{"the sweep cannot write " + fresh.toStdString()};
        file.write(content.data(), static_cast<qint64>(content.size()));
        file.close();
        if (std::rename(fresh.toLocal8Bit().constData(), path.toLocal8Bit().constData()) != 0)
            throw Fault{"the sweep cannot rename " + fresh.toStdString()};
    }
    // Plain bytes at the file's end, as `cat >>` adds them: no lock, and the file made if missing.
    void appendBytes(Which f, const std::string& content) const {
        QFile file(QString::fromStdString(fileOf(f).path()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) ||
            file.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size()))
            throw Fault{"the sweep cannot append to " + fileOf(f).path()};
    }
    std::map<Which, std::optional<std::string>> allBytes() const {
        return {{Which::Students, bytes(Which::Students)}, {Which::Results, bytes(Which::Results)},
                {Which::Classes, bytes(Which::Classes)}};
    }

    // ---- the model's files
    template <class F>
    decltype(auto) withModel(Which f, F&& act) {
        if (f == Which::Students) return act(files_.students);
        if (f == Which::Results) return act(files_.results);
        return act(files_.classes);
    }
    bool damaged(Which f) {
        return withModel(f, [](auto& m) { return m.damaged(); });
    }
    // ---- what the rules make of each file
    const RecordLayout& layoutOf(Which f) const {
        return f == Which::Results ? kResultsFile
               : f == Which::Classes ? kClassList
               : mode_ == 3          ? kNetworkList
                                     : kStandAloneList;
    }
    std::vector<const RecordLayout*> othersOf(Which f) const {
        std::vector<const RecordLayout*> out;
        for (const RecordLayout* l : {&kStandAloneList, &kNetworkList, &kClassList, &kResultsFile})
            if (l != &layoutOf(f)) out.push_back(l);
        return out;
    }
    // The file as the rules read it, in its own layout and in every other of
    // the program's: the same for each of its readers, as which records a
    // reader takes whole does not change where they lie. Kept while the
    // file's bytes stay as they are.
    struct Judged {
        std::string bytes;
        Reading own;
        Verdict verdict;
    };
    const Judged* judgedNow(Which f) {
        const std::optional<std::string> content = bytes(f);
        if (!content) return nullptr;
        if (!(f == Which::Students && foreign_))
            withModel(f, [&](auto& m) {
                expect(m.size(layoutOf(f).length) == content->size(),
                       std::string("the sweep's model of ") + nameOf(f) + " does not match its size");
            });
        auto [it, made] = judged_.try_emplace(f);
        Judged& j = it->second;
        if (made || j.bytes != *content) {
            j.bytes = *content;
            j.verdict = judged(layoutOf(f), othersOf(f), *content, &j.own);
        }
        return &j;
    }
    Verdict verdict(Which f) {
        const Judged* j = judgedNow(f);
        return j ? j->verdict : Verdict{};
    }
    // Whether the rule finds records in the file that cannot be told apart.
    bool untold(Which f) {
        const Judged* j = judgedNow(f);
        return j && !j->verdict.refused() && j->own.tie();
    }
    bool refused(Which f) { return verdict(f).refused(); }
    bool anyRefused() { return refused(Which::Students) || refused(Which::Results) || refused(Which::Classes); }

    bool anyDamage() {
        return damaged(Which::Students) || damaged(Which::Results) || damaged(Which::Classes) || anyRefused();
    }

    // The student logged in is listed for a save: a record with their name,
    // number and class as written, in a list that the check before a save,
    // which reads no password, does not refuse whole.
    bool listedForSave() { return ownRecord() != nullptr; }
    bool listRefusedForSave() { return foreign_ || refused(Which::Students); }
    const Student* ownRecord() {
        if (listRefusedForSave()) return nullptr;
        for (const Student& s : files_.students.entries)
            if (s.keyIntact && PadField(s.name, kStudentName.width) == session_.name && s.number == session_.number &&
                (mode_ == 2 || s.cls == session_.cls))
                return &s;
        return nullptr;
    }
    // What a save, or the end with results waiting, makes of the list: the
    // student listed; their record taken out after the program saw it
    // damaged, nobody under their number, so their results go under it; or
    // the results wait. The check reads the records by the fields that say
    // whose they are (a password field's zeros leave them whole to it), and
    // notes what the list shows of the student's place; a list it refuses
    // whole shows nothing of it.
    enum class SaveSees { Listed, UnderNumber, UnderNumberUnsure, Waits };
    SaveSees listAtASave(bool atTheEnd = false) {
        Session& s = session_;
        // A list refused whole that still holds them as they were seen lists them.
        if (listRefusedForSave()) return !foreign_ && bytesStillHoldThem() ? SaveSees::Listed : SaveSees::Waits;
        if (const Student* own = ownRecord()) {
            s.placeDamaged = own->damaged;  // a mend takes out a record damaged in its password field too
            s.placeLeft = s.toldUnderNumber = s.numberWasAnothers = false;
            noteSeen(*own);
            return SaveSees::Listed;
        }
        const auto& list = files_.students.entries;
        // A record among bytes that the check cannot tell shows it nobody.
        const platform::FileStretch untold = listForSave().readAll().uncertain;
        const auto length = static_cast<size_t>(lengthOf(Which::Students));
        for (size_t i = 0; i < list.size(); ++i) {
            const auto at = static_cast<long long>(files_.students.offsetOf(i, length));
            const bool told = untold.empty() || at >= untold.to || at + static_cast<long long>(length) <= untold.from;
            if (told && heldByAnother(list[i])) s.numberWasAnothers = true;
        }
        // A list damaged anywhere, by a record or by a piece between records, may hold them.
        if (std::any_of(list.begin(), list.end(), [](const Student& e) { return !e.keyIntact || e.pieceBefore; })) {
            s.placeDamaged = s.placeDamaged || !s.placeLeft;
            return SaveSees::Waits;
        }
        const bool numberHeld = std::any_of(list.begin(), list.end(), [&](const Student& e) {
            return e.number == s.number && (mode_ == 2 || e.cls == s.cls);
        });
        if (!numberHeld && s.placeDamaged && !s.placeLeft) return SaveSees::UnderNumber;
        if (!numberHeld) {
            const Departure how = departure();
            if (how == Departure::TakenOutByMend) return SaveSees::UnderNumber;
            if (how == Departure::Unclear && atTheEnd) return SaveSees::UnderNumberUnsure;
        }
        s.placeLeft = true;
        return SaveSees::Waits;
    }
    // Where the list shows the student logged in, as a read that lists them
    // notes it.
    void noteSeen(const Student& own) {
        Session& s = session_;
        s.seenKnown = true;
        s.seenPlaces.clear();
        s.seenNames.clear();
        const auto& list = files_.students.entries;
        for (const Student& e : list) {
            if (&e == &own) s.seenAt = s.seenPlaces.size();
            s.seenPlaces.push_back(placeOf(e));
            if (placeOf(e)) s.seenNames.push_back(e.name);
        }
        const size_t at =
            files_.students.offsetOf(static_cast<size_t>(&own - list.data()), layoutOf(Which::Students).length);
        s.seenKey = bytes(Which::Students).value_or("").substr(at, kStudentClass.at + kStudentClass.width);
        s.seenMends = keptLists_.size();
        struct stat st {};
        const std::string path = fileOf(Which::Students).path();
        if (::stat(path.c_str(), &st) == 0) s.seenDevice = st.st_dev, s.seenInode = st.st_ino;
        s.seenBorn = bornOf(path);
    }
    // A record as the check before a save reads it: its number and class, or
    // nothing where the fields that say whose it is are damaged.
    std::optional<std::pair<int, int>> placeOf(const Student& e) const {
        if (!e.keyIntact) return std::nullopt;
        return std::pair{e.number, mode_ == 2 ? 99 : e.cls};
    }
    // A record that a read takes whole, of another student under the number
    // (and class) of the one logged in.
    bool heldByAnother(const Student& e) const {
        return !isOwn(e) && e.keyIntact && (mode_ == 3 || !e.damaged) && e.number == session_.number &&
               (mode_ == 2 || e.cls == session_.cls);
    }
    // A damaged record that may be another student's under that number: its
    // name legible, of nobody in the list as last seen, its number (and
    // class) theirs or unreadable.
    bool mayBeAnothers(const Student& e) const {
        const Session& s = session_;
        return e.damaged && e.person != 0 && e.nameIntact && PadField(e.name, kStudentName.width) != s.name &&
               std::find(s.seenNames.begin(), s.seenNames.end(), e.name) == s.seenNames.end() &&
               (!e.numberIntact || e.number == s.number) && (mode_ == 2 || !e.classIntact || e.cls == s.cls);
    }
    // Whether a list that a mend kept since the student was last seen gives
    // their number (and class) to another student, or may (a damaged record
    // as above, wherever a piece before it puts it).
    bool keptListGaveNumberToAnother() const {
        if (!session_.seenKnown) return false;
        for (size_t m = session_.seenMends; m < keptLists_.size(); ++m) {
            const auto& k = keptLists_[m].entries;
            if (std::any_of(k.begin(), k.end(), [&](const Student& e) { return isOwn(e); })) continue;
            if (std::any_of(k.begin(), k.end(), [&](const Student& e) { return heldByAnother(e) || mayBeAnothers(e); }))
                return true;
        }
        return false;
    }
    bool isOwn(const Student& e) const {
        return e.keyIntact && PadField(e.name, kStudentName.width) == session_.name && e.number == session_.number &&
               (mode_ == 2 || e.cls == session_.cls);
    }
    // How the student left the list, by the rules: the lists that mends kept
    // since a read last showed them there. With none, or where the first
    // that lacks them gives their number to another, deleted or renamed.
    // Otherwise records keep their order: between the nearest students seen
    // on either side of theirs that it holds whole, nothing damaged means
    // they left before the mend; every record seen there still there,
    // damaged, that the mend took theirs out; after the last one seen, only
    // the very file seen (its number and birth) tells; else nobody can.
    enum class Departure { Left, TakenOutByMend, Unclear };
    Departure departure() const {
        const Session& s = session_;
        if (!s.seenKnown) return keptLists_.empty() ? Departure::Left : Departure::Unclear;
        auto before = s.seenPlaces;
        size_t at = s.seenAt;
        bool seenFile = true;
        for (size_t m = s.seenMends; m < keptLists_.size(); ++m) {
            const KeptList& k = keptLists_[m];
            const auto own = std::find_if(k.entries.begin(), k.entries.end(), [&](const Student& e) { return isOwn(e); });
            if (own != k.entries.end()) {
                if (mode_ == 3 && own->damaged) return Departure::TakenOutByMend;
                before.clear();
                for (const Student& e : k.entries) {
                    if (&e == &*own) at = before.size();
                    if (!e.damaged) before.push_back(placeOf(e));
                }
                seenFile = false;
                continue;
            }
            const std::pair<int, int> hers{s.number, mode_ == 2 ? 99 : s.cls};
            if (std::any_of(k.entries.begin(), k.entries.end(), [&](const Student& e) { return placeOf(e) == hers; }))
                return Departure::Left;
            std::vector<std::optional<std::pair<int, int>>> places;
            for (const Student& e : k.entries) places.push_back(placeOf(e));
            // Where each whole record stood in the list as seen, in order.
            std::vector<std::optional<size_t>> from(places.size());
            for (size_t j = 0, next = 0; j < places.size(); ++j)
                for (size_t i = next; places[j] && i < before.size(); ++i)
                    if (i != at && before[i] == places[j]) {
                        from[j] = i;
                        next = i + 1;
                        break;
                    }
            std::optional<size_t> lo, hi;
            for (size_t j = 0; j < places.size(); ++j)
                if (from[j] && *from[j] < at)
                    lo = j;
                else if (from[j] && !hi)
                    hi = j;
            size_t damaged = 0, added = 0;
            for (size_t j = lo ? *lo + 1 : 0; j < (hi ? *hi : places.size()); ++j) (places[j] ? added : damaged) += 1;
            if (damaged == 0) return Departure::Left;
            if (!hi) {
                const bool same = seenFile && k.device == s.seenDevice && k.inode == s.seenInode &&
                                  (k.born == 0 || s.seenBorn == 0 || k.born == s.seenBorn);
                return same ? Departure::TakenOutByMend : Departure::Unclear;
            }
            const size_t between = *from[*hi] - (lo ? *from[*lo] + 1 : 0);
            return added == 0 && damaged == between ? Departure::TakenOutByMend : Departure::Unclear;
        }
        return Departure::Left;
    }
    // The results filed under the number alone are said once.
    void expectSaidUnderNumber(const std::vector<std::string>& shown, const std::string& when, bool unsure = false) {
        const std::string said = unsure ? trimmed(session_.name) + " is no longer in the student list "
                                        : "The record of " + trimmed(session_.name) + " in the student list ";
        if (std::exchange(session_.toldUnderNumber, true))
            expect(shown.empty(), when + " said again: " + (shown.empty() ? "" : shown[0]));
        else
            expect(shown.size() == 1 && shown[0].rfind(said, 0) == 0,
                   when + " did not say that the results go under the number alone" +
                       (shown.empty() ? "" : ": " + shown[0]));
    }
    std::string recordOf(const Result& r) const {
        if (!r.madeUp.empty()) return r.madeUp;
        SessionRecordFields f;
        f.classNum = r.cls;
        f.studentNum = r.number;
        f.date = clock_.today();
        f.kind = r.serial % 5 == 0 ? kTestKind : kPracticeKind;
        f.problemType = f.kind == kTestKind ? 0 : 1 + r.serial % 33;
        f.attempted = r.serial;
        f.correct = r.serial % 7;
        f.minutes = 1;
        std::string record = BuildSessionRecord(f);
        record.replace(kSessionProduct.at, kSessionProduct.width, r.product);
        return record;
    }
    static std::string disguised(const std::string& plain) {
        std::string field;
        for (char c : plain) field += static_cast<char>(c + 17);
        return PadField(field, kStudentPassword.width);
    }
    static std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    // The network lists as their tool writes them.
    static std::string networkRecord(const Student& s) {
        return PadField(s.name, kStudentName.width) + PadField(std::to_string(s.number), kStudentNumber.width) +
               twoDigits(s.cls) + disguised(s.password);
    }
    std::string networkList() const {
        std::string out;
        for (const Student& s : files_.students.entries) out += networkRecord(s);
        return out;
    }
    static std::string classRecord(const Class& c) {
        return PadField(c.name, kClassName.width) + std::string(kClassNumber.at - kClassName.width, ' ') +
               twoDigits(c.number);
    }
    std::string classList() const {
        std::string out;
        for (const Class& c : files_.classes.entries) out += classRecord(c);
        return out;
    }
    // Class names as schools give them: many start with digits.
    static constexpr std::array kClassNames = {"Algebra", "10B", "7A Maths", "12 Green", "3rd Period", "9", "Room 12"};

    // ---- random choices
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class List>
    auto& oneOf(List& list) {
        return list[static_cast<size_t>(below(static_cast<int>(list.size())))];
    }
    // One of the choices, each as likely as its weight.
    using Choice = std::pair<double, std::function<void()>>;
    void takeOne(const std::vector<Choice>& choices) {
        double total = 0;
        for (const Choice& c : choices) total += c.first;
        double at = std::uniform_real_distribution<double>(0, total)(rng_);
        for (const Choice& c : choices)
            if ((at -= c.first) < 0 || &c == &choices.back()) return c.second();
    }
    std::function<void()> act(void (History::*step)()) {
        return [this, step] { (this->*step)(); };
    }

    void note(const std::string& what) { log_.push_back(what); }
    [[noreturn]] void fail(const std::string& what) { throw Fault{what}; }
    void expect(bool ok, const std::string& what) {
        if (!ok) fail(what);
    }

    // ---- the history
    void setUp() {
        if (!dir_.isValid()) fail("no temporary folder");
        resetProgramState();
        G.gDataPath = folder();
        G.gRecordMode = mode_;
        G.gStartTime = 36000;
        platform::clearShownMessageBoxes();
        note("mode " + std::to_string(mode_));
        placePersonsFiles();
        if (mode_ == 2) {
            for (int i = 0, n = 2 + below(3); i < n; ++i) addStudent();
        } else {
            for (int c = 1, classes = 1 + below(3); c <= classes; ++c) {
                files_.classes.entries.push_back({c, chance(0.5) ? "Class " + std::to_string(c) : oneOf(kClassNames)});
                for (int i = 0, n = 1 + below(3); i < n; ++i) toolAddsStudent(c);
            }
            if (chance(0.3)) {  // names are matched whatever their case
                note("the tool names its files in lower case");
                for (const char* name : {"classes.dat", "students.dat"})
                    QFile(dir_.filePath(name)).open(QIODevice::WriteOnly);
            }
            write(Which::Classes, classList());
            write(Which::Students, networkList());
            note("the tool writes " + std::to_string(files_.classes.entries.size()) + " classes and " +
                 std::to_string(files_.students.entries.size()) + " students");
        }
        check();
    }

    void step() {
        platform::clearShownMessageBoxes();
        if (!next_.empty()) {
            const auto next = next_.front();
            next_.erase(next_.begin());
            return (this->*next)();
        }
        // A student may save while the list is cut short.
        if (toolHalfway_) return session_.open && chance(0.3) ? save() : toolFinishes();
        const bool damage = anyDamage();
        std::vector<Choice> choices = {
            {session_.open ? 6.0 : 1.0, act(&History::save)},
            {session_.open ? 1.5 : 0.0, act(&History::endProgram)},
            {session_.open ? 0.5 : 3.0, act(&History::logIn)},
            {1.0, act(&History::crash)},
            {mendable().empty() ? 0.0 : 6.0, act(&History::mend)},
            {keptAdvice_ ? 1.5 : 0.0, act(&History::followKeptAdvice)},
            {0.7, act(&History::backUp)},
            {0.4, act(&History::otherProgramSaves)},
            {0.5, act(&History::rewriteList)},
            {0.3, act(&History::cutList)},
            {0.3, act(&History::copyKilledMidRewrite)},
            {0.3, act(&History::appendCutShort)},
            {0.4, act(&History::tornThenAgain)},
            {0.25, act(&History::piecesEndingInDigits)},
            {0.1, act(&History::pieceInTwoPlaces)},
            {0.8, act(&History::overwrite)},
            {0.15, act(&History::schoolPutsOtherList)},
            {foreign_ ? 2.0 : 0.0, act(&History::schoolPutsOwnListBack)},
            {damage && anyRefused() ? 1.0 : 0.0, act(&History::mendRefused)},
            {damage || files_.students.torn || files_.results.torn ? 1.0 : 0.1, act(&History::teacherChecks)},
        };
        if (mode_ == 2) {
            choices.insert(choices.end(), {{2.0, act(&History::addStudent)},
                                           {0.7, act(&History::renameStudent)},
                                           {0.8, act(&History::deleteStudent)},
                                           {0.6, act(&History::eraseStudentRecords)},
                                           {damage ? 0.0 : 0.3, act(&History::staleChange)},
                                           {0.15, act(&History::eraseAllRecords)},
                                           {0.1, act(&History::eraseAllStudents)}});
        } else {
            choices.insert(choices.end(), {{1.5, act(&History::toolAdds)},
                                           {0.6, act(&History::toolRemoves)},
                                           {0.5, act(&History::toolRenames)},
                                           {0.5, act(&History::toolSetsPassword)},
                                           {session_.open ? 0.4 : 0.0, act(&History::crashHitsOwnPassword)}});
        }
        takeOne(choices);
    }

    // ---- students
    // What a student can choose in the login: class number, class name
    // field, name field and number.
    struct LoginEntry {
        int cls;
        std::string className, name;
        int number;
    };
    void logIn() {
        if (session_.open) endProgram();
        const auto entries = loginEntries();
        if (entries.empty()) return note("login: nobody to choose");
        logInAs(oneOf(entries));
    }
    // The student added last, if listed, logs in and saves a result.
    void newcomerPractises() {
        const std::string name = PadField(nameFor(persons_, 0), kStudentName.width);
        for (const LoginEntry& e : loginEntries())
            if (e.name == name) {
                if (session_.open) endProgram();
                logInAs(e);
                return save();
            }
    }
    void logInAs(const LoginEntry& entry) {
        const auto& [cls, className, name, number] = entry;
        G.gClassName = className;
        G.gClassNum = cls;
        G.gStudentName = name;
        G.gStudentNum = number;
        G.gSessionRecords.clear();
        G.gSessionRecordCount = 0;
        NoteLoginPlace();  // as the login does
        session_ = Session{};
        session_.open = true;
        session_.name = name;
        session_.number = number;
        session_.cls = cls;
        if (const Student* own = ownRecord()) noteSeen(*own);
        note("login: " + trimmed(name) + " (" + std::to_string(number) + ", class " + std::to_string(cls) + ")");
    }

    std::vector<LoginEntry> loginEntries() {
        // The login's reads set the login fields of G: those of a session
        // in progress are kept.
        const auto keep = std::make_tuple(G.gClassName, G.gClassNum, G.gStudentName, G.gStudentNum);
        std::vector<LoginEntry> out;
        if (mode_ == 2) {
            FrmLogin form;
            form.ReadStudents();
            for (const std::string& e : G.gStudents) out.push_back({99, "Non-Network", NameField(e), EntryNumber(e)});
        } else {
            FrmNetworkLogin form;
            form.ReadClasses();
            const std::vector<std::string> classes = G.gClasses;
            for (const std::string& c : classes) {
                const int cls = EntryNumber(c);
                form.ReadStudents(cls);
                for (const std::string& e : G.gStudents)
                    out.push_back({cls, std::string(kClassName.of(c)), NameField(e),
                                   FieldValue(std::string_view(e).substr(kStudentName.width + kEntryGap,
                                                                         kStudentNumber.width))});
            }
        }
        std::tie(G.gClassName, G.gClassNum, G.gStudentName, G.gStudentNum) = keep;
        return out;
    }

    // A save whose student is not listed waits a second, and the end then
    // three: few histories take one.
    bool slowAllowed() { return std::exchange(mayWait_, false); }

    void save() {
        if (!session_.open) logIn();
        if (!session_.open) return;
        platform::clearShownMessageBoxes();  // the login's
        const bool listed = listedForSave();
        if (!listed && !slowAllowed()) return endProgram();
        const SaveSees sees = listAtASave();
        const int serial = ++serial_;
        Result r{serial, personOf(session_.name), session_.cls, session_.number};
        const std::string record = recordOf(r);
        note("save: result " + std::to_string(serial) + " of " + trimmed(session_.name) +
             (listed ? "" : " (not listed)"));
        resultsBefore_ = bytes(Which::Results).value_or("");
        const Verdict results = verdict(Which::Results);
        StoreSessionRecord(kSessionKind.of(record) == "98" ? kTestKind : kPracticeKind,
                           FieldValue(kSessionType.of(record)), serial, serial % 7);
        session_.pending.push_back(serial);
        const auto shown = prompts();
        if (results.refused()) return resultsRefused(results, shown, "a save");
        if (const SaveSees got = outcomeOf(shown, false); got != sees && tookDoubt(shown, "save"))
            return tookOutcome(got, sees, r, shown, "a save");
        if (sees == SaveSees::Listed) {
            expect(shown.empty(), "a save of a listed student said: " + (shown.empty() ? "" : shown[0]));
            fileWaiting(r);
        } else if (sees == SaveSees::UnderNumber) {
            note("  filed under the number alone");
            expectSaidUnderNumber(shown, "a save of a student whose damaged record was taken out");
            listedAgain();
            fileWaiting(r);
        } else {
            expect(shown.size() == 1 && shown[0].rfind(kRecordNotSaved, 0) == 0,
                   "a save of a student not listed did not say it waits: " +
                       (shown.empty() ? std::string("nothing") : shown[0]));
        }
    }

    // A results file that its readers refuse whole takes no result: the
    // program changes nothing in it and says why the results wait (or, at
    // the end, are lost).
    void resultsRefused(const Verdict& results, const std::vector<std::string>& shown, const std::string& when) {
        expect(bytes(Which::Results).value_or("") == resultsBefore_,
               when + " wrote results of " + trimmed(session_.name) + " into RECORDS.DAT, which its readers refuse "
               "whole (" + results.said() + ")");
        expect(shown.size() == 1, when + " did not say once why the results of " + trimmed(session_.name) +
                                      " cannot be saved in a RECORDS.DAT that its readers refuse whole");
        note("  RECORDS.DAT is refused whole: " + shown[0].substr(0, 90));
    }

    // What the program made of a save, or of the end with results waiting:
    // filed as the student is listed, filed under the number alone, or kept
    // waiting (lost, at the end).
    SaveSees outcomeOf(const std::vector<std::string>& shown, bool atTheEnd) {
        const std::string name = trimmed(session_.name);
        if (shown.empty()) return SaveSees::Listed;
        if (shown.size() == 1 && (shown[0].rfind("The record of " + name + " in the student list ", 0) == 0 ||
                                  shown[0].rfind(name + " is no longer in the student list ", 0) == 0))
            return SaveSees::UnderNumber;
        expect(
            shown.size() == 1 && (atTheEnd ? shown[0].rfind(kResultLost, 0) == 0 || shown[0].rfind(kResultsLost, 0) == 0
                                           : shown[0].rfind(kRecordNotSaved, 0) == 0),
            std::string(atTheEnd ? "the end" : "a save") + " said: " + (shown.empty() ? "" : shown[0]));
        return SaveSees::Waits;
    }
    // A save or the end that did otherwise than the rules expect is taken
    // where the program said that the list's bytes cannot tell, or the list
    // reads so to the check before a save, or did at a save of this session
    // (what the program noted of the student's place then is not what the
    // rules expect it to have seen).
    bool tookDoubt(const std::vector<std::string>& shown, const std::string& where) {
        Doubt now = shown.empty() ? Doubt::None : doubtIn(shown[0]);
        if (now == Doubt::None) now = doubtIn(listForSave().readAll().message);
        if (now != Doubt::None) session_.doubt = now;
        return session_.doubt != Doubt::None;
    }
    platform::RecordFile listForSave() const {
        return mode_ == 3 ? networkStudentsFileByName(folder()) : studentsFile(folder());
    }
    // A student other than the one logged in whose record, whose for all the
    // check before a save can tell, carries their number (and class).
    const Student* numberHeldByAnother() const {
        for (const Student& e : files_.students.entries)
            if (e.keyIntact && e.person != personOf(session_.name) && e.number == session_.number &&
                (mode_ == 2 || e.cls == session_.cls))
                return &e;
        return nullptr;
    }
    // Whether the model holds the student's own record, whatever the
    // program made of the list (which it may have written by now); or, where
    // the check before a save cannot tell the list or refuses it, its bytes
    // still hold them as that check takes them: their name, number and class
    // whole on the list's own boundaries (where its records or its layout
    // cannot be told), or as last seen anywhere in the very file they were
    // seen in.
    bool stillListed() {
        const auto& list = files_.students.entries;
        return std::any_of(list.begin(), list.end(), [&](const Student& e) { return isOwn(e); }) ||
               bytesStillHoldThem();
    }
    bool bytesStillHoldThem() {
        const Judged* j = judgedNow(Which::Students);
        if (foreign_ || !j || !(j->own.tie() || j->verdict.refused())) return false;
        const std::string& content = j->bytes;
        const size_t length = layoutOf(Which::Students).length;
        const bool cannotBeTold = j->own.tie() || !j->verdict.asGoodAs.empty();
        for (size_t at = 0; cannotBeTold && at + length <= content.size(); at += length) {
            const std::string_view r = std::string_view(content).substr(at, length);
            if (studentHolds(r) && (mode_ == 3 || kStudentClass.of(r) == "99") && NameField(r) == session_.name &&
                valueOf(kStudentNumber.of(r)) == session_.number &&
                (mode_ == 2 || valueOf(kStudentClass.of(r)) == session_.cls))
                return true;
        }
        struct stat st {};
        const std::string path = fileOf(Which::Students).path();
        const bool sameFile = session_.seenKnown && !session_.seenKey.empty() && session_.seenBorn != 0 &&
                              ::stat(path.c_str(), &st) == 0 && st.st_dev == session_.seenDevice &&
                              st.st_ino == session_.seenInode && bornOf(path) == session_.seenBorn;
        return sameFile && content.find(session_.seenKey) != std::string::npos;
    }
    // What the program did where it could not tell, held to what may never
    // happen: results given up at the end of a student still listed, filed
    // under a number that another student holds, filed without a word for a
    // student who is not listed, or a student listed twice.
    void tookOutcome(SaveSees got, SaveSees expected, const Result& like, const std::vector<std::string>& shown,
                     const std::string& when) {
        const std::string name = trimmed(session_.name), what = shown.empty() ? "" : ": " + shown[0];
        if (got == SaveSees::Waits) {
            expect(when != "the end" || expected == SaveSees::Waits,
                   "the end gave up " + std::to_string(session_.pending.size()) + " results of " + name +
                       ", whom the list still holds, as it could not tell the list" + what);
            note(when == "the end" ? "  the results are given up" : "  the results wait");
            return metDoubt(session_.doubt, when, shown.empty() ? "" : shown[0]);
        }
        if (const Student* other = numberHeldByAnother())
            fail(when + " filed results of " + name + " under the number of " + other->name + what);
        if (got == SaveSees::UnderNumber) {
            note("  filed under the number alone");
            expect(!std::exchange(session_.toldUnderNumber, true), when + " said again" + what);
            expect(mode_ == 3 || !stillListed(), when + " listed " + name + " again, who is still listed" + what);
            listedAgain();
        } else {
            expect(stillListed() || session_.toldUnderNumber,
                   when + " filed results of " + name + ", who is not listed, without a word");
        }
        fileWaiting(like);
        metDoubt(session_.doubt, when, shown.empty() ? "" : shown[0]);
    }

    // Results filed under the number of a student a mend took out of the
    // stand-alone list list them again there, as an add writes a student.
    void listedAgain() {
        if (mode_ != 2) return;
        if (session_.numberWasAnothers || keptListGaveNumberToAnother()) {
            session_.numberWasAnothers = true;
            return note("  not listed again: the number was another student's since");
        }
        note("  " + trimmed(session_.name) + " listed again under number " + std::to_string(session_.number));
        files_.students.entries.push_back(
            {personOf(session_.name), trimmed(session_.name), session_.number, 99, "", false, true});
        files_.students.torn = 0;
        changedByProgram(Which::Students);
    }

    // The results kept in memory join the file, oldest first, each after the
    // last whole record: over a piece after it, never across a record.
    void fileWaiting(const Result& like) {
        auto& m = files_.results;
        const size_t length = static_cast<size_t>(lengthOf(Which::Results));
        // The file as it was up to where they landed, and they after it.
        const std::string after = bytes(Which::Results).value_or(""), &before = resultsBefore_;
        std::string appended, serials;
        for (int serial : session_.pending) {
            Result r = like;
            r.serial = serial;
            appended += recordOf(r);
            serials += (serials.empty() ? "" : ", ") + std::to_string(serial);
        }
        expect(after.size() >= appended.size() &&
                   after.compare(after.size() - appended.size(), appended.size(), appended) == 0,
               "RECORDS.DAT does not end in result " + serials + ", which the program said nothing against (" +
                   std::to_string(before.size()) + " bytes before, " + std::to_string(after.size()) + " after, " +
                   std::to_string(G.gUnsavedRecords.size()) + " kept unsaved)");
        size_t landed = after.size() - appended.size();
        expect(landed <= before.size() && after.compare(0, landed, before, 0, landed) == 0,
               "the program changed RECORDS.DAT before where it appended result " + serials);
        for (int serial : session_.pending) {
            Result r = like;
            r.serial = serial;
            if (const size_t end = m.offsetOf(m.entries.size(), length); landed != end) {
                // Where records cannot be told apart, where the last whole
                // record ends is not in the bytes: the record may land over
                // damage or after a piece, never over an intact record.
                expect(doubt_[Which::Results] == Doubt::Records,
                       "the program appended result " + std::to_string(serial) + " at byte " + std::to_string(landed) +
                           ", not after the last whole record at byte " + std::to_string(end));
                while (!m.entries.empty() && m.offsetOf(m.entries.size() - 1, length) + length > landed) {
                    expect(m.entries.back().damaged, "the program appended result " + std::to_string(serial) +
                                                         " over an intact record");
                    m.entries.pop_back();
                }
                // What is left of the damage before it: damaged records and a piece.
                const size_t left = landed - m.offsetOf(m.entries.size(), length);
                for (size_t i = 0; i < left / length; ++i) m.entries.push_back({0, 0, 0, 0, true});
                r.pieceBefore = static_cast<int>(left % length);
            }
            m.entries.push_back(r);
            m.torn = 0;
            landed += length;
        }
        session_.pending.clear();
        changedByProgram(Which::Results);
    }

    void endProgram() {
        if (!session_.open) return;
        const size_t waiting = session_.pending.size();
        const SaveSees sees = waiting ? listAtASave(true) : SaveSees::Listed;
        note("end of the program" + std::string(waiting ? ", " + std::to_string(waiting) + " results waiting" : ""));
        platform::clearShownMessageBoxes();
        resultsBefore_ = bytes(Which::Results).value_or("");
        const Verdict results = verdict(Which::Results);
        try {
            platform::endProgram();
            fail("the program did not end");
        } catch (const platform::ProgramEnded&) {
        }
        const auto shown = prompts();
        const Result like{0, personOf(session_.name), session_.cls, session_.number};
        const bool refusedResults = waiting && results.refused();
        const SaveSees got = waiting && !refusedResults ? outcomeOf(shown, true) : SaveSees::Listed;
        const bool asExpected = got == sees || (got == SaveSees::UnderNumber && sees == SaveSees::UnderNumberUnsure);
        if (refusedResults) {
            resultsRefused(results, shown, "the end");
            note("  the results are given up");
        } else if (!asExpected && tookDoubt(shown, "end")) {
            tookOutcome(got, sees, like, shown, "the end");
        } else if (waiting && sees == SaveSees::Listed) {
            fileWaiting({0, personOf(session_.name), session_.cls, session_.number});
            expect(shown.empty(), "the end said: " + (shown.empty() ? "" : shown[0]));
        } else if (waiting && (sees == SaveSees::UnderNumber || sees == SaveSees::UnderNumberUnsure)) {
            note("  filed under the number alone");
            listedAgain();
            fileWaiting({0, personOf(session_.name), session_.cls, session_.number});
            expectSaidUnderNumber(shown, "the end", sees == SaveSees::UnderNumberUnsure);
        } else if (waiting) {
            expect(shown.size() == 1 && shown[0].rfind(waiting == 1 ? kResultLost : kResultsLost, 0) == 0,
                   "the end did not say how many results are lost" + (shown.empty() ? "" : ": " + shown[0]));
        } else {
            expect(shown.empty(), "an end with nothing waiting said: " + (shown.empty() ? "" : shown[0]));
        }
        session_ = {};
        G.gUnsavedRecords.clear();
        G.gStudentName.clear();
        G.gClassName.clear();
    }

    // ---- the teacher (mode 2)
    std::vector<std::string> roster() { return ReadStudentEntries(); }
    // A student of the roster: often the one logged in, whose saves then meet the change.
    std::optional<ListedStudent> pickListed() {
        const auto entries = roster();
        if (entries.empty()) return std::nullopt;
        if (session_.open && chance(0.3))
            for (const std::string& e : entries)
                if (NameField(e) == session_.name && EntryNumber(e) == session_.number) return ListedStudentOf(e);
        return ListedStudentOf(oneOf(entries));
    }
    // Whether a change that keeps the files' records must be made.
    bool wholeFiles() { return !anyDamage() && files_.students.entries.size() < kMaxStudents; }

    // A refused change writes nothing and says why. `refusedAfter`: whether
    // what it would write is a file that its readers refuse, which no change
    // makes.
    void expectRefusal(const platform::FileResult& r, const std::map<Which, std::optional<std::string>>& before,
                       const std::string& what, const std::function<bool()>& refusedAfter = {}) {
        note("  refused: " + r.message.substr(0, 90));
        expect(!r.message.empty(), what + " was refused without a word");
        expect(allBytes() == before, what + " was refused but changed a file");
        // A file whose bytes cannot tell its records is never one of whole records.
        const bool afterIt = r.message.find("with that change") != std::string::npos;
        if (const Doubt d = doubtIn(r.message); d != Doubt::None && !afterIt) {
            expect(!plainlyWhole(Which::Students) || !plainlyWhole(Which::Results),
                   what + " was refused on whole files as it cannot tell: " + r.message);
            return metDoubt(d, what.substr(0, what.find(" as ")), r.message);  // "renames as S2r1": a rename
        }
        if (afterIt && !anyDamage())
            return expect(refusedAfter && refusedAfter(),
                          what + " was refused as its readers would refuse what it writes, which the rules read as "
                          "the file's own: " + r.message);
        expect(!wholeFiles(), what + " was refused on whole files: " + r.message);
    }
    // Whether the file rewritten with the model's records as `edit` leaves
    // each (none: taken out), and `added` after them, is one that its readers
    // refuse.
    using Edit = std::function<std::optional<std::string>(size_t i, std::string record)>;
    bool refusedAsRewritten(Which f, const Edit& edit, const std::string& added = "") {
        const std::string content = bytes(f).value_or("");
        const size_t length = layoutOf(f).length;
        std::string after;
        withModel(f, [&](auto& m) {
            for (size_t i = 0; i < m.entries.size(); ++i)
                if (const auto r = edit(i, content.substr(m.offsetOf(i, length), length))) after += *r;
        });
        after += added;
        return !after.empty() && judged(layoutOf(f), othersOf(f), after).refused();
    }
    // A change made leaves the files it wrote such as their readers take.
    void expectReadable(const std::string& what, std::initializer_list<Which> written) {
        for (Which f : written)
            expect(!refused(f), what + " made " + nameOf(f) + " a file that its readers refuse: " + verdict(f).said());
    }

    void addStudent() {
        if (mode_ != 2) return;
        const int person = ++persons_;
        const std::string name = nameFor(person, 0);
        note("teacher adds " + name);
        const auto before = allBytes();
        if (const platform::FileResult why = StudentAddRefusal(); !why) return expectRefusal(why, before, "an add");
        const platform::FileResult added = FileAddStudent(name);
        if (!added)
            return expectRefusal(added, before, "an add", [&] {
                return refusedAsRewritten(
                    Which::Students, [](size_t, std::string r) { return std::optional(r); },
                    PadField(name, kStudentName.width) + PadField("1", kStudentNumber.width) + "99");
            });
        int number = 0;
        for (const std::string& e : roster())
            if (NameField(e) == PadField(name, kStudentName.width)) number = EntryNumber(e);
        note("  given number " + std::to_string(number));
        expect(number > 0, name + " is not in the roster after the add");
        for (const Student& s : files_.students.entries)
            expect(s.number != number, name + " was given the number of " + (s.damaged ? "a damaged record" : s.name));
        for (const Result& r : files_.results.entries)
            expect(r.number != number, name + " was given number " + std::to_string(number) + ", which holds result " +
                                           std::to_string(r.serial) + (r.damaged ? " (damaged)" : ""));
        files_.students.entries.push_back({person, name, number, 99, "", false, true});
        addedSinceCopy_ = true;
        files_.students.torn = 0;
        changedByProgram(Which::Students);
        expectReadable("an add", {Which::Students});
    }

    void renameStudent() {
        if (auto listed = pickListed()) rename(*listed);
    }
    void deleteStudent() {
        if (auto listed = pickListed()) remove(*listed);
    }
    void eraseStudentRecords() {
        if (auto listed = pickListed()) eraseRecordsOf(*listed);
    }
    // Another copy deletes the student the roster shows (and often adds one,
    // who is given the number): the roster's change is refused, writing nothing.
    void staleChange() {
        auto listed = pickListed();
        if (!listed) return;
        note("another copy of the program:");
        if (chance(0.3))
            rename(*listed);
        else
            remove(*listed);
        // Refused too (the list's bytes cannot tell): the roster's change is no stale one.
        const auto& list = files_.students.entries;
        if (std::any_of(list.begin(), list.end(), [&](const Student& e) {
                return PadField(e.name, kStudentName.width) == listed->name && e.number == listed->number;
            }))
            return;
        if (chance(0.7)) addStudent();
        note("the roster, as it showed the list before:");
        const auto before = allBytes();
        const int kind = below(3);
        const platform::FileResult r = kind == 0   ? FileEditStudent(*listed, "Late")
                                       : kind == 1 ? FileDeleteStudentAndRecords(*listed)
                                                   : FileEraseRecords(*listed);
        note(std::string("  ") +
             (kind == 0   ? "rename"
              : kind == 1 ? "delete"
                          : "erase") +
             ": " + r.message.substr(0, 90));
        expect(!r.ok() && !r.message.empty(), "a change for a student another copy deleted was made");
        expect(allBytes() == before, "a refused change for a student another copy deleted changed a file");
    }

    // A change made for a student as the roster or the records manager lists
    // them: made as asked, or refused with a message, writing nothing.
    // `refusedAfter`: whether what the change writes would be refused by its readers.
    void changeFor(const ListedStudent& student, const std::string& what,
                   const std::function<platform::FileResult()>& change, const std::function<void()>& inModel,
                   const std::function<bool()>& refusedAfter, std::initializer_list<Which> written) {
        note("teacher " + what + " " + trimmed(student.name) + " (" + std::to_string(student.number) + ")");
        const auto before = allBytes();
        if (const platform::FileResult r = change(); !r) return expectRefusal(r, before, what, refusedAfter);
        inModel();
        expectReadable(what, written);
    }
    // What a change for a student's number leaves of a file: its other records.
    Edit without(Which f, int number) {
        return [this, f, number](size_t i, std::string r) -> std::optional<std::string> {
            const int its = f == Which::Students ? files_.students.entries[i].number : files_.results.entries[i].number;
            if (its == number) return std::nullopt;
            return r;
        };
    }
    void rename(const ListedStudent& student) {
        const int person = personOf(student.name);
        const std::string name = nameFor(person, ++renames_[person]);
        const auto renamed = [&](size_t i, std::string r) {
            const Student& s = files_.students.entries[i];
            if (!s.damaged && s.number == student.number)
                r.replace(0, kStudentName.width, PadField(name, kStudentName.width));
            return std::optional(r);
        };
        changeFor(student, "renames as " + name, [&] { return FileEditStudent(student, name); }, [&] {
            for (Student& s : files_.students.entries)
                if (!s.damaged && s.number == student.number) s.name = name;
            files_.students.torn = 0;
            changedByProgram(Which::Students);
        }, [&] { return refusedAsRewritten(Which::Students, renamed); }, {Which::Students});
    }
    void remove(const ListedStudent& student) {
        changeFor(student, "deletes", [&] { return FileDeleteStudentAndRecords(student); }, [&] {
            std::erase_if(files_.students.entries, [&](const Student& s) { return s.number == student.number; });
            std::erase_if(files_.results.entries, [&](const Result& r) { return r.number == student.number; });
            files_.students.torn = files_.results.torn = 0;
            changedByProgram(Which::Students);
            changedByProgram(Which::Results);
        }, [&] {
            return refusedAsRewritten(Which::Students, without(Which::Students, student.number)) ||
                   refusedAsRewritten(Which::Results, without(Which::Results, student.number));
        }, {Which::Students, Which::Results});
    }
    void eraseRecordsOf(const ListedStudent& student) {
        changeFor(student, "erases the records of", [&] { return FileEraseRecords(student); }, [&] {
            std::erase_if(files_.results.entries, [&](const Result& r) { return r.number == student.number; });
            files_.results.torn = 0;
            changedByProgram(Which::Results);
        }, [&] { return refusedAsRewritten(Which::Results, without(Which::Results, student.number)); },
                  {Which::Results});
    }

    // The erase-alls empty their files whatever they hold.
    void eraseAllRecords() {
        note("teacher: Erase Records for All Students");
        const auto r = FileEraseRecords(0, 2);
        expect(r.ok(), "Erase Records for All Students failed: " + r.message);
        expect(bytes(Which::Results).value_or("") == "",
               "Erase Records for All Students left RECORDS.DAT holding bytes");
        files_.results = {};
        changedByProgram(Which::Results);
    }
    void eraseAllStudents() {
        note("teacher: Erase All Students");
        const auto r = FileDeleteAllStudentsAndRecords();
        expect(r.ok(), "Erase All Students failed: " + r.message);
        expect(bytes(Which::Students).value_or("") == "" && bytes(Which::Results).value_or("") == "",
               "Erase All Students left a file holding bytes");
        files_.students = {};
        files_.results = {};
        foreign_.reset();
        for (Which f : {Which::Students, Which::Results}) changedByProgram(f);
    }

    // ---- the tool that writes the network lists (mode 3)
    void toolAddsStudent(int cls) {
        const int person = ++persons_;
        Student s{person, nameFor(person, 0), ++lastNumber_[cls], cls, "", false, true};
        if (chance(0.4)) s.password = std::string(1, static_cast<char>('A' + below(26))) + std::to_string(below(10));
        files_.students.entries.push_back(s);
        addedSinceCopy_ = true;
    }
    bool toolMayWrite() {
        return !foreign_ && !damaged(Which::Students) && !damaged(Which::Classes) && !refused(Which::Students) &&
               !refused(Which::Classes) && files_.students.torn == 0;
    }
    void toolWrites(const std::string& what) {
        note("the tool " + what);
        writeAnew(Which::Students, networkList());
    }
    void toolAdds() {
        if (!toolMayWrite() || files_.classes.entries.empty()) return;
        const int cls = oneOf(files_.classes.entries).number;
        if (lastNumber_[cls] >= 99) return;
        toolAddsStudent(cls);
        toolWrites("adds " + files_.students.entries.back().name + " to class " + std::to_string(cls));
    }
    Student* pickModelStudent() {
        auto& list = files_.students.entries;
        return list.empty() ? nullptr : &oneOf(list);
    }
    void toolRemoves() {
        if (!toolMayWrite()) return;
        Student* s = pickModelStudent();
        if (!s) return;
        const std::string name = s->name;
        std::erase_if(files_.students.entries, [&](const Student& e) { return e.name == name; });
        toolWrites("removes " + name);
    }
    void toolRenames() {
        if (!toolMayWrite()) return;
        Student* s = pickModelStudent();
        if (!s) return;
        const std::string old = s->name;
        s->name = nameFor(s->person, ++renames_[s->person]);
        toolWrites("renames " + old + " " + s->name);
    }
    void toolSetsPassword() {
        if (!toolMayWrite()) return;
        Student* s = pickModelStudent();
        if (!s) return;
        s->password = chance(0.3) ? "" : std::string(1 + below(6), static_cast<char>('A' + below(26)));
        toolWrites("sets the password of " + s->name + " to \"" + s->password + "\"");
    }

    // ---- another program writing a list between steps
    Which pickList() { return mode_ == 3 && chance(0.3) ? Which::Classes : Which::Students; }
    void rewriteList() {
        const Which f = pickList();
        if (damaged(f) || refused(f) || (f == Which::Students && foreign_)) return;
        const auto content = bytes(f);
        if (!content) return;
        const bool anew = chance(0.5);
        note(std::string("another program writes ") + nameOf(f) + " again, byte for byte" +
             (anew ? ", as a new file" : ""));
        if (anew)
            writeAnew(f, *content);
        else
            write(f, content);
    }
    // Cut short, and written whole at the next step.
    void cutList() {
        const Which f = pickList();
        const auto whole = bytes(f);
        if (damaged(f) || refused(f) || (f == Which::Students && foreign_) ||
            withModel(f, [](auto& m) { return m.torn; }) || !whole || whole->empty())
            return;
        const int length = lengthOf(f);
        const int records = static_cast<int>(whole->size()) / length;
        const int kept = below(records), torn = chance(0.5) ? below(length) : 0;
        note(std::string("another program cuts ") + nameOf(f) + " to " + std::to_string(kept) + " records and " +
             std::to_string(torn) + " bytes");
        toolHalfway_ = {f, whole, files_};
        write(f, whole->substr(0, static_cast<size_t>(kept * length + torn)));
        withModel(f, [&](auto& m) {
            m.entries.resize(static_cast<size_t>(kept));
            m.torn = torn;
        });
    }
    void toolFinishes() {
        const auto& [f, whole, model] = *toolHalfway_;
        note("... and writes it whole again");
        write(f, whole);
        withModel(f, [&](auto& m) { m = sameFileOf(model, m); });
        toolHalfway_.reset();
    }

    // A program of the series killed mid-append, or a crash during its append,
    // leaves part of a record after RECORDS.DAT (in mode 3 the school's append
    // to the network list or the class list too; in mode 2 another program's
    // to the student list): the readers pass over it, the program's next
    // append writes over it, and "geometry --check" names it. Records that
    // another program or the school appends as plain bytes land after it.
    void appendCutShort() {
        if (!chance(mode_ == 3 ? 0.4 : 0.15)) tear(Which::Results);
        else tear(mode_ == 3 && chance(0.3) ? Which::Classes : Which::Students);
    }
    // How much of a record a killed append leaves: often all but its last
    // byte or two, which the first bytes of a record appended after it
    // complete to a record of the file's length.
    int tornLength(Which f) {
        const int length = lengthOf(f), pick = below(10);
        return pick < 3 ? length - 1 : pick < 5 ? length - 2 : 1 + below(length - 1);
    }
    // The record whose append is cut short.
    std::string recordBegun(Which f) {
        if (f == Which::Results) return recordOf({serial_ + 1, 0, 1, 1, false, "K7"});
        if (f == Which::Classes) return classRecord({nextClassNumber(), oneOf(kClassNames)});
        if (mode_ == 3) return networkRecord({0, "Late", 1, 1, "", false, true});
        return PadField("Late", kStudentName.width) + PadField("1", kStudentNumber.width) + "99";
    }
    // Whether it left a piece.
    bool tear(Which f) {
        const int piece = tornLength(f);
        return appendPiece(f, recordBegun(f).substr(0, static_cast<size_t>(piece)),
                           "a program appending to " + std::string(nameOf(f)) + " is killed after " +
                               std::to_string(piece) + " bytes");
    }
    // A piece at the file's end, shorter than a record, where no piece is.
    bool appendPiece(Which f, const std::string& piece, const std::string& what) {
        // Only RECORDS.DAT is made by an append; the lists are the school's or the program's.
        if (withModel(f, [](auto& m) { return m.torn; }) || (f == Which::Students && foreign_) ||
            (f != Which::Results && !bytes(f)))
            return false;
        note(what);
        appendBytes(f, piece);
        withModel(f, [&](auto& m) { m.torn = static_cast<int>(piece.size()); });
        return true;
    }
    // Records appended as plain bytes by the writer of each file beside the program.
    void appendRecordsAfter(Which f) {
        for (int i = 0, n = 1 + below(3); i < n; ++i)
            f == Which::Students  ? schoolAppendsStudent()
            : f == Which::Classes ? schoolAppendsClass()
                                  : otherProgramSaves();
    }
    // The school's tool (mode 3) or a program of the series killed in the
    // middle of an append and used again before anyone checks the file: its
    // whole records follow the piece, each on its own boundary; now and then
    // it is killed again. The readers read every whole record, the file is
    // damaged while a piece lies between records, and the mend takes the
    // pieces out and keeps every whole record.
    void tornThenAgain() {
        const int pick = below(20);
        const Which f = mode_ == 3 && pick < 7    ? Which::Students
                        : mode_ == 3 && pick < 10 ? Which::Classes
                                                  : Which::Results;
        for (int round = 0; round == 0 || (round < 3 && chance(0.3)); ++round) {
            if (!tear(f)) return;
            appendRecordsAfter(f);
        }
    }
    // Another program's bytes at a file's end whose last bytes are digits:
    // they can end a record begun by the bytes before them, its number or
    // class, a class's number, a result's minutes. Now and then records are
    // appended after them.
    void piecesEndingInDigits() {
        struct Piece {
            Which f;
            const char* bytes;
        };
        static constexpr Piece kPieces[] = {
            {Which::Results, "K3999999"}, {Which::Results, "12 99 0605"}, {Which::Results, " 99 060"},
            {Which::Results, "9"},        {Which::Results, "x9 8"},       {Which::Results, "K3990112142699"},
            {Which::Students, "   12 99"}, {Which::Students, "     1 99"}, {Which::Students, " 12 99"},
            {Which::Students, "9"},        {Which::Students, "  3 01"},    {Which::Students, "Amy 7B x9 8"},
            {Which::Classes, " 0605"},     {Which::Classes, "   05"},      {Which::Classes, " 0"},
            {Which::Classes, "Amy 7B x9 8"}, {Which::Classes, "12"},
        };
        std::vector<const Piece*> fit;
        for (const Piece& p : kPieces)
            if (p.f != Which::Classes || mode_ == 3) fit.push_back(&p);
        const Piece& p = *oneOf(fit);
        if (!appendPiece(p.f, p.bytes,
                         std::string("another program leaves \"") + p.bytes + "\" at the end of " + nameOf(p.f)))
            return;
        if (!(p.f == Which::Students && mode_ == 2) && chance(0.4)) appendRecordsAfter(p.f);
    }
    // Where a piece can lie in two places as well: a result damaged before
    // bytes ending in digits, whose shifted reading is as damaged; or the
    // school's append of a class cut short a byte or two before its end,
    // then a class whose name starts with digits, which read after the piece
    // as the number of a class begun by it.
    void pieceInTwoPlaces() {
        if (mode_ == 3 && chance(0.5)) {
            if (!appendPiece(Which::Classes,
                             recordBegun(Which::Classes).substr(0, static_cast<size_t>(tornLength(Which::Classes))),
                             "the school's append to CLASSES.DAT is killed"))
                return;
            return schoolAppendsClass(true);
        }
        auto& m = files_.results;
        if (m.entries.empty() || m.torn || m.entries.back().damaged || refused(Which::Results)) return;
        std::string content = *bytes(Which::Results);
        const size_t length = static_cast<size_t>(lengthOf(Which::Results));
        const size_t at =
            m.offsetOf(m.entries.size() - 1, length) + kSessionMonthDay.at + static_cast<size_t>(below(2));
        // Not a letter: read from that byte on, the record would begin as another program's entry.
        content[at] = '-';
        note("another program overwrites a digit of the last record of RECORDS.DAT with '-'");
        write(Which::Results, content);
        m.entries.back().damaged = m.entries.back().overwritten = true;
        static constexpr const char* kDigits[] = {" 99 060", "12 99 0", "9 0605", "K3999999", "0605"};
        appendPiece(Which::Results, kDigits[below(5)], "another program leaves bytes ending in digits after it");
        if (chance(0.15)) appendRecordsAfter(Which::Results);
    }
    // A record appended as plain bytes lands after a piece at the file's end.
    template <class Entry>
    static void appendedAsBytes(ModelFile<Entry>& m, Entry e) {
        e.pieceBefore = std::exchange(m.torn, 0);
        m.entries.push_back(e);
    }

    // Another program of the series files a result of a listed student,
    // its record appended as plain bytes.
    void otherProgramSaves() {
        std::vector<const Student*> listed;
        for (const Student& s : files_.students.entries)
            if (!s.damaged) listed.push_back(&s);
        if (listed.empty()) return;
        const Student& s = *oneOf(listed);
        const char* products[] = {"K7", "K5", "T4"};
        const Result r{++serial_, s.person, s.cls, s.number, false, products[below(3)]};
        note("another program of the series files result " + std::to_string(r.serial) + " (" + r.product + ") of " +
             s.name);
        appendBytes(Which::Results, recordOf(r));
        appendedAsBytes(files_.results, r);
    }

    // ---- beside the data files
    // A person's files named like the program's temporary files, none of
    // which it may take for one: its own are named by the data file, its mark
    // and six letters or digits, a regular file with no bits but read and
    // write (the last file here is a script). The folder and the link carry
    // such a name.
    static constexpr std::array kPersonsFiles = {
        "RECORDS.TMP.backup",  "STUDENTS.TMP.Copy01", "RECORDS.TMP.AbC123", "RECORDS.DAT.geometry-temp-AbC12",
        "RECORDS.DAT.geometry-temp-Ab-123", "STUDENTS.DAT.geometry-temp-AbC1234", "RECORDS.DAT.geometry-temp-Ab12.x",
        "RECORDS.DAT.geometry-temp-Run001",
    };
    static constexpr const char* kPersonsFolder = "RECORDS.DAT.geometry-temp-Keep01";
    static constexpr const char* kPersonsLink = "STUDENTS.DAT.geometry-temp-Link01";  // to the first file
    static std::string keptBytes(const std::string& name) { return "a copy kept by a person: " + name + "\n"; }
    QString inFolder(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)); }

    void placePersonsFiles() {
        for (const std::string name : kPersonsFiles) {
            QFile file(inFolder(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(keptBytes(name).c_str()) < 0)
                fail("the sweep cannot write " + name);
        }
        QFile::setPermissions(inFolder(kPersonsFiles.back()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::error_code error;
        std::filesystem::create_directory(folder() + kPersonsFolder, error);
        if (!error) std::filesystem::create_symlink(kPersonsFiles[0], folder() + kPersonsLink, error);
        if (error) fail("the sweep cannot make the person's folder and link: " + error.message());
    }
    // After every step, so read without Qt's file engine, which costs more than the reads.
    void checkPersonsFiles() {
        for (const std::string name : kPersonsFiles) {
            std::ifstream file(folder() + name, std::ios::binary);
            expect(std::string(std::istreambuf_iterator<char>(file), {}) == keptBytes(name),
                   "the person's file " + name + " is gone or changed");
        }
        std::error_code error;
        expect(std::filesystem::is_directory(folder() + kPersonsFolder, error),
               std::string("the person's folder ") + kPersonsFolder + " is gone");
        expect(std::filesystem::read_symlink(folder() + kPersonsLink, error) == kPersonsFiles[0],
               std::string("the person's link ") + kPersonsLink + " is gone or changed");
    }

    // A copy of the program killed between creating the temporary file of a
    // rewrite and the rename leaves it, holding part of the file.
    void copyKilledMidRewrite() {
        const Which f = mode_ == 2 && chance(0.5) ? Which::Students : Which::Results;
        static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string name = std::string(nameOf(f)) + ".geometry-temp-";
        for (int i = 0; i < 6; ++i) name += kLetters[below(sizeof kLetters - 1)];
        if (QFileInfo::exists(inFolder(name))) return;
        const std::string whole = bytes(f).value_or("");
        const std::string part = whole.substr(0, static_cast<size_t>(below(10) * lengthOf(f)));
        note("a copy of the program killed mid-rewrite leaves " + name);
        QFile file(inFolder(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(part.data(), static_cast<qint64>(part.size())) < 0)
            fail("the sweep cannot write " + name);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        leftovers_[name] = f;
    }
    // The program appended to the file or rewrote it, under its lock: no
    // rewrite of it is in progress, and the leftovers of those killed are gone.
    void changedByProgram(Which f) {
        if (!bytes(f)) return;  // a change that found no file took no lock
        for (auto it = leftovers_.begin(); it != leftovers_.end();) {
            if (it->second != f) {
                ++it;
                continue;
            }
            expect(!QFileInfo::exists(inFolder(it->first)),
                   it->first + " is still there after the program changed " + nameOf(f));
            it = leftovers_.erase(it);
        }
    }

    // ---- crashes
    // A crash can hit two files written together.
    // A student's record and a result of theirs, written one after the
    // other, may be hit by one crash.
    void crash() {
        const int student = crashOnce(std::nullopt);
        if (chance(0.25)) crashOnce(student);
    }
    // Hits a record of the file, a result of the student numbered `resultOf`
    // when there is one; returns the number of a student whose record it hit.
    int crashOnce(std::optional<int> resultOf) {
        std::vector<Which> present;
        for (Which f : {Which::Students, Which::Results, Which::Classes})
            if (bytes(f) && !(f == Which::Students && foreign_)) present.push_back(f);
        if (present.empty()) return 0;
        std::vector<size_t> results;  // of that student, by position
        for (size_t i = 0; resultOf && i < files_.results.entries.size(); ++i)
            if (files_.results.entries[i].number == *resultOf && !files_.results.entries[i].damaged)
                results.push_back(i);
        const Which f = !results.empty() ? Which::Results : oneOf(present);
        const std::string content = *bytes(f);
        const int length = lengthOf(f);
        const int records = withModel(f, [](auto& m) { return static_cast<int>(m.entries.size()); });
        const int kind = below(4);  // a record, a field, a block after the file, a record and a block
        if (results.empty() && (kind == 2 || records == 0)) {
            zeroBlock(f, content);
            return 0;
        }
        // The record of the student logged in, often: their saves meet it.
        int k = results.empty() ? below(records) : static_cast<int>(oneOf(results));
        bool own = false;
        if (f == Which::Students && session_.open && chance(0.4))
            for (size_t i = 0; i < files_.students.entries.size(); ++i)
                if (PadField(files_.students.entries[i].name, kStudentName.width) == session_.name) {
                    k = static_cast<int>(i);
                    own = true;
                }
        std::vector<RecordField> fields;
        if (f == Which::Students) fields = {kStudentName, kStudentNumber, kStudentClass};
        if (f == Which::Students && mode_ == 3) fields.push_back(kStudentPassword);
        if (f == Which::Results) fields = {kSessionStudent, kSessionMinutes, kSessionClass};
        if (f == Which::Classes) fields = {kClassName, kClassNumber};
        RecordField field{0, static_cast<std::size_t>(length)};
        if (kind == 1)
            field = own && mode_ == 3 && chance(0.5) ? kStudentPassword : oneOf(fields);
        const std::string changed = zeroField(f, content, k, field);
        if (kind == 3) zeroBlock(f, changed);
        return f == Which::Students ? files_.students.entries[static_cast<size_t>(k)].number : 0;
    }
    // Zeroes bytes of record k (from 0) of the file that holds `content`;
    // returns what it holds then.
    std::string zeroField(Which f, const std::string& content, int k, RecordField field) {
        // A record holds one kind of damage: a crash's zeros or other bytes,
        // so that whose damage it is stays plain.
        if (withModel(f, [&](auto& m) { return m.entries[static_cast<size_t>(k)].overwritten; })) return content;
        const bool whole = field.width == static_cast<std::size_t>(lengthOf(f));
        const bool password = f == Which::Students && mode_ == 3 && field.at >= kStudentPassword.at;
        note(std::string("a crash zeroes ") +
             (whole ? "" : std::to_string(field.width) + " bytes from byte " + std::to_string(field.at + 1) + " of ") +
             "record " + std::to_string(k + 1) + " of " + nameOf(f));
        std::string changed = content;
        const size_t at = withModel(f, [&](auto& m) { return m.offsetOf(static_cast<size_t>(k), lengthOf(f)); });
        std::fill_n(changed.begin() + static_cast<long>(at + field.at), field.width, '\0');
        write(f, changed);
        withModel(f, [&](auto& m) {
            auto& e = m.entries[static_cast<size_t>(k)];
            e.damaged = true;
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Student>) {
                e.keyIntact = e.keyIntact && password;
                const auto hits = [&](RecordField f) { return field.at < f.at + f.width && field.at + field.width > f.at; };
                e.nameIntact = e.nameIntact && !hits(kStudentName);
                e.numberIntact = e.numberIntact && !hits(kStudentNumber);
                e.classIntact = e.classIntact && !hits(kStudentClass);
            }
        });
        return changed;
    }
    // The password field of the network student logged in, all of it or one
    // byte: their record is damaged, but its name, number and class still say
    // whose it is, so the save and the end that follow file their results
    // without a word (the check before a save judges the record by them alone).
    void crashHitsOwnPassword() {
        const auto& list = files_.students.entries;
        const auto own = std::find_if(list.begin(), list.end(), [&](const Student& s) {
            return !s.damaged && PadField(s.name, kStudentName.width) == session_.name &&
                   s.number == session_.number && s.cls == session_.cls;
        });
        if (!session_.open || own == list.end() || foreign_) return;
        const auto byte = static_cast<std::size_t>(below(static_cast<int>(kStudentPassword.width)));
        const RecordField field = chance(0.5) ? kStudentPassword : RecordField{kStudentPassword.at + byte, 1};
        zeroField(Which::Students, *bytes(Which::Students), static_cast<int>(own - list.begin()), field);
        next_ = {&History::save, &History::endProgram};
    }
    void zeroBlock(Which f, const std::string& content) {
        const int tail = chance(0.5) ? 4096 : 1000;
        const int length = lengthOf(f);
        note("a crash leaves " + std::to_string(tail) + " zero bytes after " + nameOf(f));
        write(f, content + std::string(static_cast<size_t>(tail), '\0'));
        withModel(f, [&](auto& m) {
            const int extra = m.torn + tail;
            using Entry = std::decay_t<decltype(m.entries[0])>;
            for (int i = 0; i < extra / length; ++i) {
                Entry e{};
                e.damaged = true;
                if constexpr (std::is_same_v<Entry, Student>) e.keyIntact = false;
                m.entries.push_back(e);
            }
            m.torn = extra % length;
        });
    }

    // ---- bytes that no writer puts there
    // A few bytes of a record overwritten (a program gone wrong, a person's
    // editor): with bytes that none of the file's writers puts there (a
    // control character in a name, a letter or a control character in a
    // number field, a byte outside the disguise in a network password), the
    // record is damaged; with bytes its writers could have put there (a letter
    // in a name's blanks, another character of a password or of a product
    // code, the five bytes of a class record nobody reads), it stays intact,
    // and reads with them.
    void overwrite() {
        std::vector<Which> present;
        for (Which f : {Which::Students, Which::Results, Which::Classes})
            if (bytes(f) && !(f == Which::Students && foreign_) &&
                withModel(f, [](auto& m) { return !m.entries.empty(); }))
                present.push_back(f);
        if (present.empty()) return;
        const Which f = oneOf(present);
        std::string content = *bytes(f);
        const size_t length = static_cast<size_t>(lengthOf(f));
        const size_t k =
            static_cast<size_t>(withModel(f, [&](auto& m) { return below(static_cast<int>(m.entries.size())); }));
        const size_t start = withModel(f, [&](auto& m) { return m.offsetOf(k, length); });
        std::string record = content.substr(start, length);
        static constexpr char kControls[] = "\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x10\x15\x1b\x1f";
        static constexpr char kNotDigits[] = "-+.,/xOAl\x01\x07\x1b";
        static constexpr char kNotDisguise[] = "!#$%&*+-/:;<=>?@{|}~";  // none of A-J or R-k
        auto some = [&](const char* from, size_t n) {
            std::string out;
            while (out.size() < n) out += from[below(static_cast<int>(std::strlen(from)))];
            return out;
        };
        // Bytes of `with` written from byte `at` of the record.
        auto put = [&](size_t at, const std::string& with) { record.replace(at, with.size(), with); };
        auto within = [&](size_t at, size_t width, size_t n) {
            return at + static_cast<size_t>(below(static_cast<int>(width - n + 1)));
        };
        bool intact = chance(0.35);
        std::string what;
        if (f == Which::Students) {
            Student& s = files_.students.entries[k];
            const size_t visible = std::string_view(record).substr(0, kStudentName.width).find_last_not_of(' ') + 1;
            const bool ownPassword = mode_ == 3 && !s.password.empty() && chance(0.5);
            if (intact && !s.damaged && ownPassword) {
                const size_t j = static_cast<size_t>(below(static_cast<int>(s.password.size())));
                const char c = chance(0.5) ? static_cast<char>('A' + below(26)) : static_cast<char>('0' + below(10));
                // Its disguise starts where the blanks before it end (a record read of a piece and the
                // next record's first letter has them).
                const size_t from = kStudentPassword.of(record).find_first_not_of(' ');
                put(kStudentPassword.at + from + j, std::string(1, static_cast<char>(c + 17)));
                s.password[j] = c;
                what = "another character of its password";
            } else if (intact && !s.damaged && visible > 0 && visible < kStudentName.width) {
                put(within(visible, kStudentName.width - visible, 1), std::string(1, static_cast<char>('a' + below(26))));
                s.name = trimmed(record.substr(0, kStudentName.width));
                what = "a letter in the blanks of its name";
            } else {
                if (s.damaged) return;
                intact = false;
                const int field = below(mode_ == 3 ? 4 : 3);
                const size_t n = 1 + static_cast<size_t>(below(2));
                if (field == 0) put(within(0, kStudentName.width, n), some(kControls, n));
                if (field == 1) put(within(kStudentNumber.at, 2, n), some(kNotDigits, n));
                if (field == 2) put(within(kStudentClass.at, 2, n), some(kNotDigits, n));
                if (field == 3) put(within(kStudentPassword.at, kStudentPassword.width, n), some(kNotDisguise, n));
                s.damaged = s.overwritten = true;
                s.keyIntact = s.keyIntact && field == 3;
                s.nameIntact = s.nameIntact && field != 0;
                s.numberIntact = s.numberIntact && field != 1;
                s.classIntact = s.classIntact && field != 2;
                what = field == 0 ? "control characters in its name"
                       : field == 3 ? "bytes outside the disguise in its password"
                                    : std::string("other characters than digits in its ") + (field == 1 ? "number" : "class");
            }
        } else if (f == Which::Results) {
            Result& r = files_.results.entries[k];
            if (intact && !r.damaged) {
                // Another program's code: a letter and a digit.
                const char c = static_cast<char>('0' + below(10));
                put(1, std::string(1, c));
                r.product[1] = c;
                what = "another digit of its product code";
            } else {
                if (r.damaged) return;
                intact = false;
                const size_t n = 1 + static_cast<size_t>(below(3));
                put(within(kSessionClass.at, length - kSessionClass.at, n), some(kNotDigits, n));
                r.damaged = r.overwritten = true;
                what = "other characters than digits in its numbers";
            }
        } else {
            Class& c = files_.classes.entries[k];
            if (intact) {
                const size_t n = 1 + static_cast<size_t>(below(5));
                std::string with;
                for (size_t i = 0; i < n; ++i) with += static_cast<char>(1 + below(126));
                put(within(kClassName.width, kClassNumber.at - kClassName.width, n), with);
                what = "the bytes nobody reads";
            } else {
                if (c.damaged) return;
                const bool name = chance(0.5);
                const size_t n = 1 + static_cast<size_t>(below(2));
                put(name ? within(0, kClassName.width, n) : within(kClassNumber.at, 2, n),
                    some(name ? kControls : kNotDigits, n));
                c.damaged = c.overwritten = true;
                what = name ? "control characters in its name" : "other characters than digits in its number";
            }
        }
        note("another program overwrites record " + std::to_string(k + 1) + " of " + nameOf(f) + " with " + what +
             (intact ? " (still intact)" : ""));
        content.replace(start, length, record);
        write(f, content);
    }

    // ---- a list of the other mode
    // The school puts a student list of the other record-keeping mode in
    // place: in mode 3 a stand-alone list of one student, perhaps with a
    // crash's zero record after it; in mode 2 a network list of one, perhaps
    // with zeroed records after it. Its one entry reads better as that mode's
    // list than as this one's: every reader refuses it whole and the mend
    // leaves it as it is, until the school puts its own list back.
    void schoolPutsOtherList() {
        if (foreign_ || toolHalfway_) return;
        // (In mode 2 its class is not 99, which would make its record an entry of this mode's list too.)
        const Student s{0, "Visitor", 1 + below(99), mode_ == 3 ? 99 : 1 + below(98),
                        chance(0.5) ? "" : std::string(1, static_cast<char>('A' + below(26)))};
        std::string content;
        if (mode_ == 3) {
            content = PadField(s.name, kStudentName.width) + PadField(std::to_string(s.number), kStudentNumber.width) +
                      twoDigits(s.cls);
            if (chance(0.5)) content += std::string(25, '\0');
        } else {
            content = networkRecord(s) + std::string(31 * static_cast<size_t>(below(3)), '\0');
        }
        note("the school puts " + std::string(mode_ == 3 ? "a stand-alone" : "a network") + " list of one student (" +
             std::to_string(content.size()) + " bytes) in place of STUDENTS.DAT");
        foreign_ = {bytes(Which::Students)};
        if (chance(0.5))
            writeAnew(Which::Students, content);
        else
            write(Which::Students, content);
        const Verdict v = verdict(Which::Students);
        expect(v.seemsToBe == (mode_ == 3 ? kStandAloneList : kNetworkList).what,
               "the sweep's rules do not take the list put in place for the other mode's: " + v.said());
    }
    void schoolPutsOwnListBack() {
        if (!foreign_) return;
        note("the school puts its own STUDENTS.DAT back");
        write(Which::Students, std::exchange(foreign_, std::nullopt)->own);
    }

    // The teacher mends a file that is refused whole (another layout's, none
    // of the program's): the mend refuses it and leaves it as it is. Then a
    // copy taken while no student has been added since puts it back.
    std::vector<Which> refusedFiles() {
        std::vector<Which> out;
        for (Which f : {Which::Students, Which::Results, Which::Classes})
            if (refused(f)) out.push_back(f);
        return out;
    }
    void mendRefused() {
        const std::vector<Which> files = refusedFiles();
        if (files.empty()) return;
        const Which f = oneOf(files);
        mendOnceOrTwice(f, fileOf(f).fileName());
        if (backup_ && !addedSinceCopy_ && !(f == Which::Students && foreign_) && chance(0.5)) restore({f});
    }

    // ---- mending as the message says
    void backUp() {
        if (toolHalfway_ || foreign_) return;  // the copy of a list being written, or of another's
        note("teacher copies the data files");
        backup_ = {allBytes(), files_};
        addedSinceCopy_ = false;
        // Often the class changes before the copy is needed: a student leaves,
        // another joins (given the number at once) and practises, and a crash
        // damages a file that the teacher then mends as its message says.
        if (mode_ == 2 && chance(0.5))
            next_ = {&History::deleteStudent, &History::addStudent, &History::newcomerPractises, &History::crash,
                     &History::mend};
    }

    // The damaged files the teacher mends now, by what a fresh look at each
    // says: mode 3 shows no records, and a file whose message the teacher
    // keeps waits until they act on it.
    std::vector<Which> mendable() {
        std::vector<Which> broken;
        for (Which f : {Which::Students, Which::Results, Which::Classes})
            if (damaged(f) && !refused(f) && !(mode_ == 3 && f == Which::Results) &&
                !(keptAdvice_ && keptAdvice_->first == f))
                broken.push_back(f);
        return broken;
    }

    void mend() {
        const std::vector<Which> broken = mendable();
        if (broken.empty()) return;
        const Which f = oneOf(broken);
        const std::string message = fileOf(f).readAll().message;
        // Where the bytes cannot tell, the message offers no mend: the
        // teacher runs it all the same now and then (it changes nothing), and
        // in mode 3 the school's tool writes its list again.
        const Doubt doubt = doubtIn(message);
        // Each way the message offers, its mend most often: a teacher starts afresh seldom.
        std::vector<Choice> ways;
        const std::string name = doubt == Doubt::Layout ? fileOf(f).fileName() : mendNameIn(f, message);
        ways.push_back({doubt == Doubt::None ? 4.0 : 1.0, [=, this] { mendAsSaid(f, name); }});
        if (doubt != Doubt::None && mode_ == 3 && f != Which::Results && !foreign_)
            ways.push_back({3.0, [=, this] { toolWritesAgain(f); }});
        // Kept most often where the class goes on saving.
        if (!keptAdvice_ && doubt != Doubt::Layout)
            ways.push_back({f == Which::Results ? 3.0 : 1.0, [=, this] { keepAdvice(f, message); }});
        const bool restoreSaid = message.find("restore the file from a backup") != std::string::npos ||
                                 message.find("Restore it from a backup") != std::string::npos;
        if (restoreSaid && backup_)
            if (const auto files = restoredAsSaid(f, message)) ways.push_back({2.0, [=, this] { restore(*files); }});
        // A file refused whole is put back from a copy taken while no student has been added since.
        if (doubt == Doubt::Layout && backup_ && !addedSinceCopy_ && !(f == Which::Students && foreign_))
            ways.push_back({2.0, [=, this] { restore({f}); }});
        if (mode_ == 2 && message.find("\"Erase Records for All Students\"") != std::string::npos)
            ways.push_back({0.5, act(&History::eraseAllRecords)});
        if (mode_ == 2 && message.find("\"Erase All Students\"") != std::string::npos)
            ways.push_back({0.5, act(&History::eraseAllStudents)});
        takeOne(ways);
    }

    // The file the message's mend command names ("... with the command
    // "geometry --mend RECORDS.DAT", which keeps every other record", or
    // where records cannot be told, "the command "geometry --mend
    // RECORDS.DAT" cannot tell which of them to keep"), as the teacher pastes
    // it: the file's own name, in the case it has.
    std::string mendNameIn(Which f, const std::string& message) {
        static const std::regex command("remove the (?:damaged records?|pieces?|damaged records? and the pieces?) "
                                        "\\(each record is [0-9]+ bytes long: [^)]*\\) "
                                        "with the command \"[^\"]* --mend ([^\" ]+)\", which keeps every other record");
        static const std::regex untold("[Rr]estore it from a backup,? in which those records can be told; the command "
                                       "\"[^\"]* --mend ([^\" ]+)\" cannot tell which of them to keep");
        std::smatch m;
        expect(std::regex_search(message, m, command) || std::regex_search(message, m, untold),
               std::string("the message of the damaged ") + nameOf(f) + " gives no mend command: " + message);
        expect(QString::fromStdString(m[1]).toUpper().toStdString() == nameOf(f),
               std::string("the mend command of ") + nameOf(f) + " names " + m[1].str());
        return m[1];
    }

    // The school's tool writes a list it keeps again, whole, as a new file:
    // every class or student it holds, without a crash's zeros or pieces.
    void toolWritesAgain(Which f) {
        if (f == Which::Students) {
            std::erase_if(files_.students.entries, [](const Student& e) { return e.person == 0; });
            for (Student& e : files_.students.entries)
                e.damaged = e.overwritten = false, e.keyIntact = e.nameIntact = e.numberIntact = e.classIntact = true,
                e.pieceBefore = 0;
            files_.students.torn = 0;
            return toolWrites("writes the student list again");
        }
        std::erase_if(files_.classes.entries, [](const Class& c) { return c.number == 0; });
        for (Class& c : files_.classes.entries) c.damaged = c.overwritten = false, c.pieceBefore = 0;
        files_.classes.torn = 0;
        note("the tool writes the class list again");
        writeAnew(Which::Classes, classList());
    }

    // The teacher runs the mend the message gives, now or some steps after
    // reading it, and now and then once more at once (a pasted command, the
    // shell's history, a second teacher). The class then goes on with files
    // that read whole.
    void mendAsSaid(Which f, const std::string& name) {
        mendOnceOrTwice(f, name);
        afterMend();
    }
    void mendOnceOrTwice(Which f, const std::string& name) {
        mendOnce(f, name);
        if (chance(0.25)) mendOnce(f, name);
    }

    // The teacher runs "geometry --check": it says of each data file what the
    // model knows of it (missing, whole, damaged, a piece after the last
    // record; in mode 3 of the results too), and the teacher mends each that
    // it does not call whole, by the name the file has.
    void teacherChecks() {
        note("teacher runs geometry --check");
        std::ostringstream out, err;
        overrideProgramFolder(installation());
        const std::optional<int> status = runDataFileCommand({"--check"}, out, err);
        overrideProgramFolder("");
        const std::string text = out.str();
        std::vector<std::pair<Which, std::string>> toMend;
        const auto files = mode_ == 2 ? std::vector{Which::Students, Which::Results}
                                      : std::vector{Which::Classes, Which::Students, Which::Results};
        for (Which f : files) {
            const std::string name = fileOf(f).fileName();
            const size_t at = text.find("/" + name + ": ");
            expect(at != std::string::npos, "geometry --check says nothing of " + name + ":\n" + text + err.str());
            const std::string says = text.substr(at + name.size() + 3, text.find('\n', at) - at - name.size() - 3);
            const auto [records, piece] = withModel(f, [](auto& m) { return std::pair(m.entries.size(), m.torn); });
            const Verdict v = verdict(f);
            // Where its bytes cannot tell, the file is called damaged (its
            // records) or unreadable (its layout), with the message that says so.
            size_t next = text.find('\n', at);
            while (next != std::string::npos && next + 1 < text.size() && text[next + 1] == ' ')
                next = text.find('\n', next + 1);
            const std::string block = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            const bool cannotTell = untold(f);
            const Doubt d = doubtIn(block);
            expect(d == (cannotTell ? Doubt::Records : !v.asGoodAs.empty() ? Doubt::Layout : Doubt::None),
                   "geometry --check says otherwise than the rules whether the bytes of " + name +
                       " can tell: " + block);
            if (d != Doubt::None) metDoubt(d, "check", block.substr(block.find('\n') + 1));
            const bool broken = damaged(f) || cannotTell;
            const std::string expected = !bytes(f)      ? "missing."
                                         : v.refused()  ? "cannot be read."
                                         : broken       ? "damaged."
                                         : piece        ? "whole records (" + std::to_string(records) + " record"
                                                        : "whole (" + std::to_string(records) + " record";
            expect(says.rfind(expected, 0) == 0, "geometry --check says of " + name + " \"" + says + "\"");
            if (v.refused())
                expect(text.find(v.said(), at) != std::string::npos,
                       "geometry --check gives another reason why " + name + " cannot be read: " + text);
            else if (piece && !broken)  // a damaged file's message speaks of its records
                expect(says.find("a piece of " + std::to_string(piece) + " byte") != std::string::npos,
                       "geometry --check names another piece of " + name + ": " + says);
            if (v.refused() || broken || piece) toMend.push_back({f, name});
        }
        expect(status == (toMend.empty() ? 0 : 1), "geometry --check ended with status " +
                                                      std::to_string(status.value_or(-1)) + ":\n" + text);
        if (toMend.empty()) return;
        for (const auto& [f, name] : toMend) mendOnceOrTwice(f, name);
        afterMend();
    }

    // One mend, as the command in the installation or as the program's own
    // routine: it takes out exactly the records the model knows damaged, the
    // pieces between records and a piece after the last one, and keeps every
    // intact record byte for byte in order; a whole file it leaves as it is, a
    // missing one it does not make, a file the rules refuse whole or whose
    // records they cannot all tell apart it refuses and leaves as it is. A
    // mend that changes the file first keeps it as it
    // was beside it, under a name of its own, and says so; one that changes
    // nothing keeps nothing.
    void mendOnce(Which f, const std::string& name) {
        const std::optional<std::string> before = bytes(f);
        const size_t length = static_cast<size_t>(lengthOf(f));
        const Verdict v = verdict(f);
        const bool cannotTell = untold(f);
        std::string expected;
        long removed = 0, kept = 0, piece = 0, pieces = 0, pieceBytes = 0;
        if (!v.refused())
            withModel(f, [&](auto& m) {
                piece = m.torn;
                for (size_t i = 0; i < m.entries.size(); ++i) {
                    if (m.entries[i].pieceBefore) ++pieces, pieceBytes += m.entries[i].pieceBefore;
                    if (m.entries[i].damaged)
                        ++removed;
                    else
                        ++kept, expected += before->substr(m.offsetOf(i, length), length);
                }
            });
        const bool changes = before && !v.refused() && (removed > 0 || piece > 0 || pieces > 0);
        const bool byCommand = chance(0.3);
        note("teacher mends " + std::string(nameOf(f)) +
             (byCommand ? " with the command \"geometry --mend " + name + "\"" : "") + ": " +
             (v.refused() ? "refused whole, " + v.said()
                          : std::to_string(removed) + (removed == 1 ? " damaged record" : " damaged records") +
                                (pieces ? " and " + std::to_string(pieces) + " pieces between records" : "") +
                                (piece ? " and a piece of " + std::to_string(piece) + " bytes" : "")) +
             (before ? "" : " (no such file)"));
        const std::string path = fileOf(f).path();
        struct stat was {};
        const bool statted = ::stat(path.c_str(), &was) == 0;
        const long long keptBorn = bornOf(path);
        if (byCommand) installation();  // its geometry.ini is made first: no file of the mend's
        const std::set<std::string> namesBefore = namesInFolder();
        // The files first, by the model; what the mend says of itself after.
        std::function<void(const std::string& keptName)> report;
        std::string mendSaid;  // why a mend refused
        bool mendRefused = false;
        if (byCommand) {
            std::ostringstream out, err;
            overrideProgramFolder(installation());
            const std::optional<int> status = runDataFileCommand({"--mend", name}, out, err);
            overrideProgramFolder("");
            const std::string said = out.str(), complained = err.str();
            mendSaid = complained;
            mendRefused = status != 0;
            const std::string what = "the mend command of " + name + " said (status " +
                                     std::to_string(status.value_or(-1)) + "): " + said + complained;
            if (!before)
                report = [=, this](const std::string&) {
                    expect(status == 1 && complained.find("There is no file") != std::string::npos, what);
                };
            else if (v.refused())
                report = [=, this](const std::string&) {
                    expect(status == 1 && said.empty() && complained.find(v.said()) != std::string::npos &&
                               complained.find("The file is as it was.") != std::string::npos,
                           what);
                };
            else
                report = [=, this](const std::string& keptName) {
                    expect(status == 0 && complained.empty() &&
                               said.find(changes ? "Mended " : "nothing needed mending") != std::string::npos &&
                               (!changes || said.find(keptName) != std::string::npos),
                           what);
                };
        } else {
            const platform::MendResult r = fileOf(f).mend();
            mendSaid = r.message;
            mendRefused = !r.ok();
            if (v.refused())
                report = [=, this](const std::string&) {
                    expect(!r.ok() && r.message.find(v.said()) != std::string::npos && r.keptPath.empty(),
                           "the mend of " + name + ", which the rules refuse whole, says it " +
                               platform::mendReport(r, name));
                };
            else
                report = [=, this](const std::string& keptName) {
                    expect(r.ok() && r.missing == !before, "the mend of " + name + " failed: " + r.message);
                    expect(r.changed() == changes && r.kept == (before ? kept : 0) && r.removedCount == removed &&
                               r.pieces.count == pieces && r.pieces.bytes == pieceBytes && r.pieceBytes == piece,
                           "the mend of " + name + " says it " + platform::mendReport(r, name));
                    expect(r.keptName == keptName && (keptName.empty() ? r.keptPath.empty()
                                                                       : r.keptPath == folder() + keptName),
                           "the mend of " + name + " names the file it kept as \"" + r.keptPath + "\"");
                };
        }
        const std::optional<std::string> after = bytes(f);
        std::vector<std::string> added;
        for (const std::string& n : namesInFolder())
            if (!namesBefore.count(n)) added.push_back(n);
        struct stat now {};
        const bool sameFile = statted && ::stat(path.c_str(), &now) == 0 && now.st_ino == was.st_ino &&
                              now.st_dev == was.st_dev;
        // Where the bytes cannot tell which records a writer wrote, the mend
        // changes nothing and says why.
        const Doubt doubt = doubtIn(mendSaid);
        if (cannotTell) {
            expect(doubt == Doubt::Records && mendRefused && after == before && sameFile && added.empty(),
                   "a mend of " + name + ", whose records the rule cannot all tell apart, changed it or did not "
                   "say why: " + mendSaid);
            expect(mendSaid.find("Nothing was changed") != std::string::npos,
                   "a mend that cannot tell does not say that it changed nothing: " + mendSaid);
            return metDoubt(doubt, "mend", mendSaid);
        }
        expect(doubt == Doubt::None || (doubt == Doubt::Layout && !v.asGoodAs.empty()),
               "a mend of " + name + " says its bytes cannot tell, where the rules tell: " + mendSaid);
        if (!before || v.refused()) {
            expect(after == before && (!before || sameFile),
                   "a mend of " + name + (before ? ", which the rules refuse whole," : ", missing,") + " changed it");
            expect(added.empty(), "a mend that changed nothing left " + (added.empty() ? "" : added[0]));
            if (!v.asGoodAs.empty()) metDoubt(doubt, "mend", mendSaid);
            return report("");
        }
        if (after != expected)
            fail("after the mend " + std::string(nameOf(f)) + " holds " + std::to_string(after.value_or("").size()) +
                 " bytes where its " + std::to_string(kept) + " intact records, byte for byte, are " +
                 std::to_string(expected.size()) + (after && after->size() == expected.size() ? " (others)" : ""));
        std::string keptName;
        if (changes) {
            static const std::regex keptForm("(.*)\\.before-mend-[0-9]{8}-[0-9]{6}(-[0-9]+)?");
            std::smatch m;
            expect(added.size() == 1 && std::regex_match(added[0], m, keptForm) &&
                       QString::fromStdString(m[1]).toUpper().toStdString() == nameOf(f),
                   "a mend that changed " + name + " kept the file as it was as " +
                       (added.empty() ? std::string("nothing") : added[0] + (added.size() > 1 ? " and more" : "")));
            keptName = added[0];
            std::ifstream file(folder() + keptName, std::ios::binary);
            expect(std::string(std::istreambuf_iterator<char>(file), {}) == *before,
                   keptName + " holds other bytes than " + name + " held before the mend");
            struct stat now {};
            expect(statted && ::stat((folder() + keptName).c_str(), &now) == 0 && now.st_ino == was.st_ino &&
                       now.st_dev == was.st_dev,
                   keptName + " is not a second link to the file as it was, where the folder allows one");
            kept_[keptName] = *before;
            if (f == Which::Students) keptLists_.push_back({files_.students.entries, was.st_dev, was.st_ino, keptBorn});
        } else {
            expect(added.empty(), "a mend that changed nothing left " + (added.empty() ? "" : added[0]));
        }
        report(keptName);
        changedByProgram(f);  // under the lock of a change
        withModel(f, [](auto& m) {
            std::erase_if(m.entries, [](const auto& e) { return e.damaged; });
            for (auto& e : m.entries) e.pieceBefore = 0;
            m.torn = 0;
        });
        const platform::ReadResult read = fileOf(f).readAll();
        expect(read.ok() && read.torn.empty() && read.damaged.empty() && read.pieces.count == 0,
               std::string("after the mend ") + nameOf(f) + " does not read whole: " + read.message);
    }

    // The names in the data folder.
    std::set<std::string> namesInFolder() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder())) out.insert(e.path().filename().string());
        return out;
    }
    // What each mend kept is there at the end of the history, as it was,
    // and nothing else of such a name.
    void checkKeptFiles() {
        static const std::regex keptForm(".*\\.before-mend-.*", std::regex::icase);
        std::set<std::string> found;
        for (const std::string& n : namesInFolder())
            if (std::regex_match(n, keptForm)) found.insert(n);
        for (const auto& [n, content] : kept_) {
            std::ifstream file(folder() + n, std::ios::binary);
            expect(found.count(n) && std::string(std::istreambuf_iterator<char>(file), {}) == content,
                   "the file " + n + " that a mend kept is gone or changed");
            found.erase(n);
        }
        expect(found.empty(), "a file kept by no mend that changed its file: " + (found.empty() ? "" : *found.begin()));
    }

    // The program folder of the class's installation, made at its first use:
    // geometry.ini with the mode beside the program, in the data folder in
    // mode 2 and in a folder below it in mode 3.
    std::string installation() {
        const std::string program = mode_ == 2 ? dir_.path().toStdString() : folder() + "program";
        if (!installed_) {
            std::filesystem::create_directories(program);
            std::ofstream(program + "/geometry.ini") << "[Settings]\nRecordMode=" << mode_ << "\n";
            installed_ = true;
        }
        return program;
    }

    // After a mend the school adds a student to the network list by hand, a
    // record appended at its end, and the series' other programs file results
    // the same way: each is read whole and listed.
    void afterMend() {
        if (mode_ == 3 && chance(0.5)) schoolAppendsStudent();
        if (chance(0.5)) otherProgramSaves();
    }
    // The school's tool appends a class, its record as plain bytes; its
    // name starts with digits where the play needs one that does.
    void schoolAppendsClass(bool digitsFirst = false) {
        // The tool counts the records of the file, a crash's zeros too: it writes no class past the cap.
        if (refused(Which::Classes) || nextClassNumber() > kMaxClasses ||
            files_.classes.entries.size() >= static_cast<size_t>(kMaxClasses))
            return;
        std::vector<std::string> names;
        for (const std::string name : kClassNames)
            if (!digitsFirst || (name[0] >= '0' && name[0] <= '9')) names.push_back(name);
        const Class c{nextClassNumber(), oneOf(names)};
        note("the school appends class " + std::to_string(c.number) + " (" + c.name + ") to CLASSES.DAT by hand");
        appendBytes(Which::Classes, classRecord(c));
        appendedAsBytes(files_.classes, c);
    }
    int nextClassNumber() const {
        int most = 0;
        for (const Class& c : files_.classes.entries) most = std::max(most, c.number);
        return most + 1;
    }
    void schoolAppendsStudent() {
        if (foreign_ || refused(Which::Classes)) return;
        std::vector<int> classes;
        for (const Class& c : files_.classes.entries)
            if (!c.damaged && lastNumber_[c.number] < 99) classes.push_back(c.number);
        if (classes.empty()) return;
        toolAddsStudent(oneOf(classes));
        Student s = files_.students.entries.back();
        files_.students.entries.pop_back();
        note("the school appends " + s.name + " to class " + std::to_string(s.cls) + " of STUDENTS.DAT by hand");
        appendBytes(Which::Students, networkRecord(s));
        appendedAsBytes(files_.students, s);
    }

    // The teacher reads the message now and acts on it some steps later,
    // while the class goes on: saves and other programs append after the
    // damage, a crash damages more, the file may even be restored or emptied
    // meanwhile. The mend takes out what is damaged when it runs, so the
    // advice never goes stale.
    void keepAdvice(Which f, const std::string& message) {
        note(std::string("teacher reads the message of ") + nameOf(f) + " to act on it later");
        keptAdvice_ = {f, mendNameIn(f, message)};
    }
    void followKeptAdvice() {
        const auto [f, name] = *std::exchange(keptAdvice_, std::nullopt);
        note(std::string("teacher acts on the message of ") + nameOf(f) + " read before");
        mendAsSaid(f, name);
    }

    // The files a teacher restores from the copy, as the damaged file's
    // message says: that file, and no other where its words say no more than
    // "restore the file from a backup"; where they allow that file alone only
    // if no student has been added since the copy was taken, and one has,
    // with the one file they name ("Otherwise restore it and the student list
    // (STUDENTS.DAT) from backups taken at the same moment"), or none where
    // they name none. Where they allow both, either.
    std::optional<std::vector<Which>> restoredAsSaid(Which f, const std::string& message) {
        static const std::regex otherwise(
            "Otherwise restore it and [^(]*\\(([A-Z]+\\.DAT)\\) from backups taken at the same moment");
        std::smatch with;
        const bool withOther = std::regex_search(message, with, otherwise);
        const bool aloneIfNoAdd =
            message.find("alone only if no student has been added since it was taken") != std::string::npos;
        const bool alone = !aloneIfNoAdd || !addedSinceCopy_;
        if (alone && (!withOther || chance(0.5))) return std::vector{f};
        if (!withOther) return std::nullopt;
        for (Which g : {Which::Students, Which::Results, Which::Classes})
            if (with[1] == nameOf(g) && g != f) return std::vector{f, g};
        fail("the message of the damaged " + std::string(nameOf(f)) + " says to restore it with " + with[1].str());
    }
    void restore(const std::vector<Which>& files) {
        std::string names;
        for (Which g : files) names += (names.empty() ? "" : " and ") + std::string(nameOf(g));
        note("teacher restores " + names + " from the copy");
        for (Which g : files) {
            if (g == Which::Students) foreign_.reset();
            write(g, backup_->first.at(g));
            withModel(g, [&](auto& m) { m = sameFileOf(backup_->second, m); });
        }
    }

    // ---- checks after every step
    void check() {
        platform::clearShownMessageBoxes();
        checkStudents();
        checkResults();
        if (mode_ == 3) checkClasses();
        checkLogin();
        if (mode_ == 2) checkDisplay();
        checkPersonsFiles();
        platform::clearShownMessageBoxes();
    }

    // A file of nothing but its layout's entries where the model has its
    // records: no damage, no piece, no record such as no writer writes.
    bool plainlyWhole(Which f) {
        if ((f == Which::Students && foreign_) || withModel(f, [](auto& m) { return m.damaged() || m.torn; }))
            return false;
        const std::vector<std::string> records = intactRecords(f);
        return std::all_of(records.begin(), records.end(),
                           [&](const std::string& r) { return isEntry(layoutOf(f), r); });
    }
    // The intact records of the file, byte for byte, where the model knows
    // its writers put them (but those that share a byte with `besides`);
    // none in a list of the other mode.
    std::vector<std::string> intactRecords(Which f, platform::FileStretch besides = {}) {
        std::vector<std::string> out;
        const std::string content = bytes(f).value_or("");
        if (f == Which::Students && foreign_) return out;
        const size_t length = static_cast<size_t>(lengthOf(f));
        withModel(f, [&](auto& m) {
            for (size_t i = 0; i < m.entries.size(); ++i) {
                const auto at = static_cast<long long>(m.offsetOf(i, length));
                const bool within =
                    !besides.empty() && at < besides.to && at + static_cast<long long>(length) > besides.from;
                if (!m.entries[i].damaged && !within) out.push_back(content.substr(static_cast<size_t>(at), length));
            }
        });
        return out;
    }
    // A refusal for doubt taken: noted with the start of what the program
    // said, and counted for the run's tally.
    void metDoubt(Doubt d, const std::string& where, const std::string& said) {
        note(std::string("  the program cannot tell: ") + doubtName(d) + " (" + where + "): " + said.substr(0, 160));
        ++doubtsMet_[std::string(doubtName(d)) + ", " + where];
    }

    // ---- following the readers
    // The way a reader read the file: where the pieces it names lie and the
    // bytes after its last record, whole records between them. None where it
    // found more pieces than it names.
    static std::optional<std::vector<rule::Step>> wayOf(const platform::ReadResult& read, size_t size,
                                                        size_t length) {
        if (read.pieces.count != static_cast<long>(read.pieces.first.size()) || read.torn.size() > size)
            return std::nullopt;
        std::vector<rule::Step> way;
        const size_t end = size - read.torn.size();
        size_t at = 0, next = 0;
        while (at < end) {
            if (next < read.pieces.first.size() && static_cast<size_t>(read.pieces.first[next].at) == at) {
                way.push_back({at, static_cast<size_t>(read.pieces.first[next].bytes)});
                at += way.back().length;
                ++next;
                continue;
            }
            if (at + length > end) return std::nullopt;
            way.push_back({at, length});
            at += length;
        }
        if (!read.torn.empty()) way.push_back({end, read.torn.size()});
        if (next != read.pieces.first.size()) return std::nullopt;
        return way;
    }
    // "0+25 25:7 32+25": records and pieces by their first byte.
    static std::string shownWay(const std::vector<rule::Step>& way, size_t length) {
        std::string out;
        for (const rule::Step& s : way)
            out += (out.empty() ? "" : " ") + std::to_string(s.at) + (s.length == length ? "+" : ":") +
                   std::to_string(s.length);
        return out;
    }
    static bool sameWay(const std::vector<rule::Step>& a, const std::vector<rule::Step>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const rule::Step& x, const rule::Step& y) {
            return x.at == y.at && x.length == y.length;
        });
    }
    // Whether a read is the way `way` of the file's bytes: it lists the
    // records of the way that its reader takes whole, in order, and calls the
    // others damaged, with the pieces between records and the piece at the
    // end where they lie. Where the rule cannot tell entries (`disputed`), no
    // record that shares a byte with one is listed, and of the records in the
    // bytes the read says it cannot tell, any may be left out.
    static bool readAs(const platform::ReadResult& read, const std::string& content, const std::vector<rule::Step>& way,
                       const RecordLayout& layout, const std::vector<size_t>& disputed) {
        const size_t length = layout.length;
        size_t listed = 0;
        long number = 0;
        std::vector<long> damaged;
        platform::FilePieces pieces;
        std::string torn;
        for (size_t i = 0; i < way.size(); ++i) {
            const rule::Step& s = way[i];
            if (s.length != length) {
                if (i + 1 == way.size() && s.at + s.length == content.size())
                    torn = content.substr(s.at);
                else
                    pieces.add({static_cast<long long>(s.at), static_cast<long>(s.length), number, {}});
                continue;
            }
            ++number;
            const std::string_view r = std::string_view(content).substr(s.at, length);
            if (!layout.holds(r)) {
                damaged.push_back(number);
                continue;
            }
            const bool contested = std::any_of(disputed.begin(), disputed.end(),
                                               [&](size_t d) { return d < s.at + length && d + length > s.at; });
            const auto from = static_cast<long long>(s.at), to = from + static_cast<long long>(length);
            const bool untold = !read.uncertain.empty() && from < read.uncertain.to && to > read.uncertain.from;
            if (!contested && listed < read.records.size() && read.records[listed] == r)
                ++listed;
            else if (!untold)
                return false;
        }
        // What each piece reads as is the message's.
        platform::FilePieces readPieces = read.pieces;
        for (auto& p : readPieces.first) p.startOf.clear();
        return listed == read.records.size() && damaged == read.damaged && readPieces == pieces && torn == read.torn;
    }

    // A record that a reading finds where no writer put one: what its bytes say.
    Student entryRead(std::string_view r, bool held, const Student*) const {
        Student s;
        const std::string_view name = kStudentName.of(r);
        s.nameIntact = nameBytes(name) && visibleText(name);
        s.numberIntact = someonesNumber(kStudentNumber.of(r));
        s.classIntact = mode_ == 2 ? kStudentClass.of(r) == "99" : someonesNumber(kStudentClass.of(r));
        s.name = trimmed(std::string(name));
        s.number = s.numberIntact ? valueOf(kStudentNumber.of(r)) : 0;
        s.cls = mode_ == 2 ? 99 : s.classIntact ? valueOf(kStudentClass.of(r)) : 0;
        s.password = held && mode_ == 3 ? DecodeShiftedText(kStudentPassword.of(r)) : "";
        s.damaged = !held;
        s.keyIntact = s.nameIntact && s.numberIntact && s.classIntact;  // whose it is, whatever its password
        s.person = held ? personOf(s.name) : 0;
        s.overwritten = !held && r.find('\0') == std::string_view::npos;
        return s;
    }
    Result entryRead(std::string_view r, bool held, const Result*) {
        Result x;
        x.damaged = !held;
        x.overwritten = !held && r.find('\0') == std::string_view::npos;
        if (!held) return x;
        x.serial = --madeUp_;  // no save's
        x.cls = valueOf(kSessionClass.of(r));
        x.number = valueOf(kSessionStudent.of(r));
        x.product = std::string(kSessionProduct.of(r));
        x.madeUp = std::string(r);
        return x;
    }
    Class entryRead(std::string_view r, bool held, const Class*) const {
        Class c;
        c.damaged = !held;
        c.overwritten = !held && r.find('\0') == std::string_view::npos;
        if (held) c.name = trimmed(std::string(kClassName.of(r))), c.number = valueOf(kClassNumber.of(r));
        return c;
    }
    // The model of the file becomes `way` of its bytes: a record where the
    // model has one is that one, any other what its bytes say.
    template <class Entry>
    void adopt(Which f, ModelFile<Entry>& m, const std::string& content, const std::vector<rule::Step>& way) {
        const RecordLayout& layout = layoutOf(f);
        std::map<size_t, Entry> written;
        for (size_t i = 0; i < m.entries.size(); ++i) written.emplace(m.offsetOf(i, layout.length), m.entries[i]);
        ModelFile<Entry> read;
        int piece = 0;
        for (const rule::Step& s : way) {
            if (s.length != layout.length) {
                piece += static_cast<int>(s.length);
                continue;
            }
            const std::string_view r = std::string_view(content).substr(s.at, layout.length);
            const bool held = layout.holds(r);
            const auto it = written.find(s.at);
            Entry e = it != written.end() ? it->second : entryRead(r, held, static_cast<const Entry*>(nullptr));
            expect(e.damaged == !held, std::string("the sweep's model of ") + nameOf(f) + " holds the record at byte " +
                                           std::to_string(s.at) + (held ? " damaged" : " intact") +
                                           ", which its readers take otherwise");
            e.pieceBefore = std::exchange(piece, 0);
            read.entries.push_back(std::move(e));
        }
        read.torn = piece;
        m = std::move(read);
    }

    // Holds a read to the rule and to what the class wrote. It lists what the
    // rule's reading of the bytes takes whole: the reading with the fewest
    // records that no writer wrote (and where that cannot tell, none of the
    // records about the entries it cannot tell). Where that is not what the
    // class wrote, the bytes read as another history of the file, taken only
    // with no more such records than the one written; the model follows it
    // from then on, and it is counted where the readers list other records
    // than the class wrote.
    template <class Entry>
    void follow(Which f, const Judged& j, const platform::ReadResult& read, ModelFile<Entry>& m) {
        const RecordLayout& layout = layoutOf(f);
        const std::string& content = j.bytes;
        const std::string name = nameOf(f);
        const Reading& rule = j.own;
        expect(rule.tie() == !read.uncertain.empty(),
               rule.tie() ? name + " holds records that cannot be told apart (at byte " +
                                std::to_string(rule.disputed[0]) + "), but reads them: " + read.message
                          : name + " says it cannot tell records that the rule tells: " + read.message);
        // Where it names every piece and records can be told, its own way;
        // else the rule's, which must be what it read.
        std::vector<rule::Step> way = rule.way;
        if (!rule.tie())
            if (const auto named = wayOf(read, content.size(), layout.length)) way = *named;
        expect(readAs(read, content, way, layout, rule.disputed),
               name + " lists other records, or calls others damaged, than its pieces leave, or than the rule's "
                      "reading: " + read.message);
        const int damage = rule::damageOf(layout.rule, content, way);
        const std::vector<rule::Step> written = m.way(layout.length);
        const bool asItWasWritten = sameWay(way, written);
        const int writtenDamage = rule::damageOf(layout.rule, content, written);
        expect(asItWasWritten || damage <= writtenDamage,
               name + " is read as another history with " + std::to_string(damage) +
                   " records that no writer wrote, more than the " + std::to_string(writtenDamage) +
                   " of the one written: " + read.message);
        expect(damage == rule.damage, name + " is read with " + std::to_string(damage) +
                                          " records that no writer wrote, where a reading with " +
                                          std::to_string(rule.damage) + " is there: " + read.message);
        // Of the ways with as little damage, the one that keeps the most
        // entries on the boundaries, records taken before pieces.
        expect(sameWay(way, rule.way), name + " is read with as little damage as the rule's reading but cut " +
                                           "otherwise, " + shownWay(way, layout.length) + ", where the rule cuts it " +
                                           shownWay(rule.way, layout.length) + ": " + read.message);
        if (asItWasWritten) return;
        const bool asWritten = isSubsequence(read.records, intactRecords(f)) &&
                               isSubsequence(intactRecords(f, read.uncertain), read.records);
        adopt(f, m, content, way);
        if (asWritten) return;
        ++anotherHistory_;
        std::string listed;
        for (const std::string& r : read.records) listed += " [" + r + "]";
        note("  " + name + " reads as another history with no more damage (" + std::to_string(damage) + " against " +
             std::to_string(writtenDamage) + " records that no writer wrote):" + listed);
    }

    template <class Entry>
    void checkRead(Which f, const platform::ReadResult& read, ModelFile<Entry>& m,
                   const std::function<std::string(const Entry&)>& expected,
                   const std::function<std::string(const std::string&)>& seen) {
        const std::string name = nameOf(f);
        const Doubt doubt = doubt_[f] = doubtIn(read.message);
        uncertain_[f] = read.uncertain;
        const Judged* j = judgedNow(f);
        if (const Verdict v = j ? j->verdict : Verdict{}; v.refused()) {
            expect(!read.readable() && read.records.empty(),
                   name + " is read, where the rules refuse it whole (" + v.said() + "): " + read.message);
            expect(read.message.find(v.said()) != std::string::npos,
                   name + " is refused for another reason than \"" + v.said() + "\": " + read.message);
            if (!v.asGoodAs.empty()) metDoubt(Doubt::Layout, "read", read.message);
            return;
        }
        expect(doubt != Doubt::Layout,
               name + " is refused as another layout's might be, where the rules read it as its own: " + read.message);
        expect(read.readable(), name + " cannot be read: " + read.message);
        if (j) follow(f, *j, read, m);
        // Whatever else it makes of the file, a reader lists only records of
        // the file as the model has it, byte for byte, in order.
        if (const std::vector<std::string> intact = intactRecords(f); !isSubsequence(read.records, intact)) {
            std::string madeUp;
            for (const std::string& r : read.records)
                if (std::find(intact.begin(), intact.end(), r) == intact.end()) madeUp = r;
            fail(name + " lists a record that is no intact record of the file, [" + madeUp + "]: " + read.message);
        }
        if (doubt == Doubt::Records) {
            expect(read.error == platform::FileError::Damaged && !read.uncertain.empty(),
                   name + " holds records that cannot be told apart, but reads otherwise: " + read.message);
            expect(!plainlyWhole(f), name + ", whole, holds records that cannot be told apart: " + read.message);
            // The records about those bytes are read as usual.
            expect(isSubsequence(intactRecords(f, read.uncertain), read.records),
                   name + " leaves out an intact record outside the bytes it cannot tell (" +
                       std::to_string(read.uncertain.from) + " to " + std::to_string(read.uncertain.to) +
                       "): " + read.message);
            return metDoubt(doubt, "read", read.message);
        }
        std::vector<long> damaged;
        std::vector<long long> damagedAt;  // where each begins, a piece before it too
        std::vector<std::string> intact;
        const size_t length = static_cast<size_t>(lengthOf(f));
        for (size_t i = 0; i < m.entries.size(); ++i)
            if (m.entries[i].damaged) {
                damaged.push_back(static_cast<long>(i) + 1);
                damagedAt.push_back(static_cast<long long>(m.offsetOf(i, length)));
            } else {
                intact.push_back(expected(m.entries[i]));
            }
        std::vector<std::string> got;
        for (const std::string& r : read.records) got.push_back(seen(r));
        if (got != intact) {
            std::string text = name + " holds other records than the class expects:\n  expected";
            for (auto& s : intact) text += " [" + s + "]";
            text += "\n  found   ";
            for (auto& s : got) text += " [" + s + "]";
            fail(text);
        }
        expect((read.error == platform::FileError::Damaged) == m.damaged(), name + ": " + read.message);
        expect(read.damaged == damaged, name + " reads other records damaged than the crashes left: " + read.message);
        expect(read.damagedAt == damagedAt, name + " says its damaged records begin elsewhere: " + read.message);
        // The pieces between records, where the writers left them: the first
        // few by their first byte and the whole record before them.
        platform::FilePieces pieces;
        for (size_t i = 0; i < m.entries.size(); ++i)
            if (const int bytes = m.entries[i].pieceBefore)
                pieces.add({static_cast<long long>(m.offsetOf(i, length)) - bytes, bytes, static_cast<long>(i), {}});
        auto shownPieces = [](const platform::FilePieces& p) {
            std::string out = std::to_string(p.count) + " (" + std::to_string(p.bytes) + " bytes):";
            for (const auto& x : p.first)
                out += " " + std::to_string(x.bytes) + " at " + std::to_string(x.at) + " after " + std::to_string(x.after);
            return out;
        };
        // What each piece reads as is the message's, not the writers'.
        platform::FilePieces readPieces = read.pieces;
        for (auto& p : readPieces.first) p.startOf.clear();
        expect(readPieces == pieces, name + " reads other pieces between records, " + shownPieces(read.pieces) +
                                          ", than the writers left, " + shownPieces(pieces) + ": " + read.message);
        expect(static_cast<int>(read.torn.size()) == m.torn, name + " ends in another piece than expected");
    }

    void checkStudents() {
        auto show = [&](const std::string& name, int number, int cls, const std::string& password) {
            return NameField(PadField(name, kStudentName.width)) + "/" + std::to_string(number) + "/" +
                   std::to_string(cls) + (mode_ == 3 ? "/" + password : "");
        };
        checkRead<Student>(
            Which::Students, fileOf(Which::Students).readAll(), files_.students,
            [&](const Student& s) { return show(s.name, s.number, s.cls, s.password); },
            [&](const std::string& r) {
                return show(NameField(r), FieldValue(kStudentNumber.of(r)), FieldValue(kStudentClass.of(r)),
                            mode_ == 3 ? DecodeShiftedText(kStudentPassword.of(r)) : "");
            });
    }
    void checkResults() {
        checkRead<Result>(Which::Results, fileOf(Which::Results).readAll(), files_.results,
                          [&](const Result& r) { return recordOf(r); }, [](const std::string& r) { return r; });
    }
    void checkClasses() {
        checkRead<Class>(
            Which::Classes, fileOf(Which::Classes).readAll(), files_.classes,
            [](const Class& c) { return PadField(c.name, kClassName.width) + "/" + std::to_string(c.number); },
            [](const std::string& r) {
                return std::string(kClassName.of(r)) + "/" + std::to_string(FieldValue(kClassNumber.of(r)));
            });
    }

    // Every intact student, and nobody else, can be chosen in the login; where
    // a list's bytes cannot tell, nobody whose record (or class) lies outside
    // the bytes it cannot tell is left out.
    void checkLogin() {
        std::set<std::tuple<int, std::string, int>> expected, sure, got;
        std::set<int> classes, sureClasses;
        // A list that the rules refuse whole lists nobody.
        const bool listed = !refused(Which::Students) && !(mode_ == 3 && refused(Which::Classes));
        auto told = [&](Which f, size_t at) {
            const auto from = static_cast<long long>(at), to = from + lengthOf(f);
            const platform::FileStretch& u = uncertain_[f];
            return doubt_[f] == Doubt::None ||
                   (doubt_[f] == Doubt::Records && (u.empty() || to <= u.from || from >= u.to));
        };
        const auto& cs = files_.classes.entries;
        for (size_t i = 0; i < cs.size(); ++i)
            if (!cs[i].damaged) {
                classes.insert(cs[i].number);
                if (told(Which::Classes, files_.classes.offsetOf(i, kClassRecordLength)))
                    sureClasses.insert(cs[i].number);
            }
        const auto& list = files_.students.entries;
        const size_t length = static_cast<size_t>(lengthOf(Which::Students));
        for (size_t i = 0; i < list.size(); ++i) {
            const Student& s = list[i];
            if (!listed || s.damaged || !(mode_ == 2 || classes.count(s.cls))) continue;
            const std::tuple<int, std::string, int> entry{s.cls, PadField(s.name, kStudentName.width), s.number};
            expected.insert(entry);
            if (told(Which::Students, files_.students.offsetOf(i, length)) && (mode_ == 2 || sureClasses.count(s.cls)))
                sure.insert(entry);
        }
        for (const LoginEntry& e : loginEntries()) got.insert({e.cls, e.name, e.number});
        if (!std::includes(expected.begin(), expected.end(), got.begin(), got.end()) ||
            !std::includes(got.begin(), got.end(), sure.begin(), sure.end())) {
            std::string text = "the login lists";
            for (auto& [c, n, k] : got)
                text += " [" + std::to_string(c) + " " + NameField(n) + " " + std::to_string(k) + "]";
            text += " where the class expects";
            for (auto& [c, n, k] : expected)
                text += " [" + std::to_string(c) + " " + NameField(n) + " " + std::to_string(k) +
                        (sure.count({c, n, k}) ? "" : "?") + "]";
            fail(text);
        }
    }

    // The records display: each line under the name of the student whose
    // result it is (or none), and every result of a listed student under them.
    void checkDisplay() {
        const Doubt students = doubt_[Which::Students], results = doubt_[Which::Results];
        if (students == Doubt::Layout || results == Doubt::Layout) {
            const platform::FileResult r = GatherRecords(-1);
            expect(!r.readable() && G.RecordCount == 0,
                   "the records display shows a file it refuses whole: " + r.message);
            return;
        }
        // Where records cannot be told apart, some are not shown: every line
        // shown is still a saved result under the student it belongs to.
        const bool allShown = students == Doubt::None && results == Doubt::None;
        if (const Verdict v = refused(Which::Students) ? verdict(Which::Students) : verdict(Which::Results);
            v.refused()) {
            const platform::FileResult r = GatherRecords(-1);
            expect(!r.readable() && G.RecordCount == 0 && r.message.find(v.said()) != std::string::npos,
                   "the records display shows a file that the rules refuse whole (" + v.said() + "): " + r.message);
            return;
        }
        std::map<std::string, const Result*> byLine;  // a line with a blank name: its result
        for (const Result& r : files_.results.entries)
            if (!r.damaged) byLine[MakeRecordLine(recordOf(r), "")] = &r;
        std::map<int, const Student*> listedAt;
        for (const Student& s : files_.students.entries)
            if (!s.damaged) listedAt[s.number] = &s;
        auto shown = [&](int student) {
            const platform::FileResult r = GatherRecords(student);
            expect(r.readable(), "the records display cannot read the files: " + r.message);
            std::vector<std::string> lines;
            for (int i = 0; i < G.RecordCount; ++i) lines.emplace_back(G.RecordLines[static_cast<size_t>(i)]);
            return lines;
        };
        auto owned = [&](const std::string& line, const Student* under) {
            std::string key = line;
            std::fill_n(key.begin(), kStudentName.width, ' ');
            const auto it = byLine.find(key);
            expect(it != byLine.end(), "the display shows a line that is no saved result: " + line);
            const Result& r = *it->second;
            const std::string name = NameField(line);
            const bool named = name.find_first_not_of(' ') != std::string::npos;
            // A record that no writer wrote is nobody's result: it goes with
            // whoever the list holds under its number.
            const bool nobodys = !r.madeUp.empty();
            if (under)
                expect(nobodys ? r.number == under->number : r.person == under->person,
                       "the display of " + under->name + " shows result " + std::to_string(r.serial) + " of S" +
                           std::to_string(r.person));
            if (named) {
                const auto at = listedAt.find(r.number);
                expect(at != listedAt.end() && PadField(at->second->name, kStudentName.width) == name,
                       "the display shows a line under a name that does not hold its number: " + line);
                expect(nobodys || r.person == personOf(name), "the display shows result " + std::to_string(r.serial) +
                                                                  " of S" + std::to_string(r.person) + " under " +
                                                                  trimmed(name));
            } else if (const auto at = listedAt.find(r.number); at != listedAt.end() && students == Doubt::None) {
                fail("the display shows result " + std::to_string(r.serial) + " without the name of " +
                     at->second->name);
            }
            return r.serial;
        };
        // Every intact result of a student listed under its number.
        auto expectedOf = [&](const Student& s) {
            std::set<int> out;
            for (const Result& r : files_.results.entries)
                if (!r.damaged && r.madeUp.empty() && r.number == s.number && r.person == s.person)
                    out.insert(r.serial);
            return out;
        };
        std::set<int> all;
        for (const std::string& line : shown(-1)) all.insert(owned(line, nullptr));
        for (const auto& [number, s] : listedAt) {
            std::set<int> his;
            for (const std::string& line : shown(number)) his.insert(owned(line, s));
            for (int serial : allShown ? expectedOf(*s) : std::set<int>{}) {
                expect(his.count(serial), "the display of " + s->name + " lacks result " + std::to_string(serial));
                expect(all.count(serial), "the display of all students lacks result " + std::to_string(serial));
            }
        }
    }

    static std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& box : platform::shownMessageBoxes()) out.push_back(box.prompt);
        return out;
    }

    std::mt19937 rng_;
    int mode_;
    bool mayWait_;
    // In memory where the system has such a folder: the files' syncs cost nothing there.
    QTemporaryDir dir_{QFileInfo("/dev/shm").isWritable() ? "/dev/shm/classroom-sweep-XXXXXX"
                                                            : QDir::tempPath() + "/classroom-sweep-XXXXXX"};
    platform::FixedClock clock_{QDate(2026, 12, 14), 36000};
    Files files_;
    Session session_;
    int persons_ = 0, serial_ = 0;
    std::map<int, int> renames_, lastNumber_;
    std::optional<std::pair<std::map<Which, std::optional<std::string>>, Files>> backup_;
    bool addedSinceCopy_ = false;  // a student, since backup_ was taken
    std::optional<std::pair<Which, std::string>> keptAdvice_;  // a file to mend later, by its command's name
    bool installed_ = false;                                    // the installation's geometry.ini is made
    std::vector<void (History::*)()> next_;                     // steps that must come next, in order
    std::map<std::string, Which> leftovers_;  // temporary files of rewrites killed midway, by name
    std::optional<std::tuple<Which, std::optional<std::string>, Files>>
        toolHalfway_;  // a list cut short, and its whole
    // A list of the other mode in place of STUDENTS.DAT, and what the
    // school's own file held (none: there was none), to put back.
    struct ForeignList {
        std::optional<std::string> own;
    };
    std::optional<ForeignList> foreign_;
    std::map<std::string, std::string> kept_;  // the files mends kept, by name: what each must hold
    std::vector<KeptList> keptLists_;          // the student lists mends kept, oldest first
    std::vector<std::string> log_;
    std::string resultsBefore_;            // RECORDS.DAT before the program's last save or end
    std::map<Which, Doubt> doubt_;         // what the last check's read of each file could not tell
    std::map<Which, platform::FileStretch> uncertain_;  // and the bytes whose records it could not tell
    std::map<std::string, long> doubtsMet_;  // such refusals taken, by kind and where, and how often
    std::map<Which, Judged> judged_;         // what the rules make of each file's bytes as last seen
    int madeUp_ = 0;                         // records read that no writer wrote, in results: their serials
    long anotherHistory_ = 0;                // reads of another history than the one written

public:
    const std::map<std::string, long>& doubtsMet() const { return doubtsMet_; }
    long anotherHistory() const { return anotherHistory_; }
    platform::FixedClock& clock() { return clock_; }
};

struct RunSettings {
    unsigned firstSeed;
    int histories;
    int waitingOneIn;  // histories that take a save of a student not listed, each a second's wait
    int maxFailures = 20;
};

// What a run met: the seeds that failed, the histories that passed meeting
// neither of the following, the refusals for doubt taken, by kind and where,
// and the reads of another history than the one written: in how many
// histories, and how many times.
struct RunTally {
    std::vector<unsigned> failed;
    long asWritten = 0;
    std::map<std::string, std::pair<long, long>> doubts;
    std::pair<long, long> anotherHistory;
};

// Plays the histories, each failure reported once.
RunTally sweep(const RunSettings& run) {
    RunTally tally;
    std::vector<unsigned>& failed = tally.failed;
    LoadPackageData();
    for (int i = 0; i < run.histories; ++i) {
        const unsigned seed = run.firstSeed + static_cast<unsigned>(i);
        std::mt19937 shape(seed ^ 0x5eedu);
        const int mode = shape() % 3 == 0 ? 3 : 2;
        const int steps = 10 + static_cast<int>(shape() % 40);
        History h(seed, mode, shape() % run.waitingOneIn == 0);
        platform::setClock(&h.clock());
        try {
            h.play(steps);
            if (h.doubtsMet().empty() && h.anotherHistory() == 0) ++tally.asWritten;
        } catch (const Fault& f) {
            failed.push_back(seed);
            std::ostringstream steps;
            for (const std::string& s : h.log()) steps << "    " << s << "\n";
            ADD_FAILURE() << "history " << seed << " (replay: GEOMETRY_SWEEP_SEED=" << seed
                          << " GEOMETRY_SWEEP_HISTORIES=1): " << f.what << "\n  steps:\n"
                          << steps.str() << "  files:\n" << h.dump();
        }
        platform::setClock(nullptr);
        for (const auto& [kind, times] : h.doubtsMet()) {
            auto& [histories, total] = tally.doubts[kind];
            ++histories, total += times;
        }
        if (const long times = h.anotherHistory()) ++tally.anotherHistory.first, tally.anotherHistory.second += times;
        if (qEnvironmentVariableIntValue("GEOMETRY_SWEEP_SHOW") == 1) {
            std::cout << "history " << seed << ":\n";
            for (const std::string& s : h.log()) std::cout << "    " << s << "\n";
        }
        if (failed.size() >= static_cast<size_t>(run.maxFailures)) break;
    }
    resetProgramState();
    return tally;
}

TEST(ClassroomSweep, ShortRun) {
    RunSettings run{1, 300, 30};
    if (const int n = qEnvironmentVariableIntValue("GEOMETRY_SWEEP_HISTORIES"); n > 0) run.histories = n;
    if (const int n = qEnvironmentVariableIntValue("GEOMETRY_SWEEP_FAILURES"); n > 0) run.maxFailures = n;
    if (qEnvironmentVariableIsSet("GEOMETRY_SWEEP_SEED"))
        run.firstSeed = static_cast<unsigned>(qEnvironmentVariableIntValue("GEOMETRY_SWEEP_SEED"));
    const auto started = std::chrono::steady_clock::now();
    const RunTally tally = sweep(run);
    std::cout << run.histories << " histories from seed " << run.firstSeed << " in "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count()
              << " s, " << tally.failed.size() << " failed, " << tally.asWritten
              << " passed read as written with no refusal because the bytes cannot tell\n";
    // Each refusal for doubt taken is one that lost nothing: how often the
    // program could not tell, so that a rule that refuses more than it must shows.
    std::cout << "refusals because the bytes cannot tell (histories, times):" << (tally.doubts.empty() ? " none" : "")
              << "\n";
    for (const auto& [kind, counts] : tally.doubts)
        std::cout << "  " << kind << ": " << counts.first << ", " << counts.second << "\n";
    // Bytes that read as another history of a file than the one written,
    // with no more records that no writer wrote: how often the rule reads
    // other records than the class wrote.
    std::cout << "read as another history with no more damage: " << tally.anotherHistory.first << " histories, "
              << tally.anotherHistory.second << " times\n";
}

}  // namespace
