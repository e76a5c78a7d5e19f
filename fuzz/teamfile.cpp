// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a colleague's send file in the team overview's folder: reading
// must not crash; the folder read gives what the bytes give; each worker's
// days are days of the year, once each and in order, and his totals count
// them; the file's problems come in line order; the overview lays out as a
// grid.
#include "FuzzSupport.h"
#include "grid/Grid.h"
#include "vacation/SendFileAccess.h"
#include "vacation/TeamOverview.h"
#include "vacation/TeamSheet.h"

#include <QFile>
#include <numeric>

using namespace velorim;
using namespace velorim::vacation;

namespace {

const QString fileName = QStringLiteral("dovolena-2024-Směna A.dat");

// The send file, written into a folder of its own.
const QString& teamFolder() {
    static const QString folder = [] {
        const QString path = fuzz::workFolder() + QStringLiteral("/tym");
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (qint64(size) > MaxSendFileBytes) return 0; // refused unread, tested elsewhere
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(teamFolder() + u'/' + fileName);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    const TeamOverview read = readTeamFolder(teamFolder(), 2024);

    TeamOverview direct;
    direct.year = 2024;
    readSendFile(direct, bytes, fileName, QStringLiteral("Směna A"));
    countTeam(direct);
    fuzz::require(read.workers.size() == direct.workers.size(), "the folder gives the workers");
    fuzz::require(read.problems == direct.problems, "the folder gives the problems");
    fuzz::require(read.offCounts == direct.offCounts, "the folder gives the counts");

    const int lines = int(bytes.count('\n')) + 1;
    int lastLine = 1;
    for (const TeamProblem& p : read.problems) {
        fuzz::require(p.fileName == fileName, "a problem names its file");
        fuzz::require(p.line >= 0 && p.line <= lines, "a problem's line is in the file");
        fuzz::require(!p.reason.isEmpty(), "a problem has a reason");
        if (p.line > 0) {
            fuzz::require(p.line >= lastLine, "problems in line order");
            lastLine = p.line;
        }
    }
    for (const TeamWorker& w : read.workers) {
        int previous = -1;
        for (const PlannedDay& d : w.days) {
            fuzz::require(d.day > previous && d.day < read.dayCount(), "days in order, once");
            fuzz::require(plannedCodes().contains(d.code), "a known code");
            previous = d.day;
        }
        fuzz::require(std::accumulate(w.totals.begin(), w.totals.end(), 0) == int(w.days.size()),
                      "the totals count the days");
        fuzz::require(w.line >= 1 && w.line <= lines, "a worker's line is in the file");
    }
    for (int count : read.offCounts)
        fuzz::require(count >= 0 && count <= int(read.workers.size()), "counts of workers");

    for (const TeamProblem& p : read.problems)
        fuzz::require(problemText(p).endsWith(p.reason), "a problem's text ends with its reason");

    // A month of the sheet, as the window shows it: the whole year costs ten
    // times as much and lays out the same cells.
    Grid sheet;
    const TeamSheetRange january{0, int(read.workers.size()), 0, 31};
    fillTeamSheet(sheet, read, 2, january);
    fuzz::require(sheet.rowCount() == teamCountRow(january) + 1, "a row per worker");
    return 0;
}
