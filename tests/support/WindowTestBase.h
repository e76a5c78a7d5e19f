// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of a window test object: what the program would show in a message
// box or hand to another program is recorded instead, and the clock can be
// fixed.

#include "Clock.h"
#include "Messages.h"
#include "writers/OpenWithProgram.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

namespace velorim::test {

class WindowTestBase : public QObject {
protected:
    QStringList messages; // the texts of the message boxes, in order
    QStringList opened;   // the files handed to their programs

    // From initTestCase: messages and opened files recorded; the clock
    // stands at `now` unless it is invalid.
    void installRecorders(const QDateTime& now = QDateTime()) {
        setFixedDateTime(now);
        setMessageRecorder([this](const QString& t) { messages << t; });
        output::setFileOpener([this](const QString& path) { opened << path; });
    }
    // From init.
    void clearRecords() {
        messages.clear();
        opened.clear();
    }
    // From cleanupTestCase: the system's clock, message boxes and programs again.
    void removeRecorders() {
        setMessageRecorder({});
        output::setFileOpener({});
        setFixedDateTime(QDateTime());
    }
};

} // namespace velorim::test
