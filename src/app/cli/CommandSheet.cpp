// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandSheet.h"

#include "calendar/CustomRotas.h"
#include "settings/Startup.h"

#include <QTextStream>

namespace velorim::cli {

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
    static QString problem;
    return problem;
}
} // namespace

void registerCustomRotas() {
    const calendar::LoadedRotas loaded = calendar::loadCustomRotas();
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

} // namespace velorim::cli
