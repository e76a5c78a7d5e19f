// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WorkbookSheet.h"

#include <pugixml.hpp>
#include <vector>

namespace velorim::output {

// The styles part of a new workbook: a default font, the two fills every
// workbook starts with, an empty border and the normal cell format.
QByteArray newStylesXml();

// Adds the fonts, fills, borders and cell formats of `styles` to a workbook's
// styles part, reusing any that is already there in the same words, and
// returns the cell format of each style. What the part held stays, so the
// other sheets keep their look.
std::vector<int> addStyles(pugi::xml_document& stylesPart, const std::vector<SheetStyle>& styles);

} // namespace velorim::output
