// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputNames.h"

#include "settings/IniFile.h"

namespace velorim::output {

SpecialFolder specialFolderFromNumber(int number) {
    // Only 5 picks the documents folder; 0, negative numbers and any other number give the
    // desktop.
    return number == 5 ? SpecialFolder::Documents : SpecialFolder::Desktop;
}

QString pathInFolder(const QString& folder, const QString& name) {
    // The slash is added only when the folder lacks one: "/home/u/" and "/home/u" both give
    // "/home/u/x.pdf" for "x.pdf".
    return folder.endsWith(QLatin1Char('/')) ? QString(folder + name)
                                             : QString(folder + QLatin1Char('/') + name);
}

QString yearSheetPdfName(int year, const QString& crew, bool vacationShown) {
    // With vacation shown, year 2021 and crew "A" give "Velorim 2021 a dovolená A.pdf", without it
    // "Velorim 2021 A.pdf"; the crew goes through safeFileNamePart, as in every file name built
    // here.
    const QString middle = vacationShown ? QStringLiteral(" a dovolená ") : QStringLiteral(" ");
    return QStringLiteral("Velorim ") + QString::number(year) + middle + safeFileNamePart(crew) +
           QStringLiteral(".pdf");
}

QString yearSheetWorkbookName(int year, const QString& crew) {
    return QStringLiteral("Velorim ") + QString::number(year) + QStringLiteral(" - ") +
           safeFileNamePart(crew) + QStringLiteral(".xlsx");
}

QString yearSheetCalendarName(int fromYear, int toYear, const QString& crew) {
    QString years = QString::number(fromYear);
    // The range is written only when the years differ: 2021 to 2021 gives "2021", 2021 to 2023
    // gives "2021-2023".
    if (toYear != fromYear) years += QLatin1Char('-') + QString::number(toYear);
    return QStringLiteral("Velorim ") + years + QStringLiteral(" - ") + safeFileNamePart(crew) +
           QStringLiteral(".ics");
}

QString yearSheetPdfHeader(const QString& firmName, int year, const QString& crew) {
    // The header and the messages below use the crew as given, not through safeFileNamePart, since
    // they are shown text rather than file names.
    return firmName + QLatin1Char('\r') + QStringLiteral("Velorim ") + QString::number(year) +
           QLatin1Char(' ') + crew;
}

QString yearSheetPdfMessage(int year, const QString& crew, const QString& path) {
    return QStringLiteral("Velorim ") + QString::number(year) + QStringLiteral(", pro ") + crew +
           QStringLiteral(".\nByl vyexportován ve formátu PDF, do adresáře: \n\n") + path;
}

// Differs from yearSheetPdfMessage in its opening "Velorim na rok" and in having no comma before
// the folder.
QString yearSheetWorkbookMessage(int year, const QString& crew, const QString& path) {
    return QStringLiteral("Velorim na rok ") + QString::number(year) + QStringLiteral(", pro ") +
           crew + QStringLiteral(".\nByl vyexportován ve formátu XLS do adresáře: \n\n") + path;
}

QString yearSheetCalendarMessage(int year, const QString& crew, const QString& path) {
    return QStringLiteral("Velorim na rok ") + QString::number(year) + QStringLiteral(", pro ") +
           crew + QStringLiteral(".\nByl vyexportován ve formátu ICS do adresáře: \n\n") + path;
}

QString yearSheetCalendarEmptyMessage(int fromYear, int toYear, const QString& crew) {
    // One year reads "v roce 2021"; a range replaces the whole phrase with "v letech 2021-2023".
    QString years = QStringLiteral("v roce ") + QString::number(fromYear);
    if (toYear != fromYear)
        years = QStringLiteral("v letech ") + QString::number(fromYear) + QLatin1Char('-') +
                QString::number(toYear);
    return QStringLiteral("Pro ") + crew + QStringLiteral(" není ") + years +
           QStringLiteral(" žádná směna.\nKalendář ICS nebyl vytvořen.");
}

QString yearSheetPrintMessage(int year, const QString& crew) {
    return QStringLiteral("Velorim na rok ") + QString::number(year) + QStringLiteral(", pro ") +
           crew + QStringLiteral(".\n\nByl odeslán na tiskárnu");
}

QString plannerPdfName(int year, const QString& crew) {
    // This name starts with "Dovolena" without the accent, unlike the name plannerWorkbookName
    // builds.
    return QStringLiteral("Dovolena - ") + QString::number(year) + QStringLiteral(" - ") +
           safeFileNamePart(crew) + QStringLiteral(".pdf");
}

QString plannerWorkbookName(int year, const QString& crew) {
    return QStringLiteral("Dovolená ") + QString::number(year) + QStringLiteral(" - ") +
           safeFileNamePart(crew) + QStringLiteral(".xlsx");
}

QString plannerPdfMessage(int year, const QString& crew, const QString& path) {
    return QStringLiteral("Dovolená na rok ") + QString::number(year) + QStringLiteral(", pro ") +
           crew + QStringLiteral(".\nByla vyexportován ve formátu PDF, do adresáře: \n\n") + path;
}

QString plannerWorkbookMessage(int year, const QString& crew, const QString& path) {
    return QStringLiteral("Dovolená na rok ") + QString::number(year) + QStringLiteral(", pro ") +
           crew + QStringLiteral(".\nByl vyexportován ve formátu XLS do adresáře: \n\n") + path;
}

// Takes no year or crew: the text is the same for every print.
QString plannerPrintMessage() {
    return QStringLiteral("Rozpis dovolené byl odeslán na tiskárnu");
}

QString vacationExportName(int year, const QString& workerName, bool workbook) {
    // The flag picks the extension: year 2022 with workbook set gives "Dovolená 2022 <name>.xlsx",
    // otherwise the same name ending in ".pdf".
    return QStringLiteral("Dovolená ") + QString::number(year) + QLatin1Char(' ') +
           safeFileNamePart(workerName) +
           (workbook ? QStringLiteral(".xlsx") : QStringLiteral(".pdf"));
}

QString vacationExportSheetName(int year) {
    // Matches the start of vacationExportName without the worker, so every worker's workbook has
    // the same sheet name.
    return QStringLiteral("Dovolená ") + QString::number(year);
}

QString vacationExportMessage(const QString& fileName) {
    return QStringLiteral("Dovolená byla uložena na plochu,\npod názvev ") + fileName;
}

} // namespace velorim::output
