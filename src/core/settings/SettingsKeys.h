#pragma once

#include "settings/IniFile.h"

#include <QString>

namespace velorim::settings {

// Every key of the settings files with its default, in one place: a missing
// file, section or key reads exactly like the default written here.

struct IntKey {
    QString section;
    QString key;
    int def;
    int read(const IniFile& ini) const { return ini.ReadInteger(section, key, def); }
    void write(IniFile& ini, int value) const { ini.WriteInteger(section, key, value); }
};

struct TextKey {
    QString section;
    QString key;
    QString def;
    QString read(const IniFile& ini) const { return ini.ReadString(section, key, def); }
    void write(IniFile& ini, const QString& value) const { ini.WriteString(section, key, value); }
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
inline const TextKey ProPodnik{QStringLiteral("Kalendář"), QStringLiteral("Pro podnik"),
                               QStringLiteral("Norvata")};
inline const IntKey Predvoleny{QStringLiteral("Kalendář"), QStringLiteral("Předvolený"), 0};
inline const IntKey CestaPdf{QStringLiteral("Ulož PDF"), QStringLiteral("cesta"), 0};
inline const IntKey CestaXls{QStringLiteral("Ulož XLS"), QStringLiteral("cesta"), 0};
inline const IntKey ZobrazPdf{QStringLiteral("Zobraz PDF-XLS"), QStringLiteral("zobrazPDF"), 0};
inline const IntKey ZobrazXls{QStringLiteral("Zobraz PDF-XLS"), QStringLiteral("zobrazXLS"), 0};
inline const IntKey ZpravaPdf{QStringLiteral("Zprávy"), QStringLiteral("zprava-pdf"), 0};
inline const IntKey ZpravaXls{QStringLiteral("Zprávy"), QStringLiteral("zprava-xls"), 0};
inline const IntKey ZpravaTisk{QStringLiteral("Zprávy"), QStringLiteral("zprava-tisk"), 0};
inline const IntKey ZpravaUlozeno{QStringLiteral("Zprávy"), QStringLiteral("zprava-ulozeno"), 0};
} // namespace global

// ---- calendar settings file: type, "-", year, ".dat" ----------------------
QString calendarFileName(const QString& calendarType, int year);
QString calendarFilePath(const QString& calendarType, int year);

namespace cal {
inline const TextKey Smena{QStringLiteral("Nastavená Směna"), QStringLiteral("Směna"),
                           QStringLiteral("Ranní")};

inline const QString PracovniDoba = QStringLiteral("Pracovní doba");
inline const HoursKey Ranni{PracovniDoba, QStringLiteral("Ranní"), 8};
inline const HoursKey Odpoledni{PracovniDoba, QStringLiteral("Odpolední"), 8};
inline const HoursKey Nocni1{PracovniDoba, QStringLiteral("Noční1"), 8};
inline const HoursKey Denni{PracovniDoba, QStringLiteral("Denní"), 12};
inline const HoursKey Nocni2{PracovniDoba, QStringLiteral("Noční2"), 12};
inline const HoursKey Celodenni{PracovniDoba, QStringLiteral("Celodenní"), 24};
inline const IntKey PrestavkaPlacena{PracovniDoba, QStringLiteral("Přestávka-placená"), 1};

inline const QString DovolenaSection = QStringLiteral("Dovolená");
inline const IntKey Tydnu{DovolenaSection, QStringLiteral("Týdnů"), 6};
inline const IntKey DovolenaVypocti{DovolenaSection, QStringLiteral("Vypočti"), 1};
inline const TextKey DovolenaCelodenni{DovolenaSection, QStringLiteral("Celodenní"),
                                       QStringLiteral("225")};
// The vacation fund of a crew, in hours.
inline IntKey dovolena(const QString& crew) {
    return IntKey{DovolenaSection, crew, 225};
}
// The worker's name kept for a crew.
inline TextKey jmeno(const QString& crew) {
    return TextKey{DovolenaSection, QStringLiteral("Jméno-") + crew, QString()};
}

inline const QString KlouzaveVolnoSection = QStringLiteral("Klouzavé Volno");
inline const IntKey KlouzaveVypocti{KlouzaveVolnoSection, QStringLiteral("Vypočti"), 1};
inline const IntKey KlouzavePouzij{KlouzaveVolnoSection, QStringLiteral("Použij"), 1};
// Sliding days off of a crew, in hours.
inline IntKey klouzaveVolno(const QString& crew) {
    return IntKey{KlouzaveVolnoSection, crew, 0};
}

// Firm name shown for a calendar type instead of the rota's own.
inline TextKey podnik(const QString& calendarType) {
    return TextKey{QStringLiteral("Podnik"), calendarType, QString()};
}

inline const IntKey KvartalBarva{QStringLiteral("Kvartal"), QStringLiteral("Barva"), 1};
// quarter 1 to 4: 1 the built-in colour, 0 the colour of kvartalColor(quarter)
IntKey kvartalVlastni(int quarter);
TextKey kvartalColor(int quarter);

inline const IntKey Kopiruj{QStringLiteral("Nastavení"), QStringLiteral("Kopíruj"), 1};
} // namespace cal

} // namespace velorim::settings
