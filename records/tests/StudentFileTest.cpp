/*
 * Tests of the stand-alone student list STUDENTS.DAT and the results file RECORDS.DAT, with the
 * checks on typed names and the helpers that read fixed-width fields. Each fixture test writes
 * exact bytes into the data files with the DataFolder helpers, calls the geo functions that look
 * up, add, rename, delete or erase, and compares the files byte for byte afterwards. A student
 * record is 25 bytes: a 21-character name, a 2-character number padded on the right, and the class
 * "99". Several tests also check that a refused or empty change creates, replaces or leaves behind
 * no file.
 */
#include "RecordsFixture.h"
#include "platform/Cp1252.h"
#include "records/ModRecords.h"
#include "records/RecordLines.h"
#include "records/RecordFields.h"

#include "records/Records.h"
#include "records/RecordsForms.h"

#include <algorithm>
#include <functional>

namespace {

using recordstest::pad;
using recordstest::session;
using recordstest::student;

// Adds nothing to the DataFolder fixture; the tests rely on its write, bytes, exists, files, inode
// and at helpers.
class StudentFile : public recordstest::DataFolder {};

// Lookups of a missing list must report an empty list and leave the file missing; only the first
// add creates it.
TEST_F(StudentFile, AMissingFileIsEmptyAndTheFirstStudentGetsNumberOne) {
    EXPECT_FALSE(geo::StudentNumberInUse(1));
    EXPECT_EQ(geo::GetStudentName(1), "");
    EXPECT_TRUE(geo::ReadStudentEntries().empty());
    EXPECT_FALSE(exists("STUDENTS.DAT"));  // looking never creates it

    ASSERT_TRUE(geo::FileAddStudent("Ann"));
    // The first record is "Ann" padded to 21 characters, number 1 padded on the right to two, then
    // class 99: 25 bytes in all.
    EXPECT_EQ(bytes("STUDENTS.DAT"), "Ann" + std::string(18, ' ') + "1 99");
}

TEST_F(StudentFile, RecordsAndNumbersKeepTheirFixedWidths) {
    struct Case {
        std::string name;
        int number;
        std::string record;
    } cases[] = {
        {"Abc", 7, "Abc" + std::string(18, ' ') + "7 99"},
        {"Bartholomew Q. Montgomery-Smythe", 23, "Bartholomew Q. Montgo2399"},
        {"  Lee", 5, "  Lee" + std::string(16, ' ') + "5 99"},
    };
    // A name longer than 21 characters is cut to "Bartholomew Q. Montgo", a two-digit number fills
    // its field without padding, and leading blanks stay as typed.
    for (const Case& c : cases) EXPECT_EQ(geo::MakeStudentRecord(c.name, c.number), c.record);

    write("STUDENTS.DAT", student("Abc", "7 ") + student("Dee", "23"));
    EXPECT_TRUE(geo::StudentNumberInUse(7));
    EXPECT_TRUE(geo::StudentNumberInUse(23));
    EXPECT_FALSE(geo::StudentNumberInUse(2));
    // The name comes back padded to its full 21 characters, not trimmed.
    EXPECT_EQ(geo::GetStudentName(23), "Dee" + std::string(18, ' '));

    std::string entry = geo::StudentListEntry(student("Abc", "7 "));
    // A list entry is 123 characters: the 21-character name, 100 blanks, then the 2-character
    // number, which EntryNumber reads back as 7.
    EXPECT_EQ(entry, "Abc" + std::string(18, ' ') + std::string(100, ' ') + "7 ");
    EXPECT_EQ(entry.size(), 123u);
    EXPECT_EQ(geo::EntryNumber(entry), 7);
}

// With 1, 2 and 4 taken, C gets 3 and E then gets 5; the new records are appended, not sorted into
// place.
TEST_F(StudentFile, NewStudentsTakeTheSmallestFreeNumber) {
    write("STUDENTS.DAT", student("A", "1 ") + student("B", "2 ") + student("D", "4 "));
    ASSERT_TRUE(geo::FileAddStudent("C"));
    ASSERT_TRUE(geo::FileAddStudent("E"));
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("A", "1 ") + student("B", "2 ") + student("D", "4 ") +
                                         student("C", "3 ") + student("E", "5 "));
}

TEST_F(StudentFile, AWholeFileLengthCountsOnlyWholeRecords) {
    // 60 bytes: two records and ten bytes that no reader sees; the next
    // student is written over them.
    write("STUDENTS.DAT", student("A", "1 ") + student("B", "2 ") + "C         ");
    EXPECT_EQ(geo::ReadStudentEntries().size(), 2u);
    ASSERT_TRUE(geo::FileAddStudent("C"));
    // The file ends at exactly 75 bytes, three whole records, so nothing of the old ten-byte tail
    // is left after the new record.
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("A", "1 ") + student("B", "2 ") + student("C", "3 "));
}

// 99 records of 25 bytes fill the list; the hundredth add must fail with the message and leave the
// bytes as they were.
TEST_F(StudentFile, AHundredthStudentIsRefused) {
    std::string full;
    for (int n = 1; n <= 99; ++n) full += geo::MakeStudentRecord("S" + std::to_string(n), n);
    write("STUDENTS.DAT", full);
    const ino_t before = inode("STUDENTS.DAT");
    auto added = geo::FileAddStudent("One too many");
    EXPECT_FALSE(added.ok());
    EXPECT_EQ(added.message,
              "The student list is full: it holds at most 99 students. Delete a student before adding another.");
    EXPECT_EQ(bytes("STUDENTS.DAT"), full);
    // The same inode shows that the file was not replaced by a rewritten copy either.
    EXPECT_EQ(inode("STUDENTS.DAT"), before);  // refused, so not even rewritten
}

// A student list over its cap is refused, with one message, wherever it is
// read: the lists, the records display and printout (which would otherwise
// show every name blank), the login, and the check before a session record is
// saved (which keeps the record).
TEST_F(StudentFile, AListOverItsCapGivesTheSameMessageWhereverItIsRead) {
    std::string hundred;
    // std::min keeps the hundredth record's number at 99, so every record holds a two-digit number
    // and only the count is over the cap.
    for (int n = 1; n <= 100; ++n) hundred += geo::MakeStudentRecord("S" + std::to_string(n), std::min(n, 99));
    write("STUDENTS.DAT", hundred);
    write("RECORDS.DAT", recordstest::session("01", "010224", "99", "02", "005", "003"));
    // A logged-in student S1 of class 99 gives the login and the check before a session is saved a
    // student to look for.
    geo::G.gClassName = "Non-Network";
    geo::G.gClassNum = 99;
    geo::G.gStudentName = pad("S1", 21);
    geo::G.gStudentNum = 1;
    // The message names where the records the list may hold end.
    const std::string refused = geo::StudentFile().readAll().message;
    // rfind with position 0 checks that the message begins with this text; byte 2475 is 99 records
    // of 25 bytes.
    EXPECT_EQ(refused.rfind("Cannot read " + at("STUDENTS.DAT").toStdString() +
                                ": it is larger than such a file can be (more than 99 records). The 99 records it "
                                "may hold end at byte 2475.",
                            0),
              0u)
        << refused;
    struct Place {
        const char* where;
        std::function<void()> read;
    } places[] = {
        {"roster", [] { geo::FrmStudents roster; }},
        {"records manager", [] { geo::FrmRecords manager; }},
        {"records display", [] { geo::FillRecordsDisplay(-1); }},
        {"printout", [] { geo::PrintStudentRecords(-1); }},
        {"login", [] {
             geo::FrmLogin login;
             login.Form_Load();
         }},
    };
    // Each place must show exactly one message box, with the same text that readAll gave.
    for (const Place& p : places) {
        platform::clearShownMessageBoxes();
        p.read();
        EXPECT_EQ(recordstest::prompts(), std::vector<std::string>{refused}) << p.where;
    }
    // The records display must not be left loaded after the refusal, and the list must still be
    // unchanged.
    EXPECT_FALSE(geo::frmDisplayLoaded());
    EXPECT_EQ(geo::LoggedInStudentListed().message, refused);
    EXPECT_EQ(bytes("STUDENTS.DAT"), hundred);

    // The network list: the cap its login holds to, and past it a crash's tail.
    geo::G.gRecordMode = 3;
    std::string network;
    // A network record is the 25-byte student record plus six blanks, 31 bytes; n % 100 numbers
    // the hundredth record 0.
    for (int n = 1; n <= 100; ++n) network += geo::MakeStudentRecord("S" + std::to_string(n), n % 100) + "      ";
    write("STUDENTS.DAT", network);
    // The file is grown to one byte more than 9801 records of 31 bytes plus the crash-tail
    // allowance, so the tail allowance cannot absorb the excess.
    ASSERT_TRUE(QFile::resize(at("STUDENTS.DAT"), 9801 * 31 + platform::RecordFile::kCrashTailBytes + 1));
    const std::string networkRefused = geo::LoggedInStudentListed().message;
    EXPECT_EQ(networkRefused.rfind(
                  "Cannot read " + at("STUDENTS.DAT").toStdString() +
                      ": it is larger than such a file can be (more than 9801 records). The 9801 records it may hold "
                      "end at byte 303831.",
                  0),
              0u) << networkRefused;
}

// A file that a crash left zero-filled, or one with a control character in a
// name, gives one message saying that it is damaged wherever it is read, and
// every change that keeps records of it is refused and writes nothing.
TEST_F(StudentFile, ADamagedFileGivesTheSameMessageWhereverItIsReadOrChanged) {
    const std::string students = student("S1", "1 ") + student("S2", "2 ");
    const std::string records = session("01", "010224", "99", "02", "005", "003");
    // One record's worth of zeros: the third student in the first case and the second record of
    // RECORDS.DAT in the last.
    const std::string zeros(25, '\0');
    struct Case {
        const char* what;
        std::string students, records;
        const char* damaged;
        int record;
    } cases[] = {
        {"a zero-filled student", students + zeros, records, "STUDENTS.DAT", 3},
        {"a control character in a name", student("S\x01", "3 ") + students, records, "STUDENTS.DAT", 1},
        {"a zero-filled record", students, records + zeros + records, "RECORDS.DAT", 2},
    };
    const geo::ListedStudent s1{1, pad("S1", 21)};
    // Bit flags for the files a place reads; Both is Students | Records, so a bitwise AND tests
    // for either file.
    enum Reads { Students = 1, Records = 2, Both = 3 };
    // Returns the one message box shown, an empty string if none was shown, or "several messages"
    // so that a repeated message fails the comparison.
    auto shown = [](const std::function<void()>& act) {
        platform::clearShownMessageBoxes();
        act();
        const std::vector<std::string> all = recordstest::prompts();
        return all.empty() ? std::string() : all.size() == 1 ? all[0] : "several messages";
    };
    struct Place {
        const char* where;
        int reads;
        std::function<std::string()> message;
        const char* beforeRecordsDamage = nullptr;  // what it says first of a damaged records file
    } places[] = {
        {"roster", Students, [&] { return shown([] { geo::FrmStudents roster; }); }},
        {"records manager", Students, [&] { return shown([] { geo::FrmRecords manager; }); }},
        {"records display", Both, [&] {
             return shown([] {
                 geo::FillRecordsDisplay(-1);
                 geo::unloadFrmDisplay();
             });
         }},
        {"login", Students, [&] {
             return shown([] {
                 geo::FrmLogin login;
                 login.Form_Load();
             });
         }},
        {"add", Both, [] { return geo::FileAddStudent("New").message; }, geo::kRecordsDamagedForAdd},
        {"rename", Students, [&] { return geo::FileEditStudent(s1, "T1").message; }},
        {"delete", Both, [&] { return geo::FileDeleteStudentAndRecords(s1).message; }},
        // The intact students of a damaged list still show that S1 is listed.
        {"erase a student's records", Records, [&] { return geo::FileEraseRecords(s1).message; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool studentsDamaged = std::string(c.damaged) == "STUDENTS.DAT";
        write("STUDENTS.DAT", c.students);
        write("RECORDS.DAT", c.records);
        // The expected text is the damaged file's own readAll message, and every place must show
        // that same text.
        const std::string damaged = (studentsDamaged ? geo::StudentFile() : geo::RecordsFile()).readAll().message;
        EXPECT_EQ(damaged.rfind(at(c.damaged).toStdString() + " is damaged: record " + std::to_string(c.record) +
                                    " holds characters that no record of such a file holds",
                                0),
                  0u)
            << damaged;
        for (const Place& p : places) {
            write("STUDENTS.DAT", c.students);
            write("RECORDS.DAT", c.records);
            // A place meets the damage only if it reads the damaged file; places that do not must
            // show nothing.
            const bool meetsIt = p.reads & (studentsDamaged ? Students : Records);
            // Only the add prefaces a damaged records file with its own sentence and a blank line
            // before the damage message.
            const std::string said = !studentsDamaged && p.beforeRecordsDamage
                                         ? p.beforeRecordsDamage + std::string("\r\n\r\n") + damaged
                                         : damaged;
            EXPECT_EQ(p.message(), meetsIt ? said : "") << p.where;
            // The damaged file keeps its bytes whatever the place did.
            EXPECT_EQ(bytes(c.damaged), studentsDamaged ? c.students : c.records) << p.where;
            if (meetsIt) {  // nor the other file
                EXPECT_EQ(bytes(studentsDamaged ? "RECORDS.DAT" : "STUDENTS.DAT"),
                          studentsDamaged ? c.records : c.students)
                    << p.where;
            }
        }
        // No temporary or extra file remains after all the places have run.
        EXPECT_EQ(files(), (QStringList{"RECORDS.DAT", "STUDENTS.DAT"}));
    }
}

// The names the roster stores, and those the program stored before it checked
// names (a SUB for each letter the code page lacks, or the letter framed by
// SUBs; a pasted tab), read back as they stand, with their records.
TEST_F(StudentFile, NamesStoredByThisOrTheEarlierProgramReadBack) {
    // Earlier names hold SUB bytes, a tab or a question mark in place of letters; they are written
    // directly, bypassing the name checks that FileAddStudent applies.
    const std::vector<std::string> earlier = {"\x1A\x1A\x1A\x1A", "\x1A\xC5\x81\x1Aukasz", "Ann\tLee", "Jos?"};
    const std::vector<std::string> typed = {"Zo\xEB O'Brien-Smith", "\xA0\xA0x", "  Lee", "\xC6\xD8\xC5 \x80\x8A\x9F\xFF"};
    std::string file, records;
    for (size_t i = 0; i < earlier.size(); ++i) file += geo::MakeStudentRecord(earlier[i], static_cast<int>(i + 1));
    write("STUDENTS.DAT", file);
    // The typed names go through FileAddStudent and take numbers 5 to 8 after the four written
    // directly.
    for (const std::string& name : typed) ASSERT_TRUE(geo::FileAddStudent(name));
    platform::FileResult read;
    const std::vector<std::string> entries = geo::ReadStudentEntries(&read);
    EXPECT_TRUE(read) << read.message;
    std::vector<std::string> names;
    for (const std::string& entry : entries) names.push_back(geo::NameField(entry));
    std::vector<std::string> expected;
    // All eight names are expected in file order, each padded to 21 characters, with none altered.
    for (const auto* list : {&earlier, &typed})
        for (const std::string& name : *list) expected.push_back(pad(name, 21));
    EXPECT_EQ(names, expected);
    // One session for each student number 01 to 08; GatherRecords must find all eight, so every
    // stored name still matches its records.
    for (int n = 1; n <= 8; ++n) records += session("0" + std::to_string(n), "010224", "99", "02", "005", "003");
    write("RECORDS.DAT", records);
    ASSERT_TRUE(geo::GatherRecords(-1));
    EXPECT_EQ(geo::G.RecordCount, 8);
}

TEST_F(StudentFile, RenameAndDeleteActOnEveryRecordOfTheNumber) {
    // A damaged file with student 2 twice.
    write("STUDENTS.DAT", student("A", "1 ") + student("B", "2 ") + student("C", "3 ") + student("B again", "2 "));
    // Both records numbered 2 are renamed, not only the first found.
    ASSERT_TRUE(geo::FileEditStudent(2, "Zed"));
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("A", "1 ") + student("Zed", "2 ") + student("C", "3 ") + student("Zed", "2 "));

    // Both records of number 2 go, and the rewrite leaves only STUDENTS.DAT in the folder.
    ASSERT_TRUE(geo::FileDeleteStudent(2, 1));
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("A", "1 ") + student("C", "3 "));
    EXPECT_EQ(files(), QStringList{"STUDENTS.DAT"});  // no temporary file stays

    ASSERT_TRUE(geo::FileDeleteStudent(0, 3));  // no such case: nothing
    EXPECT_EQ(bytes("STUDENTS.DAT"), student("A", "1 ") + student("C", "3 "));
    // This empties the list but leaves the file in place with no bytes.
    ASSERT_TRUE(geo::FileDeleteStudent(0, 2));
    EXPECT_EQ(bytes("STUDENTS.DAT"), "");
}

TEST_F(StudentFile, FindsALowerCaseFileFromAnotherCopy) {
    write("students.dat", student("Ann", "1 "));
    EXPECT_EQ(geo::GetStudentName(1), "Ann" + std::string(18, ' '));
    ASSERT_TRUE(geo::FileAddStudent("Bob"));
    // The lower-case file is read and extended in place; no upper-case STUDENTS.DAT is created
    // beside it.
    EXPECT_EQ(files(), QStringList{"students.dat"});
    EXPECT_EQ(bytes("students.dat"), student("Ann", "1 ") + student("Bob", "2 "));
}

// A name is stored as typed unless it would be unreadable or lost: control
// characters, letters the file cannot hold (the input box gives them as
// kNotInCodePage), or nothing visible in the 21 characters kept.
TEST(StudentNames, RefusedWithTheReason) {
    enum Why { Fine, Control, NotHeld, Invisible };
    struct Case {
        std::string name;
        Why why;
    } cases[] = {
        {"Ann", Fine},
        {"  Lee", Fine},  // leading blanks are kept as typed
        {"Zo\xEB O'Brien-Smith", Fine},
        {"\xA0\xA0x", Fine},
        {"Bartholomew Q. Montgomery-Smythe", Fine},
        {"Ann\tLee", Control},
        {"\t", Control},
        {"Ann\nLee", Control},
        {"Ann\r", Control},
        {"\x1B[31mRed", Control},
        {std::string("A\0B", 3), Control},
        {"Del\x7F", Control},
        {"Ann\x81", Control},  // unassigned in the code page
        {"\x1A\x1A\x1A\x1A", NotHeld},  // "Ivan" in Cyrillic letters
        {"Jos\x1A", NotHeld},
        {"\xA0\xA0\xA0", Invisible},
        {" \xAD ", Invisible},
        {std::string(21, ' ') + "Bob", Invisible},  // only 21 characters are kept
    };
    const std::string control = "A student's name cannot hold a tab, a line break or another control character. "
                                "Please type the name again.";
    const std::string notHeld = "This name has letters that the student file cannot store: it keeps the letters of "
                                "Western European languages only. Please type the name with those letters.";
    const std::string invisible = "This name would not show in the student list: its first 21 characters, which are "
                                  "all that is kept, hold only blank space. Please type the name again.";
    for (const Case& c : cases) {
        // A Fine case expects an empty string, meaning no problem; the others expect the one
        // message for their reason.
        const std::string expected = c.why == Control ? control : c.why == NotHeld ? notHeld : c.why == Invisible ? invisible : "";
        EXPECT_EQ(geo::StudentNameProblem(c.name), expected) << c.name;
    }
}

// The refusal names each letter the file cannot hold, once, as typed.
TEST(StudentNames, TheRefusalNamesTheLettersTheFileCannotHold) {
    for (const auto& c : recordstest::kLettersNotHeld) {
        // Each letter is converted as typed into the code page, and the refusal is converted back
        // to compare it with the text naming that letter.
        const std::string typed = platform::toCp1252Typed(QString::fromUtf16(c.typed));
        EXPECT_EQ(platform::fromCp1252(geo::StudentNameProblem(typed)), recordstest::notHeldRefusal(c.named));
    }
}

class RecordsErase : public recordstest::DataFolder {};

TEST_F(RecordsErase, OneStudentsRecordsGoWhateverTheirClassOrProduct) {
    std::string keep1 = session("01", "010224", "99", "05", "010", "009");
    std::string gone1 = session("04", "010224", "99", "05", "010", "009");
    // Student 4's records are written with the number both as "04" and as "4 ", in other classes
    // and on other dates; the erase must take all three.
    std::string gone2 = session("4 ", "010324", "98", "00", "007", "005", "003", "D1", "12");
    std::string keep2 = session("14", "010424", "99", "33", "005", "005");
    std::string gone3 = session("04", "010524", "99", "01", "005", "005", "002", "T4");
    // The six trailing bytes are less than a record, and the result shows that they are dropped by
    // the rewrite as well.
    write("RECORDS.DAT", keep1 + gone1 + gone2 + keep2 + gone3 + "K39904");
    ASSERT_TRUE(geo::FileEraseRecords(4, 1));
    EXPECT_EQ(bytes("RECORDS.DAT"), keep1 + keep2);
    EXPECT_EQ(files(), QStringList{"RECORDS.DAT"});

    // A number with no records leaves the file as it was and still reports success.
    ASSERT_TRUE(geo::FileEraseRecords(9, 1));  // nobody's: unchanged
    EXPECT_EQ(bytes("RECORDS.DAT"), keep1 + keep2);
    ASSERT_TRUE(geo::FileEraseRecords(1, 7));  // no such case
    EXPECT_EQ(bytes("RECORDS.DAT"), keep1 + keep2);

    // Erasing all records leaves RECORDS.DAT existing but empty.
    ASSERT_TRUE(geo::FileEraseRecords(0, 2));
    EXPECT_TRUE(exists("RECORDS.DAT"));
    EXPECT_EQ(bytes("RECORDS.DAT"), "");
}

TEST(RecordFields, NumbersAndTheDisguisedPassword) {
    struct Case {
        std::string field;
        int value;
    } numbers[] = {{"05", 5}, {"5 ", 5}, {" 5", 5}, {"  ", 0}, {"12", 12}, {"x1", 0}, {"1x", 1}};
    // FieldValue skips blank padding on either side and reads the leading digits: "1x" gives 1,
    // while "x1" and two blanks give 0.
    for (const Case& c : numbers) EXPECT_EQ(geo::FieldValue(c.field), c.value) << c.field;

    EXPECT_EQ(geo::DecodeShiftedText("      "), "");
    EXPECT_EQ(geo::DecodeShiftedText("RSB   "), "AB1");  // A+17 = R, 1+17 = B
    // Blanks on either side are dropped before each character is shifted down by 17: J gives 9, k
    // gives Z, A gives 0.
    EXPECT_EQ(geo::DecodeShiftedText(" JkA  "), "9Z0");
    // PadField pads with blanks on the right or cuts to the width.
    EXPECT_EQ(geo::PadField("abc", 5), "abc  ");
    EXPECT_EQ(geo::PadField("abcdef", 3), "abc");
}

// A change that is refused, or finds nothing to change, leaves a missing file
// missing: it never creates it empty.
TEST_F(StudentFile, AChangeThatWritesNothingCreatesNoMissingFile) {
    const geo::ListedStudent alice{1, pad("Alice", 21)};
    struct Case {
        const char* what;
        const char* missing;
        std::function<platform::FileResult()> change;
        bool ok;
    } cases[] = {
        {"erase a student's records", "RECORDS.DAT", [&] { return geo::FileEraseRecords(alice); }, true},
        {"erase by number", "RECORDS.DAT", [] { return geo::FileEraseRecords(1, 1); }, true},
        {"erase all records", "RECORDS.DAT", [] { return geo::FileEraseRecords(0, 2); }, true},
        {"delete a student", "RECORDS.DAT", [&] { return geo::FileDeleteStudentAndRecords(alice); }, true},
        {"delete all students", "RECORDS.DAT", [] { return geo::FileDeleteAllStudentsAndRecords(); }, true},
        {"erase a student's records", "STUDENTS.DAT", [&] { return geo::FileEraseRecords(alice); }, false},
        {"rename a student", "STUDENTS.DAT", [&] { return geo::FileEditStudent(alice, "Alicia"); }, false},
        {"rename by number", "STUDENTS.DAT", [] { return geo::FileEditStudent(1, "Alicia"); }, true},
        {"delete a student", "STUDENTS.DAT", [&] { return geo::FileDeleteStudentAndRecords(alice); }, false},
        {"delete by number", "STUDENTS.DAT", [] { return geo::FileDeleteStudent(1, 1); }, true},
        {"delete all students", "STUDENTS.DAT", [] { return geo::FileDeleteAllStudentsAndRecords(); }, true},
        {"empty the student list", "STUDENTS.DAT", [] { return geo::FileDeleteStudent(0, 2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " without " + c.missing);
        write("STUDENTS.DAT", student("Alice", "1 "));
        write("RECORDS.DAT", session("01", "010224", "99", "02", "005", "003"));
        QFile::remove(at(c.missing));
        const platform::FileResult result = c.change();
        EXPECT_EQ(result.ok(), c.ok) << result.message;
        EXPECT_FALSE(exists(c.missing));
        EXPECT_EQ(files().size(), 1);
    }
}

}  // namespace

namespace {
// A list with a name that another program gave a letter far out in its
// blanks is still the stand-alone list: a delete from it takes the student
// and their results out of both files.
TEST_F(StudentFile, ADeleteFromAListWithANameOfALetterFarOutInItsBlanksChangesBothFiles) {
    // The first name is "S1", sixteen blanks, "i" and two blanks, exactly 21 characters, followed
    // by number 1 and class 99.
    const std::string kept = "S1                i  1 99" + student("S5", "2 ");
    const std::string list = kept + student("S7", "3 ");
    const std::string first = session("01", "010224", "99", "02", "005", "003");
    write("STUDENTS.DAT", list);
    write("RECORDS.DAT", first + session("03", "010224", "99", "02", "005", "003"));
    // The stray letter must not make the list unreadable, or the delete below would be refused.
    ASSERT_TRUE(geo::StudentFile().readAll().ok());
    // Deleting student 3 must drop S7's record and the session numbered 03, keeping the first
    // session, with no temporary file left.
    const platform::FileResult r = geo::FileDeleteStudentAndRecords({3, pad("S7", 21)});
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(bytes("STUDENTS.DAT"), kept);
    EXPECT_EQ(bytes("RECORDS.DAT"), first);
    EXPECT_EQ(files().size(), 2);
}
}  // namespace
