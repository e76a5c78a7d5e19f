// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebLinks.h"

#include <QDesktopServices>

namespace velorim {

namespace {

WebPageOpener& opener() {
    static WebPageOpener o;
    return o;
}

} // namespace

void openWebPage(const QUrl& url) {
    if (opener()) {
        opener()(url);
        return;
    }
    // Without a browser nothing opens; the about box has nothing to add.
    QDesktopServices::openUrl(url);
}

void setWebPageOpener(WebPageOpener o) {
    opener() = std::move(o);
}

} // namespace velorim
