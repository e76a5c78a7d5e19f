// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::output {

// The folders an export can go to. The settings store them by the numbers of
// the Windows special folders: 5 the documents, 0 (and any other number) the
// desktop.
enum class SpecialFolder { Desktop, Documents };
SpecialFolder specialFolderFromNumber(int number);

// folder + "/" + name.
QString pathInFolder(const QString& folder, const QString& name);

// Names and texts of the year sheet's exports. The crew goes into the names
// unchanged, except that it cannot point elsewhere (separators and ".."
// replaced).
QString yearSheetPdfName(int year, const QString& crew, bool vacationShown);
QString yearSheetWorkbookName(int year, const QString& crew);
// "Velorim 2021 - <crew>.ics"; for several years "Velorim 2021-2023 - <crew>.ics".
QString yearSheetCalendarName(int fromYear, int toYear, const QString& crew);
// Two lines joined by CR: the firm, then "Velorim <year> <crew>".
QString yearSheetPdfHeader(const QString& firmName, int year, const QString& crew);

// Confirmations, with line feeds as shown.
QString yearSheetPdfMessage(int year, const QString& crew, const QString& path);
QString yearSheetWorkbookMessage(int year, const QString& crew, const QString& path);
QString yearSheetCalendarMessage(int year, const QString& crew, const QString& path);
// Why no calendar was written: the sheets of those years have no day to export.
QString yearSheetCalendarEmptyMessage(int fromYear, int toYear, const QString& crew);
QString yearSheetPrintMessage(int year, const QString& crew);

// The vacation planner's sheet: names and texts of its exports and print.
QString plannerPdfName(int year, const QString& crew);      // "Dovolena - <year> - <crew>.pdf"
QString plannerWorkbookName(int year, const QString& crew); // "Dovolená <year> - <crew>.xlsx"
inline const QString PlannerPdfFooter = QStringLiteral("Vytvořeno programem Velorim v3.1");
QString plannerPdfMessage(int year, const QString& crew, const QString& path);
QString plannerWorkbookMessage(int year, const QString& crew, const QString& path);
QString plannerPrintMessage();

// The vacation export of a worker: "Dovolená <year> <name>.pdf" (or .xlsx),
// the name made safe for a file name; the workbook's sheet "Dovolená <year>";
// the confirmation naming the file on the desktop.
QString vacationExportName(int year, const QString& workerName, bool workbook);
QString vacationExportSheetName(int year);
QString vacationExportMessage(const QString& fileName);

} // namespace velorim::output
