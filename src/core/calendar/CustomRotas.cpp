// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotas.h"

#include "ErrorTexts.h"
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

// A quoted pattern must still fit into one value.
constexpr int MaxPatternLength = IniFile::MaxValueLength - 2;

// "1 den", "2 dny", "28 dní"
QString daysText(int n) {
    // Checks user-defined rotas before they are used or stored, and keeps the set the running
    // program has registered. Each check returns the first problem it finds as a Czech message, or
    // an empty string when there is none. customRotasProblem runs customRotaProblem on each rota
    // in order and then rejects names that match after case folding. customRotaProblem checks, in
    // turn, the name, the firm name, the caption, the anchor, the cycle and the rules type, then
    // each crew pattern. setCustomRotas replaces a static list that customRotas, findCustomRota
    // and rulesTypeOf read; that list is empty until it is first set.
    const char* word = n == 1 ? "den" : (n >= 2 && n <= 4 ? "dny" : "dní");
    // Czech plural forms: 1 takes "den", 2 to 4 take "dny", and every other count, 0 included,
    // takes "dní". For example, daysText(3) gives "3 dny" and daysText(5) gives "5 dní".
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(word);
}

bool isControl(QChar c) {
    // Only the Unicode Cc category counts, so tab, CR and LF are caught, while format characters
    // and the other invisible categories pass.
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
    // Only the exact single dot is refused here; a name of "..", or any name holding it, is caught
    // by the next check.
    if (name == u'.') return QStringLiteral("Název nesmí být „.“: znamená složku.");
    if (name.contains(QStringLiteral("..")))
        return QStringLiteral("Název nesmí obsahovat dvě tečky za sebou („..“): v názvech "
                              "datových souborů se nahrazují a turnus by sdílel soubory s jiným.");
    // The pattern is compiled once, and it matches any letter case, so "Noc-DOVOLENA" is refused
    // too.
    static const QRegularExpression vacationEnding(QStringLiteral("-dovolena$"),
                                                   QRegularExpression::CaseInsensitiveOption);
    if (vacationEnding.match(name).hasMatch())
        return QStringLiteral("Název nesmí končit „-dovolena“: jeho datové soubory by se "
                              "jmenovaly jako plány dovolené jiného typu kalendáře.");
    // Only a digit after the dash is refused: "dovolena-2024x" is refused, while "dovolena-noc"
    // passes.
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
    // QString::size counts UTF-16 code units, so a character outside the Basic Multilingual Plane
    // uses two of the MaxNameLength units.
    if (name.size() > MaxNameLength)
        return QStringLiteral("Název smí mít nejvýše %1 znaků.").arg(MaxNameLength);
    for (const QChar c : name) {
        if (isControl(c)) return QStringLiteral("Název nesmí obsahovat řídicí znak.");
        if (ForbiddenNameCharacters.contains(c))
            return QStringLiteral("Název nesmí obsahovat znak %1.").arg(quotedText(c));
    }
    // Only the first character the helper returns is quoted in the message.
    if (const QString lost = charactersOutsideCp1250(name); !lost.isEmpty())
        return QStringLiteral("Název obsahuje znak %1, který nelze uložit v kódování Windows-1250.")
            .arg(quotedText(lost.left(1)));
    if (QString p = fileNameProblem(name); !p.isEmpty()) return p;
    // Checked for each rota of the file at every start: one look-up, not a
    // comparison with each built-in type.
    static const QHash<QString, QString> builtInNames = [] {
        QHash<QString, QString> names;
        for (const CalendarType& t : catalogue())
            names.insert(QString::fromUtf8(t.name).toCaseFolded(), QString::fromUtf8(t.name));
        return names;
    }();
    // Because the comparison is case-folded, a name that differs from a built-in type only in
    // letter case is refused as well.
    if (const auto builtIn = builtInNames.constFind(name.toCaseFolded());
        builtIn != builtInNames.cend())
        return QStringLiteral("%1 je název vestavěného typu kalendáře.").arg(quotedText(*builtIn));
    return {};
}

// A firm name or a caption: one line that the data file can hold.
QString textProblem(const QString& label, const QString& text) {
    // Empty text passes, which lets an empty firm name or caption fall back to the rota's name.
    if (std::any_of(text.begin(), text.end(), isControl))
        return label + QStringLiteral(" nesmí obsahovat řídicí znak.");
    if (text.size() > MaxPatternLength)
        return label + QStringLiteral(" smí mít nejvýše %1 znaků.").arg(MaxPatternLength);
    if (const QString lost = charactersOutsideCp1250(text); !lost.isEmpty())
        return label + QStringLiteral(" obsahuje znak %1, který nelze uložit v kódování "
                                      "Windows-1250.")
                           .arg(quotedText(lost.left(1)));
    return {};
}

// Characters are checked before length, and the position is 1-based. For example, "RRX" is
// reported at place 3 even when it is also too short.
QString patternProblem(const QString& crew, const QString& pattern, int cycle) {
    const QString what = QStringLiteral("Vzor směny ") + quotedText(crew);
    for (int i = 0; i < pattern.size(); ++i) {
        if (!PatternAlphabet.contains(pattern.at(i)))
            return what + QStringLiteral(" má na %1. místě znak %2, který není povolen.")
                              .arg(i + 1)
                              .arg(quotedText(pattern.at(i)));
    }
    // A pattern may be longer than the cycle, up to MaxPatternLength, but not shorter. For
    // example, cycle 4 with "RRO" is refused.
    if (pattern.size() < cycle)
        return what + QStringLiteral(" je kratší než délka turnusu (%1).").arg(daysText(cycle));
    if (pattern.size() > MaxPatternLength)
        return what + QStringLiteral(" je delší než %1 znaků.").arg(MaxPatternLength);
    return {};
}

} // namespace

const QStringList& customRotaCrews() {
    // Holds every crew name except the first. The list is computed once and keeps crew order.
    static const QStringList crews = crewNames().mid(1);
    return crews;
}

QString customRotaProblem(const CustomRota& rota) {
    if (QString p = nameProblem(rota.name); !p.isEmpty()) return p;
    if (QString p = textProblem(QStringLiteral("Název podniku"), rota.firmName); !p.isEmpty())
        return p;
    if (QString p = textProblem(QStringLiteral("Popisek"), rota.sidebarCaption); !p.isEmpty())
        return p;
    // An invalid QDate is refused along with years outside 1 to 9999.
    if (!rota.anchor.isValid() || rota.anchor.year() < 1 || rota.anchor.year() > 9999)
        return QStringLiteral("První den turnusu musí být datum od 1. 1. 1 do 31. 12. 9999.");
    if (rota.cycle < 1 || rota.cycle > MaxCycle)
        return QStringLiteral("Délka turnusu musí být 1 až %1 dní.").arg(MaxCycle);
    // A negative index means rulesAs names no built-in type. Another custom rota is not accepted
    // here.
    if (calendarTypeIndex(rota.rulesAs) < 0)
        return QStringLiteral("%1 není vestavěný typ kalendáře (pravidla).")
            .arg(quotedText(rota.rulesAs));
    if (rota.patterns.isEmpty()) return QStringLiteral("Turnus nemá vzor pro žádnou směnu.");
    // Crew names are compared exactly. Membership is tested first, so an unknown crew is reported
    // before a duplicate.
    QStringList seen;
    for (const auto& [crew, pattern] : rota.patterns) {
        if (!customRotaCrews().contains(crew))
            return QStringLiteral("%1 není směna vlastního turnusu (Denní A, Denní B, Směna A až "
                                  "Směna E).")
                .arg(quotedText(crew));
        if (seen.contains(crew))
            return QStringLiteral("Vzor směny %1 je uveden dvakrát.").arg(quotedText(crew));
        seen << crew;
        // The first failing pattern in list order is the one reported.
        if (QString p = patternProblem(crew, pattern, rota.cycle); !p.isEmpty()) return p;
    }
    return {};
}

QString customRotasProblem(const QList<CustomRota>& rotas) {
    QSet<QString> names; // case-folded, as names are compared
    for (const CustomRota& r : rotas) {
        // A rota's own problem is prefixed by its quoted name.
        if (QString p = customRotaProblem(r); !p.isEmpty())
            return quotedText(r.name) + QStringLiteral(": ") + p;
        const QString name = r.name.toCaseFolded();
        // Duplicates are tested only after a rota passes its own checks. For example, with "Noc"
        // followed by "noc", the message names "noc", the later one.
        if (names.contains(name))
            return QStringLiteral("Název %1 má už jiný vlastní turnus.").arg(quotedText(r.name));
        names.insert(name);
    }
    return {};
}

QString shownFirmName(const CustomRota& rota) {
    // An empty firmName means the rota's name is shown.
    return rota.firmName.isEmpty() ? rota.name : rota.firmName;
}

QString shownSidebarCaption(const CustomRota& rota) {
    // An empty sidebarCaption means the rota's name is shown.
    return rota.sidebarCaption.isEmpty() ? rota.name : rota.sidebarCaption;
}

QString customRotasFilePath() {
    return dataFilePath(CustomRotasFileName);
}

// ---- The file as lines -----------------------------------------------------

// ---- The registered rotas --------------------------------------------------

namespace {
// This function-local static is created on first use and stays empty until setCustomRotas fills
// it.
QList<CustomRota>& registered() {
    static QList<CustomRota> rotas;
    return rotas;
}
} // namespace

void setCustomRotas(QList<CustomRota> rotas) {
    // Replaces the whole set, so pointers returned earlier by findCustomRota point into the
    // replaced list and must not be kept across this call.
    registered() = std::move(rotas);
}

const QList<CustomRota>& customRotas() {
    return registered();
}

const CustomRota* findCustomRota(const QString& name) {
    // The comparison is exact and case-sensitive, and the first match is returned. Any pointer
    // returned lives only until the next setCustomRotas.
    for (const CustomRota& r : registered())
        if (r.name == name) return &r;
    return nullptr;
}

QString rulesTypeOf(const QString& type) {
    const CustomRota* rota = findCustomRota(type);
    // A name that is not a registered custom rota comes back unchanged, whether it is built-in or
    // unknown.
    return rota ? rota->rulesAs : type;
}

} // namespace velorim::calendar
