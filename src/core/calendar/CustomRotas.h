// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/Catalogue.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace velorim::calendar {

// A rota the worker defines when his is not among the built-in calendar
// types. It follows the rules of the built-in type named in `rulesAs`
// wherever the program decides by a type's name.
struct CustomRota {
    QString name;           // unique among all calendar types
    QString firmName;       // empty: the name
    QString sidebarCaption; // empty: the name
    QDate anchor = rotaAnchor();
    int cycle = 0;                               // days, 1 to 366
    QString rulesAs;                             // a built-in calendar type
    QList<std::pair<QString, QString>> patterns; // crew -> pattern, in crew order

    bool operator==(const CustomRota&) const = default;
};

// The crews a custom rota may have a pattern for, in crew order.
const QStringList& customRotaCrews();
// The characters a pattern may hold, one a day.
inline const QString PatternAlphabet = QStringLiteral("RrOoDNnABC- ");
inline constexpr int MaxCycle = 366;
inline constexpr int MaxNameLength = 100;

// The first problem of one rota as a Czech message; empty when it can be used
// and stored. The name is checked against the built-in types only.
QString customRotaProblem(const CustomRota& rota);
// The first problem of a whole set: each rota, then names used twice.
QString customRotasProblem(const QList<CustomRota>& rotas);

// The firm name and the side bar caption shown: the rota's own, or its name.
QString shownFirmName(const CustomRota& rota);
QString shownSidebarCaption(const CustomRota& rota);

// ---- "Turnusy.dat", one section per custom rota --------------------------
inline const QString CustomRotasFileName = QStringLiteral("Turnusy.dat");
QString customRotasFilePath();

struct SkippedRota {
    QString name;   // the section name
    QString reason; // the Czech message of its problem
};
struct LoadedRotas {
    QList<CustomRota> rotas; // in the order of the file
    QList<SkippedRota> skipped;
};
// Every section of the file, each checked as customRotaProblem does; a
// damaged one is skipped and listed, the others load. A missing file reads as
// no rotas.
LoadedRotas readCustomRotas(const QString& path);
// Reads the file of the data folder and registers its rotas. What was
// skipped is returned for the one message that names it.
LoadedRotas loadCustomRotas();
// The one message that names every skipped rota; empty when none was skipped.
QString skippedRotasText(const QList<SkippedRota>& skipped);

// The file's bytes: Windows-1250, CR LF, patterns in quotes so that their
// spaces survive.
QByteArray customRotasFileBytes(const QList<CustomRota>& rotas);
// Replaces the file atomically. A set with a problem raises UserError with the
// text of customRotasProblem; a refused write the text of writeRefusedText.
// The damaged sections of the file (those readCustomRotas skips) are kept as
// they stand, after the rotas.
void writeCustomRotas(const QString& path, const QList<CustomRota>& rotas);

// ---- The custom rotas of the running program ------------------------------
// Registered once they are read; until then the program knows only the
// built-in types. calendarTypeNames lists the registered names after the
// built-in ones and rotaFor gives their patterns.
void setCustomRotas(QList<CustomRota> rotas);
const QList<CustomRota>& customRotas();
const CustomRota* findCustomRota(const QString& name); // exact comparison
// The built-in type whose rules `type` follows: a custom rota's rulesAs, the
// name itself for any other type.
QString rulesTypeOf(const QString& type);

} // namespace velorim::calendar
