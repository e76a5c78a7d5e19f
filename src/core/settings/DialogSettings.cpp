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
    o.adresar1 = global::pdfFolder.read(ini);
    o.adresar2 = global::xlsFolder.read(ini);
    o.zobraz1 = global::openPdf.read(ini);
    o.zobraz2 = global::openXls.read(ini);
    o.zprava1 = global::pdfMessage.read(ini);
    o.zprava2 = global::xlsMessage.read(ini);
    o.zprava3 = global::printMessage.read(ini);
    o.predvoleny = global::preset.read(ini);
    return o;
}

void writeProgramOptions(const ProgramOptions& o, const QString& calendarType) {
    IniFile ini(globalFilePath());
    ini.BeginUpdate(); // one replacement of the file: all of the save or nothing
    global::pdfFolder.write(ini, o.adresar1);
    global::xlsFolder.write(ini, o.adresar2);
    global::openPdf.write(ini, o.zobraz1);
    global::openXls.write(ini, o.zobraz2);
    global::pdfMessage.write(ini, o.zprava1);
    global::xlsMessage.write(ini, o.zprava2);
    global::printMessage.write(ini, o.zprava3);
    global::calendarType.write(ini, calendarType);
    global::preset.write(ini, o.predvoleny);
    ini.EndUpdate();
}

CalendarOptions readCalendarOptions(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarOptions o;
    o.smena = cal::crew.read(ini);
    o.jmeno = cal::workerName(o.smena).read(ini);
    for (std::size_t i = 0; i < 6; ++i)
        o.pracovniDoba[i] = readText(ini, *hoursKeys()[i]);
    o.prestavkaPlacena = cal::paidBreaks.read(ini);
    o.tydnu = readText(ini, cal::vacationWeeks);
    o.dovolenaVypocti = cal::computeVacation.read(ini);
    for (int i = 0; i < 9; ++i)
        o.fond[std::size_t(i)] = readFund(ini, i);
    o.klouzaveVypocti = cal::computeSliding.read(ini);
    o.klouzavePouzij = cal::useSliding.read(ini);
    for (int i = 0; i < 6; ++i)
        o.klouzave[std::size_t(i)] = readText(ini, cal::slidingHours(slidingDayCrews()[i]));
    o.kvartalBarva = cal::builtInQuarterColors.read(ini);
    for (int q = 1; q <= 4; ++q) {
        o.predvolenaBarva[std::size_t(q - 1)] = cal::builtInQuarterColor(q).read(ini) != 0;
        o.barvy[std::size_t(q - 1)] = cal::ownQuarterColor(q).read(ini);
    }
    o.kopiruj = cal::copyToNewYear.read(ini);
    return o;
}

void writeCalendarOptions(const QString& calendarType, int year, const CalendarOptions& o,
                          const QString& podnikKey, const QString& podnik) {
    IniFile ini(calendarFilePath(calendarType, year));
    ini.BeginUpdate(); // one replacement of the file: all of the save or nothing
    cal::crew.write(ini, o.smena);

    for (std::size_t i = 0; i < 6; ++i)
        writeText(ini, *hoursKeys()[i], o.pracovniDoba[i]);
    cal::paidBreaks.write(ini, o.prestavkaPlacena);

    cal::workerName(o.smena).write(ini, o.jmeno);
    writeText(ini, cal::vacationWeeks, o.tydnu);
    cal::computeVacation.write(ini, o.dovolenaVypocti);
    for (int i = 0; i < 8; ++i)
        writeText(ini, cal::vacationFund(fundKeys()[i]), o.fond[std::size_t(i)]);
    cal::allDayVacationFund.write(ini, o.fond[8]);

    if (calendar::isSlidingDayType(calendarType)) {
        cal::computeSliding.write(ini, o.klouzaveVypocti);
        cal::useSliding.write(ini, o.klouzavePouzij);
        for (int i = 0; i < 6; ++i)
            writeText(ini, cal::slidingHours(slidingDayCrews()[i]), o.klouzave[std::size_t(i)]);
    }

    cal::firmName(podnikKey).write(ini, podnik);

    cal::builtInQuarterColors.write(ini, o.kvartalBarva);
    for (int q = 1; q <= 4; ++q)
        cal::builtInQuarterColor(q).write(ini, o.predvolenaBarva[std::size_t(q - 1)] ? 1 : 0);

    cal::copyToNewYear.write(ini, o.kopiruj);
    ini.EndUpdate();
}

CalendarOptions defaultFigures() {
    CalendarOptions o;
    for (std::size_t i = 0; i < 6; ++i)
        o.pracovniDoba[i] = hoursKeys()[i]->defaultText();
    o.tydnu = QString::number(cal::vacationWeeks.def);
    for (int i = 0; i < 8; ++i)
        o.fond[std::size_t(i)] = QString::number(cal::vacationFund(fundKeys()[i]).def);
    o.fond[8] = cal::allDayVacationFund.def;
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
