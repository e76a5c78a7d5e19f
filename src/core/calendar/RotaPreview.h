// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/CustomRotas.h"
#include "grid/Grid.h"

#include <QDate>

namespace velorim::calendar {

// The first four weeks of a custom rota as the year sheet shows them, for the
// rota editor to show while the user types.
inline constexpr int PreviewDays = 28;
// Four weeks from any weekday reach into a fifth week.
inline constexpr int PreviewColumns = 35;
inline constexpr int PreviewWeekdayRow = 0;
inline constexpr int PreviewDayRow = 1;
inline constexpr int PreviewFirstCrewRow = 2;

// The column of the preview day `day` (0 for the anchor): the columns are
// five weeks, Monday to Sunday, as on the year sheet, and the anchor stands
// in the column of its weekday.
int previewColumn(const QDate& anchor, int day);

// Column 0 names the rows. Row 0 holds the weekday names, row 1 the day
// numbers with the colours and holiday balloons of the year sheet's day rows,
// then each crew with a pattern, in crew order, has a row of its shifts
// written as the year sheet writes them. The rota is taken as typed, not
// checked: without a valid anchor the preview has no days, a cycle under 1
// counts as the pattern's length, and a day past the end of a pattern shorter
// than the cycle stays empty.
Grid rotaPreview(const CustomRota& rota);

} // namespace velorim::calendar
