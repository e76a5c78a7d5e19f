#pragma once

#include <QString>

namespace velorim::output {

// The folder that a folder number of the settings stands for: 5 the user's
// documents, 0 and any other number the desktop, both as the XDG user folders
// name them (so a Czech desktop gives ~/Plocha and ~/Dokumenty). The folder is
// created when missing; when it cannot be, the write into it reports the path.
// No trailing separator.
QString specialFolderPath(int number);

} // namespace velorim::output
