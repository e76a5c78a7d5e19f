// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QAction;
class QMenu;
class QMenuBar;

namespace velorim {

// The main menu of MainWindow: its drop-downs and items, named after the commands.
struct MainMenu {
    QMenu* crewMenu = nullptr;
    QAction* ranniAction = nullptr;
    QAction* ranniSemitskyAction = nullptr;
    QAction* separatorAfterRanni = nullptr; // separators of the crew list
    QAction* denniAAction = nullptr;
    QAction* denniBAction = nullptr;
    QAction* separatorBeforeCrews = nullptr;
    QAction* crewAAction = nullptr;
    QAction* crewBAction = nullptr;
    QAction* crewCAction = nullptr;
    QAction* crewDAction = nullptr;
    QAction* crewEAction = nullptr;

    QMenu* vacationMenu = nullptr;
    QAction* loadVacationAction = nullptr;
    QAction* planVacationAction = nullptr;
    QAction* teamOverviewAction = nullptr;

    QMenu* rescueMenu = nullptr;
    QAction* loadRescueAction = nullptr;
    QAction* planRescueAction = nullptr;

    QMenu* exportMenu = nullptr;
    QAction* exportPdfAction = nullptr;
    QAction* exportXlsAction = nullptr;
    QAction* exportIcsAction = nullptr;
    QAction* syncAction = nullptr; // "Synchronizace kalendáře…"

    QMenu* printMenu = nullptr;
    QAction* previewAction = nullptr;
    QAction* printAction = nullptr;

    QAction* settingsAction = nullptr;

    QMenu* maintenanceMenu = nullptr;
    QAction* restartAction = nullptr;
    QAction* backupAction = nullptr;
    QAction* restoreAction = nullptr;
    QAction* deleteDataAction = nullptr;

    QMenu* infoMenu = nullptr;
    QAction* planningCalendarAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* helpPdfAction = nullptr;
    QAction* aboutAction = nullptr;

    QAction* quitAction = nullptr;

    // Fills the menu bar. Every command starts disabled; the window enables
    // the ones it carries out.
    void build(QMenuBar* bar);

    // The nine crew items, in menu order.
    QList<QAction*> crewItems() const;
    // The crew item that stands for a crew tab (0 to 7).
    QAction* crewItemForTab(int tab, bool rannisemitsky) const;
};

} // namespace velorim
