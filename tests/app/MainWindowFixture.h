#pragma once

// What the main window tests share: a window in a fresh working directory,
// settings files written as the program stores them, and readers of what the
// window shows.

#include "TestEnvironment.h"

#include "DataFileText.h"
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QtTest>
#include <memory>
#include <utility>

namespace velorim::test {

using Files = QList<std::pair<QString, QByteArray>>;

// A new window started in a new working directory that holds `files`.
inline std::unique_ptr<MainWindow> makeWindow(const Files& files = {}) {
    freshWorkingDirectory();
    for (const auto& [name, bytes] : files)
        writeFile(name, bytes);
    return std::make_unique<MainWindow>();
}

// A name picked from the calendar type box, as the user picks it.
inline void pickType(MainWindow& w, const QString& type) {
    const int index = w.calendarTypeBox->findText(type, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(type));
    w.calendarTypeBox->setCurrentIndex(index);
    emit w.calendarTypeBox->activated(index);
}

// The texts of a drop-down's visible items, a separator written as "—".
inline QStringList visibleItems(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

inline QList<int> visibleTabs(const QTabBar* tabs) {
    QList<int> out;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) out << i;
    return out;
}

// The crew items that carry a check mark, by their texts.
inline QStringList checkedCrewItems(const MainWindow& w) {
    QStringList out;
    for (const QAction* a : w.mainMenu.crewItems())
        if (a->isChecked()) out << a->text();
    return out;
}

// Every file of the working directory with its size and time of change.
inline QStringList directoryListing() {
    QStringList out;
    const QFileInfoList files =
        QDir::current().entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& f : files)
        out << QStringLiteral("%1 %2 %3")
                   .arg(f.fileName())
                   .arg(f.size())
                   .arg(f.lastModified().toMSecsSinceEpoch());
    return out;
}

// Dates every file of the working directory back, so that any rewrite shows.
inline void ageFiles() {
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    for (const QString& name : QDir::current().entryList(QDir::Files)) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
}

} // namespace velorim::test
