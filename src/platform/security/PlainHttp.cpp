// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/PlainHttp.h"

#include <QHostAddress>

namespace velorim::security {

bool isLoopbackHost(const QString& host) {
    QString name = host.toLower();
    if (name.endsWith(u'.')) name.chop(1);
    if (name == u"localhost") return true;
    // Brackets are removed only after the name check, because "[localhost]" is not a host name.
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    // Only a written-out address counts: a name that merely looks like one
    // ("127.0.0.1.example.net") is resolved by someone else's server.
    QHostAddress address;
    if (!address.setAddress(name)) return false;
    bool isIpv4 = false; // also ::ffff:127.0.0.1
    const quint32 v4 = address.toIPv4Address(&isIpv4);
    if (isIpv4) return QHostAddress(v4).isLoopback();
    return address.isLoopback();
}

Transport transportOf(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return Transport::NotSupported;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") return Transport::Encrypted;
    if (scheme != u"http") return Transport::NotSupported;
    return isLoopbackHost(url.host()) ? Transport::Loopback : Transport::ClearText;
}

bool mayConnect(const QUrl& url, bool clearTextChosen) {
    switch (transportOf(url)) {
    case Transport::Encrypted:
    case Transport::Loopback:
        return true;
    case Transport::ClearText:
        return clearTextChosen;
    case Transport::NotSupported:
        break;
    }
    return false;
}

QString clearTextWarning(const QUrl& url) {
    return QStringLiteral("Adresa %1 používá nešifrované spojení (http). Heslo i události "
                          "kalendáře půjdou sítí jako čitelný text a kdokoli po cestě je může "
                          "přečíst nebo změnit. Bezpečnější je https. Opravdu se připojit "
                          "bez šifrování?")
        .arg(url.toDisplayString(QUrl::RemoveUserInfo));
}

} // namespace velorim::security
