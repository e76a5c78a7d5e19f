// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFile.h"

#include "Cp1250.h"
#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/AtomicFile.h"
#include "settings/DataFileAccess.h"
#include "settings/IniLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <vector>

namespace velorim {

namespace {

// ---- Names and texts ------------------------------------------------------

using settings::IniLineKind;

QString trimBlanks(QStringView s) {
    return settings::trimIniBlanks(s).toString();
}

// A line break (or a NUL, which ends a text for the Windows routines) inside a
// section, key or value would start a line of its own; it becomes a space.
QString flatten(QString s) {
    for (QChar& c : s)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) c = u' ';
    return s;
}

// Brackets would end the header early or open another one.
QString cleanSection(const QString& section) {
    QString s = flatten(section);
    s.replace(u'[', u'(');
    s.replace(u']', u')');
    return trimBlanks(s);
}

// '=' would end the key early; a leading '[' or ';' would make the line a
// header or a comment.
QString cleanKey(const QString& key) {
    QString k = trimBlanks(flatten(key));
    k.replace(u'=', u'-');
    if (k.startsWith(u'['))
        k[0] = u'(';
    else if (k.startsWith(u';'))
        k[0] = u'_';
    return k;
}

using settings::sameIniName;

// ---- The file as lines -----------------------------------------------------

struct Line {
    QByteArray bytes; // without its line end
    IniLineKind kind = IniLineKind::Other;
    QString name;  // section name or key, trimmed
    QString value; // entry value, trimmed, quotes kept
};

Line parseLine(QByteArray bytes) {
    settings::IniLineParts parts = settings::parseIniLine(decodeCp1250(bytes));
    return Line{std::move(bytes), parts.kind, std::move(parts.name), std::move(parts.value)};
}

std::vector<Line> splitLines(const QByteArray& data) {
    std::vector<Line> lines;
    settings::forEachIniLine(
        data, [&](QByteArray bytes) { lines.push_back(parseLine(std::move(bytes))); });
    return lines;
}

struct Document {
    std::vector<Line> lines;

    int findSection(const QString& name, int from = 0) const {
        for (int i = from; i < int(lines.size()); ++i)
            if (lines[i].kind == IniLineKind::Section && sameIniName(lines[i].name, name)) return i;
        return -1;
    }

    // The index after the last line of the section whose header is at `header`.
    int sectionEnd(int header) const {
        int i = header + 1;
        while (i < int(lines.size()) && lines[i].kind != IniLineKind::Section)
            ++i;
        return i;
    }

    int findKey(int header, const QString& key) const {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (lines[i].kind == IniLineKind::Entry && sameIniName(lines[i].name, key)) return i;
        return -1;
    }

    int lastEntry(int header) const {
        int last = header;
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (lines[i].kind == IniLineKind::Entry) last = i;
        return last;
    }

    // The whole file is written with CR LF line ends, as Windows writes it.
    QByteArray toBytes() const {
        QByteArray data;
        for (const Line& line : lines) {
            data += line.bytes;
            data += "\r\n";
        }
        return data;
    }
};

Line entryLine(const QString& key, const QString& value) {
    return parseLine(encodeCp1250(key + u'=' + value));
}

Line sectionLine(const QString& section) {
    return parseLine(encodeCp1250(u'[' + section + u']'));
}

// A file that cannot be read (no regular file, far too large for a data file
// of ours, no permission) reads as missing, so the defaults apply.
std::optional<Document> loadDocument(const QString& path) {
    settings::DataFileContents file = settings::readDataFile(path);
    if (!file.exists || !file.problem.isEmpty()) return std::nullopt;
    return Document{splitLines(file.bytes)};
}

// The value as the Windows routines read it, or nothing when the file, the
// section or the key is missing. Only the first section of the name counts.
std::optional<QString> readValue(const std::optional<Document>& doc, const QString& section,
                                 const QString& key) {
    if (!doc) return std::nullopt;
    const int header = doc->findSection(cleanSection(section));
    if (header < 0) return std::nullopt;
    const int entry = doc->findKey(header, cleanKey(key));
    if (entry < 0) return std::nullopt;
    return settings::unquoteIniValue(doc->lines[entry].value)
        .left(IniFile::MaxValueLength)
        .toString();
}

// The current contents for a change. A file that exists but cannot be read is
// refused rather than replaced by the change alone.
Document loadForWrite(const QString& path) {
    settings::DataFileContents file = settings::readDataFile(path);
    using Problem = settings::DataFileContents::Problem;
    switch (file.kind) {
    case Problem::None:
        return file.exists ? Document{splitLines(file.bytes)} : Document{};
    case Problem::Folder:
    case Problem::Unreadable:
        throwWriteRefused(path);
    case Problem::NotRegular:
    case Problem::TooLarge:
        break;
    }
    throw UserError(file.problem + QStringLiteral(" Nebyl změněn."));
}

void saveDocument(const QString& path, const Document& doc) {
    settings::writeFileAtomically(path, doc.toBytes());
}

QString joinPath(const QString& dir, const QString& name) {
    if (dir.isEmpty() || dir.endsWith(u'/')) return dir + name;
    return dir + u'/' + name;
}

} // namespace

// ---- Paths -------------------------------------------------------------------

QString dataDirectory() {
    return QDir::currentPath();
}

QString resolvePath(const QString& dir, const QString& name) {
    const QString exact = joinPath(dir, name);
    if (QFileInfo::exists(exact)) return exact;
    const QDir folder(dir.isEmpty() ? QStringLiteral(".") : dir);
    const QStringList entries = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (sameIniName(entry, name)) return joinPath(dir, entry);
    return exact;
}

QString dataFilePath(const QString& name) {
    return resolvePath(dataDirectory(), name);
}

QString safeFileNamePart(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c == u'/' || c == u'\\' || c == QChar(0)) c = u'_';
    s.replace(QStringLiteral(".."), QStringLiteral("__"));
    return s;
}

// ---- IniFile -------------------------------------------------------------------

struct IniFile::Contents {
    std::optional<Document> document; // none: the file is missing or unreadable
};

const IniFile::Contents& IniFile::contents() const {
    if (!contents_) contents_ = std::make_shared<const Contents>(Contents{loadDocument(path_)});
    return *contents_;
}

IniFile::IniFile(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    path_ = resolvePath(path.left(slash + 1), path.mid(slash + 1));
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

std::unique_ptr<settings::DataFileLock> IniFile::lockForChange() const {
    if (updating_) return nullptr;
    return std::make_unique<settings::DataFileLock>(path_);
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    return readValue(contents().document, section, key).value_or(def);
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const std::optional<QString> text = readValue(contents().document, section, key);
    return text ? parseInteger(*text).value_or(def) : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

void setEntry(Document& doc, const QString& sectionName, const QString& keyName,
              const QString& text) {
    const int header = doc.findSection(sectionName);
    if (header < 0) {
        doc.lines.push_back(sectionLine(sectionName));
        doc.lines.push_back(entryLine(keyName, text));
    } else if (const int entry = doc.findKey(header, keyName); entry >= 0) {
        // The key keeps the spelling it has in the file.
        doc.lines[entry] = entryLine(doc.lines[entry].name, text);
    } else {
        doc.lines.insert(doc.lines.begin() + doc.lastEntry(header) + 1, entryLine(keyName, text));
    }
}

bool removeSection(Document& doc, const QString& name) {
    bool erased = false;
    for (int header = doc.findSection(name); header >= 0; header = doc.findSection(name, header)) {
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + doc.sectionEnd(header));
        erased = true;
    }
    return erased;
}

} // namespace

namespace {

// Windows-1250 has no byte for most of the world's letters; rather than store
// question marks in their place, such a text is refused with a message.
void requireStorable(const QString& path, const QString& text) {
    const QString outside = charactersOutsideCp1250(text);
    if (outside.isEmpty()) return;
    throw UserError(QStringLiteral("Text „%1“ nelze uložit do souboru %2: znaky %3 nemá znaková "
                                   "sada Windows-1250, ve které se data ukládají. Použijte "
                                   "písmena české abecedy.")
                        .arg(text.left(60), QFileInfo(path).fileName(), outside));
}

} // namespace

// A change starts from the file as it is on disk now, or, while an update is
// open, from the changes collected so far.
std::shared_ptr<IniFile::Contents> IniFile::startChange() const {
    if (updating_ && contents_ && contents_->document)
        return std::make_shared<Contents>(*contents_);
    return std::make_shared<Contents>(Contents{loadForWrite(path_)});
}

void IniFile::finishChange(std::shared_ptr<Contents> change) {
    if (!updating_)
        saveDocument(path_, *change->document);
    else
        pendingWrite_ = true;
    contents_ = std::move(change);
}

void IniFile::beginUpdate() {
    if (updating_) return;
    auto lock = std::make_unique<settings::DataFileLock>(path_);
    contents_ = startChange();
    updateLock_ = std::move(lock);
    updating_ = true;
    pendingWrite_ = false;
}

void IniFile::endUpdate() {
    if (!updating_) return;
    updating_ = false;
    // The lock goes when the update ends, written or refused.
    const std::unique_ptr<settings::DataFileLock> lock = std::move(updateLock_);
    if (pendingWrite_ && contents_ && contents_->document)
        saveDocument(path_, *contents_->document);
    pendingWrite_ = false;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    for (const QString* text : {&section, &key, &value})
        requireStorable(path_, *text);
    const auto lock = lockForChange();
    std::shared_ptr<Contents> change = startChange();
    setEntry(*change->document, cleanSection(section), cleanKey(key), flatten(value));
    finishChange(std::move(change));
}

void IniFile::writeSection(const QString& section,
                           const QList<std::pair<QString, QString>>& entries, SectionWrite mode) {
    requireStorable(path_, section);
    for (const auto& [key, value] : entries) {
        requireStorable(path_, key);
        requireStorable(path_, value);
    }
    const auto lock = lockForChange();
    std::shared_ptr<Contents> change = startChange();
    Document& doc = *change->document;
    const QString sectionName = cleanSection(section);
    if (mode == SectionWrite::Replace) removeSection(doc, sectionName);
    for (const auto& [key, value] : entries)
        setEntry(doc, sectionName, cleanKey(key), flatten(value));
    finishChange(std::move(change));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section) {
    if (updating_) {
        std::shared_ptr<Contents> change = startChange();
        if (removeSection(*change->document, cleanSection(section)))
            finishChange(std::move(change));
        return;
    }
    // Nothing to remove: the file stays as it is, and a missing one is not created.
    if (!QFileInfo::exists(path_)) return;
    const auto lock = lockForChange();
    Document doc = loadForWrite(path_);
    if (!removeSection(doc, cleanSection(section))) return;
    saveDocument(path_, doc);
    contents_ = std::make_shared<const Contents>(Contents{std::move(doc)});
}

bool IniFile::sectionExists(const QString& section) const {
    const std::optional<Document>& doc = contents().document;
    return doc && doc->findSection(cleanSection(section)) >= 0;
}

std::optional<int> IniFile::parseInteger(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    int base = 10;
    const QStringView rest = QStringView(t).mid(i);
    if (rest.startsWith(u'$')) {
        base = 16;
        i += 1;
    } else if (rest.startsWith(u"0x", Qt::CaseInsensitive)) {
        base = 16;
        i += 2;
    }
    if (i == t.size()) return std::nullopt;

    // Hexadecimal covers all 32 bits (two's complement); decimal must fit an int.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
        if (magnitude > limit) return std::nullopt;
    }
    const auto bits = std::uint32_t(magnitude);
    return static_cast<int>(negative ? 0u - bits : bits);
}

} // namespace velorim
