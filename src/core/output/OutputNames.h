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
QString yearSheetPdfName(int rok, const QString& crew, bool vacationShown);
QString yearSheetWorkbookName(int rok, const QString& crew);
// "Velorim 2021 - <crew>.ics"; for several years "Velorim 2021-2023 - <crew>.ics".
QString yearSheetCalendarName(int fromYear, int toYear, const QString& crew);
// Two lines joined by CR: the firm, then "Velorim <year> <crew>".
QString yearSheetPdfHeader(const QString& podnik, int rok, const QString& crew);

// Confirmations, with line feeds as shown.
QString yearSheetPdfMessage(int rok, const QString& crew, const QString& path);
QString yearSheetWorkbookMessage(int rok, const QString& crew, const QString& path);
QString yearSheetCalendarMessage(int rok, const QString& crew, const QString& path);
// Why no calendar was written: the sheets of those years have no day to export.
QString yearSheetCalendarEmptyMessage(int fromYear, int toYear, const QString& crew);
QString yearSheetPrintMessage(int rok, const QString& crew);

} // namespace velorim::output
