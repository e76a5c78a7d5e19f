// SPDX-License-Identifier: GPL-3.0-or-later
// The crew tabs and the "Směny" menu of the main window: which crews a
// calendar type offers, which one is selected and where the check mark is.

#include "MainWindow.h"

#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTabBar>

namespace velorim {

bool MainWindow::applyCrewOffer() {
    const calendar::CrewOffer offer = calendar::crewOffer(calendarType);
    const int active = crewTabs->currentIndex();
    {
        // Qt moves the current index off a tab that is being hidden; the
        // selected crew stays selected here, so the index is put back quietly.
        const QSignalBlocker quiet(crewTabs);
        crewTabs->setTabText(1, offer.semitsky ? calendarType : calendar::crewNames()[1]);
        for (int tab = 1; tab < crewTabs->count(); ++tab)
            crewTabs->setTabVisible(tab, offer.tabVisible[std::size_t(tab)]);
        crewTabs->setCurrentIndex(active);
    }

    const QList<QAction*> items = mainMenu.crewItems();
    for (int i = 1; i < items.size(); ++i) // "Ranní" is always there
        items[i]->setVisible(offer.menuVisible[std::size_t(i)]);
    mainMenu.separatorAfterRanni->setVisible(offer.separatorAfterRanniVisible);
    mainMenu.separatorBeforeCrews->setVisible(offer.separatorBeforeCrewsVisible);

    // The check mark stands on the item of the active tab under this type's
    // name for it: "Ranní semitský" or "Denní A".
    checkCrewItem(active);
    // That type's one crew is tab 1.
    return offer.semitsky && makeTabActive(1);
}

bool MainWindow::makeTabActive(int tab) {
    if (tab == crewTabs->currentIndex()) return false;
    {
        const QSignalBlocker quiet(crewTabs);
        crewTabs->setCurrentIndex(tab);
    }
    crewTabChanged(tab);
    return true;
}

void MainWindow::crewTabChanged(int tab) {
    if (tab < 0 || tab >= calendar::crewNames().size()) return;
    vacationShown = false;
    crew = calendar::crewNames().at(tab);
    checkCrewItem(tab);
    recompute();
}

void MainWindow::checkCrewItem(int tab) {
    for (QAction* a : mainMenu.crewItems())
        a->setChecked(false);
    if (QAction* a = mainMenu.crewItemForTab(tab, calendar::namesItsCrew(calendarType)))
        a->setChecked(true);
}

void MainWindow::crewItemClick(int tab) {
    command([this, tab] {
        // The crew shown already: nothing to do, but the click on its item
        // has just taken the check mark away.
        if (!makeTabActive(tab)) checkCrewItem(tab);
    });
}

void MainWindow::onCrewTabChanged(int tab) {
    command([this, tab] { crewTabChanged(tab); });
}

} // namespace velorim
