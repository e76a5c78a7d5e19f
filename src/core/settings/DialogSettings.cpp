#include "DialogSettings.h"

#include "calendar/Catalogue.h"
#include "settings/ColorText.h"
#include "settings/SettingsKeys.h"

namespace velorim::settings {

namespace {

// The dialog shows whole-number keys as the text stored, so a value the
// totals cannot read still reaches the field as it is.
QString readText(const IniFile& ini, const IntKey& k) {
    return ini.ReadString(k.section, k.key, QString::number(k.def));
}
QString readText(const IniFile& ini, const HoursKey& k) {
    return ini.ReadString(k.section, k.key, k.defaultText());
}
void writeText(IniFile& ini, const IntKey& k, const QString& text) {
    ini.WriteString(k.section, k.key, text);
}
void writeText(IniFile& ini, const HoursKey& k, const QString& text) {
    ini.WriteString(k.section, k.key, text);
}

const std::array<const HoursKey*, 6>& hoursKeys() {
    static const std::array<const HoursKey*, 6> keys{
        &cal::morningHours, &cal::afternoonHours,       &cal::eightHourNightHours,
        &cal::dayHours,     &cal::twelveHourNightHours, &cal::allDayHours};
    return keys;
}

// [Dovolená] fund i: a crew's key, or "Celodenní" for the last one.
QString readFund(const IniFile& ini, int i) {
    if (i == 8) return cal::allDayVacationFund.read(ini);
    return readText(ini, cal::vacationFund(fundKeys()[i]));
}

} // namespace

const QStringList& fundKeys() {
    static const QStringList keys =
        calendar::crewNames() + QStringList{cal::allDayVacationFund.key};
    return keys;
}

const QStringList& slidingDayCrews() {
    static const QStringList crews = calendar::crewNames().mid(1, 6);
    return crews;
}

ProgramOptions readProgramOptions() {
    const IniFile ini(globalFilePath());
    ProgramOptions o;
    o.pdfFolder = global::pdfFolder.read(ini);
    o.xlsFolder = global::xlsFolder.read(ini);
    o.openPdf = global::openPdf.read(ini);
    o.openXls = global::openXls.read(ini);
    o.pdfMessage = global::pdfMessage.read(ini);
    o.xlsMessage = global::xlsMessage.read(ini);
    o.printMessage = global::printMessage.read(ini);
    o.typePosition = global::preset.read(ini);
    return o;
}

void writeProgramOptions(const ProgramOptions& o, const QString& calendarType) {
    IniFile ini(globalFilePath());
    ini.BeginUpdate(); // one replacement of the file: all of the save or nothing
    global::pdfFolder.write(ini, o.pdfFolder);
    global::xlsFolder.write(ini, o.xlsFolder);
    global::openPdf.write(ini, o.openPdf);
    global::openXls.write(ini, o.openXls);
    global::pdfMessage.write(ini, o.pdfMessage);
    global::xlsMessage.write(ini, o.xlsMessage);
    global::printMessage.write(ini, o.printMessage);
    global::calendarType.write(ini, calendarType);
    global::preset.write(ini, o.typePosition);
    ini.EndUpdate();
}

CalendarOptions readCalendarOptions(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarOptions o;
    o.crew = cal::crew.read(ini);
    o.workerName = cal::workerName(o.crew).read(ini);
    for (std::size_t i = 0; i < 6; ++i)
        o.shiftHours[i] = readText(ini, *hoursKeys()[i]);
    o.paidBreaks = cal::paidBreaks.read(ini);
    o.vacationWeeks = readText(ini, cal::vacationWeeks);
    o.computeVacation = cal::computeVacation.read(ini);
    for (int i = 0; i < 9; ++i)
        o.funds[std::size_t(i)] = readFund(ini, i);
    o.computeSliding = cal::computeSliding.read(ini);
    o.useSliding = cal::useSliding.read(ini);
    for (int i = 0; i < 6; ++i)
        o.slidingHours[std::size_t(i)] = readText(ini, cal::slidingHours(slidingDayCrews()[i]));
    o.builtInQuarterColors = cal::builtInQuarterColors.read(ini);
    for (int q = 1; q <= 4; ++q) {
        o.defaultQuarterColor[std::size_t(q - 1)] = cal::builtInQuarterColor(q).read(ini) != 0;
        o.quarterColors[std::size_t(q - 1)] = cal::ownQuarterColor(q).read(ini);
    }
    o.copyToNewYear = cal::copyToNewYear.read(ini);
    return o;
}

void writeCalendarOptions(const QString& calendarType, int year, const CalendarOptions& o,
                          const QString& firmKey, const QString& firmName) {
    IniFile ini(calendarFilePath(calendarType, year));
    ini.BeginUpdate(); // one replacement of the file: all of the save or nothing
    cal::crew.write(ini, o.crew);

    for (std::size_t i = 0; i < 6; ++i)
        writeText(ini, *hoursKeys()[i], o.shiftHours[i]);
    cal::paidBreaks.write(ini, o.paidBreaks);

    cal::workerName(o.crew).write(ini, o.workerName);
    writeText(ini, cal::vacationWeeks, o.vacationWeeks);
    cal::computeVacation.write(ini, o.computeVacation);
    for (int i = 0; i < 8; ++i)
        writeText(ini, cal::vacationFund(fundKeys()[i]), o.funds[std::size_t(i)]);
    cal::allDayVacationFund.write(ini, o.funds[8]);

    if (calendar::isSlidingDayType(calendarType)) {
        cal::computeSliding.write(ini, o.computeSliding);
        cal::useSliding.write(ini, o.useSliding);
        for (int i = 0; i < 6; ++i)
            writeText(ini, cal::slidingHours(slidingDayCrews()[i]), o.slidingHours[std::size_t(i)]);
    }

    cal::firmName(firmKey).write(ini, firmName);

    cal::builtInQuarterColors.write(ini, o.builtInQuarterColors);
    for (int q = 1; q <= 4; ++q)
        cal::builtInQuarterColor(q).write(ini, o.defaultQuarterColor[std::size_t(q - 1)] ? 1 : 0);

    cal::copyToNewYear.write(ini, o.copyToNewYear);
    ini.EndUpdate();
}

CalendarOptions defaultFigures() {
    CalendarOptions o;
    for (std::size_t i = 0; i < 6; ++i)
        o.shiftHours[i] = hoursKeys()[i]->defaultText();
    o.vacationWeeks = QString::number(cal::vacationWeeks.def);
    for (int i = 0; i < 8; ++i)
        o.funds[std::size_t(i)] = QString::number(cal::vacationFund(fundKeys()[i]).def);
    o.funds[8] = cal::allDayVacationFund.def;
    return o;
}

QString readFirmName(const QString& calendarType, int year, const QString& key) {
    return cal::firmName(key).read(IniFile(calendarFilePath(calendarType, year)));
}

Color defaultQuarterColor(int quarter) {
    return StringToColor(cal::ownQuarterColor(quarter).def);
}

void writeQuarterColor(const QString& calendarType, int year, int quarter, Color color) {
    IniFile ini(calendarFilePath(calendarType, year));
    cal::ownQuarterColor(quarter).write(ini, ColorToString(color));
}

} // namespace velorim::settings
