// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the main window tests share: a window started in a fresh working
// directory holding the data files it is to read, and readers of what it
// shows.

#include "DataFiles.h"
#include "TestEnvironment.h"
#include "WindowFixture.h"

#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QtTest>
#include <memory>

namespace velorim::test {

// A new window started in a new working directory that holds `files`.
inline std::unique_ptr<MainWindow> makeWindow(const Files& files = {}) {
    freshWorkingDirectory();
    writeFiles(files);
    return std::make_unique<MainWindow>();
}

// A name picked from the calendar type box, as the user picks it.
inline void pickType(MainWindow& w, const QString& type) {
    const int index = w.calendarTypeBox->findText(type, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(type));
    w.calendarTypeBox->setCurrentIndex(index);
    emit w.calendarTypeBox->activated(index);
}

// The crew items that carry a check mark, by their texts.
inline QStringList checkedCrewItems(const MainWindow& w) {
    QStringList out;
    for (const QAction* a : w.mainMenu.crewItems())
        if (a->isChecked()) out << a->text();
    return out;
}

} // namespace velorim::test
