// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace velorim::vacation {

// The data files of the working directory that belong to a calendar type by
// their names: its calendar settings files and its vacation plans of any
// year. Names as they are on disk, sorted ignoring case.
QStringList calendarTypeDataFiles(const QString& calendarType);

} // namespace velorim::vacation
