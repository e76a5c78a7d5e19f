// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

#include <QByteArray>

namespace velorim::cli {

// The computed sheet as one JSON object: the request, the window texts, the
// merged ranges and every cell as the grid reads it.
QByteArray sheetJson(const Grid& grid, const calendar::SheetRequest& request,
                     const calendar::SheetResult& result);

} // namespace velorim::cli
