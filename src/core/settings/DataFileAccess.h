// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

namespace velorim::settings {

// Data files hold a few kilobytes. Anything far larger is no file of ours (or
// a damaged one), and reading it would only spend the memory.
inline constexpr qint64 MaxDataFileBytes = 4 * 1024 * 1024;

// A regular file read whole, opened without waiting (a FIFO or a device in
// its place never blocks the reader) and checked again once open, in case
// something else has taken its place since it was looked at. Reading stops
// one byte past `limit`. With `followLinks` false, a link in the last part
// of the path counts as no regular file.
struct RegularFileBytes {
    enum class Outcome { Read, NotRegular, TooLarge, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    QByteArray bytes; // Read: the file
    qint64 size = 0;  // TooLarge: the size found
    int error = 0;    // Unreadable: the system's error number
};
RegularFileBytes readRegularFile(const QString& path, qint64 limit, bool followLinks);

// A data file read whole, or why it could not be.
struct DataFileContents {
    enum class Problem { None, Folder, NotRegular, TooLarge, Unreadable };
    bool exists = false; // false: nothing of the name is there (a broken link neither)
    QByteArray bytes;
    Problem kind = Problem::None;
    QString problem; // "Soubor <path> nelze přečíst: <reason>"; empty when read or missing
};

// Reads a regular file (or a link to one) of at most `limit` bytes. The type
// and the size are checked before the data is read, and the file is opened
// without waiting, so a FIFO or a device in its place never blocks the reader.
DataFileContents readDataFile(const QString& path, qint64 limit = MaxDataFileBytes);

// Holds the lock of a data file for a read-modify-write: "<file>.lock" beside
// it, so that two writers (two windows, a window and a command, two commands)
// follow each other and neither loses what the other wrote. A lock left behind
// by a program that ended, or held far longer than any change takes, is taken
// over. One writer waits for another a few seconds at most; then UserError
// says the file is in use. A folder that takes no lock file raises the message
// of a refused write, which the write would have raised too.
class DataFileLock {
public:
    explicit DataFileLock(const QString& path);
    ~DataFileLock();
    DataFileLock(const DataFileLock&) = delete;
    DataFileLock& operator=(const DataFileLock&) = delete;

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace velorim::settings
