// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim {

// The main window moves from year `fromYear` to `toYear`: when the calendar
// settings file of the type and `fromYear` says [Nastavení] "Kopíruj" = 0, it
// is copied over the file of `toYear`, so its settings and the rule itself
// carry on into the new year. Otherwise, or without such a file, nothing is
// touched. A refused copy raises UserError and leaves the target as it was.
void copySettingsToNewYear(const QString& calendarType, int fromYear, int toYear);

} // namespace velorim
