// SPDX-License-Identifier: GPL-3.0-or-later
// The colour picker's file: any bytes give sixteen parsed, and the parsed
// written back read back the same.
#include "FuzzSupport.h"
#include "settings/ColorSlotsFile.h"

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const settings::ColorSlots parsed = settings::parseColorSlots(bytes);
    fuzz::require(settings::parseColorSlots(settings::colorSlotsText(parsed)) == parsed,
                  "colour slots round trip");
    return 0;
}
