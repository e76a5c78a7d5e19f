// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/Catalogue.h"
#include "settings/IniFile.h"

#include <QString>

namespace velorim::settings {

// Every key of the settings files with its default, in one place: a missing
// file, section or key reads exactly like the default written here.

struct IntKey {
    QString section;
    QString key;
    int def;
    int read(const IniFile& ini) const { return ini.readInteger(section, key, def); }
    void write(IniFile& ini, int value) const { ini.writeInteger(section, key, value); }
};

struct TextKey {
    QString section;
    QString key;
    QString def;
    QString read(const IniFile& ini) const { return ini.readString(section, key, def); }
    void write(IniFile& ini, const QString& value) const { ini.writeString(section, key, value); }
};

// A working time in hours as the settings dialog stores it: a whole number,
// or a half hour with a decimal comma ("7,5") or point. Text that is no
// number gives the default.
struct HoursKey {
    QString section;
    QString key;
    double def;
    double read(const IniFile& ini) const;
    QString defaultText() const;
};

// ---- "Nastaveni.dat" ------------------------------------------------------
inline const QString GlobalFileName = QStringLiteral("Nastaveni.dat");
QString globalFilePath();

namespace global {
// Without a choice, the first type of the catalogue.
inline const TextKey calendarType{QStringLiteral("Kalendář"), QStringLiteral("Pro podnik"),
                                  QString::fromUtf8(calendar::catalogue().front().name)};
inline const IntKey preset{QStringLiteral("Kalendář"), QStringLiteral("Předvolený"), 0};
inline const IntKey pdfFolder{QStringLiteral("Ulož PDF"), QStringLiteral("cesta"), 0};
inline const IntKey xlsFolder{QStringLiteral("Ulož XLS"), QStringLiteral("cesta"), 0};
inline const IntKey openPdf{QStringLiteral("Zobraz PDF-XLS"), QStringLiteral("zobrazPDF"), 0};
inline const IntKey openXls{QStringLiteral("Zobraz PDF-XLS"), QStringLiteral("zobrazXLS"), 0};
inline const IntKey pdfMessage{QStringLiteral("Zprávy"), QStringLiteral("zprava-pdf"), 0};
inline const IntKey xlsMessage{QStringLiteral("Zprávy"), QStringLiteral("zprava-xls"), 0};
inline const IntKey printMessage{QStringLiteral("Zprávy"), QStringLiteral("zprava-tisk"), 0};
inline const IntKey savedMessage{QStringLiteral("Zprávy"), QStringLiteral("zprava-ulozeno"), 0};
// The team overview: the folder of the send files (empty: the desktop), the
// most workers off on a day before the day is marked, and whether the own
// plan of the shown crew is read too.
inline const TextKey teamFolder{QStringLiteral("Přehled týmu"), QStringLiteral("cesta"), QString()};
inline const IntKey teamLimit{QStringLiteral("Přehled týmu"), QStringLiteral("limit"), 2};
inline const IntKey teamOwnPlan{QStringLiteral("Přehled týmu"), QStringLiteral("vlastní plán"), 0};
} // namespace global

// ---- calendar settings file: type, "-", year, ".dat" ----------------------
QString calendarFileName(const QString& calendarType, int year);
QString calendarFilePath(const QString& calendarType, int year);

namespace cal {
inline const TextKey crew{QStringLiteral("Nastavená Směna"), QStringLiteral("Směna"),
                          calendar::crewNames().front()};

inline const QString workingTimeSection = QStringLiteral("Pracovní doba");
inline const HoursKey morningHours{workingTimeSection, QStringLiteral("Ranní"), 8};
inline const HoursKey afternoonHours{workingTimeSection, QStringLiteral("Odpolední"), 8};
inline const HoursKey eightHourNightHours{workingTimeSection, QStringLiteral("Noční1"), 8};
inline const HoursKey dayHours{workingTimeSection, QStringLiteral("Denní"), 12};
inline const HoursKey twelveHourNightHours{workingTimeSection, QStringLiteral("Noční2"), 12};
inline const HoursKey allDayHours{workingTimeSection, QStringLiteral("Celodenní"), 24};
inline const IntKey paidBreaks{workingTimeSection, QStringLiteral("Přestávka-placená"), 1};

inline const QString vacationSection = QStringLiteral("Dovolená");
inline const IntKey vacationWeeks{vacationSection, QStringLiteral("Týdnů"), 6};
inline const IntKey computeVacation{vacationSection, QStringLiteral("Vypočti"), 1};
inline const TextKey allDayVacationFund{vacationSection, QStringLiteral("Celodenní"),
                                        QStringLiteral("225")};
// The vacation fund of a crew, in hours.
inline IntKey vacationFund(const QString& crew) {
    return IntKey{vacationSection, crew, 225};
}
// The worker's name kept for a crew.
inline TextKey workerName(const QString& crew) {
    return TextKey{vacationSection, QStringLiteral("Jméno-") + crew, QString()};
}

inline const QString slidingSection = QStringLiteral("Klouzavé Volno");
inline const IntKey computeSliding{slidingSection, QStringLiteral("Vypočti"), 1};
inline const IntKey useSliding{slidingSection, QStringLiteral("Použij"), 1};
// Sliding days off of a crew, in hours.
inline IntKey slidingHours(const QString& crew) {
    return IntKey{slidingSection, crew, 0};
}

// Firm name shown for a calendar type instead of the rota's own.
inline TextKey firmName(const QString& calendarType) {
    return TextKey{QStringLiteral("Podnik"), calendarType, QString()};
}

inline const IntKey builtInQuarterColors{QStringLiteral("Kvartal"), QStringLiteral("Barva"), 1};
// quarter 1 to 4: 1 the built-in colour, 0 the colour of ownQuarterColor(quarter)
IntKey builtInQuarterColor(int quarter);
TextKey ownQuarterColor(int quarter);

inline const IntKey copyToNewYear{QStringLiteral("Nastavení"), QStringLiteral("Kopíruj"), 1};
} // namespace cal

} // namespace velorim::settings
