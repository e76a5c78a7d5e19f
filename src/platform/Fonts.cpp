// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace velorim {

void registerSheetFonts() {
    // Asking whether Tahoma exists costs more than adding the face outright;
    // an installed Tahoma would still be found first by its family name.
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString path = QString::fromLatin1(file);
        if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
    }
}

} // namespace velorim
