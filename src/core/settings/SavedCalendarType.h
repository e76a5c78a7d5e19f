// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::settings {

// "Nastaveni.dat" names the calendar type the program starts with. When that
// type is a custom rota that is renamed or deleted, the saved type goes with
// it: the new name, or for a deleted rota (`newName` empty) the first
// built-in type, so that the next start finds a type that exists. A file that
// names another type is left as it is. Call it once the rotas after the
// change are registered; a refused write raises UserError.
void followSavedCalendarType(const QString& oldName, const QString& newName);

} // namespace velorim::settings
