// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandSheet.h"

#include "calendar/Catalogue.h"
#include "calendar/CustomRotas.h"
#include "cli/Command.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"
#include "settings/Startup.h"
#include "vacation/PlanFile.h"
#include "vacation/PlannerSheet.h"

#include <QTextStream>

namespace velorim::cli {

// Only the type, crew, year and the four rule fields are set here; every other field keeps the
// value of a default-constructed request.
calendar::SheetRequest requestFromSettings(const QString& type, const QString& crew, int year) {
    const settings::CalendarRules rules = settings::readCalendarRules(type, year);
    calendar::SheetRequest req;
    req.calendarType = type;
    req.crew = crew;
    req.year = year;
    req.yearText = QString::number(year);
    req.settingsFirmName = rules.settingsFirmName;
    req.computeSlidingDays = rules.computeSlidingDays;
    req.computeVacationFund = rules.computeVacationFund;
    req.colorQuarters = rules.colorQuarters;
    return req;
}

namespace {
// Why the rota file could not be read when the rotas were registered.
QString& rotaFileProblem() {
    // A function-local static, so the problem set by the last registerCustomRotas call stays
    // visible to unknownCalendarTypeText for the rest of the process.
    static QString problem;
    return problem;
}
} // namespace

void registerCustomRotas() {
    const calendar::LoadedRotas loaded = calendar::loadCustomRotas();
    // Stored even when empty, so a later load that reads the file clears a problem kept from an
    // earlier one.
    rotaFileProblem() = loaded.fileProblem;
    if (!loaded.skipped.isEmpty())
        QTextStream(stderr) << calendar::skippedRotasText(loaded.skipped) << '\n';
}

QString unknownCalendarTypeText(const QString& type) {
    QString text = QStringLiteral("Neznámý typ kalendáře: ") + type;
    // The type may be a custom rota of the file that could not be read.
    if (!rotaFileProblem().isEmpty())
        text += QStringLiteral("\nVlastní turnusy nejsou načteny. ") + rotaFileProblem();
    return text;
}

void chooseTypeAndCrew(QString& type, QString& crew, int year) {
    registerCustomRotas();
    // Only when no type is given are both replaced by the saved settings; a crew given without a
    // type is overwritten.
    if (type.isEmpty()) {
        const settings::StartupSettings saved = settings::readStartupSettings(year);
        type = saved.calendarType;
        crew = saved.rules.crew;
    }
    // The type is checked first, then the crew, then the pair, so only the first problem found is
    // reported.
    if (!calendar::isKnownCalendarType(type)) throw ArgumentError{unknownCalendarTypeText(type)};
    if (!calendar::crewNames().contains(crew))
        throw ArgumentError{QStringLiteral("Neznámá směna: %1").arg(crew)};
    // The morning crew works every weekday whatever the type; any other needs a pattern.
    if (!calendar::isMorningCrew(crew) && !calendar::rotaFor(type, crew))
        throw ArgumentError{
            QStringLiteral("Typ kalendáře %1 nemá rozpis pro směnu %2.").arg(type, crew)};
}

void drawSavedOverlays(Grid& sheet, const QString& type, const QString& crew, int year) {
    // Rescue turns are marked before the vacation plan is drawn, so a vacation day covers a duty
    // on the same day; types without rescue duty never read the rescue file.
    if (calendar::hasRescueDuty(type))
        rescue::markRescueTurns(sheet, year, rescue::readTurns(year, crew));
    vacation::drawVacationOverlay(sheet, vacation::readPlan(type, year, crew));
}

} // namespace velorim::cli
