// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotas.h"

#include "UserError.h"
#include "settings/AtomicFile.h"
#include "settings/Cp1250.h"
#include "settings/DataFileAccess.h"
#include "settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace velorim::calendar {

namespace {

const QString FirmKey = QStringLiteral("Podnik");
const QString SidebarKey = QStringLiteral("Popisek");
const QString AnchorKey = QStringLiteral("Kotva");
const QString CycleKey = QStringLiteral("Délka");
const QString RulesKey = QStringLiteral("Pravidla");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// A quoted pattern must still fit into one value.
constexpr int MaxPatternLength = IniFile::MaxValueLength - 2;

QString quoted(const QString& text) {
    return QStringLiteral("„") + text + QStringLiteral("“");
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// "1 den", "2 dny", "28 dní"
QString daysText(int n) {
    const char* word = n == 1 ? "den" : (n >= 2 && n <= 4 ? "dny" : "dní");
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(word);
}

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control;
}

// Cannot be in a file name on Linux or Windows, or would break an INI
// section header or key.
const QString ForbiddenNameCharacters = QStringLiteral("/\\:*?\"<>|[]=;");

// The data files of a type are "<name>-<year>.dat" and
// "<name>-dovolena-<year>.dat", the name made safe by safeFileNamePart; the
// send files of the team overview are "dovolena-<year>-<crew>.dat". A name
// whose files could take the names of another type's files, or of send files,
// is refused, and so are names that stand for folders. A year holds no dash,
// so a name ending in a dash and digits ("Nepřetržitý 2-2") is no such name.
QString fileNameProblem(const QString& name) {
    if (name == u'.') return QStringLiteral("Název nesmí být „.“: znamená složku.");
    if (name.contains(QStringLiteral("..")))
        return QStringLiteral("Název nesmí obsahovat dvě tečky za sebou („..“): v názvech "
                              "datových souborů se nahrazují a turnus by sdílel soubory s jiným.");
    static const QRegularExpression vacationEnding(QStringLiteral("-dovolena$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    if (vacationEnding.match(name).hasMatch())
        return QStringLiteral("Název nesmí končit „-dovolena“: jeho datové soubory by se "
                              "jmenovaly jako plány dovolené jiného typu kalendáře.");
    static const QRegularExpression sendFileStart(QStringLiteral("^dovolena-[0-9]"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (sendFileStart.match(name).hasMatch())
        return QStringLiteral("Název nesmí začínat „dovolena-“ a číslem: tak se jmenují soubory "
                              "k odeslání s plánem dovolené.");
    return {};
}

QString nameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("Název nesmí být prázdný.");
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("Název nesmí začínat ani končit mezerou.");
    if (name.size() > MaxNameLength)
        return QStringLiteral("Název smí mít nejvýše %1 znaků.").arg(MaxNameLength);
    for (const QChar c : name) {
        if (isControl(c)) return QStringLiteral("Název nesmí obsahovat řídicí znak.");
        if (ForbiddenNameCharacters.contains(c))
            return QStringLiteral("Název nesmí obsahovat znak %1.").arg(quoted(c));
    }
    if (const QString lost = charactersOutsideCp1250(name); !lost.isEmpty())
        return QStringLiteral("Název obsahuje znak %1, který nelze uložit v kódování Windows-1250.")
            .arg(quoted(lost.left(1)));
    if (QString p = fileNameProblem(name); !p.isEmpty()) return p;
    // Checked for each rota of the file at every start: one look-up, not a
    // comparison with each built-in type.
    static const QHash<QString, QString> builtInNames = [] {
        QHash<QString, QString> names;
        for (const CalendarType& t : catalogue())
            names.insert(QString::fromUtf8(t.name).toCaseFolded(), QString::fromUtf8(t.name));
        return names;
    }();
    if (const auto builtIn = builtInNames.constFind(name.toCaseFolded());
        builtIn != builtInNames.cend())
        return QStringLiteral("%1 je název vestavěného typu kalendáře.").arg(quoted(*builtIn));
    return {};
}

// A firm name or a caption: one line that the data file can hold.
QString textProblem(const QString& label, const QString& text) {
    if (std::any_of(text.begin(), text.end(), isControl))
        return label + QStringLiteral(" nesmí obsahovat řídicí znak.");
    if (text.size() > MaxPatternLength)
        return label + QStringLiteral(" smí mít nejvýše %1 znaků.").arg(MaxPatternLength);
    if (const QString lost = charactersOutsideCp1250(text); !lost.isEmpty())
        return label + QStringLiteral(" obsahuje znak %1, který nelze uložit v kódování "
                                      "Windows-1250.")
                           .arg(quoted(lost.left(1)));
    return {};
}

QString patternProblem(const QString& crew, const QString& pattern, int cycle) {
    const QString what = QStringLiteral("Vzor směny ") + quoted(crew);
    for (int i = 0; i < pattern.size(); ++i) {
        if (!PatternAlphabet.contains(pattern.at(i)))
            return what + QStringLiteral(" má na %1. místě znak %2, který není povolen.")
                              .arg(i + 1)
                              .arg(quoted(pattern.at(i)));
    }
    if (pattern.size() < cycle)
        return what + QStringLiteral(" je kratší než délka turnusu (%1).").arg(daysText(cycle));
    if (pattern.size() > MaxPatternLength)
        return what + QStringLiteral(" je delší než %1 znaků.").arg(MaxPatternLength);
    return {};
}

} // namespace

const QStringList& customRotaCrews() {
    static const QStringList crews = crewNames().mid(1);
    return crews;
}

QString customRotaProblem(const CustomRota& rota) {
    if (QString p = nameProblem(rota.name); !p.isEmpty()) return p;
    if (QString p = textProblem(QStringLiteral("Název podniku"), rota.firmName); !p.isEmpty())
        return p;
    if (QString p = textProblem(QStringLiteral("Popisek"), rota.sidebarCaption); !p.isEmpty())
        return p;
    if (!rota.anchor.isValid() || rota.anchor.year() < 1 || rota.anchor.year() > 9999)
        return QStringLiteral("První den turnusu musí být datum od 1. 1. 1 do 31. 12. 9999.");
    if (rota.cycle < 1 || rota.cycle > MaxCycle)
        return QStringLiteral("Délka turnusu musí být 1 až %1 dní.").arg(MaxCycle);
    if (calendarTypeIndex(rota.rulesAs) < 0)
        return QStringLiteral("%1 není vestavěný typ kalendáře (pravidla).")
            .arg(quoted(rota.rulesAs));
    if (rota.patterns.isEmpty()) return QStringLiteral("Turnus nemá vzor pro žádnou směnu.");
    QStringList seen;
    for (const auto& [crew, pattern] : rota.patterns) {
        if (!customRotaCrews().contains(crew))
            return QStringLiteral("%1 není směna vlastního turnusu (Denní A, Denní B, Směna A až "
                                  "Směna E).")
                .arg(quoted(crew));
        if (seen.contains(crew))
            return QStringLiteral("Vzor směny %1 je uveden dvakrát.").arg(quoted(crew));
        seen << crew;
        if (QString p = patternProblem(crew, pattern, rota.cycle); !p.isEmpty()) return p;
    }
    return {};
}

QString customRotasProblem(const QList<CustomRota>& rotas) {
    QSet<QString> names; // case-folded, as names are compared
    for (const CustomRota& r : rotas) {
        if (QString p = customRotaProblem(r); !p.isEmpty())
            return quoted(r.name) + QStringLiteral(": ") + p;
        const QString name = r.name.toCaseFolded();
        if (names.contains(name))
            return QStringLiteral("Název %1 má už jiný vlastní turnus.").arg(quoted(r.name));
        names.insert(name);
    }
    return {};
}

QString shownFirmName(const CustomRota& rota) {
    return rota.firmName.isEmpty() ? rota.name : rota.firmName;
}

QString shownSidebarCaption(const CustomRota& rota) {
    return rota.sidebarCaption.isEmpty() ? rota.name : rota.sidebarCaption;
}

QString customRotasFilePath() {
    return dataFilePath(CustomRotasFileName);
}

// ---- The file as lines -----------------------------------------------------

namespace {

enum class LineKind { Other, Section, Entry };

// One line of the file as the INI rules read it.
struct FileLine {
    QString text; // as it stands, without its line end
    LineKind kind = LineKind::Other;
    QString name;  // the section's name or the entry's key, trimmed
    QString value; // the entry's value as read: trimmed, out of matching quotes
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

QStringView trimBlanks(QStringView s) {
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// Like the Windows routines, a value in matching quotes is read without them.
QStringView unquote(QStringView value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

FileLine parseLine(QString text) {
    FileLine line;
    line.text = std::move(text);
    const QStringView t = trimBlanks(line.text);
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(t.mid(1, close - 1)).toString();
        }
        return line;
    }
    if (t.startsWith(u';')) return line;
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return line;
    line.kind = LineKind::Entry;
    line.name = trimBlanks(t.left(eq)).toString();
    line.value = unquote(trimBlanks(t.mid(eq + 1))).left(IniFile::MaxValueLength).toString();
    return line;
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
        if (line.kind != LineKind::Entry) continue;
        const auto key = std::find_if(std::begin(known), std::end(known),
                                      [&](const auto& k) { return sameName(*k.first, line.name); });
        if (key != std::end(known)) {
            if (!*key->second) {
                *key->second = line.value;
                section.used.push_back({*key->first, i});
            }
            continue;
        }
        const auto crew = std::find_if(customRotaCrews().begin(), customRotaCrews().end(),
                                       [&](const QString& c) { return sameName(c, line.name); });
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
        return QStringLiteral("Kotva %1 není datum ve tvaru RRRR-MM-DD.").arg(quoted(anchorText));
    // The program's own file takes plain decimal digits, unlike the old data files.
    const QString cycleText = cycle.value_or(QString());
    bool isNumber = false;
    rota.cycle = cycleText.toInt(&isNumber);
    if (!allDigits(cycleText) || !isNumber)
        return QStringLiteral("Délka %1 není platné celé číslo.").arg(quoted(cycleText));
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
    // Lines end in LF, CR LF, or at the end of the text.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0) end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(u'\r')) line.chop(1);
        doc.lines.push_back(parseLine(std::move(line)));
        start = next;
    }
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        if (doc.lines[i].kind != LineKind::Section) continue;
        if (!doc.sections.isEmpty()) doc.sections.back().end = i;
        doc.sections.push_back({});
        doc.sections.back().header = i;
    }
    if (doc.sections.isEmpty()) {
        // Blank lines and comments are an empty file; anything else is a text
        // the reader does not understand, which a write must not replace.
        const bool readable =
            std::all_of(doc.lines.begin(), doc.lines.end(), [](const FileLine& l) {
                const QStringView t = trimBlanks(l.text);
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
            if (doc.lines[i].kind == LineKind::Entry) insertAt = out.size();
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
                .arg(quoted(rotas[i].name), QFileInfo(path).fileName());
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
        text += QLatin1Char('\n') + quoted(s.name) + QStringLiteral(": ") + s.reason;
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
                    .arg(path_, quoted(lost.left(lost.front().isHighSurrogate() ? 2 : 1))));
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

// ---- The registered rotas --------------------------------------------------

namespace {
QList<CustomRota>& registered() {
    static QList<CustomRota> rotas;
    return rotas;
}
} // namespace

void setCustomRotas(QList<CustomRota> rotas) {
    registered() = std::move(rotas);
}

const QList<CustomRota>& customRotas() {
    return registered();
}

const CustomRota* findCustomRota(const QString& name) {
    for (const CustomRota& r : registered())
        if (r.name == name) return &r;
    return nullptr;
}

QString rulesTypeOf(const QString& type) {
    const CustomRota* rota = findCustomRota(type);
    return rota ? rota->rulesAs : type;
}

} // namespace velorim::calendar
