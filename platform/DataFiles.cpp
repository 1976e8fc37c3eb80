#include "platform/DataFiles.h"

namespace platform {

RecordFile sessionRecordsFile(const std::string& folder) {
    return {folder, "RECORDS.DAT", kSessionRecordLength, kMaxSessionRecords};
}

RecordFile studentsFile(const std::string& folder) {
    return {folder, "STUDENTS.DAT", kStudentRecordLength, kMaxStudents};
}

RecordFile networkStudentsFile(const std::string& folder) {
    return {folder, "STUDENTS.DAT", kNetworkStudentRecordLength, kMaxNetworkStudents};
}

RecordFile classesFile(const std::string& folder) { return {folder, "CLASSES.DAT", kClassRecordLength, kMaxClasses}; }

}  // namespace platform
