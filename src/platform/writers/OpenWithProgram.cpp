// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenWithProgram.h"

#include <QDesktopServices>
#include <QUrl>

namespace velorim::output {

namespace {
FileOpener& opener() {
    static FileOpener o;
    return o;
}
} // namespace

void setFileOpener(FileOpener o) {
    opener() = std::move(o);
}

void openWithProgram(const QString& path) {
    if (opener()) {
        opener()(path);
        return;
    }
    // A missing association only means nothing opens: the file is written.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace velorim::output
