/*
 * Forwards the shell's login and student-record requests to the records code when its header is
 * present at build time. Without that header, each of these functions does nothing: no dialog
 * opens, each FileResult call returns a default-constructed result, and each notice call returns
 * an empty string. effectiveRecordMode is the one place where a build without logins turns modes 2
 * and 3 into mode 1.
 */
#include "shell/Logins.h"

#include "shell/MainMenu.h"

#if __has_include("records/Records.h")
#include "records/Records.h"
// Whether the records header exists is settled once, at compile time, so every function below
// takes the same branch.
#define GEOMETRY_HAVE_LOGINS 1
#else
#define GEOMETRY_HAVE_LOGINS 0
#endif

namespace geo {

bool loginsAvailable() { return GEOMETRY_HAVE_LOGINS; }

int effectiveRecordMode(int configuredMode) {
    // A mode outside 1..3, such as 0 or 4, becomes 1 before the build is asked; in a build without
    // logins, 2 and 3 also become 1.
    if (configuredMode < 1 || configuredMode > 3) return 1;
    return loginsAvailable() ? configuredMode : 1;
}

void runLogin(int recordMode) {
#if GEOMETRY_HAVE_LOGINS
    // The records code is handed showFrmLogo before either login runs; mode 1 and any other mode
    // reach no login here.
    setLogoForm(showFrmLogo);
    if (recordMode == 2) showLogin();
    if (recordMode == 3) showNetworkLogin();
#endif
}

void runStudentRoster() {
#if GEOMETRY_HAVE_LOGINS
    showStudentRoster();
#endif
}

void runRecordsManager() {
#if GEOMETRY_HAVE_LOGINS
    showRecordsManager();
#endif
}

platform::FileResult loggedInStudentListed() {
#if GEOMETRY_HAVE_LOGINS
    return LoggedInStudentListed();
#else
    // The default result the header describes as letting the record be appended when there are no
    // student records.
    return {};
#endif
}

platform::FileResult loggedInStudentGone(std::chrono::milliseconds unchangedFor,
                                         std::chrono::steady_clock::time_point giveUpAt) {
#if GEOMETRY_HAVE_LOGINS
    return LoggedInStudentGone(unchangedFor, giveUpAt);
#else
    return {};
#endif
}

std::string filedUnderNumberNotice() {
#if GEOMETRY_HAVE_LOGINS
    return FiledUnderNumberNotice();
#else
    return {};
#endif
}

platform::FileResult listTakenOutStudentAgain() {
#if GEOMETRY_HAVE_LOGINS
    return ListTakenOutStudentAgain();
#else
    return {};
#endif
}

std::string runKeptThroughAMendNotice() {
#if GEOMETRY_HAVE_LOGINS
    return RunKeptThroughAMendNotice();
#else
    return {};
#endif
}

}  // namespace geo
