#pragma once
#include "platform/RecordFile.h"

#include <string>

// The program's data files in a data folder, each with its record length, the
// most records its format holds and the bytes each field of a record can
// hold. Every reader and writer of a file takes it from here, so that a file
// over its cap or damaged is refused, with the same message, wherever it is
// met.
namespace platform {

inline constexpr int kSessionRecordLength = 25;
inline constexpr int kStudentRecordLength = 25;
inline constexpr int kNetworkStudentRecordLength = 31;
inline constexpr int kClassRecordLength = 32;

inline constexpr long kMaxSessionRecords = 1'000'000;
inline constexpr int kMaxStudents = 99;  // the number field holds two characters
inline constexpr int kMaxClasses = 99;
inline constexpr long kMaxNetworkStudents = 99L * kMaxClasses;  // 99 in each class

// RECORDS.DAT: the session records of every student.
RecordFile sessionRecordsFile(const std::string& folder);
// STUDENTS.DAT of the stand-alone mode.
RecordFile studentsFile(const std::string& folder);
// STUDENTS.DAT of the network mode.
RecordFile networkStudentsFile(const std::string& folder);
// CLASSES.DAT of the network mode.
RecordFile classesFile(const std::string& folder);

}  // namespace platform
