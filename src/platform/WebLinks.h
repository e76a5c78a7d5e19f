// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <functional>

namespace velorim {

// Opens a web address in the desktop's browser, without waiting for it.
// (Files go through output::openWithProgram.)
void openWebPage(const QUrl& url);

// Tests hand in a recorder in place of the browser; an empty function brings
// the browser back.
using WebPageOpener = std::function<void(const QUrl& url)>;
void setWebPageOpener(WebPageOpener opener);

} // namespace velorim
