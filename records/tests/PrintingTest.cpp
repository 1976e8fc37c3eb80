/*
 * Tests geo::PrintStudentRecords by installing a printer factory that hands out a FakePrinter
 * bound to the fixture's PaperLog, so each printed line, font request, end and abandonment can be
 * checked, and errors can be injected at chosen print calls. Tests cover pagination, headings and
 * record-line layout, sort order, prompts on damaged files and printer faults, and recovery or
 * cancellation. Two tests swap in platform::openPdfPrinter and read the PDF back to count pages
 * and check that counts sit under their column headings. SetUp writes two students and TearDown
 * clears the factory, because the factory's lambda captures the fixture.
 */
#include "RecordsFixture.h"
#include "records/LessonTitles.h"
#include "records/ModRecords.h"
#include "records/RecordsForms.h"

#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/testsupport/TestSupport.h"
#include "platform/Vb.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <map>

namespace {

using recordstest::session;
using recordstest::pad;
using recordstest::prompts;
using recordstest::student;


// What reached the paper, with errors injected at chosen print calls.
struct PaperLog {
    std::vector<std::string> lines;
    // An entry fires only once: it is erased when it triggers, so the retry of the same line,
    // which arrives as the next call number, goes through.
    std::map<int, int> failAtCall;  // call number (from 1) -> error, once
    int calls = 0;
    bool killed = false, ended = false;
};

class FakePrinter : public platform::LinePrinter {
public:
    explicit FakePrinter(PaperLog& log) : log_(log) {}
    // Only Courier New at size 12 is accepted; any other font request returns 1, so a job that
    // asks for a different font sees a failure.
    int setFont(const platform::FontSpec& f) override { return f.name == "Courier New" && f.size == 12 ? 0 : 1; }
    int printLine(std::string_view text) override {
        // The pre-increment numbers calls from 1. A failed call is not logged, so lines holds only
        // the lines that actually reached the paper, each once.
        if (auto it = log_.failAtCall.find(++log_.calls); it != log_.failAtCall.end()) {
            int err = it->second;
            log_.failAtCall.erase(it);
            return err;
        }
        log_.lines.emplace_back(text);
        return 0;
    }
    int endDoc() override {
        log_.ended = true;
        return 0;
    }
    // Recording killed apart from ended lets a test tell an abandoned job from a finished one.
    void killDoc() override { log_.killed = true; }

private:
    // A reference to the fixture's paper, which outlives every printer the factory makes.
    PaperLog& log_;
};


class Printing : public recordstest::DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        geo::LoadLessonTitles();
        // Each print job gets a fresh FakePrinter writing into paper; the reason string is ignored
        // because this factory never fails.
        platform::setPrinterFactory([this](std::string*) { return std::make_unique<FakePrinter>(paper); });
        write("STUDENTS.DAT", student("Al", "1 ") + student("Bo", "2 "));
    }
    void TearDown() override {
        // Cleared here because the installed lambda captures this and would otherwise outlive the
        // fixture.
        platform::setPrinterFactory(nullptr);
        DataFolder::TearDown();
    }
    // n records of student 1 on consecutive days of 2024.
    void recordsOfAl(int n) {
        std::string all;
        for (int i = 0; i < n; ++i) {
            char date[16];
            // Dates cycle through 28 days a month, so every day is valid: i=0 gives "010124", i=28
            // gives "020124", and i=119 gives "050824", the last line checked in the first test.
            std::snprintf(date, sizeof date, "%02d%02d24", 1 + i / 28, 1 + i % 28);
            all += session("01", date, "99", "05", "010", "009");
        }
        // One record of student 2 is appended, so printing for student 1 must leave it out.
        write("RECORDS.DAT", all + session("02", "010124", "99", "01", "005", "005"));
    }
    std::vector<int> pageStarts() const {
        std::vector<int> at;
        for (size_t i = 0; i < paper.lines.size(); ++i)
            if (paper.lines[i].rfind("STUDENT RECORDS: ", 0) == 0) at.push_back(static_cast<int>(i));
        return at;
    }
    PaperLog paper;
};

// The three heading lines printed under each page header; each is 69 characters wide.
const std::vector<std::string> kHeadings = {
    std::string(51, ' ') + "#   #   %       # ",
    "       Name            Date         Lesson        Att Cor Cor Grd Min",
    "--------------------- ------ -------------------- --- --- --- --- ---",
};

TEST_F(Printing, FiftyRecordLinesAPageWithHeadsAndFormFeeds) {
    recordsOfAl(120);
    geo::PrintStudentRecords(1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Turn printer on and align to top of page."});
    EXPECT_EQ(platform::shownMessageBoxes()[0].title, "Printing Student Records");
    EXPECT_TRUE(paper.ended);

    // Page: header, empty line, three headings, record lines; then a form feed.
    ASSERT_EQ(paper.lines.size(), 5u + 50 + 1 + 5 + 50 + 1 + 5 + 20);
    EXPECT_EQ(pageStarts(), (std::vector<int>{0, 56, 112}));
    EXPECT_EQ(paper.lines[55], "\f");
    EXPECT_EQ(paper.lines[111], "\f");
    // The header is the fixed prefix, the name padded to 21 characters, 20 blanks and the page
    // number.
    EXPECT_EQ(paper.lines[112], "STUDENT RECORDS: " + pad("Al", 21) + std::string(20, ' ') + "Page 3");
    EXPECT_EQ(paper.lines[1], "");
    EXPECT_EQ(std::vector<std::string>(paper.lines.begin() + 2, paper.lines.begin() + 5), kHeadings);
    for (const std::string& h : kHeadings) EXPECT_EQ(h.size(), 69u);
    // Oldest first after the manager opens.
    EXPECT_EQ(paper.lines[5], pad("Al", 21) + " 010124 " + "Fractions: Comparison" + " 10  9   90  A  5   ");
    EXPECT_EQ(paper.lines.back().substr(22, 6), "050824");
}

TEST_F(Printing, ExactlyFiftyFitOnePageAndTheFiftyFirstStartsAnother) {
    for (int n : {50, 51}) {
        // The log is reset for each count; recordsOfAl rewrites RECORDS.DAT each time.
        paper = PaperLog{};
        recordsOfAl(n);
        geo::PrintStudentRecords(1);
        EXPECT_EQ(pageStarts().size(), n == 50 ? 1u : 2u);
    }
}

TEST_F(Printing, AllStudentsAndTheLastChosenDirection) {
    write("RECORDS.DAT", session("01", "010224", "99", "01", "000", "000") +
                             session("02", "010124", "99", "02", "005", "003") +
                             session("01", "123123", "99", "03", "005", "001"));
    // With a decreasing direction Bo's line comes before Al's, and Al's 010224 record comes before
    // 123123: by text 123123 is larger, so the order follows the real dates, 2024 after 2023.
    geo::G.SortDir = 2;  // a display sorted in decreasing order
    geo::PrintStudentRecords(-1);
    EXPECT_EQ(paper.lines[0], "STUDENT RECORDS: All Students" + std::string(20, ' ') + "Page 1");
    // Five head lines plus the three records.
    ASSERT_EQ(paper.lines.size(), 8u);
    EXPECT_EQ(paper.lines[5].substr(0, 2), "Bo");
    EXPECT_EQ(paper.lines[6].substr(22, 6), "010224");  // Al's newest first
    // A record with zero attempted prints 100 percent and a blank grade.
    EXPECT_EQ(paper.lines[6].substr(51), "0   0   100    5   ");  // nothing attempted: 100, no grade
    EXPECT_EQ(paper.lines[7].substr(22, 6), "123123");
}

TEST_F(Printing, NoRecordsPrintsNothing) {
    geo::PrintStudentRecords(2);
    EXPECT_EQ(prompts(), std::vector<std::string>{"No records found."});
    EXPECT_TRUE(paper.lines.empty());
    // Finding no records does not create RECORDS.DAT.
    EXPECT_FALSE(exists("RECORDS.DAT"));
}

// A damaged student list prints the records of its intact students after its
// message; a record whose student may be the damaged one is left out, never
// printed without a name.
TEST_F(Printing, ADamagedFilePrintsTheIntactRecordsAfterItsMessage) {
    // Twenty-five NUL bytes stand in place of Bo's record, so the record of student 02 has no name
    // to print.
    write("STUDENTS.DAT", student("Al", "1 ") + std::string(25, '\0'));
    write("RECORDS.DAT", session("01", "010224", "99", "05", "010", "009") + session("02", "010224", "99", "01", "005", "005"));
    platform::clearShownMessageBoxes();
    geo::PrintStudentRecords(-1);
    // The first prompt is whatever message the student file's reader reports, so this test does
    // not depend on its wording.
    EXPECT_EQ(prompts(), (std::vector<std::string>{geo::StudentFile().readAll().message,
                                                   "Turn printer on and align to top of page."}));
    ASSERT_EQ(paper.lines.size(), 6u);  // the page head, a blank line, the headings and one record
    EXPECT_EQ(paper.lines[5].substr(0, 3), "Al ");
    EXPECT_TRUE(paper.ended);
}

TEST_F(Printing, APrinterFaultCanBeFixedAndTheFailedLineIsPrintedAgain) {
    recordsOfAl(3);
    // Calls 1 to 5 are the head lines. Call 6, the first record, fails and is retried as call 7;
    // call 8, the second record, fails and is retried as call 9; call 10 prints the third, giving
    // 8 lines.
    paper.failAtCall = {{6, platform::kErrDeviceFault}, {8, platform::kErrOutOfPaper}};
    // Three OKs: one for the alignment prompt and one for each error prompt.
    testsupport::answerMessageBoxes({platform::vbOK, platform::vbOK, platform::vbOK});
    geo::PrintStudentRecords(1);
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Turn printer on and align to top of page.",
                                                   "Turn printer on, then click OK continue.",
                                                   "Printer is out of paper.\r\nInsert paper, then click OK to continue"}));
    ASSERT_EQ(paper.lines.size(), 8u);  // every line once, in order
    EXPECT_EQ(paper.lines[5].substr(22, 6), "010124");
    EXPECT_EQ(paper.lines[6].substr(22, 6), "010224");
    EXPECT_TRUE(paper.ended);
}

TEST_F(Printing, CancelAbandonsTheJobAndOtherErrorsReturnToTheManager) {
    recordsOfAl(3);
    struct Case {
        int error;
        std::vector<int> answers;
        std::string message;
    } cases[] = {
        {platform::kErrDeviceFault, {platform::vbOK, platform::vbCancel}, "Turn printer on, then click OK continue."},
        {platform::kErrPrinter, {platform::vbOK}, "Error = 482"},
    };
    for (const Case& c : cases) {
        paper = PaperLog{};
        // Call 7 is the second record line, so the six lines before it are all that reach the
        // paper.
        paper.failAtCall = {{7, c.error}};
        platform::clearShownMessageBoxes();
        testsupport::answerMessageBoxes(c.answers);
        geo::PrintStudentRecords(1);  // returns: the program goes on
        EXPECT_EQ(prompts().back(), c.message);
        EXPECT_EQ(paper.lines.size(), 6u);
        // The job is abandoned through killDoc, and endDoc is never called.
        EXPECT_TRUE(paper.killed);
        EXPECT_FALSE(paper.ended);
    }
}

TEST_F(Printing, WithoutAPrinterItSaysSo) {
    recordsOfAl(3);
    // A factory that returns nullptr and fills in its reason: that reason becomes the only prompt.
    platform::setPrinterFactory([](std::string* why) -> std::unique_ptr<platform::LinePrinter> {
        *why = "No printer is installed on this computer, so the records cannot be printed.";
        return nullptr;
    });
    geo::PrintStudentRecords(1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"No printer is installed on this computer, so the records cannot be printed."});
}

TEST_F(Printing, PrintsToPdfOnePageAPageHead) {
    recordsOfAl(120);
    QString pdf = at("records.pdf");
    // pdf is captured by reference and outlives the print call.
    platform::setPrinterFactory([&](std::string*) { return platform::openPdfPrinter(pdf.toStdString()); });
    geo::PrintStudentRecords(1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray content = f.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // Matching /Type /Page not followed by s leaves out the /Pages node, so this counts real
    // pages: three for 120 records.
    EXPECT_EQ(QString::fromLatin1(content).count(QRegularExpression("/Type\\s*/Page[^s]")), 3);
}

// The options a display shows are the order it lists in, at every later
// display too, and a printout runs in the direction chosen last.
TEST_F(Printing, TheOptionsShownAreTheOrderUsedInLaterDisplaysAndPrintouts) {
    write("RECORDS.DAT", session("01", "010124", "99", "01", "010", "009") +
                             session("02", "060124", "99", "02", "010", "005") +
                             session("01", "123123", "99", "03", "010", "007"));
    struct Case {
        const char* what;
        bool firstForAl;               // the first display is Al's alone
        std::vector<int> sortClicks;   // options clicked in the first display
        std::vector<int> dirClicks;
        int sortShown, dirShown;       // selected when all students are displayed next
        std::vector<std::string> listed;   // name and date of that display's lines
        std::vector<std::string> printed;  // and of the printout's
    } cases[] = {
        {"decreasing", false, {}, {2}, 1, 2,
         {"Bo060124", "Al010124", "Al123123"}, {"Bo060124", "Al010124", "Al123123"}},
        {"by date, decreasing", false, {3}, {2}, 3, 2,
         {"Bo060124", "Al010124", "Al123123"}, {"Bo060124", "Al010124", "Al123123"}},
        {"decreasing, then increasing", false, {4}, {2, 1}, 4, 1,
         {"Al123123", "Al010124", "Bo060124"}, {"Al123123", "Al010124", "Bo060124"}},
        {"one student's display", true, {}, {2}, 3, 2,
         {"Bo060124", "Al010124", "Al123123"}, {"Bo060124", "Al010124", "Al123123"}},
    };
    // The name is the trimmed first 18 characters; the date starts at column 18 in the display's
    // lines and at column 22 in the printout's.
    auto nameAndDate = [](std::string_view line, size_t dateAt) {
        return vb::Trim(line.substr(0, 18)) + std::string(line.substr(dateAt, 6));
    };
    for (const Case& c : cases) {
        paper = PaperLog{};
        geo::FrmRecords form;
        int sortShown = 0, dirShown = 0;
        std::vector<std::string> listed, printed;
        testsupport::ScriptedStudent user;
        // The first callback changes the options of the first display and confirms it; the second
        // reads the options selected in the next display and its lines.
        user.then([&](std::string_view) {
                geo::FrmDisplay& d = geo::frmDisplay();
                // The option arrays are indexed from 1, as the loops below also assume.
                for (int i : c.sortClicks) d.optSort[i]->click();
                for (int i : c.dirClicks) d.optSortDir[i]->click();
                d.cmdOK->click();
            })
            .then([&](std::string_view) {
                geo::FrmDisplay& d = geo::frmDisplay();
                for (int i = 1; i <= 4; ++i)
                    if (d.optSort[i]->isChecked()) sortShown = i;
                for (int i = 1; i <= 2; ++i)
                    if (d.optSortDir[i]->isChecked()) dirShown = i;
                for (const std::string& line : recordstest::shownLines(d)) listed.push_back(nameAndDate(line, 18));
                d.cmdOK->click();
            });
        if (c.firstForAl) {
            ASSERT_TRUE(form.lstStudents->selectStartingWith("Al"));
            form.cmdSelected[1]->click();
        } else {
            form.cmdAll[1]->click();
        }
        // The second all-students click opens the display that the second callback reads;
        // cmdAll[2] then prints all students.
        form.cmdAll[1]->click();
        form.cmdAll[2]->click();
        // Skips the five head lines to collect only the record lines.
        for (size_t i = 5; i < paper.lines.size(); ++i) printed.push_back(nameAndDate(paper.lines[i], 22));
        EXPECT_EQ(sortShown, c.sortShown) << c.what;
        EXPECT_EQ(dirShown, c.dirShown) << c.what;
        EXPECT_EQ(listed, c.listed) << c.what;
        EXPECT_EQ(printed, c.printed) << c.what;
    }
}

// Read back from the printed PDF: every count starts under its heading and
// within its run of dashes, and every title, also one cut to fit, stands apart
// from the count after it.
TEST_F(Printing, EveryCountStandsUnderItsHeadingInThePdf) {
    struct Case {
        const char* type;
        const char* title;  // as printed
    } cases[] = {
        {"05", "Fractions: Comparison"}, {"06", "Fractions: Qualitativ"}, {"07", "Arithmetic Comparison"},
        {"08", "Angles: addition/subt"}, {"23", "Coordinates/rectangle"}, {"04", "Solving an algebraic"},
    };
    std::string all;
    // 109 correct out of 112 attempted prints 97 percent with grade A, followed by 123 minutes, so
    // every line reads "112 109 97 A 123" and two counts have three digits.
    for (const Case& c : cases) all += session("01", "010124", "99", c.type, "112", "109", "123");
    write("RECORDS.DAT", all);
    QDir().mkpath(QDir::currentPath() + "/printed");
    const QString pdfPath = QDir::currentPath() + "/printed/records-titles.pdf";
    platform::setPrinterFactory([&](std::string*) { return platform::openPdfPrinter(pdfPath.toStdString()); });
    geo::PrintStudentRecords(1);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(pdfPath), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    testsupport::saveScreenshot(pdf.render(0, QSize(850, 1100)), "printed-records-titles");

    // The text read back runs blanks together: columns are read from where
    // each piece stands on the page.
    const QString text = pdf.getAllText(0).text();
    // Returns the left and right x of the bounding box of a stretch of the page's text.
    const auto span = [&](qsizetype at, qsizetype length) {
        const QRectF r = pdf.getSelectionAtIndex(0, static_cast<int>(at), static_cast<int>(length)).boundingRectangle();
        return std::pair{r.left(), r.right()};
    };
    const qsizetype dashesAt = text.indexOf("--------------------- ------");
    const qsizetype wordsAt = text.indexOf("Att Cor Cor Grd Min");
    ASSERT_GE(dashesAt, 0) << text.toStdString();
    ASSERT_GE(wordsAt, 0) << text.toStdString();
    // The dash runs and heading words of the five counted columns.
    std::vector<std::pair<double, double>> dashRuns, headings;
    // Walks the eight dash runs of the separator line and keeps the last five, those under the
    // counted columns. The last run has no space after it, so its length is set to 3.
    for (qsizetype at = dashesAt, runs = 0; runs < 8; ++runs) {
        const qsizetype end = text.indexOf(' ', at);
        const qsizetype length = (end < 0 || runs == 7 ? at + 3 : end) - at;
        if (runs >= 3) dashRuns.push_back(span(at, length));
        at += length + 1;
    }
    // "Att Cor Cor Grd Min" is five three-letter words, each four characters after the one before.
    for (int i = 0; i < 5; ++i) headings.push_back(span(wordsAt + 4 * i, 3));

    // A count stands under its heading when its middle does: also a count of
    // three digits, which reaches past the three dashes.
    int records = 0;
    // Searching again from at + 1 finds each record's counts in turn.
    for (qsizetype at = text.indexOf("112 109 97 A 123"); at >= 0; at = text.indexOf("112 109 97 A 123", at + 1)) {
        ++records;
        qsizetype piece = at;
        for (int i = 0; i < 5; ++i) {
            qsizetype length = 0;
            while (piece + length < text.size() && text[piece + length].isLetterOrNumber()) ++length;
            const auto [left, right] = span(piece, length);
            const double middle = (left + right) / 2;
            // The count's middle must fall inside both its dash run and its heading word.
            for (const auto& [from, to] : {dashRuns[i], headings[i]}) {
                EXPECT_GT(middle, from) << "count " << i << " of record " << records;
                EXPECT_LT(middle, to) << "count " << i << " of record " << records;
            }
            piece += length + 1;
        }
    }
    EXPECT_EQ(records, 6);
    for (const Case& c : cases) {
        // Each title, including those cut to 21 characters such as "Fractions: Qualitativ", must
        // be followed by at least one blank before its first count.
        const QRegularExpression apart(QRegularExpression::escape(c.title) + " +112 +109 +97 +A +123");
        EXPECT_TRUE(text.contains(apart)) << c.title << " in:\n" << text.toStdString();
    }
}

}  // namespace
