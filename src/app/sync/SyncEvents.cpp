// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncEvents.h"

#include "Clock.h"
#include "caldav/CalendarSync.h"
#include "calendar/YearSheet.h"
#include "cli/CommandSheet.h"
#include "output/SheetOutput.h"
#include "output/ShiftCalendar.h"

namespace velorim::app {

// One time stamp is taken for all events. Each year from fromYear to toYear inclusive is computed
// and its funds stored, the saved overlays are drawn over it, and its events are converted. toYear
// below fromYear gives an empty list.
QList<sync::WantedEvent> wantedSyncEvents(const sync::SyncSetup& setup) {
    const QDateTime stamp = currentDateTime();
    QList<sync::WantedEvent> wanted;
    for (int year = setup.fromYear; year <= setup.toYear; ++year) {
        Grid grid;
        calendar::computeYearSheetAndStoreFunds(
            grid, cli::requestFromSettings(setup.calendarType, setup.crew, year));
        cli::drawSavedOverlays(grid, setup.calendarType, setup.crew, year);
        for (const output::ShiftEvent& e :
             output::yearSheetCalendarEvents(grid, setup.calendarType, setup.crew, year))
            wanted << caldav::wantedEvent(e, stamp);
    }
    return wanted;
}

QString syncResultLine(const caldav::SyncResult& result) {
    QString line = QStringLiteral("Vytvořeno %1, změněno %2, smazáno %3, beze změny %4")
                       .arg(QString::number(result.created), QString::number(result.changed),
                            QString::number(result.deleted), QString::number(result.unchanged));
    // Failures are appended only when there were any, e.g. ", chyby 2".
    if (result.failed) line += QStringLiteral(", chyby %1").arg(result.failed);
    return line;
}

} // namespace velorim::app
