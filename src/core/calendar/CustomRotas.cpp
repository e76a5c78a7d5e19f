// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotas.h"

#include "UserError.h"
#include "settings/AtomicFile.h"
#include "settings/Cp1250.h"
#include "settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
    for (const CalendarType& t : catalogue())
        if (const QString builtIn = QString::fromUtf8(t.name); sameName(builtIn, name))
            return QStringLiteral("%1 je název vestavěného typu kalendáře.").arg(quoted(builtIn));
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
    for (qsizetype i = 0; i < rotas.size(); ++i) {
        if (QString p = customRotaProblem(rotas[i]); !p.isEmpty())
            return quoted(rotas[i].name) + QStringLiteral(": ") + p;
        for (qsizetype j = 0; j < i; ++j)
            if (sameName(rotas[j].name, rotas[i].name))
                return QStringLiteral("Název %1 má už jiný vlastní turnus.")
                    .arg(quoted(rotas[i].name));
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

// ---- Reading -------------------------------------------------------------

namespace {

struct SectionKeys {
    QString name;
    QStringList keys;
    QStringList lines; // as they stand in the file, the header first
};

// The sections of the file with their keys, as the INI rules read them.
QList<SectionKeys> scanSections(const QString& path) {
    QList<SectionKeys> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return sections;
    const QString text = decodeCp1250(file.readAll());
    for (QString raw : text.split(QLatin1Char('\n'))) {
        if (raw.endsWith(u'\r')) raw.chop(1);
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0) {
                sections.push_back({line.mid(1, close - 1).trimmed(), {}, {raw}});
                continue;
            }
        } else if (!line.startsWith(u';') && line.contains(u'=') && !sections.isEmpty()) {
            sections.back().keys << line.left(line.indexOf(u'=')).trimmed();
        }
        if (!sections.isEmpty() && !line.isEmpty()) sections.back().lines << raw;
    }
    return sections;
}

// The rota of one section, or the problem of its keys.
QString readRota(const IniFile& ini, const SectionKeys& section, CustomRota& rota) {
    const QString& s = section.name;
    rota.name = s;
    rota.firmName = ini.ReadString(s, FirmKey, QString());
    rota.sidebarCaption = ini.ReadString(s, SidebarKey, QString());
    const QString anchor = ini.ReadString(s, AnchorKey, QString());
    static const QRegularExpression dateShape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    rota.anchor = QDate::fromString(anchor, DateFormat);
    if (!dateShape.match(anchor).hasMatch() || !rota.anchor.isValid())
        return QStringLiteral("Kotva %1 není datum ve tvaru RRRR-MM-DD.").arg(quoted(anchor));
    const QString cycle = ini.ReadString(s, CycleKey, QString());
    const auto days = IniFile::parseInteger(cycle);
    if (!days) return QStringLiteral("Délka %1 není platné celé číslo.").arg(quoted(cycle));
    rota.cycle = *days;
    rota.rulesAs = ini.ReadString(s, RulesKey, QString());
    for (const QString& key : section.keys) {
        if (sameName(key, FirmKey) || sameName(key, SidebarKey) || sameName(key, AnchorKey) ||
            sameName(key, CycleKey) || sameName(key, RulesKey))
            continue;
        const auto crew = std::find_if(customRotaCrews().begin(), customRotaCrews().end(),
                                       [&](const QString& c) { return sameName(c, key); });
        rota.patterns.push_back(
            {crew == customRotaCrews().end() ? key : *crew, ini.ReadString(s, key, QString())});
    }
    std::stable_sort(rota.patterns.begin(), rota.patterns.end(), [](const auto& a, const auto& b) {
        return customRotaCrews().indexOf(a.first) < customRotaCrews().indexOf(b.first);
    });
    return customRotaProblem(rota);
}

// A value whose blanks or quotes at its ends the INI rules would take off
// goes in quotes.
QString storedValue(const QString& value, bool alwaysQuoted) {
    const bool edges = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                                            value.front() == u'"' || value.front() == u'\'');
    return alwaysQuoted || edges ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

namespace {

// Each section of the file with its rota or its problem, in file order.
struct ReadSection {
    SectionKeys section;
    CustomRota rota;
    QString problem; // empty: the rota loads
};

QList<ReadSection> readSections(const QString& path) {
    QList<ReadSection> read;
    const IniFile ini(path);
    QStringList seen;
    for (const SectionKeys& section : scanSections(ini.FileName())) {
        const bool twice = std::any_of(seen.begin(), seen.end(),
                                       [&](const QString& n) { return sameName(n, section.name); });
        seen << section.name;
        ReadSection r{section, {}, {}};
        r.problem = twice ? QStringLiteral("Název je v souboru uveden víckrát.")
                          : readRota(ini, section, r.rota);
        read.push_back(r);
    }
    return read;
}

} // namespace

LoadedRotas readCustomRotas(const QString& path) {
    LoadedRotas loaded;
    for (const ReadSection& r : readSections(path)) {
        if (r.problem.isEmpty())
            loaded.rotas.push_back(r.rota);
        else
            loaded.skipped.push_back({r.section.name, r.problem});
    }
    return loaded;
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

// ---- Writing -------------------------------------------------------------

QByteArray customRotasFileBytes(const QList<CustomRota>& rotas) {
    QString text;
    const auto line = [&](const QString& l) { text += l + QStringLiteral("\r\n"); };
    for (const CustomRota& r : rotas) {
        line(QLatin1Char('[') + r.name + QLatin1Char(']'));
        if (!r.firmName.isEmpty())
            line(FirmKey + QLatin1Char('=') + storedValue(r.firmName, false));
        if (!r.sidebarCaption.isEmpty())
            line(SidebarKey + QLatin1Char('=') + storedValue(r.sidebarCaption, false));
        line(AnchorKey + QLatin1Char('=') + r.anchor.toString(DateFormat));
        line(CycleKey + QLatin1Char('=') + QString::number(r.cycle));
        line(RulesKey + QLatin1Char('=') + r.rulesAs);
        for (const QString& crew : customRotaCrews())
            for (const auto& [c, pattern] : r.patterns)
                if (c == crew) line(crew + QLatin1Char('=') + storedValue(pattern, true));
    }
    return encodeCp1250(text);
}

void writeCustomRotas(const QString& path, const QList<CustomRota>& rotas) {
    if (const QString problem = customRotasProblem(rotas); !problem.isEmpty())
        throw UserError(problem);
    // A file that is there but cannot be read would read as no rotas, and
    // writing would lose what it holds.
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw UserError(QStringLiteral("Soubor %1 nelze přečíst.").arg(path));
    }
    // A damaged section stays as it is, after the rotas, for the user to
    // repair: it is skipped at each reading until then, never lost.
    QString kept;
    for (const ReadSection& r : readSections(path))
        if (!r.problem.isEmpty())
            for (const QString& line : r.section.lines)
                kept += line + QStringLiteral("\r\n");
    settings::writeFileAtomically(path, customRotasFileBytes(rotas) + encodeCp1250(kept));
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
