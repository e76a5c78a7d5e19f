// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"

#include <QString>

namespace velorim {

// Colour as stored in the settings: a name of the colour table when the value
// has one ("clYellow"), otherwise "$" and eight upper-case hexadecimal digits
// of the 00BBGGRR value ("$00FFFFE5").
QString colorToString(Color c);
// The reverse: a table name (any letter case), "$"/"0x" hexadecimal or decimal.
// Anything else raises UserError(notAnIntegerText(<text>)).
Color stringToColor(const QString& text);

} // namespace velorim
