// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace velorim::test {

// Types text as the keyboard gives it, letters outside Latin-1 too.
inline void typeText(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        const Qt::Key key =
            c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    }
}

} // namespace velorim::test
