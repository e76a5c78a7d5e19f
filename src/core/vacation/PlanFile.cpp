// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanFile.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/IniFile.h"

#include <QStringList>
#include <limits>
#include <utility>

namespace velorim::vacation {

QString planFilePath(const QString& calendarType, int year) {
    // safeFileNamePart makes the calendar type fit a file name; dataFilePath places the name in
    // the data directory.
    return dataFilePath(safeFileNamePart(calendarType) + QStringLiteral("-dovolena-") +
                        QString::number(year) + QStringLiteral(".dat"));
}

namespace {

int twoDigits(const QString& plan, qsizetype from) {
    // The two characters at `from` must be accepted by IniFile::parseInteger; anything else,
    // including a short piece at the end of the text, raises UserError naming the characters.
    const QString part = plan.mid(from, 2);
    const std::optional<int> value = IniFile::parseInteger(part);
    if (!value) throw UserError(notAnIntegerText(part));
    return *value;
}

QString padded(int value) {
    // Values 0 to 9 gain a leading zero. Other values stay as they are, so an entry is six
    // characters only for day and month 0 to 99 and a two-character code.
    return value < 10 && value >= 0 ? QStringLiteral("0") + QString::number(value)
                                    : QString::number(value);
}

} // namespace

PlanEntry entryAt(const QString& plan, int index) {
    // Entry n starts at character 6n: day at 0–1, month at 2–3, code at 4–5. Example: "0503DO"
    // gives day 5, month 3 and code "DO".
    const qsizetype at = qsizetype(index) * EntryLength;
    PlanEntry entry;
    entry.day = twoDigits(plan, at);
    entry.month = twoDigits(plan, at + 2);
    entry.code = plan.mid(at + 4, 2);
    return entry;
}

QString entryText(int day, int month, const QString& code) {
    return padded(day) + padded(month) + code;
}

namespace {

// Day and month of an entry for ordering; entries that are no date sort last.
std::pair<int, int> dateKey(const QString& plan, int index) {
    // Month before day, so the pairs compare in date order. An entry that fails to parse gets the
    // largest month and sorts after every date.
    try {
        const PlanEntry e = entryAt(plan, index);
        return {e.month, e.day};
    } catch (const UserError&) {
        return {std::numeric_limits<int>::max(), 0};
    }
}

QString entryOf(const QString& plan, int index) {
    return plan.mid(qsizetype(index) * EntryLength, EntryLength);
}

} // namespace

QString withKeptEntries(const QString& planned, const QString& kept) {
    // A merge of two lists that are each in date order. On the same date the planned entry goes
    // first, because of the <= test. Example: planned "0501DO1001KV" with kept "0701Do" gives
    // "0501DO0701Do1001KV".
    QString out;
    int p = 0;
    const int plannedCount = entryCount(planned);
    for (int k = 0; k < entryCount(kept); ++k) {
        const auto key = dateKey(kept, k);
        while (p < plannedCount && dateKey(planned, p) <= key)
            out += entryOf(planned, p++);
        out += entryOf(kept, k);
    }
    // Planned entries later than the last kept one.
    while (p < plannedCount)
        out += entryOf(planned, p++);
    return out;
}

QString keptEntriesMessage(const QString& entries) {
    QStringList out;
    for (int n = 0; n < entryCount(entries); ++n) {
        const QString text = entryOf(entries, n);
        // An entry that parses is shown as day and month with dots, e.g. "0301DK" as "03.01. DK";
        // one that does not is shown as written.
        out << (dateKey(entries, n).first == std::numeric_limits<int>::max()
                    ? text
                    : text.left(2) + u'.' + text.mid(2, 2) + QStringLiteral(". ") + text.mid(4));
    }
    return QStringLiteral("Tyto dny plánu nejsou v plánovači mezi dny k plánování, a proto se "
                          "nezobrazí:\n") +
           out.join(QStringLiteral(", ")) +
           QStringLiteral("\n\nPři uložení zůstanou v souboru dovolené beze změny.");
}

QString readPlan(const QString& calendarType, int year, const QString& crew) {
    // An empty string when the file, section or key is missing.
    return IniFile(planFilePath(calendarType, year)).readString(crew, PlanKey, QString());
}

int readPlanSlidingHours(const QString& calendarType, int year, const QString& crew) {
    // 0 when the key is missing.
    return IniFile(planFilePath(calendarType, year)).readInteger(crew, SlidingHoursKey, 0);
}

void savePlan(const QString& calendarType, int year, const QString& crew, const QString& plan,
              int slidingHours) {
    IniFile ini(planFilePath(calendarType, year));
    // Replace makes the crew's section hold exactly these two keys.
    ini.writeSection(crew, {{PlanKey, plan}, {SlidingHoursKey, QString::number(slidingHours)}},
                     IniFile::SectionWrite::Replace);
}

QString sendFileName(int year, const QString& crew) {
    return QStringLiteral("dovolena-") + QString::number(year) + QStringLiteral("-") +
           safeFileNamePart(crew) + QStringLiteral(".dat");
}

// The send file gets only "dny": the sliding hours are not handed over.
void saveSendFile(const QString& path, const QString& workerName, const QString& plan) {
    IniFile ini(path);
    ini.writeSection(workerName, {{PlanKey, plan}}, IniFile::SectionWrite::Replace);
}

} // namespace velorim::vacation
