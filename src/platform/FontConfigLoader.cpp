// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontConfigLoader.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace velorim {

FontConfigLoader::FontConfigLoader() {
    try {
        // Loading twice is harmless: fontconfig keeps the first configuration
        // made and drops the other.
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
    }
}

FontConfigLoader::~FontConfigLoader() {
    wait();
}

void FontConfigLoader::wait() {
    if (thread_.joinable()) thread_.join();
}

} // namespace velorim
