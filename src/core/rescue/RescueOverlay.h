// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Grid.h"

#include <QStringList>

namespace velorim::rescue {

// The mark of a rescue duty day on the year sheet.
inline const QString RescueMark = QStringLiteral("ZS");

// Marks every day of every turn in `turns` (start texts as saved, empty ones
// skipped) with "ZS" in bold in the crew's shift row of the year sheet of
// `year`. Days after 31 December are not marked. A start whose day or month
// characters are no number raises UserError; the marks written before it stay.
void markRescueTurns(Grid& yearSheet, int year, const QStringList& turns);

} // namespace velorim::rescue
