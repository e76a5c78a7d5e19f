// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogSettings.h"

#include "calendar/Catalogue.h"
#include "calendar/CustomRotas.h"
#include "settings/ColorText.h"
#include "settings/SettingsKeys.h"

namespace velorim::settings {

namespace {

// The dialog shows whole-number keys as the text stored, so a value the
// totals cannot read still reaches the field as it is.
QString readText(const IniFile& ini, const IntKey& k) {
    // The default goes in as its digits, so a missing key shows the key's default number in the
    // field.
    return ini.readString(k.section, k.key, QString::number(k.def));
}
QString readText(const IniFile& ini, const HoursKey& k) {
    // The default comes from the key's own default text, so a missing key shows the same text a
    // fresh file would.
    return ini.readString(k.section, k.key, k.defaultText());
}
void writeText(IniFile& ini, const IntKey& k, const QString& text) {
    ini.writeString(k.section, k.key, text);
}
void writeText(IniFile& ini, const HoursKey& k, const QString& text) {
    ini.writeString(k.section, k.key, text);
}

// The order matches CalendarFigures::shiftHours: index i of this array is the key for
// shiftHours[i], which the read, write and default loops rely on.
const std::array<const HoursKey*, 6>& hoursKeys() {
    static const std::array<const HoursKey*, 6> keys{
        &cal::morningHours, &cal::afternoonHours,       &cal::eightHourNightHours,
        &cal::dayHours,     &cal::twelveHourNightHours, &cal::allDayHours};
    return keys;
}

// A stored 0 reads Yes and 1 reads No; any other number, such as 2, reads Neither and is written
// back as -1.
YesNo readYesNo(const IniFile& ini, const IntKey& k) {
    switch (k.read(ini)) {
    case 0:
        return YesNo::Yes;
    case 1:
        return YesNo::No;
    default:
        return YesNo::Neither;
    }
}
void writeYesNo(IniFile& ini, const IntKey& k, YesNo answer) {
    k.write(ini, answer == YesNo::Yes ? 0 : answer == YesNo::No ? 1 : -1);
}

// Any number but 0 counts as on, so a stored 2 reads true and is written back as 1.
bool readFlag(const IniFile& ini, const IntKey& k) {
    return k.read(ini) != 0;
}
void writeFlag(IniFile& ini, const IntKey& k, bool on) {
    k.write(ini, on ? 1 : 0);
}

output::SpecialFolder readFolder(const IniFile& ini, const IntKey& k) {
    return output::specialFolderFromNumber(k.read(ini));
}
// The numbers of the Windows special folders.
void writeFolder(IniFile& ini, const IntKey& k, output::SpecialFolder folder) {
    // Documents is stored as 5 and every other folder as 0, whatever number was read.
    k.write(ini, folder == output::SpecialFolder::Documents ? 5 : 0);
}

// [Dovolená] fund i: a crew's key, or "Celodenní" for the last one.
QString readFund(const IniFile& ini, int i) {
    // Index 8 is the all-day fund, which has a key of its own read as text; indices 0 to 7 are
    // crew funds found through vacationFund with the crew's key from fundKeys().
    if (i == 8) return cal::allDayVacationFund.read(ini);
    return readText(ini, cal::vacationFund(fundKeys()[i]));
}

} // namespace

const QStringList& fundKeys() {
    // The all-day key comes last, so its index is the crew count; readFund and the writers take
    // index 8 as that last entry.
    static const QStringList keys =
        calendar::crewNames() + QStringList{cal::allDayVacationFund.key};
    return keys;
}

const QStringList& slidingDayCrews() {
    // The first crew is left out and the next six are taken, matching the six slidingHours fields.
    static const QStringList crews = calendar::crewNames().mid(1, 6);
    return crews;
}

ProgramOptions readProgramOptions() {
    const IniFile ini(globalFilePath());
    ProgramOptions o;
    ExportOptions& e = o.exports;
    e.pdfFolder = readFolder(ini, global::pdfFolder);
    e.xlsFolder = readFolder(ini, global::xlsFolder);
    e.openPdf = readFlag(ini, global::openPdf);
    e.openXls = readFlag(ini, global::openXls);
    e.pdfMessage = readFlag(ini, global::pdfMessage);
    e.xlsMessage = readFlag(ini, global::xlsMessage);
    e.printMessage = readFlag(ini, global::printMessage);
    const QStringList& types = calendar::calendarTypeNames();
    const int position = global::preset.read(ini);
    // A position outside the list, negative or too large, falls back to the first type here.
    o.calendarType = types.value(position, types.first());
    // A custom rota is found by its name: the positions after the built-in
    // types move when a custom rota is added or deleted.
    if (position >= int(calendar::catalogue().size())) {
        // The stored name is used only if a custom rota of that name still exists; otherwise the
        // first type is used.
        const QString stored = global::calendarType.read(ini);
        o.calendarType = calendar::findCustomRota(stored) ? stored : types.first();
    }
    return o;
}

void writeProgramOptions(const ProgramOptions& o) {
    const ExportOptions& e = o.exports;
    IniFile ini(globalFilePath());
    ini.beginUpdate(); // one replacement of the file: all of the save or nothing
    writeFolder(ini, global::pdfFolder, e.pdfFolder);
    writeFolder(ini, global::xlsFolder, e.xlsFolder);
    writeFlag(ini, global::openPdf, e.openPdf);
    writeFlag(ini, global::openXls, e.openXls);
    writeFlag(ini, global::pdfMessage, e.pdfMessage);
    writeFlag(ini, global::xlsMessage, e.xlsMessage);
    writeFlag(ini, global::printMessage, e.printMessage);
    global::calendarType.write(ini, o.calendarType);
    // A type not in the list is stored as position -1, which reads back as the first type.
    global::preset.write(ini, int(calendar::calendarTypeNames().indexOf(o.calendarType)));
    ini.endUpdate();
}

CalendarOptions readCalendarOptions(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarOptions o;
    o.crew = cal::crew.read(ini);
    // The worker name's key depends on the crew, so the crew must be read first.
    o.workerName = cal::workerName(o.crew).read(ini);
    for (std::size_t i = 0; i < 6; ++i)
        o.shiftHours[i] = readText(ini, *hoursKeys()[i]);
    o.paidBreaks = readYesNo(ini, cal::paidBreaks);
    o.vacationWeeks = readText(ini, cal::vacationWeeks);
    o.computeVacation = readYesNo(ini, cal::computeVacation);
    for (int i = 0; i < 9; ++i)
        o.funds[std::size_t(i)] = readFund(ini, i);
    o.computeSliding = readYesNo(ini, cal::computeSliding);
    o.useSliding = readYesNo(ini, cal::useSliding);
    // Index i of slidingHours holds the hours of slidingDayCrews()[i].
    for (int i = 0; i < 6; ++i)
        o.slidingHours[std::size_t(i)] = readText(ini, cal::slidingHours(slidingDayCrews()[i]));
    o.highlightQuarters = readYesNo(ini, cal::builtInQuarterColors);
    for (int q = 1; q <= 4; ++q) {
        o.defaultQuarterColor[std::size_t(q - 1)] = readFlag(ini, cal::builtInQuarterColor(q));
        o.quarterColors[std::size_t(q - 1)] = cal::ownQuarterColor(q).read(ini);
    }
    o.copyToNewYear = readYesNo(ini, cal::copyToNewYear);
    return o;
}

void writeCalendarOptions(const QString& calendarType, int year, const CalendarOptions& o,
                          const QString& firmKey, const QString& firmName) {
    IniFile ini(calendarFilePath(calendarType, year));
    ini.beginUpdate(); // one replacement of the file: all of the save or nothing
    // Inside the update a refused write throws before endUpdate, and the object is destroyed with
    // the file untouched.
    cal::crew.write(ini, o.crew);

    for (std::size_t i = 0; i < 6; ++i)
        writeText(ini, *hoursKeys()[i], o.shiftHours[i]);
    writeYesNo(ini, cal::paidBreaks, o.paidBreaks);

    // The name goes under the key of the crew being saved; a name stored under another crew's key
    // stays as it is.
    cal::workerName(o.crew).write(ini, o.workerName);
    writeText(ini, cal::vacationWeeks, o.vacationWeeks);
    writeYesNo(ini, cal::computeVacation, o.computeVacation);
    for (int i = 0; i < 8; ++i)
        writeText(ini, cal::vacationFund(fundKeys()[i]), o.funds[std::size_t(i)]);
    // The all-day fund is stored as the text it has, through its own key, rather than through
    // vacationFund.
    cal::allDayVacationFund.write(ini, o.funds[8]);

    // For any other type the sliding-day keys already in the file are left unchanged.
    if (calendar::isSlidingDayType(calendarType)) {
        writeYesNo(ini, cal::computeSliding, o.computeSliding);
        writeYesNo(ini, cal::useSliding, o.useSliding);
        for (int i = 0; i < 6; ++i)
            writeText(ini, cal::slidingHours(slidingDayCrews()[i]), o.slidingHours[std::size_t(i)]);
    }

    cal::firmName(firmKey).write(ini, firmName);

    writeYesNo(ini, cal::builtInQuarterColors, o.highlightQuarters);
    // The quarter colours themselves are not saved here; writeQuarterColor stores each one on its
    // own.
    for (int q = 1; q <= 4; ++q)
        writeFlag(ini, cal::builtInQuarterColor(q), o.defaultQuarterColor[std::size_t(q - 1)]);

    writeYesNo(ini, cal::copyToNewYear, o.copyToNewYear);
    ini.endUpdate();
}

CalendarOptions defaultFigures() {
    // Only the figures are filled in: the crew, worker name and colour fields stay empty, and
    // every YesNo keeps its Yes default.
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
    // The file is read once for this one key and released at the end of the call.
    return cal::firmName(key).read(IniFile(calendarFilePath(calendarType, year)));
}

Color defaultQuarterColor(int quarter) {
    return stringToColor(cal::ownQuarterColor(quarter).def);
}

void writeQuarterColor(const QString& calendarType, int year, int quarter, Color color) {
    IniFile ini(calendarFilePath(calendarType, year));
    // Without beginUpdate this write goes to disk at once, under its own lock.
    cal::ownQuarterColor(quarter).write(ini, colorToString(color));
}

} // namespace velorim::settings
