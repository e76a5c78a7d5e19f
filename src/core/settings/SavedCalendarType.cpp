// SPDX-License-Identifier: GPL-3.0-or-later
#include "SavedCalendarType.h"

#include "calendar/Catalogue.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace velorim::settings {

void followSavedCalendarType(const QString& oldName, const QString& newName) {
    IniFile ini(globalFilePath());
    if (global::calendarType.read(ini) != oldName) return;
    const QStringList types = calendar::calendarTypeNames();
    const QString type = newName.isEmpty() ? types.front() : newName;
    // The name and its position in the list of types, as the settings dialog saves them.
    ini.beginUpdate();
    global::calendarType.write(ini, type);
    global::preset.write(ini, int(types.indexOf(type)));
    ini.endUpdate();
}

} // namespace velorim::settings
