/*
 * Builds the two results forms, one shown after a test and one for the session records.
 * FrmTestResults reads the last test's types and answers kept in G. Its first page lists each
 * problem and a summary. Proceed then switches to a second page that sorts the problems into skill
 * categories, using a type-to-category table that Form_Load parses. Form_Load must therefore run
 * before Proceed. FrmSessionResults gives each stored session record one formatted line. Both
 * forms refill their lists whenever the program shows them, and each button unloads its form.
 */
#include "shell/TestResults.h"

#include "platform/Cp1252.h"
#include "platform/PictureBox.h"
#include "platform/Vb.h"
#include "presentation/ProgramState.h"
#include "presentation/Routines.h"
#include "records/DataFiles.h"
#include "shell/MainMenu.h"

#include <QShowEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace geo {

using kit::Twips;
using platform::RGB;

namespace {
// Three categories a type, a blank and a digit each; type 1 first.
const char* const kSkillTable =
    " 2 7 0 2 7 0 2 6 7 1 0 0 1 0 0 1 0 0 1 0 0 1 2 6 1 6 7 2 6 0 2 6 0 3 0 0 3 0 0 3 0 0 3 0 0 3 7 0"
    " 3 0 0 3 0 0 3 0 0 4 7 0 4 6 0 4 0 0 4 0 0 4 0 0 4 0 0 4 0 0 5 0 0 5 7 0 5 0 0 5 0 0 5 0 0 5 0 0"
    " 7 0 0";

// Index 0 is unused, so a category number from the table picks its name directly; Form_Load copies
// entries 1 to 7 into mSkillName.
const char* const kSkillNames[8] = {"",
                                    "Arithmetic skills",
                                    "Reading Comprehension",
                                    "Parallel lines/congruent triangles",
                                    "Quadrilaterals/similarity/rt. triangles",
                                    "Circles/polygons/areas",
                                    "Logical thinking",
                                    "Basic concepts"};

// printLeaderLines splits each line at "Problem Types" and drops the dots written here before
// drawing its own, so the number of dots in these strings does not matter.
const char* const kSkillSummary[7] = {
    " Arithmetic skills......................................Problem Types 4,5,6,7,8,9",
    " Reading comprehension.......................Problem Types 1,2,3,8,10,11",
    " Parallel lines/congruent triangles........Problem Types 12,13,14,15,16,17,18,19",
    " Quadrilaterals/similarity/right tri...........Problem Types 20,21,22,23,24,25,26",
    " Circles/polygons/areas........................Problem Types 27,28,29,30,31,32",
    " Logical Thinking....................................Problem Types 3,8,9,10,11,21",
    " Basic concepts......................................Problem Types 1,2,3,9,16,20,28,33"};

// Prints lines of the form "name....Problem Types ...": the leader dots of each
// line run up to one column, where every "Problem Types" begins, so that the
// lists stand under one another in a proportional font.
void printLeaderLines(platform::Surface& s, const char* const (&lines)[7]) {
    struct Parts {
        std::string name, rest;
    };
    std::vector<Parts> parts;
    for (std::string line : lines) {
        // Each line must hold "Problem Types". The name is everything before it, with its trailing
        // leader dots stripped, and the rest starts at it.
        const auto at = line.find("Problem Types");
        std::string name = line.substr(0, at);
        while (!name.empty() && name.back() == '.') name.pop_back();
        parts.push_back({name, line.substr(at)});
    }
    const double dot = s.textWidth(".");
    double column = 0;
    // The shared column is the widest name plus three dot widths, so even the longest name is
    // followed by about three dots.
    for (const Parts& p : parts) column = std::max(column, s.textWidth(p.name) + 3 * dot);
    for (const Parts& p : parts) {
        // Each row starts at whatever currentY the previous row's final print left.
        const double y = s.currentY;
        s.currentX = 0;
        s.print(p.name, false);
        // The number of whole dots that fit between the name's end and the column. For example, a
        // name ending at 500 with the column at 560 and a dot 20 wide gives 3 dots.
        const int dots = static_cast<int>((column - s.currentX) / dot);
        // Starting the dots at column minus dots times dot makes them end exactly at the column.
        // Any leftover gap narrower than a dot falls between the name and the first dot.
        s.currentX = column - dots * dot;
        s.print(std::string(dots, '.'), false);
        s.currentX = column;
        // currentY is put back to the row's top so that the rest prints level with the name at the
        // shared column.
        s.currentY = y;
        s.print(p.rest);
    }
}

// Cuts or blank-pads to exactly width characters, which keeps the columns fixed in the list's
// monospaced font. For example, "abc" at width 5 becomes "abc  ".
std::string padTo(std::string s, std::size_t width) {
    if (s.size() >= width) return s.substr(0, width);
    return s + std::string(width - s.size(), ' ');
}

// Only blanks are trimmed, not tabs; an empty or all-blank string gives an empty one.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// G's test arrays are read at index i directly, so i runs from 1 to gTestProblemCount, as
// Form_Activate passes it.
std::string testResultLine(int i, bool* correct) {
    const std::string& type = G.gTestProblemType[i];
    const int t = static_cast<int>(vb::Val(type));
    // Val of the type text picks the title. Types outside 0 to 38 get an empty title rather than
    // an index beyond ProblemTypeTitle.
    const std::string title = (t >= 0 && t <= 38) ? G.ProblemTypeTitle[t] : std::string();
    // The answers must match as exact strings, so any difference in spacing or case counts as
    // wrong. ComputeSkillResults uses the same test.
    const bool same = G.gTestStudentAnswer[i] == G.gTestCorrectAnswer[i];
    if (correct) *correct = same;
    // The title is trimmed, then cut or padded to 28 columns, so the answer columns after it stay
    // aligned whatever its length.
    return RightAlignInTemplate("  \\\\", std::to_string(i)) + RightAlignInTemplate("    \\\\    ", type) +
           padTo(trim(title), 28) + RightAlignInTemplate("  \\\\", G.gTestStudentAnswer[i]) +
           RightAlignInTemplate("    \\\\ ", G.gTestCorrectAnswer[i]) + (same ? "    yes" : "     no");
}

std::string sessionResultLine(const std::string& record) {
    // Fields are cut out of the fixed-width record by the kSession field descriptors.
    const std::string kind(kSessionKind.of(record));
    const std::string typeDigits(kSessionType.of(record));
    std::string desc;
    // Kind "98" is a test, whose type field names no single problem type, so a fixed description
    // is shown instead of a title.
    if (kind == "98") {
        desc = "Test  Various problem types";
    } else {
        const int t = static_cast<int>(vb::Val(typeDigits));
        desc = "  " + typeDigits + "  " + ((t >= 0 && t <= 38) ? G.ProblemTypeTitle[t] : std::string());
    }
    const int attempted = static_cast<int>(vb::Val(kSessionAttempted.of(record)));
    const int correct = static_cast<int>(vb::Val(kSessionCorrect.of(record)));
    // A record with nothing attempted shows no percentage rather than dividing by zero.
    const std::string percent = attempted > 0 ? std::to_string(100 * correct / attempted) : "";
    // The description is cut or padded to 32 columns. The percentage truncates, so 2 correct of 3
    // shows 66.
    return padTo(desc, 32) + "  " + RightAlignInTemplate("\\ \\", std::to_string(attempted)) + "   " +
           RightAlignInTemplate("\\ \\", std::to_string(correct)) + "   " + RightAlignInTemplate("\\ \\", percent);
}

// The controls of both pages are created here and overlap on the form; showPage decides which set
// is visible.
FrmTestResults::FrmTestResults() : kit::Form("frmTestResults") {
    kit::setBackground(this, RGB(255, 255, 192));
    setClientTwips(9375, 7095);
    const platform::FontSpec heading{"Arial", 20.25, true};
    const platform::FontSpec small{"MS Sans Serif", 9.75, true};
    const platform::FontSpec buttonFont{"MS Sans Serif", 8.25, true};
    auto blue = [](QLabel* l) {
        kit::setTextColour(l, RGB(0, 0, 255));
        return l;
    };
    const auto centre = Qt::AlignHCenter | Qt::AlignTop;
    Label2 = blue(kit::label(this, "Label2", "Test Results", Twips{3000, 120, 2535, 495}, heading, centre));
    const char* heads[6] = {" Test     Prob. ", "Problem Type #", "Problem Type Description", "Your Answer",
                            " Correct Answer", " Correct? "};
    // heads[k] and headAt[k] pair by index. Only index 2, the description heading, is
    // left-aligned; the others are centred.
    const Twips headAt[6] = {{360, 960, 795, 495},    {1170, 960, 900, 525},  {2370, 1200, 2865, 345},
                             {5865, 960, 945, 570},   {6870, 960, 975, 525},  {7935, 1200, 1035, 255}};
    for (int k = 0; k < 6; ++k)
        Label1[k] = blue(kit::label(this, ("Label1(" + std::to_string(k) + ")").c_str(), heads[k], headAt[k], small,
                                    k == 2 ? Qt::AlignLeft | Qt::AlignTop : centre));
    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    platform::setControlFont(List1, {"Courier New", 11.25, true});
    platform::placeTwips(List1, 240, 1560, 8775, 3200);
    Label5 = blue(kit::label(this, "Label5", "Test Summary", Twips{3500, 4850, 2415, 375}, {"Arial", 15.75, true}));
    picSummary = new platform::PictureBox(this, "picSummary");
    platform::placeTwips(picSummary, 2800, 5200, 3900, 1000);
    picSummary->surface().setBackColor(RGB(192, 255, 192));
    picSummary->surface().setFont({"Courier New", 12, true});
    // Proceed belongs to page 1. Main Menu and Show Again, made below, share its row on page 2.
    cmdProceed = kit::button(this, "cmdProceed", "Proceed", Twips{3900, 6350, 1575, 615}, buttonFont,
                             RGB(128, 255, 255));

    Label3 = blue(kit::label(this, "Label3", "Analysis of Test Results", Twips{2040, 120, 4935, 525}, heading, centre));
    const char* heads2[4] = {"Skill Category", "# of Probs in Test", "Number Correct", "Pct. Correct"};
    const Twips head2At[4] = {{1080, 895, 2055, 255}, {4740, 700, 1365, 525}, {6600, 700, 900, 525},
                              {7680, 700, 975, 525}};
    for (int k = 0; k < 4; ++k)
        Label4[k] = blue(kit::label(this, ("Label4(" + std::to_string(k) + ")").c_str(), heads2[k], head2At[k], small,
                                    centre));
    picSkillResults = new platform::PictureBox(this, "picSkillResults");
    platform::placeTwips(picSkillResults, 240, 1175, 8775, 2200);
    picSkillResults->surface().setBackColor(platform::colours::White);
    picSkillResults->surface().setForeColor(platform::colours::Black);
    picSkillResults->surface().setFont({"MS Sans Serif", 12, true});
    Label6 = blue(kit::label(this, "Label6", "Each skill category consists of various problem types, as follows:",
                             Twips{600, 3950, 8400, 255}, small));
    picSkillSummary = new platform::PictureBox(this, "picSkillSummary");
    platform::placeTwips(picSkillSummary, 550, 4260, 8400, 1950);
    picSkillSummary->surface().setBackColor(RGB(255, 224, 192));
    picSkillSummary->surface().setFont({"MS Sans Serif", 9.75, true});
    cmdMainMenu = kit::button(this, "cmdMainMenu", " Return to Main Menu", Twips{2600, 6350, 1575, 615}, buttonFont,
                              RGB(128, 255, 255));
    cmdShowAgain = kit::button(this, "cmdShowAgain", "  Show Test Results Again", Twips{5300, 6350, 1575, 615},
                               buttonFont, RGB(128, 255, 255));
    connect(cmdProceed, &QPushButton::clicked, this, [this] { cmdProceed_Click(); });
    connect(cmdMainMenu, &QPushButton::clicked, this, [this] { cmdMainMenu_Click(); });
    connect(cmdShowAgain, &QPushButton::clicked, this, [this] { cmdShowAgain_Click(); });
}

// The two pages' controls are toggled as complementary sets. A page number other than 1 or 2 hides
// both sets and focuses Main Menu.
void FrmTestResults::showPage(int page) {
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(List1), static_cast<QWidget*>(cmdProceed),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(picSummary)})
        w->setVisible(page == 1);
    for (QLabel* l : Label1) l->setVisible(page == 1);
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(picSkillResults),
                       static_cast<QWidget*>(picSkillSummary), static_cast<QWidget*>(cmdMainMenu),
                       static_cast<QWidget*>(cmdShowAgain), static_cast<QWidget*>(Label6)})
        w->setVisible(page == 2);
    for (QLabel* l : Label4) l->setVisible(page == 2);
    // Each page opens with its way on focused, not the list: Enter presses it,
    // and so does Esc, which on the first page has no other way to take.
    QPushButton* wayOn = page == 1 ? cmdProceed : cmdMainMenu;
    defaultButton = cancelButton = wayOn;
    wayOn->setFocus();
}

// Must run before cmdProceed_Click, because it fills mSkillOfType, which ComputeSkillResults
// reads.
void FrmTestResults::Form_Load() {
    setWindowTitle("Geometry");
    CenterForm(this);
    showPage(1);
    for (int k = 1; k <= 99; ++k) {
        // Entry k is the two characters at offset 2(k−1), a blank and a digit, so Val gives the
        // digit. k covers 33 types of 3 slots each.
        const int value = static_cast<int>(vb::Val(std::string(kSkillTable + 2 * (k - 1), 2)));
        // Entries 1 to 3 fill type 1's slots 1 to 3, and entry 4 starts type 2. For example, k=5
        // gives row 4/3+1=2 and slot 4%3+1=2. Row 0 and slot 0 stay zero.
        mSkillOfType[(k - 1) / 3 + 1][(k - 1) % 3 + 1] = value;
    }
    for (int i = 1; i <= 7; ++i) mSkillName[i] = kSkillNames[i];
}

void FrmTestResults::showEvent(QShowEvent* e) {
    kit::Form::showEvent(e);
    // A restore by the window system shows the form as it was.
    if (!e->spontaneous()) Form_Activate();
}

// Rebuilds the list and the summary from G on every call, so repeated calls leave no duplicate
// lines.
void FrmTestResults::Form_Activate() {
    const int n = G.gTestProblemCount;
    List1->clear();
    int c = 0;
    for (int i = 1; i <= n; ++i) {
        bool correct = false;
        List1->addItem(platform::fromCp1252(testResultLine(i, &correct)));
        if (correct) ++c;
    }
    auto& s = picSummary->surface();
    s.cls();
    // The summary's coordinates below are in the user scale set here, not in twips.
    s.setScale(-0.5, -1, 30, 3.5);
    auto right4 = [](int v) {
        std::string d = std::to_string(v);
        // Pads a number to four columns; a longer number is kept whole.
        return std::string(d.size() < 4 ? 4 - d.size() : 0, ' ') + d;
    };
    // Rounds half up: 2 of 3 gives Int(66.67+0.5)=67. A test with no problems shows 0 rather than
    // dividing by zero.
    const int p = n > 0 ? static_cast<int>(vb::Int(100.0 * c / n + 0.5)) : 0;
    const std::pair<double, std::string> lines[3] = {{-0.6, " Number of problems:" + right4(n)},
                                                     {0.8, " Number correct:    " + right4(c)},
                                                     {2, " Percent correct:   " + right4(p)}};
    for (const auto& [y, text] : lines) {
        s.currentX = 0;
        s.currentY = y;
        s.print(text);
    }
    picSummary->refresh();
    // The totals are written back into G as 16-bit counts.
    G.gTestNumAttempted = static_cast<std::int16_t>(n);
    G.gTestNumCorrect = static_cast<std::int16_t>(c);
}

// Counts, for each category, the test's problems that belong to it and how many were answered
// correctly. A type listed under several categories counts once in each. The counts are reset
// first, so repeated calls do not add up.
void FrmTestResults::ComputeSkillResults() {
    for (auto& stat : mSkillStats) stat = {0, 0, 0};
    for (int k = 1; k <= G.gTestProblemCount; ++k) {
        const int t = static_cast<int>(vb::Val(G.gTestProblemType[k]));
        // Types outside 1 to 33 have no row in mSkillOfType and count toward no category.
        if (t < 1 || t > 33) continue;
        for (int slot = 1; slot <= 3; ++slot) {
            const int g = mSkillOfType[t][slot];
            // A zero slot ends that type's list of categories.
            if (g == 0) break;
            ++mSkillStats[g][1];
            if (G.gTestStudentAnswer[k] == G.gTestCorrectAnswer[k]) ++mSkillStats[g][2];
        }
    }
}

void FrmTestResults::cmdProceed_Click() {
    ComputeSkillResults();
    showPage(2);
    auto& s = picSkillResults->surface();
    s.cls();
    // The scale spans the box's inner size in twips, with the border (15 twips a pixel, on each
    // side) taken off, so the positions below are twips from the inner corner.
    s.setScale(0, 0, platform::widthTwips(picSkillResults) - 2 * 15 * platform::PictureBox::kBorderPixels,
               platform::heightTwips(picSkillResults) - 2 * 15 * platform::PictureBox::kBorderPixels);
    auto at = [&s](double x, double y, const std::string& text) {
        s.currentX = x;
        s.currentY = y;
        s.print(text);
    };
    for (int i = 1; i <= 7; ++i) {
        // The seven category rows sit 295 twips apart, starting 25 twips down.
        const double y = 25 + 295 * (i - 1);
        const int P = mSkillStats[i][1];
        const int R = mSkillStats[i][2];
        at(95, y, trim(mSkillName[i]));
        // Two-digit counts start 25 twips further left, so one- and two-digit numbers end at about
        // the same place.
        at(P >= 10 ? 5000 : 5025, y, std::to_string(P));
        at(R >= 10 ? 6725 : 6750, y, std::to_string(R));
        // A category with no problems in this test shows dashes instead of dividing by zero.
        if (P == 0) {
            at(7700, y, "----");
        } else {
            // The percentage truncates: 2 right of 3 gives 66.
            const std::string q = std::to_string(100 * R / P);
            // The x position depends on the digit count (7820, 7715 or 7600), so percentages of
            // one, two and three digits end near one right edge.
            at(q.size() == 1 ? 7820 : q.size() == 2 ? 7715 : 7600, y, q);
        }
    }
    picSkillResults->refresh();
    auto& sum = picSkillSummary->surface();
    sum.cls();
    sum.setScale(0, 0, platform::widthTwips(picSkillSummary) - 2 * 15 * platform::PictureBox::kBorderPixels,
                 platform::heightTwips(picSkillSummary) - 2 * 15 * platform::PictureBox::kBorderPixels);
    sum.currentY = 40;
    printLeaderLines(sum, kSkillSummary);
    picSkillSummary->refresh();
}

void FrmTestResults::cmdShowAgain_Click() {
    unload();
    // The flag is 1 here and 0 from the main-menu button, so it records which of the two buttons
    // closed the form.
    G.gShowResultsAgain = 1;
}

void FrmTestResults::cmdMainMenu_Click() {
    unload();
    G.gShowResultsAgain = 0;
}

FrmSessionResults::FrmSessionResults() : kit::Form("frmSessionResults", kit::OffTaskBar) {
    kit::setBackground(this, RGB(255, 255, 128));
    setClientTwips(8610, 5085);
    Label2 = kit::label(this, "Label2", "Session Results", Twips{2600, 120, 3135, 450}, {"MS Sans Serif", 18},
                        Qt::AlignCenter);
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
    const char* heads[5] = {"Problem Type #", "Problem Type Description", "Number Attempted", "Number Correct",
                            "Percent Correct"};
    const Twips at[5] = {{360, 650, 950, 450},
                         {1440, 870, 3400, 210},
                         {5100, 645, 850, 450},
                         {6100, 645, 700, 450},
                         {7000, 650, 750, 450}};
    for (int k = 0; k < 5; ++k)
        Label1[k] = kit::label(this, ("Label1(" + std::to_string(k) + ")").c_str(), heads[k], at[k],
                               {"MS Sans Serif", 8.25}, Qt::AlignHCenter | Qt::AlignTop);
    lstSessionResults = new QListWidget(this);
    lstSessionResults->setObjectName("lstSessionResults");
    platform::setControlFont(lstSessionResults, {"Courier New", 12, true});
    platform::placeTwips(lstSessionResults, 360, 1200, 7815, 3300);
    cmdMainMenu = kit::button(this, "cmdMainMenu", " Return to Main Menu", Twips{3480, 4560, 1335, 495},
                              {"MS Sans Serif", 8.25, true});
    // Its one button answers Enter as well as Esc, from the list too.
    defaultButton = cancelButton = cmdMainMenu;
    connect(cmdMainMenu, &QPushButton::clicked, this, [this] { cmdMainMenu_Click(); });
}

// Load only centres the form; the list is filled each time it is shown.
void FrmSessionResults::Form_Load() { CenterForm(this); }

void FrmSessionResults::showEvent(QShowEvent* e) {
    kit::Form::showEvent(e);
    // A restore by the window system shows the form as it was.
    if (!e->spontaneous()) Form_Activate();
}

void FrmSessionResults::Form_Activate() {
    lstSessionResults->clear();
    // With no records, a single message line takes the place of the list.
    if (G.gSessionRecordCount == 0) {
        lstSessionResults->addItem("There are no records");
        return;
    }
    // Session records are indexed from 0, unlike the test arrays, which start at 1.
    for (int r = 0; r < G.gSessionRecordCount; ++r)
        lstSessionResults->addItem(platform::fromCp1252(sessionResultLine(G.gSessionRecords[r])));
}

void FrmSessionResults::cmdMainMenu_Click() {
    unload();
    // The main menu is shown again only if it is still loaded; otherwise closing shows nothing.
    if (frmMainMenuLoaded()) frmMainMenu().show();
}

}  // namespace geo
