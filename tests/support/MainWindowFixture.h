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
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace velorim::test {

// A part of the window found by its object name, as a user's tools find it.
template <class T> T* partOf(const MainWindow& w, const char* name) {
    T* part = w.findChild<T*>(QLatin1String(name));
    if (!part) qFatal("The main window has no %s", name);
    return part;
}

// The window's widgets. The sheet's grid is the document's: w.document().grid().
inline GridView* sheetView(const MainWindow& w) {
    return partOf<GridView>(w, "sheetView");
}
inline QLabel* headingLabel(const MainWindow& w) {
    return partOf<QLabel>(w, "headingLabel");
}
inline QFrame* controlPanel(const MainWindow& w) {
    return partOf<QFrame>(w, "controlPanel");
}
inline QTabBar* crewTabs(const MainWindow& w) {
    return partOf<QTabBar>(w, "crewTabs");
}
inline QLabel* calendarTypeLabel(const MainWindow& w) {
    return partOf<QLabel>(w, "calendarTypeLabel");
}
inline QComboBox* calendarTypeBox(const MainWindow& w) {
    return partOf<QComboBox>(w, "calendarTypeBox");
}
inline QLabel* yearLabel(const MainWindow& w) {
    return partOf<QLabel>(w, "yearLabel");
}
inline QSpinBox* yearBox(const MainWindow& w) {
    return partOf<QSpinBox>(w, "yearBox");
}
inline QPushButton* computeButton(const MainWindow& w) {
    return partOf<QPushButton>(w, "computeButton");
}
inline QToolButton* zoomButton(const MainWindow& w) {
    return partOf<QToolButton>(w, "zoomButton");
}
inline QStatusBar* statusArea(const MainWindow& w) {
    return partOf<QStatusBar>(w, "statusArea");
}
inline QLabel* statusLabel(const MainWindow& w) {
    return partOf<QLabel>(w, "statusLabel");
}

// The window's menu, its drop-downs and items found by their object names.
inline MainMenu mainMenu(const MainWindow& w) {
    MainMenu m;
    const auto menu = [&w](const char* name) { return partOf<QMenu>(w, name); };
    const auto item = [&w](const char* name) { return partOf<QAction>(w, name); };
    m.crewMenu = menu("crewMenu");
    m.ranniAction = item("ranniAction");
    m.ranniSemitskyAction = item("ranniSemitskyAction");
    m.denniAAction = item("denniAAction");
    m.denniBAction = item("denniBAction");
    m.crewAAction = item("crewAAction");
    m.crewBAction = item("crewBAction");
    m.crewCAction = item("crewCAction");
    m.crewDAction = item("crewDAction");
    m.crewEAction = item("crewEAction");
    m.vacationMenu = menu("vacationMenu");
    m.loadVacationAction = item("loadVacationAction");
    m.planVacationAction = item("planVacationAction");
    m.teamOverviewAction = item("teamOverviewAction");
    m.rescueMenu = menu("rescueMenu");
    m.loadRescueAction = item("loadRescueAction");
    m.planRescueAction = item("planRescueAction");
    m.exportMenu = menu("exportMenu");
    m.exportPdfAction = item("exportPdfAction");
    m.exportXlsAction = item("exportXlsAction");
    m.exportIcsAction = item("exportIcsAction");
    m.syncAction = item("syncAction");
    m.printMenu = menu("printMenu");
    m.previewAction = item("previewAction");
    m.printAction = item("printAction");
    m.settingsAction = item("settingsAction");
    m.maintenanceMenu = menu("maintenanceMenu");
    m.restartAction = item("restartAction");
    m.backupAction = item("backupAction");
    m.restoreAction = item("restoreAction");
    m.deleteDataAction = item("deleteDataAction");
    m.infoMenu = menu("infoMenu");
    m.planningCalendarAction = item("planningCalendarAction");
    m.helpAction = item("helpAction");
    m.helpPdfAction = item("helpPdfAction");
    m.aboutAction = item("aboutAction");
    m.quitAction = item("quitAction");
    return m;
}

// A new window started in a new working directory that holds `files`.
inline std::unique_ptr<MainWindow> makeWindow(const Files& files = {}) {
    freshWorkingDirectory();
    writeFiles(files);
    return std::make_unique<MainWindow>();
}

// A name picked from the calendar type box, as the user picks it.
inline void pickType(MainWindow& w, const QString& type) {
    QComboBox* box = calendarTypeBox(w);
    const int index = box->findText(type, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(type));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The crew items that carry a check mark, by their texts.
inline QStringList checkedCrewItems(const MainWindow& w) {
    QStringList out;
    for (const QAction* a : mainMenu(w).crewItems())
        if (a->isChecked()) out << a->text();
    return out;
}

} // namespace velorim::test
