#include "platform/DataFiles.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace platform {

namespace {

// A name field: the letters of the code page, blank-padded, and the SUB-framed
// UTF-8 of a letter it lacks. A name pasted into the name box before names were
// checked could carry a tab or a line break. No writer puts any other control
// character there: NUL above all, which a file that a crash left zero-filled
// holds.
bool nameField(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r' || c == kNotInCodePage;
    });
}

// A number field: digits, blank-padded on either side.
bool numberField(std::string_view field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

// Name (21), number (2), class (2: always "99" in the stand-alone list). The
// network list adds a password (6), the network tool's, disguised: any byte
// may stand there.
bool studentRecord(std::string_view r) {
    return nameField(r.substr(0, 21)) && numberField(r.substr(21, 2)) && numberField(r.substr(23, 2));
}

// Class name (25), five bytes nobody reads, class number (2).
bool classRecord(std::string_view r) { return nameField(r.substr(0, 25)) && numberField(r.substr(30, 2)); }

// Product code (2), then numbers only: class, student, date, kind, type,
// attempted, correct, minutes. Other programs of the series write their own
// product codes into the same file.
bool sessionRecord(std::string_view r) {
    const bool codeShown = std::all_of(r.begin(), r.begin() + 2, [](char c) { return c >= ' ' && c <= '~'; });
    return codeShown && numberField(r.substr(2));
}

}  // namespace

RecordFile sessionRecordsFile(const std::string& folder) {
    return {folder,
            "RECORDS.DAT",
            kSessionRecordLength,
            kMaxSessionRecords,
            sessionRecord,
            ", or start afresh: \"Erase Records for All Students\" in the records manager empties it, and \"Erase "
            "All Students\" in the student roster empties it and the student list"};
}

RecordFile studentsFile(const std::string& folder) {
    return {folder,
            "STUDENTS.DAT",
            kStudentRecordLength,
            kMaxStudents,
            studentRecord,
            ", or start afresh: \"Erase All Students\" in the student roster empties it and the records file"};
}

RecordFile networkStudentsFile(const std::string& folder) {
    return {folder, "STUDENTS.DAT", kNetworkStudentRecordLength, kMaxNetworkStudents, studentRecord};
}

RecordFile classesFile(const std::string& folder) {
    return {folder, "CLASSES.DAT", kClassRecordLength, kMaxClasses, classRecord};
}

}  // namespace platform
