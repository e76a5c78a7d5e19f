#include "PlanFile.h"

#include "UserError.h"
#include "settings/IniFile.h"

namespace velorim::vacation {

QString planFilePath(const QString& calendarType, int year) {
    return dataFilePath(safeFileNamePart(calendarType) + QStringLiteral("-dovolena-") +
                        QString::number(year) + QStringLiteral(".dat"));
}

namespace {

int twoDigits(const QString& plan, qsizetype from) {
    const QString part = plan.mid(from, 2);
    const std::optional<int> value = IniFile::parseInteger(part);
    if (!value) throw UserError(QStringLiteral("'%1' is not a valid integer value").arg(part));
    return *value;
}

QString padded(int value) {
    return value < 10 && value >= 0 ? QStringLiteral("0") + QString::number(value)
                                    : QString::number(value);
}

} // namespace

PlanEntry entryAt(const QString& plan, int index) {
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

QString readPlan(const QString& calendarType, int year, const QString& crew) {
    return IniFile(planFilePath(calendarType, year)).ReadString(crew, DnyKey, QString());
}

int readPlanSlidingHours(const QString& calendarType, int year, const QString& crew) {
    return IniFile(planFilePath(calendarType, year)).ReadInteger(crew, KvKey, 0);
}

void savePlan(const QString& calendarType, int year, const QString& crew, const QString& plan,
              int slidingHours) {
    IniFile ini(planFilePath(calendarType, year));
    ini.WriteSection(crew, {{DnyKey, plan}, {KvKey, QString::number(slidingHours)}},
                     IniFile::SectionWrite::Replace);
}

QString sendFileName(int year, const QString& crew) {
    return QStringLiteral("dovolena-") + QString::number(year) + QStringLiteral("-") +
           safeFileNamePart(crew) + QStringLiteral(".dat");
}

void saveSendFile(const QString& path, const QString& workerName, const QString& plan) {
    IniFile ini(path);
    ini.WriteSection(workerName, {{DnyKey, plan}}, IniFile::SectionWrite::Replace);
}

} // namespace velorim::vacation
