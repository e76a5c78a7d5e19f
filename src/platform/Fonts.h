// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace velorim {

// The sheets ask for Tahoma by name. Debian's Tahoma-compatible face comes
// with the Windows compatibility fonts in a folder fontconfig does not search,
// so it is registered with the application.
// Call once after the QApplication exists.
void registerSheetFonts();

} // namespace velorim
