/*
 * Prints the gathered record lines to a line printer. Each page holds a header, a blank line,
 * three heading lines and up to 50 records, with a form feed before every page after the first.
 * Every printer call goes through printStep, which offers a retry on device faults and empty
 * paper. Any failure or refusal abandons the job and stops the printing.
 */
#include "ModRecords.h"
#include "RecordLines.h"
#include "RecordsForms.h"
#include "RecordsUi.h"

#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "presentation/ProgramState.h"

#include <QApplication>

namespace geo {

namespace {

// Counts record lines only; the header and headings come on top.
constexpr int kLinesPerPage = 50;

const char* const kHeadingLines[] = {
    "                                                   #   #   %       # ",
    "       Name            Date         Lesson        Att Cor Cor Grd Min",
    "--------------------- ------ -------------------- --- --- --- --- ---",
};

// Runs one print step; a printer that is off or out of paper may be fixed and
// the step tried again. False when the printing has to stop: the job is then
// abandoned, and the manager stays open.
bool printStep(platform::LinePrinter& printer, const std::function<int()>& step) {
    for (;;) {
        // A zero result from the step means success. Any other value is an error code that decides
        // the message.
        int err = step();
        if (err == 0) return true;
        int answer = platform::vbCancel;
        if (err == platform::kErrDeviceFault) {
            QApplication::beep();
            answer = platform::MsgBox("Turn printer on, then click OK continue.", platform::vbOKCancel);
        } else if (err == platform::kErrOutOfPaper) {
            QApplication::beep();
            answer = platform::MsgBox("Printer is out of paper." + std::string(kCr) +
                                          "Insert paper, then click OK to continue",
                                      platform::vbOKCancel);
        } else {
            // For any other error the answer stays vbCancel, so the loop ends after showing the
            // number.
            platform::MsgBox("Error = " + std::to_string(err));
        }
        if (answer != platform::vbOK) {
            printer.killDoc();
            return false;
        }
    }
}

}  // namespace

std::string PrintedPageHeader(const std::string& title, int page) {
    // For example, "All Students" on page 2 gives "STUDENT RECORDS: All Students", then 20 blanks,
    // then "Page 2".
    return "STUDENT RECORDS: " + title + std::string(20, ' ') + "Page " + std::to_string(page);
}

void PrintStudentRecords(int student) {
    std::string title = student == -1 ? "All Students" : GetStudentName(student);
    // The key is the whole record line: name, date, product, kind, type, counts.
    if (ShowGatherProblem(GatherRecords(student, true))) return;
    std::string whyNot;
    std::unique_ptr<platform::LinePrinter> printer = platform::openPrinter("Student Records", &whyNot);
    if (!printer) {
        platform::MsgBox(whyNot);
        return;
    }
    // Waits for the student to ready the paper before anything is sent.
    platform::MsgBox("Turn printer on and align to top of page.", platform::vbOKOnly, "Printing Student Records");

    auto line = [&](const std::string& text) {
        return printStep(*printer, [&] { return printer->printLine(text); });
    };
    int page = 0;
    auto pageHead = [&] {
        ++page;
        if (page > 1 && !line("\f")) return false;
        if (!line(PrintedPageHeader(title, page)) || !line("")) return false;
        for (const char* heading : kHeadingLines)
            if (!line(heading)) return false;
        return true;
    };

    // The fixed-pitch font is set before any line, so the columns line up under the headings.
    if (!printStep(*printer, [&] { return printer->setFont({"Courier New", 12}); })) return;
    if (!pageHead()) return;
    int onPage = 0;
    for (std::string_view record : G.RecordLines) {
        // A new page starts only when another record remains. Exactly 100 records fill two pages
        // with no empty third one.
        if (onPage == kLinesPerPage) {
            if (!pageHead()) return;
            onPage = 0;
        }
        if (!line(FormatPrintLine(record))) return;
        ++onPage;
    }
    // A failed endDoc goes through the same retry prompt.
    printStep(*printer, [&] { return printer->endDoc(); });
}

}  // namespace geo
