// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::sync {

// What the calendar synchronisation sends where. The password is not part of
// it: it never goes into a data file.
struct SyncSetup {
    QString serverUrl; // what the user typed: a calendar's address or the server's
    QString user;
    QString calendarUrl; // the calendar chosen on the server; empty: not chosen yet
    QString calendarType;
    QString crew;
    int fromYear = 0; // 0: not set up
    int toYear = 0;
    bool plainHttpAllowed = false; // http:// to an address other than this computer
    // A change of the events not yet on the server, or an automatic run that
    // failed: the next start of the program synchronises again.
    bool pending = false;

    // Where to connect: the address typed, or else the calendar's own. The
    // password is stored under it.
    QString address() const { return serverUrl.isEmpty() ? calendarUrl : serverUrl; }

    bool isComplete() const {
        return !calendarUrl.isEmpty() && !calendarType.isEmpty() && !crew.isEmpty() &&
               fromYear > 0 && toYear >= fromYear;
    }
};

inline const QString SyncSetupFileName = QStringLiteral("Synchronizace.dat");
QString syncSetupFilePath();

// The set-up of "Synchronizace.dat" in the working directory; missing keys read
// as empty, years outside 1 to 9999 or in the wrong order as not set up.
SyncSetup readSyncSetup();
// Stores the set-up in one replacement of the file, other lines kept.
void writeSyncSetup(const SyncSetup& setup);
// Stores only whether a synchronisation is pending, the rest of the file kept.
void writeSyncPending(bool pending);

} // namespace velorim::sync
