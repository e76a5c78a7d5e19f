// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearChange.h"

#include "settings/AtomicFile.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace velorim {

void copySettingsToNewYear(const QString& calendarType, int fromYear, int toYear) {
    // A missing file reads "Kopíruj" as its default 1: nothing to copy.
    const IniFile from(settings::calendarFilePath(calendarType, fromYear));
    if (settings::cal::copyToNewYear.read(from) != 0) return;
    settings::copyFileReplacing(from.fileName(), settings::calendarFilePath(calendarType, toYear));
}

} // namespace velorim
