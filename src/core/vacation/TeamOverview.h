// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vacation/PlanCodes.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

// The team leave overview: the send files of a crew's workers read back side
// by side, so that whoever plans the crew sees who is off on which day.
namespace velorim::vacation {

// Days per code, in the order of plannedCodes().
using CodeTotals = std::array<int, PlannedCodeCount>;

struct PlannedDay {
    int day = 0; // day of the year, 0 for 1 January
    QString code;
};

// One worker as one source names him: a section of a send file, or the
// user's own plan.
struct TeamWorker {
    QString name;                 // the section's name; may be empty
    QString crew;                 // from the file name; empty when it names no crew
    QString fileName;             // the file, without its folder
    int line = 0;                 // line of the section, 1 for the first
    std::vector<PlannedDay> days; // by date
    CodeTotals totals{};          // days per code, in the order of plannedCodes()
    bool repeated = false;        // the name is found in another source too
};

// Something a file holds that the overview cannot use. Line 0 stands for the
// whole file.
struct TeamProblem {
    QString fileName;
    int line = 0;
    QString reason;
    friend bool operator==(const TeamProblem&, const TeamProblem&) = default;
};

struct TeamOverview {
    int year = 0;
    std::vector<TeamWorker> workers; // files by name, sections in file order
    std::vector<TeamProblem> problems;
    // Per day of the year, the number of workers off: a worker found in
    // several sources counts once.
    std::vector<int> offCounts;
    CodeTotals codeSums{}; // the workers' totals added up

    int dayCount() const { return QDate(year, 1, 1).daysInYear(); }
    QDate dateOf(int day) const { return QDate(year, 1, 1).addDays(day); }
};

// "dovolena-<year>-<crew>.dat": the crew part of a send file's name, or null
// when the name is no send file of that year. Letter case does not matter.
std::optional<QString> sendFileCrewPart(const QString& fileName, int year);
// The crew whose safe file name part is `part` (ignoring case); the part
// itself when it names no crew.
QString crewOfFileNamePart(const QString& part);

// The names in `folder` that are send files of the year, sorted, whatever
// they are (files, links, FIFOs...); `error` is the system's error number
// when the folder could not be listed, 0 otherwise.
struct FolderEntries {
    QStringList names;
    int error = 0;
};
FolderEntries teamFiles(const QString& folder, int year);

// Adds the sections of one send file (its bytes) to the overview: a worker
// per section, the entries that are no day of the year or no known code
// listed as problems with their line, in line order.
void readSendFile(TeamOverview& overview, const QByteArray& bytes, const QString& fileName,
                  const QString& crew);
// Adds one worker (his section at `line`) with the entries of `plan` (the key
// at `planLine`); its problems are named after the file and that line.
void addPlan(TeamOverview& overview, const QString& name, const QString& crew,
             const QString& fileName, int line, const QString& plan, int planLine);

// Reads every send file of the year in the folder and counts the days. A
// folder that cannot be listed and a file that is not read (no regular file,
// a link that is broken or leads out of the folder, too large, refused by the
// system) are problems of the whole file.
// `progress` hears (files read, files in all) after each file; `cancelled`,
// when set, stops the reading between files (the overview is then partial).
using TeamProgress = std::function<void(int done, int total)>;
TeamOverview readTeamFolder(const QString& folder, int year, const TeamProgress& progress = {},
                            const std::atomic<bool>* cancelled = nullptr);

// Marks workers found in several sources, counts the workers off per day and
// adds up the totals per code.
// Run it again after adding a worker.
void countTeam(TeamOverview& overview);

// The days whose count is over the limit, in order.
QList<int> daysOverLimit(const TeamOverview& overview, int limit);

// "05.08. (3), 06.08. (3)": days and their counts.
QString dayListText(const TeamOverview& overview, const QList<int>& days);
// The line under the grid: "Nad limitem 2 ...: <days>", or that no day is.
QString overLimitText(const TeamOverview& overview, int limit);
// "<file>, řádek <n>: <reason>" (without the line for the whole file).
QString problemText(const TeamProblem& problem);
// The name as shown: "(bez jména)" for an empty one.
QString shownName(const TeamWorker& worker);

} // namespace velorim::vacation
