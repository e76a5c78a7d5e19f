// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::vacation {

// The vacation plan of a calendar type and year: "<type>-dovolena-<year>.dat"
// in the working directory, one section per crew with the key "dny" (a run of
// six-character entries: day and month as two zero-padded digits each, then
// the two-character code) and "KV" (the crew's sliding hours when saved).
QString planFilePath(const QString& calendarType, int year);
inline const QString PlanKey = QStringLiteral("dny");
inline const QString SlidingHoursKey = QStringLiteral("KV");
inline constexpr int EntryLength = 6;

struct PlanEntry {
    int day = 0;
    int month = 0;
    QString code;
};

// Complete entries of a plan text; a shorter rest at the end is ignored.
inline int entryCount(const QString& plan) {
    return int(plan.size() / EntryLength);
}
// Entry `index` of the plan. Day or month characters that are no number raise
// UserError(notAnIntegerText(<chars>)). The month is returned
// as it stands: callers skip months outside 1 to 12.
PlanEntry entryAt(const QString& plan, int index);
// "0503DO" for day 5, month 3, code "DO".
QString entryText(int day, int month, const QString& code);

// The plan to store: the entries of `planned` (in date order) with the `kept`
// ones placed among them by date. A kept entry whose day or month is no
// number goes last, in its order.
QString withKeptEntries(const QString& planned, const QString& kept);
// The message naming entries that a load could not place, each as
// "03.01. DK" (an entry that is no date as it is written).
QString keptEntriesMessage(const QString& kept);

// "dny" of the crew's section, empty when there is none.
QString readPlan(const QString& calendarType, int year, const QString& crew);
// "KV" of the crew's section, 0 when missing.
int readPlanSlidingHours(const QString& calendarType, int year, const QString& crew);
// Replaces the crew's section with "dny" and "KV" in one write of the file;
// the other crews' sections stay as they are.
void savePlan(const QString& calendarType, int year, const QString& crew, const QString& plan,
              int slidingHours);

// Name of the file handed to whoever collects the plans:
// "dovolena-<year>-<crew>.dat", the crew part made safe for a file name.
QString sendFileName(int year, const QString& crew);
// Replaces the section named after the worker (which may be empty) in the
// send file at `path` with the key "dny".
void saveSendFile(const QString& path, const QString& workerName, const QString& plan);

} // namespace velorim::vacation
