// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeamOverview.h"

#include "ErrorTexts.h"
#include "calendar/Catalogue.h"
#include "settings/Cp1250.h"
#include "settings/IniFile.h"
#include "vacation/PlanFile.h"
#include "vacation/SendFileAccess.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <bitset>
#include <cerrno>
#include <dirent.h>

namespace velorim::vacation {

// For 2024 the head is "dovolena-2024-" and the tail ".dat". The size check keeps the two from
// overlapping. "dovolena-2024-.dat" still passes, with an empty crew part.
std::optional<QString> sendFileCrewPart(const QString& fileName, int year) {
    const QString head = QStringLiteral("dovolena-") + QString::number(year) + u'-';
    const QString tail = QStringLiteral(".dat");
    if (fileName.size() < head.size() + tail.size() ||
        !fileName.startsWith(head, Qt::CaseInsensitive) ||
        !fileName.endsWith(tail, Qt::CaseInsensitive))
        return std::nullopt;
    return fileName.mid(head.size(), fileName.size() - head.size() - tail.size());
}

QString crewOfFileNamePart(const QString& part) {
    // The first known crew whose safe name matches, ignoring case, wins.
    for (const QString& crew : calendar::crewNames())
        if (QString::compare(safeFileNamePart(crew), part, Qt::CaseInsensitive) == 0) return crew;
    return part;
}

FolderEntries teamFiles(const QString& folder, int year) {
    FolderEntries entries;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    // When the folder cannot be opened, the error is recorded and the list of names stays empty.
    if (!dir) {
        entries.error = errno;
        return entries;
    }
    for (;;) {
        // errno is cleared before each readdir, so the end of the listing (null, errno 0) can be
        // told from a failure (null, errno set). On a failure, the names read so far are kept.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            entries.error = errno;
            break;
        }
        const QString name = QFile::decodeName(entry->d_name);
        // Only the name is tested here, not the entry's type; "." and ".." never match.
        if (sendFileCrewPart(name, year)) entries.names << name;
    }
    ::closedir(dir);
    // QString sorting compares code units and is case-sensitive, so the files are read in that
    // order.
    std::sort(entries.names.begin(), entries.names.end());
    return entries;
}

namespace {

bool isDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The blanks the profile-file rules trim around names and values.
QString trimBlanks(const QString& text) {
    // Only space, tab and CR count as blanks; the CR is what is left of CRLF line ends.
    qsizetype begin = 0, end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// A value in matching quotes is read without them, as IniFile reads it.
QString unquote(const QString& value) {
    // A single quote character on its own, or quotes that do not match, is kept as it is.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

void addPlan(TeamOverview& overview, const QString& name, const QString& crew,
             const QString& fileName, int line, const QString& plan, int planLine) {
    TeamWorker worker{name, crew, fileName, line, {}, {}, false};
    const auto problem = [&](const QString& reason) {
        overview.problems.push_back(TeamProblem{fileName, planLine, reason});
    };
    // Each bit stands for one day of the year, with bit 0 for 1 January; bit 365 exists only in a
    // leap year.
    std::bitset<366> taken;
    for (int i = 0; i < entryCount(plan); ++i) {
        const QString entry = plan.mid(qsizetype(i) * EntryLength, EntryLength);
        // The first two characters are the day and the next two the month: "0508" followed by the
        // code stands for 5 August of the overview's year.
        if (!isDigits(QStringView(entry).left(4))) {
            problem(QStringLiteral("Záznam %1 není datum.").arg(quotedText(entry)));
            continue;
        }
        const QDate date(overview.year, entry.mid(2, 2).toInt(), entry.left(2).toInt());
        const QString code = entry.mid(4);
        // An entry such as "3102…" (31 February) or "0000…" is a valid number pair but no date, so
        // it is reported here.
        if (!date.isValid()) {
            problem(QStringLiteral("Záznam %1 není den roku %2.")
                        .arg(quotedText(entry), QString::number(overview.year)));
        } else if (!plannedCodes().contains(code)) {
            problem(QStringLiteral("Záznam %1 má neznámý kód %2.")
                        .arg(quotedText(entry), quotedText(code)));
        } else {
            const int day = int(QDate(overview.year, 1, 1).daysTo(date));
            // The first entry for a day is kept. Each later entry for the same day is reported and
            // adds nothing to the days or the totals.
            if (taken.test(std::size_t(day))) {
                problem(QStringLiteral("Den %1 je v plánu víckrát, platí první záznam.")
                            .arg(date.toString(QStringLiteral("dd.MM."))));
                continue;
            }
            taken.set(std::size_t(day));
            worker.days.push_back(PlannedDay{day, code});
            // The contains check above guarantees the code's index here is never -1.
            ++worker.totals[std::size_t(plannedCodes().indexOf(code))];
        }
    }
    // Characters after the last full entry are reported. A plan of three entries plus two
    // characters reports those two.
    if (const qsizetype rest = plan.size() % EntryLength; rest > 0)
        problem(
            QStringLiteral("Neúplný záznam %1 na konci plánu.").arg(quotedText(plan.right(rest))));
    // The plan's entries need not be in date order, so the days are sorted here.
    std::sort(worker.days.begin(), worker.days.end(),
              [](const PlannedDay& a, const PlannedDay& b) { return a.day < b.day; });
    overview.workers.push_back(std::move(worker));
}

void readSendFile(TeamOverview& overview, const QByteArray& bytes, const QString& fileName,
                  const QString& crew) {
    struct Section {
        QString name;
        int line = 0;
        // A missing plan key and a key with an empty value differ only by this optional; without
        // the key, the problems point to the section line.
        std::optional<QString> plan;
        int planLine = 0;
    };
    std::optional<Section> section;
    bool anySection = false;
    // Only this file's problems, from this index on, are sorted again below.
    const std::size_t firstProblem = overview.problems.size();
    const auto finish = [&] {
        if (section)
            addPlan(overview, section->name, crew, fileName, section->line,
                    section->plan.value_or(QString()),
                    section->plan ? section->planLine : section->line);
        section.reset();
    };
    int lineNumber = 0;
    qsizetype start = 0;
    // The last line needs no newline: with no '\n' left, it runs to the end of the bytes. Each
    // line is decoded from CP1250 separately.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        const QString text = trimBlanks(decodeCp1250(bytes.mid(start, end - start)));
        start = end + 1;
        ++lineNumber;
        // Blank lines and ';' comments are skipped but still counted, so the line numbers match
        // the file.
        if (text.isEmpty() || text.startsWith(u';')) continue;
        // The last ']' closes the name, so "[a]b]" names "a]b". "[]" opens a section with an empty
        // name.
        const qsizetype close = text.lastIndexOf(u']');
        if (text.startsWith(u'[') && close > 0) {
            finish();
            anySection = true;
            section = Section{trimBlanks(text.mid(1, close - 1)), lineNumber, std::nullopt, 0};
            continue;
        }
        // A line that starts with '[' but has no closing bracket is never read as a key, even when
        // it holds '='.
        const qsizetype eq = text.startsWith(u'[') ? -1 : text.indexOf(u'=');
        if (eq < 0) {
            overview.problems.push_back(
                TeamProblem{fileName, lineNumber, QStringLiteral("Řádek nelze přečíst.")});
        } else if (!section) {
            overview.problems.push_back(
                TeamProblem{fileName, lineNumber,
                            QStringLiteral("Řádek stojí před prvním oddílem pracovníka.")});
        } else if (!section->plan &&
                   QString::compare(trimBlanks(text.left(eq)), PlanKey, Qt::CaseInsensitive) == 0) {
            // As with the profile-file rules, the first key of a name counts.
            section->plan = unquote(trimBlanks(text.mid(eq + 1)));
            section->planLine = lineNumber;
        }
    }
    finish();
    // A plan's entries are checked when its section ends, after the lines
    // below its key: the file's problems are put back in line order.
    std::stable_sort(overview.problems.begin() + qsizetype(firstProblem), overview.problems.end(),
                     [](const TeamProblem& a, const TeamProblem& b) { return a.line < b.line; });
    // Added after the sort, so a file with no section still lists its unreadable lines first.
    if (!anySection)
        overview.problems.push_back(
            TeamProblem{fileName, 0, QStringLiteral("V souboru není žádný pracovník.")});
}

TeamOverview readTeamFolder(const QString& folder, int year, const TeamProgress& progress,
                            const std::atomic<bool>* cancelled) {
    TeamOverview overview;
    overview.year = year;
    const FolderEntries files = teamFiles(folder, year);
    // A listing error is reported under the folder's name, and the names already listed are still
    // read.
    if (files.error != 0)
        overview.problems.push_back(TeamProblem{
            folder, 0,
            QStringLiteral("Složku nelze přečíst: %1.").arg(systemReasonText(files.error))});
    // The folder is resolved once for all files, for the link check in readSendFileBytes.
    const QString canonicalFolder = canonicalFolderPath(folder);
    for (int i = 0; i < files.names.size(); ++i) {
        // Cancelling is checked before each file; the days read so far are still counted below.
        if (cancelled && cancelled->load()) break;
        const QString& name = files.names[i];
        const SendFileBytes file = readSendFileBytes(folder, canonicalFolder, name);
        if (file.outcome == SendFileBytes::Outcome::Refused)
            overview.problems.push_back(TeamProblem{name, 0, file.reason});
        else if (file.outcome == SendFileBytes::Outcome::Read)
            readSendFile(overview, file.bytes, name,
                         crewOfFileNamePart(*sendFileCrewPart(name, year)));
        // Progress advances for every name, including ones that were skipped or refused.
        if (progress) progress(i + 1, int(files.names.size()));
    }
    countTeam(overview);
    return overview;
}

void countTeam(TeamOverview& overview) {
    // One set of days per name, so that a worker found twice counts once.
    QHash<QString, int> identities;
    std::vector<int> identityOf;
    std::vector<int> sources;
    for (const TeamWorker& w : overview.workers) {
        // Names are trimmed and case-folded, so "Novák " and "novák" are one person; all empty
        // names share one identity.
        const QString key = w.name.trimmed().toCaseFolded();
        auto it = identities.constFind(key);
        if (it == identities.constEnd()) {
            it = identities.insert(key, int(sources.size()));
            sources.push_back(0);
        }
        identityOf.push_back(*it);
        ++sources[std::size_t(*it)];
    }
    // codeSums is reset so that a second run gives the same result. It adds the totals of every
    // worker record, repeated ones included, while offCounts counts each identity once.
    overview.codeSums = {};
    std::vector<std::bitset<366>> off(sources.size());
    for (std::size_t i = 0; i < overview.workers.size(); ++i) {
        TeamWorker& w = overview.workers[i];
        const auto id = std::size_t(identityOf[i]);
        w.repeated = sources[id] > 1;
        for (std::size_t k = 0; k < w.totals.size(); ++k)
            overview.codeSums[k] += w.totals[k];
        for (const PlannedDay& d : w.days)
            off[id].set(std::size_t(d.day));
    }
    // The size is 365 or 366. In a year that is not a leap year, bit 365 is never set, because the
    // entries were checked as dates of that year.
    overview.offCounts.assign(std::size_t(overview.dayCount()), 0);
    for (const auto& days : off)
        for (std::size_t d = 0; d < overview.offCounts.size(); ++d)
            if (days.test(d)) ++overview.offCounts[d];
}

QList<int> daysOverLimit(const TeamOverview& overview, int limit) {
    QList<int> days;
    for (std::size_t d = 0; d < overview.offCounts.size(); ++d)
        if (overview.offCounts[d] > limit) days << int(d);
    return days;
}

QString dayListText(const TeamOverview& overview, const QList<int>& days) {
    QStringList out;
    for (int d : days)
        out << overview.dateOf(d).toString(QStringLiteral("dd.MM.")) + QStringLiteral(" (") +
                   QString::number(overview.offCounts[std::size_t(d)]) + u')';
    return out.join(QStringLiteral(", "));
}

QString overLimitText(const TeamOverview& overview, int limit) {
    const QList<int> days = daysOverLimit(overview, limit);
    if (days.isEmpty()) return QStringLiteral("Žádný den nemá víc nepřítomných než %1.").arg(limit);
    return QStringLiteral("Víc nepřítomných než %1: ").arg(limit) + dayListText(overview, days);
}

QString problemText(const TeamProblem& problem) {
    if (problem.line == 0) return problem.fileName + QStringLiteral(": ") + problem.reason;
    return QStringLiteral("%1, řádek %2: %3")
        .arg(problem.fileName, QString::number(problem.line), problem.reason);
}

QString shownName(const TeamWorker& worker) {
    return worker.name.isEmpty() ? QStringLiteral("(bez jména)") : worker.name;
}

} // namespace velorim::vacation
