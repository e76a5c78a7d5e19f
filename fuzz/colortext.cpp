// SPDX-License-Identifier: GPL-3.0-or-later
// Colour texts of the settings: any text either converts or raises the
// program's error; a converted colour survives the way back to text.
#include "settings/ColorText.h"
#include "FuzzSupport.h"
#include "UserError.h"

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const Color c = stringToColor(text);
        const QString stored = colorToString(c);
        fuzz::require(stringToColor(stored) == c, "colour text round trip");
    } catch (const UserError&) {
    }
    return 0;
}
