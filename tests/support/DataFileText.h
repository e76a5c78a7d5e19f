#pragma once

// Data files written in a test as their text: the Czech text stays readable in
// the source and the helper stores it as the program does.

#include "settings/Cp1250.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velorim::test {

// A settings file as stored: Windows-1250 with CR LF. Lines are given with "\n".
inline QByteArray ini(const QString& text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return encodeCp1250(crlf);
}

#ifdef VELORIM_TEST_DATA
// A data file kept among the test's fixtures as UTF-8 text with LF line ends,
// as the program stores it (see ini). An unreadable fixture gives "<missing>".
inline QByteArray iniFixture(const QString& name) {
    QFile file(QStringLiteral(VELORIM_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<missing>");
    return ini(QString::fromUtf8(file.readAll()));
}
#endif

} // namespace velorim::test
