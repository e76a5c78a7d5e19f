// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>

namespace velorim::security {

// How a server address would carry the password.
enum class Transport {
    Encrypted,    // https
    Loopback,     // http to this computer (127.0.0.0/8, ::1, "localhost")
    ClearText,    // http to another computer: only after the user chose it
    NotSupported, // neither http nor https, or no host
};

Transport transportOf(const QUrl& url);

// Whether the address may be used: https always, plain http to this computer,
// plain http elsewhere only when the user has chosen it knowing the warning.
bool mayConnect(const QUrl& url, bool clearTextChosen);

// The name of this computer itself: an address of 127.0.0.0/8 or ::1 (also
// written as an IPv4-mapped address), or "localhost".
bool isLoopbackHost(const QString& host);

// The warning shown before the user may choose plain http to another computer.
QString clearTextWarning(const QUrl& url);

} // namespace velorim::security
