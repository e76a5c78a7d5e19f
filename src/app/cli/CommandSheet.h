// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

namespace velorim::cli {

// The request the main window would make for this type, crew and year: the
// computing rules, firm name and quarter flag come from the type's settings
// file of that year, as at start-up.
calendar::SheetRequest requestFromSettings(const QString& type, const QString& crew, int year);

} // namespace velorim::cli
