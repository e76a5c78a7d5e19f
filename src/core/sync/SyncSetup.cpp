// SPDX-License-Identifier: GPL-3.0-or-later
#include "SyncSetup.h"

#include "settings/IniFile.h"

namespace velorim::sync {

namespace {

// The section and key spellings are the file format. readSyncSetup, writeSyncSetup and
// writeSyncPending must agree on them, and renaming one leaves any value already stored under the
// old name unread.
const QString section = QStringLiteral("Synchronizace");
const QString serverKey = QStringLiteral("server");
const QString userKey = QStringLiteral("uživatel");
const QString calendarKey = QStringLiteral("kalendář");
const QString typeKey = QStringLiteral("typ");
const QString crewKey = QStringLiteral("směna");
const QString fromKey = QStringLiteral("od");
const QString toKey = QStringLiteral("do");
const QString plainHttpKey = QStringLiteral("http");
const QString pendingKey = QStringLiteral("čeká");

} // namespace

// Readers and writers of the set-up all go through this path, so the three functions below always
// touch the same file.
QString syncSetupFilePath() {
    return dataFilePath(SyncSetupFileName);
}

SyncSetup readSyncSetup() {
    const IniFile ini(syncSetupFilePath());
    SyncSetup s;
    s.serverUrl = ini.readString(section, serverKey, QString());
    s.user = ini.readString(section, userKey, QString());
    s.calendarUrl = ini.readString(section, calendarKey, QString());
    s.calendarType = ini.readString(section, typeKey, QString());
    s.crew = ini.readString(section, crewKey, QString());
    // A missing key reads as 0, and 0 fails the range check below, so an absent year leaves the
    // set-up incomplete.
    const int from = ini.readInteger(section, fromKey, 0);
    const int to = ini.readInteger(section, toKey, 0);
    // Both years are taken together or not at all. For example, od=2030 with do=2025 fails from <=
    // to, so both stay 0 and isComplete() is false.
    if (from >= 1 && to <= 9999 && from <= to) {
        s.fromYear = from;
        s.toYear = to;
    }
    // Only a stored integer 1 turns the flag on; any other value reads as false.
    s.plainHttpAllowed = ini.readInteger(section, plainHttpKey, 0) == 1;
    s.pending = ini.readInteger(section, pendingKey, 0) == 1;
    return s;
}

void writeSyncSetup(const SyncSetup& s) {
    IniFile ini(syncSetupFilePath());
    // Flags are written as "1" or "0", the form readSyncSetup tests for. Years are written even
    // when 0, and 0 reads back as not set up.
    ini.writeSection(
        section,
        {{serverKey, s.serverUrl},
         {userKey, s.user},
         {calendarKey, s.calendarUrl},
         {typeKey, s.calendarType},
         {crewKey, s.crew},
         {fromKey, QString::number(s.fromYear)},
         {toKey, QString::number(s.toYear)},
         {plainHttpKey, s.plainHttpAllowed ? QStringLiteral("1") : QStringLiteral("0")},
         {pendingKey, s.pending ? QStringLiteral("1") : QStringLiteral("0")}},
        IniFile::SectionWrite::Replace);
}

// Changes the single pending key, so a run can mark or clear it without a full SyncSetup at hand.
void writeSyncPending(bool pending) {
    IniFile(syncSetupFilePath())
        .writeString(section, pendingKey, pending ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace velorim::sync
