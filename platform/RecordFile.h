#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Why a data-file operation failed. Callers show `message` and carry on: a
// locked or read-only file never ends the program.
enum class FileError { None, Locked, ReadOnly, Failed };

struct FileResult {
    FileError error = FileError::None;
    std::string message;  // empty when ok
    bool ok() const { return error == FileError::None; }
    explicit operator bool() const { return ok(); }
};

struct ReadResult : FileResult {
    std::vector<std::string> records;  // whole records only, in file order
};

// A file of fixed-length records without a header (record k at byte
// (k - 1) * length), shared between several copies of the program.
//
// The name is matched whatever its case, so "records.dat" and "RECORDS.DAT"
// are one file; a file that does not exist yet is created in upper case.
// Every change takes an exclusive lock (flock) on the file itself; a replace
// writes a temporary file and renames it over the original, so a reader or a
// crash sees either the old or the new content, never a mixture.
class RecordFile {
public:
    // folder: the data folder, with or without a trailing separator.
    RecordFile(std::string folder, std::string name, int recordLength);

    // The path of the existing file of that name in any case, else the
    // upper-case path a new file gets.
    std::string path() const;
    int recordLength() const { return length_; }

    // All whole records; a trailing partial record is ignored, a missing file
    // reads as empty, and reading never creates the file.
    ReadResult readAll() const;

    // Writes the record (cut or blank-padded to the record length) as record
    // number (file length div record length) + 1, creating the file if needed.
    // `allowed`, when given, is asked under the lock whether the record may
    // still be written; its refusal is returned and nothing is written.
    FileResult append(std::string_view record, const std::function<FileResult()>& allowed = {}) const;

    // Replaces the whole content by `records` (each cut or padded).
    FileResult replaceAll(const std::vector<std::string>& records) const;

    // Reads the whole records and replaces them by what `change` returns, all
    // under one lock, so that no append from another copy falls in between.
    FileResult update(const std::function<std::vector<std::string>(std::vector<std::string>)>& change) const;

private:
    std::string folder_;
    std::string name_;
    int length_;
};

// How long a change waits for a lock held by another copy before it gives up
// with FileError::Locked (tests shorten it).
void setLockWaitMilliseconds(int ms);

// Tests stop a process at a named step of a replace ("locked", "temp-written",
// "temp-synced", "renamed") to show that no step loses data.
void setReplaceStepHook(std::function<void(std::string_view step)> hook);

}  // namespace platform
