// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace velorim {

namespace settings {
class DataFileLock;
}

// One INI data file, read and written a key at a time, with the rules of the
// Windows profile files the data comes from: sections and keys compared
// ignoring case, Windows-1250 text with CR LF line ends, values of at most
// 2047 characters, every write on disk at once and every other line kept.
// Reading takes CR LF or LF line ends; a write stores the whole file again with
// CR LF after every line, the other lines' bytes unchanged.
// Opening a missing file is not an error: it reads as empty and the first
// write creates it. An object stands for one access: it reads the file at its
// first read and keeps it until it is destroyed; every write goes to disk at
// once. Nothing is cached from one object to the next.
class IniFile {
public:
    // `path` is a full path; an existing file whose name matches ignoring case
    // is the one used.
    explicit IniFile(const QString& path);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // The path actually read and written.
    const QString& fileName() const { return path_; }

    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Whole decimal number, or hexadecimal after "0x" or "$"; anything else
    // gives the default.
    int readInteger(const QString& section, const QString& key, int def) const;
    bool readBool(const QString& section, const QString& key, bool def) const;

    // Writes raise UserError("Soubor <path> nelze uložit: <reason>") when refused.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);
    void eraseSection(const QString& section);
    // Writes several keys of one section with a single replacement of the
    // file, so no reader ever finds some of them written and others not.
    // Replace removes the section's earlier keys in the same step.
    enum class SectionWrite { Merge, Replace };
    void writeSection(const QString& section, const QList<std::pair<QString, QString>>& entries,
                      SectionWrite mode);

    bool sectionExists(const QString& section) const;

    // Between beginUpdate and endUpdate the writes are collected and the file
    // is replaced once, at endUpdate: a save of many keys is then all or
    // nothing. An object destroyed before endUpdate (a write refused on the
    // way) writes nothing. Reads see the collected changes.
    // Every change reads the file and writes it back under the file's lock
    // (settings::DataFileLock), an update from beginUpdate to endUpdate, so
    // that two programs or windows changing one file follow each other.
    void beginUpdate();
    void endUpdate();

    static constexpr int MaxValueLength = 2047;

    // The number rule of ReadInteger, for other readers of the same texts.
    static std::optional<int> parseInteger(const QString& text);

private:
    struct Contents;
    const Contents& contents() const;
    std::shared_ptr<Contents> startChange() const;
    void finishChange(std::shared_ptr<Contents> change);
    // The lock of one change; none inside an update, which holds its own.
    std::unique_ptr<settings::DataFileLock> lockForChange() const;

    QString path_;
    mutable std::shared_ptr<const Contents> contents_;
    bool updating_ = false;
    bool pendingWrite_ = false;
    std::unique_ptr<settings::DataFileLock> updateLock_;
};

// Data files live in the current working directory, asked for at each access.
QString dataDirectory();
// dir + "/" + name, where an existing entry matching `name` ignoring case wins.
QString resolvePath(const QString& dir, const QString& name);
// The full path of a data file of the working directory.
QString dataFilePath(const QString& name);
// A text that becomes part of a file name: path separators, NUL and ".."
// cannot make it point elsewhere.
QString safeFileNamePart(const QString& text);

} // namespace velorim
