// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarTypeFiles.h"

#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "vacation/PlanFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace velorim::vacation {

QStringList calendarTypeDataFiles(const QString& calendarType) {
    // Both names end in "-<year>.dat": the year says which names to compare with.
    static const QRegularExpression yearEnding(QStringLiteral("-([1-9][0-9]{0,3})\\.dat$"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    // Lists only files, not directories. The final sort below orders them ignoring case.
    const QStringList names = QDir(dataDirectory()).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        // The pattern admits years 1 to 9999 without a leading zero; "-0.dat" or "-02024.dat"
        // never match.
        const QRegularExpressionMatch m = yearEnding.match(name);
        if (!m.hasMatch()) continue;
        const int year = m.captured(1).toInt();
        // The year taken from the name, for example 2024 from "x-2024.dat", builds the type's two
        // expected names for that year; a file counts only when it equals one of them ignoring
        // case.
        for (const QString& own : {settings::calendarFileName(calendarType, year),
                                   QFileInfo(planFilePath(calendarType, year)).fileName()})
            if (QString::compare(name, own, Qt::CaseInsensitive) == 0) found << name;
    }
    found.sort(Qt::CaseInsensitive);
    return found;
}

} // namespace velorim::vacation
