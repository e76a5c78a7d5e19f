// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotas.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/AtomicFile.h"
#include "settings/Cp1250.h"
#include "settings/DataFileAccess.h"
#include "settings/IniFile.h"
#include "settings/IniLines.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace velorim::calendar {

// The rota file: read once, line by line, each section's rota from it; a
// write keeps every line it does not change as it stands.

namespace {

const QString FirmKey = QStringLiteral("Podnik");
const QString SidebarKey = QStringLiteral("Popisek");
const QString AnchorKey = QStringLiteral("Kotva");
const QString CycleKey = QStringLiteral("Délka");
const QString RulesKey = QStringLiteral("Pravidla");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

using settings::IniLineKind;

// One line of the file as the INI rules read it.
struct FileLine {
    QString text; // as it stands, without its line end
    IniLineKind kind = IniLineKind::Other;
    QString name;  // the section's name or the entry's key, trimmed
    QString value; // the entry's value as read: trimmed, out of matching quotes
};

FileLine parseLine(QString text) {
    settings::IniLineParts parts = settings::parseIniLine(text);
    const QString value =
        settings::unquoteIniValue(parts.value).left(IniFile::MaxValueLength).toString();
    return FileLine{std::move(text), parts.kind, std::move(parts.name), value};
}

// The file's text: Windows-1250, or UTF-8 or UTF-16 after a byte order mark
// (as text editors save it), which is written back in Windows-1250.
QString decodeRotaFile(const QByteArray& bytes, bool& unicode) {
    const auto decodeAfter = [&](qsizetype mark, QStringConverter::Encoding encoding) {
        unicode = true;
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(mark)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF")) return decodeAfter(3, QStringConverter::Utf8);
    if (bytes.startsWith("\xFF\xFE")) return decodeAfter(2, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF")) return decodeAfter(2, QStringConverter::Utf16BE);
    unicode = false;
    return decodeCp1250(bytes);
}

// Each section of the file with its rota or its problem.
struct ReadSection {
    qsizetype header = 0; // the line of its header
    qsizetype end = 0;    // the line after its last one
    CustomRota rota;
    QString problem; // empty: the rota loads
    // The lines the rota was read from: the key as the program writes it
    // (a crew's name as customRotaCrews spells it) and the line.
    QList<std::pair<QString, qsizetype>> used;
};

struct RotaDocument {
    QList<FileLine> lines;
    QList<ReadSection> sections; // in file order
    bool unicode = false;        // read as UTF-8 or UTF-16
    QString fileProblem;         // nothing of the file can be used, nor may it be written
};

QString folded(const QString& name) {
    return name.toCaseFolded();
}

bool allDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The rota of one section, or the problem of its keys. The first entry of a
// key counts, as the INI rules read it; the lines of later ones stay unused.
QString readRota(const QList<FileLine>& lines, ReadSection& section) {
    CustomRota& rota = section.rota;
    rota.name = lines[section.header].name;
    std::optional<QString> firm, sidebar, anchor, cycle, rules;
    const std::pair<const QString*, std::optional<QString>*> known[] = {
        {&FirmKey, &firm},   {&SidebarKey, &sidebar}, {&AnchorKey, &anchor},
        {&CycleKey, &cycle}, {&RulesKey, &rules},
    };
    for (qsizetype i = section.header + 1; i < section.end; ++i) {
        const FileLine& line = lines[i];
        if (line.kind != IniLineKind::Entry) continue;
        const auto key = std::find_if(std::begin(known), std::end(known), [&](const auto& k) {
            return settings::sameIniName(*k.first, line.name);
        });
        if (key != std::end(known)) {
            if (!*key->second) {
                *key->second = line.value;
                section.used.push_back({*key->first, i});
            }
            continue;
        }
        const auto crew =
            std::find_if(customRotaCrews().begin(), customRotaCrews().end(),
                         [&](const QString& c) { return settings::sameIniName(c, line.name); });
        const QString crewName = crew == customRotaCrews().end() ? line.name : *crew;
        // A crew named twice is a problem of the rota, found below.
        rota.patterns.push_back({crewName, line.value});
        section.used.push_back({crewName, i});
    }
    rota.firmName = firm.value_or(QString());
    rota.sidebarCaption = sidebar.value_or(QString());
    const QString anchorText = anchor.value_or(QString());
    static const QRegularExpression dateShape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    rota.anchor = QDate::fromString(anchorText, DateFormat);
    if (!dateShape.match(anchorText).hasMatch() || !rota.anchor.isValid())
        return QStringLiteral("Kotva %1 není datum ve tvaru RRRR-MM-DD.")
            .arg(quotedText(anchorText));
    // The program's own file takes plain decimal digits, unlike the old data files.
    const QString cycleText = cycle.value_or(QString());
    bool isNumber = false;
    rota.cycle = cycleText.toInt(&isNumber);
    if (!allDigits(cycleText) || !isNumber)
        return QStringLiteral("Délka %1 není platné celé číslo.").arg(quotedText(cycleText));
    rota.rulesAs = rules.value_or(QString());
    std::stable_sort(rota.patterns.begin(), rota.patterns.end(), [](const auto& a, const auto& b) {
        return customRotaCrews().indexOf(a.first) < customRotaCrews().indexOf(b.first);
    });
    return customRotaProblem(rota);
}

QString cannotReadText(const QString& path, const QString& reason) {
    return QStringLiteral("Soubor %1 nelze přečíst: %2").arg(path, reason);
}

// The file's bytes read once, line by line, and each section's rota from them.
RotaDocument parseRotaFile(const QString& path, const QByteArray& bytes) {
    RotaDocument doc;
    const QString text = decodeRotaFile(bytes, doc.unicode);
    // Text of ours never holds NUL; UTF-16 without its mark does, every other byte.
    if (text.contains(QChar(0))) {
        doc.fileProblem =
            cannotReadText(path, QStringLiteral("obsahuje nulové bajty, takže to není text "
                                                "v kódování Windows-1250, UTF-8 ani UTF-16."));
        return doc;
    }
    settings::forEachIniLine(
        text, [&](QString line) { doc.lines.push_back(parseLine(std::move(line))); });
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        if (doc.lines[i].kind != IniLineKind::Section) continue;
        if (!doc.sections.isEmpty()) doc.sections.back().end = i;
        doc.sections.push_back({});
        doc.sections.back().header = i;
    }
    if (doc.sections.isEmpty()) {
        // Blank lines and comments are an empty file; anything else is a text
        // the reader does not understand, which a write must not replace.
        const bool readable =
            std::all_of(doc.lines.begin(), doc.lines.end(), [](const FileLine& l) {
                const QStringView t = settings::trimIniBlanks(l.text);
                return t.isEmpty() || t.startsWith(u';');
            });
        if (!readable)
            doc.fileProblem = cannotReadText(
                path, QStringLiteral("není v něm žádný vlastní turnus (oddíl s názvem "
                                     "v hranatých závorkách)."));
        return doc;
    }
    doc.sections.back().end = doc.lines.size();
    QSet<QString> seen;
    for (ReadSection& section : doc.sections) {
        const QString name = folded(doc.lines[section.header].name);
        if (seen.contains(name)) {
            section.rota.name = doc.lines[section.header].name;
            section.problem = QStringLiteral("Název je v souboru uveden víckrát.");
            continue;
        }
        seen.insert(name);
        section.problem = readRota(doc.lines, section);
    }
    return doc;
}

RotaDocument readRotaFile(const QString& path) {
    const settings::DataFileContents file = settings::readDataFile(path);
    if (!file.problem.isEmpty()) {
        RotaDocument doc;
        doc.fileProblem = file.problem;
        return doc;
    }
    return parseRotaFile(path, file.bytes);
}

LoadedRotas loadedFrom(const RotaDocument& doc) {
    LoadedRotas loaded;
    loaded.fileProblem = doc.fileProblem;
    for (const ReadSection& s : doc.sections) {
        if (s.problem.isEmpty())
            loaded.rotas.push_back(s.rota);
        else
            loaded.skipped.push_back({s.rota.name, s.problem});
    }
    return loaded;
}

// ---- Writing ---------------------------------------------------------------

// A value whose blanks or quotes at its ends the INI rules would take off
// goes in quotes.
QString storedValue(const QString& value, bool alwaysQuoted) {
    const bool edges = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                                            value.front() == u'"' || value.front() == u'\'');
    return alwaysQuoted || edges ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

// The keys of a rota in the order the program writes them.
const QStringList& rotaKeys() {
    static const QStringList keys =
        QStringList{FirmKey, SidebarKey, AnchorKey, CycleKey, RulesKey} + customRotaCrews();
    return keys;
}

// The line of `key` as the program writes it for the rota; none when the rota
// has no value for it.
std::optional<QString> storedEntry(const CustomRota& r, const QString& key) {
    const auto entry = [&](const QString& value) -> QString { return key + u'=' + value; };
    if (key == FirmKey)
        return r.firmName.isEmpty() ? std::nullopt
                                    : std::optional(entry(storedValue(r.firmName, false)));
    if (key == SidebarKey)
        return r.sidebarCaption.isEmpty()
                   ? std::nullopt
                   : std::optional(entry(storedValue(r.sidebarCaption, false)));
    if (key == AnchorKey) return entry(r.anchor.toString(DateFormat));
    if (key == CycleKey) return entry(QString::number(r.cycle));
    if (key == RulesKey) return entry(r.rulesAs);
    for (const auto& [crew, pattern] : r.patterns)
        if (crew == key) return entry(storedValue(pattern, true));
    return std::nullopt;
}

QStringList rotaLines(const CustomRota& r) {
    QStringList lines{QLatin1Char('[') + r.name + QLatin1Char(']')};
    for (const QString& key : rotaKeys())
        if (const auto entry = storedEntry(r, key)) lines << *entry;
    return lines;
}

// The section of the file each rota of a set takes: that of its former name
// when it was renamed, otherwise that of its name; -1 for a rota new to the
// file. Only sections that load are taken.
QList<qsizetype> sectionsTaken(const RotaDocument& doc, const QList<CustomRota>& rotas,
                               const QHash<QString, QString>& renamed) {
    QHash<QString, qsizetype> loading;
    for (qsizetype k = 0; k < doc.sections.size(); ++k)
        if (doc.sections[k].problem.isEmpty()) loading.insert(folded(doc.sections[k].rota.name), k);
    QList<qsizetype> taken(rotas.size(), -1);
    QSet<qsizetype> claimed;
    for (qsizetype i = 0; i < rotas.size(); ++i) {
        const auto k = loading.constFind(folded(renamed.value(rotas[i].name, rotas[i].name)));
        if (k == loading.cend() || claimed.contains(*k)) continue;
        claimed.insert(*k);
        taken[i] = *k;
    }
    return taken;
}

// A section that keeps its rota, changed to `r`: each line the rota was read
// from keeps its text while its value stays, takes the new value or goes;
// values the section lacked follow its last entry; every other line stays
// where it stood.
void appendChangedSection(QStringList& out, const RotaDocument& doc, const ReadSection& s,
                          const CustomRota& r) {
    out << (r.name == s.rota.name ? doc.lines[s.header].text
                                  : QLatin1Char('[') + r.name + QLatin1Char(']'));
    qsizetype insertAt = out.size();
    QHash<qsizetype, QString> usedKeys;
    for (const auto& [key, line] : s.used)
        usedKeys.insert(line, key);
    QSet<QString> had;
    for (qsizetype i = s.header + 1; i < s.end; ++i) {
        const auto used = usedKeys.constFind(i);
        if (used == usedKeys.cend()) {
            out << doc.lines[i].text;
            if (doc.lines[i].kind == IniLineKind::Entry) insertAt = out.size();
            continue;
        }
        had.insert(*used);
        const std::optional<QString> now = storedEntry(r, *used);
        if (!now) continue;
        out << (storedEntry(s.rota, *used) == now ? doc.lines[i].text : *now);
        insertAt = out.size();
    }
    for (const QString& key : rotaKeys())
        if (!had.contains(key))
            if (const auto entry = storedEntry(r, key)) out.insert(insertAt++, *entry);
}

QString writeProblem(const RotaDocument& doc, const QString& path, const QList<CustomRota>& rotas,
                     const QHash<QString, QString>& renamed) {
    if (!doc.fileProblem.isEmpty()) return doc.fileProblem;
    if (QString p = customRotasProblem(rotas); !p.isEmpty()) return p;
    // A new rota under the name of a damaged section: the file would hold the
    // name twice, and neither would load.
    QSet<QString> damaged;
    for (const ReadSection& s : doc.sections)
        if (!s.problem.isEmpty()) damaged.insert(folded(s.rota.name));
    const QList<qsizetype> taken = sectionsTaken(doc, rotas, renamed);
    for (qsizetype i = 0; i < rotas.size(); ++i)
        if (taken[i] < 0 && damaged.contains(folded(rotas[i].name)))
            return QStringLiteral("Název %1 má v souboru %2 poškozený vlastní turnus; opravte nebo "
                                  "odstraňte ho tam ručně.")
                .arg(quotedText(rotas[i].name), QFileInfo(path).fileName());
    return {};
}

// The file with the set `rotas` in place of the rotas it holds.
QString rewrittenText(const RotaDocument& doc, const QList<CustomRota>& rotas,
                      const QHash<QString, QString>& renamed) {
    const QList<qsizetype> taken = sectionsTaken(doc, rotas, renamed);
    QHash<qsizetype, qsizetype> rotaOfSection;
    for (qsizetype i = 0; i < rotas.size(); ++i)
        if (taken[i] >= 0) rotaOfSection.insert(taken[i], i);
    QStringList out;
    qsizetype next = 0; // the first line not yet written or left out
    for (qsizetype k = 0; k < doc.sections.size(); ++k) {
        const ReadSection& s = doc.sections[k];
        for (; next < s.header; ++next)
            out << doc.lines[next].text;
        if (!s.problem.isEmpty()) {
            // Damaged: kept as it stands, for the user to repair.
            for (; next < s.end; ++next)
                out << doc.lines[next].text;
            continue;
        }
        if (const auto r = rotaOfSection.constFind(k); r != rotaOfSection.cend())
            appendChangedSection(out, doc, s, rotas[*r]);
        next = s.end; // a rota that left the set goes with its section
    }
    for (; next < doc.lines.size(); ++next)
        out << doc.lines[next].text;
    for (qsizetype i = 0; i < rotas.size(); ++i)
        if (taken[i] < 0) out << rotaLines(rotas[i]);
    QString text;
    for (const QString& line : std::as_const(out))
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

LoadedRotas readCustomRotas(const QString& path) {
    return loadedFrom(readRotaFile(path));
}

LoadedRotas loadCustomRotas() {
    LoadedRotas loaded = readCustomRotas(customRotasFilePath());
    setCustomRotas(loaded.rotas);
    return loaded;
}

QString skippedRotasText(const QList<SkippedRota>& skipped) {
    if (skipped.isEmpty()) return {};
    QString text = QStringLiteral("Tyto vlastní turnusy v souboru %1 jsou poškozené a nebyly "
                                  "načteny:")
                       .arg(CustomRotasFileName);
    for (const SkippedRota& s : skipped)
        text += QLatin1Char('\n') + quotedText(s.name) + QStringLiteral(": ") + s.reason;
    return text;
}

QByteArray customRotasFileBytes(const QList<CustomRota>& rotas) {
    QString text;
    for (const CustomRota& r : rotas)
        for (const QString& line : rotaLines(r))
            text += line + QStringLiteral("\r\n");
    return encodeCp1250(text);
}

// ---- A change under the lock -------------------------------------------------

struct CustomRotasUpdate::Document {
    RotaDocument read;
};

CustomRotasUpdate::CustomRotasUpdate(const QString& path)
    : path_(path), lock_(std::make_unique<settings::DataFileLock>(path)),
      document_(std::make_unique<Document>(Document{readRotaFile(path)})),
      loaded_(loadedFrom(document_->read)) {}

CustomRotasUpdate::~CustomRotasUpdate() = default;

QString CustomRotasUpdate::problem(const QList<CustomRota>& rotas,
                                   const QHash<QString, QString>& renamed) const {
    return writeProblem(document_->read, path_, rotas, renamed);
}

LoadedRotas CustomRotasUpdate::store(const QList<CustomRota>& rotas,
                                     const QHash<QString, QString>& renamed) {
    if (const QString p = problem(rotas, renamed); !p.isEmpty()) throw UserError(p);
    const QString text = rewrittenText(document_->read, rotas, renamed);
    // A file read as Unicode may hold, in lines the program does not use,
    // letters that Windows-1250 lacks; they are not turned into question marks.
    if (document_->read.unicode)
        if (const QString lost = charactersOutsideCp1250(text); !lost.isEmpty())
            throw UserError(
                QStringLiteral("Soubor %1 nelze uložit v kódování Windows-1250: "
                               "obsahuje znak %2, který v něm není. Odstraňte ho "
                               "z řádků souboru, které nejsou vlastními turnusy.")
                    .arg(path_, quotedText(lost.left(lost.front().isHighSurrogate() ? 2 : 1))));
    const QByteArray bytes = encodeCp1250(text);
    settings::writeFileAtomically(path_, bytes);
    document_->read = parseRotaFile(path_, bytes);
    loaded_ = loadedFrom(document_->read);
    return loaded_;
}

LoadedRotas writeCustomRotas(const QString& path, const QList<CustomRota>& rotas) {
    CustomRotasUpdate update(path);
    return update.store(rotas);
}

} // namespace velorim::calendar
