// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/Catalogue.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

namespace velorim::settings {
class DataFileLock;
}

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
    // Why nothing of the file could be read ("Soubor <path> nelze přečíst:
    // <reason>"): no regular file, too large, unreadable, no text, or text
    // without a single section. Empty when it was read or is missing. Such a
    // file is never written over.
    QString fileProblem;
};
// Every section of the file, each checked as customRotaProblem does; a
// damaged one is skipped and listed, the others load. A missing file reads as
// no rotas. The file is Windows-1250, or UTF-8 or UTF-16 after a byte order
// mark (as text editors save it); CR LF or LF line ends.
LoadedRotas readCustomRotas(const QString& path);
// Reads the file of the data folder and registers its rotas. What was
// skipped is returned for the one message that names it.
LoadedRotas loadCustomRotas();
// The one message that names every skipped rota; empty when none was skipped.
QString skippedRotasText(const QList<SkippedRota>& skipped);

// The bytes the program writes for a set of rotas new to a file: Windows-1250,
// CR LF, patterns in quotes so that their spaces survive.
QByteArray customRotasFileBytes(const QList<CustomRota>& rotas);

// A read-modify-write of the rota file. Constructing it takes the file's lock
// (settings::DataFileLock) and reads the file under it; the lock goes with the
// object. Two writers (two commands, a window and a command) thus follow each
// other, and each changes the file as the other left it.
class CustomRotasUpdate {
public:
    // Raises UserError when the lock cannot be had.
    explicit CustomRotasUpdate(const QString& path);
    ~CustomRotasUpdate();
    CustomRotasUpdate(const CustomRotasUpdate&) = delete;
    CustomRotasUpdate& operator=(const CustomRotasUpdate&) = delete;

    // The file as read under the lock.
    const LoadedRotas& loaded() const { return loaded_; }

    // Why `rotas` cannot be stored: the file's problem, the set's (as
    // customRotasProblem gives it), or a new rota named as a damaged section.
    // `renamed` maps a rota's new name to the one it has in the file.
    QString problem(const QList<CustomRota>& rotas,
                    const QHash<QString, QString>& renamed = {}) const;
    // Replaces the rotas of the file by the set `rotas`, atomically. A rota
    // keeps the section of its name (or of its former name) in its place:
    // lines whose value is unchanged stay as they are, changed values are
    // written, values it no longer has go. Rotas new to the file follow
    // everything else; the sections of rotas not in the set go. Damaged
    // sections, comments, lines before the first section, later entries of a
    // key and every other line the reader does not use stay where they stood.
    // The file is written in Windows-1250 with CR LF, also when it was read as
    // Unicode. Raises UserError with the text of problem(), or of a refused
    // write. Returns the file as written.
    LoadedRotas store(const QList<CustomRota>& rotas, const QHash<QString, QString>& renamed = {});

private:
    struct Document;
    QString path_;
    std::unique_ptr<settings::DataFileLock> lock_;
    std::unique_ptr<Document> document_;
    LoadedRotas loaded_;
};

// Stores the set `rotas` by one CustomRotasUpdate, each rota in the section of
// its name.
LoadedRotas writeCustomRotas(const QString& path, const QList<CustomRota>& rotas);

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
