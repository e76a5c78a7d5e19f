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
    const calendar::CrewOffer offer = calendar::crewOffer(document_.calendarType());
    const int active = crewTabs_->currentIndex();
    {
        // Qt moves the current index off a tab that is being hidden; the
        // selected crew stays selected here, so the index is put back quietly.
        const QSignalBlocker quiet(crewTabs_);
        crewTabs_->setTabText(1,
                              offer.semitsky ? document_.calendarType() : calendar::crewNames()[1]);
        for (int tab = 1; tab < crewTabs_->count(); ++tab)
            crewTabs_->setTabVisible(tab, offer.tabVisible[std::size_t(tab)]);
        crewTabs_->setCurrentIndex(active);
    }

    const QList<QAction*> items = mainMenu_.crewItems();
    for (int i = 1; i < items.size(); ++i) // "Ranní" is always there
        items[i]->setVisible(offer.menuVisible[std::size_t(i)]);
    mainMenu_.separatorAfterRanni->setVisible(offer.separatorAfterRanniVisible);
    mainMenu_.separatorBeforeCrews->setVisible(offer.separatorBeforeCrewsVisible);

    // The check mark stands on the item of the active tab under this type's
    // name for it: "Ranní semitský" or "Denní A".
    checkCrewItem(active);
    // That type's one crew is tab 1.
    return offer.semitsky && makeTabActive(1);
}

bool MainWindow::makeTabActive(int tab) {
    if (tab == crewTabs_->currentIndex()) return false;
    {
        const QSignalBlocker quiet(crewTabs_);
        crewTabs_->setCurrentIndex(tab);
    }
    crewTabChanged(tab);
    return true;
}

void MainWindow::crewTabChanged(int tab) {
    if (tab < 0 || tab >= calendar::crewNames().size()) return;
    document_.setVacationShown(false);
    document_.setCrew(calendar::crewNames().at(tab));
    checkCrewItem(tab);
    recompute();
}

void MainWindow::checkCrewItem(int tab) {
    for (QAction* a : mainMenu_.crewItems())
        a->setChecked(false);
    if (QAction* a =
            mainMenu_.crewItemForTab(tab, calendar::namesItsCrew(document_.calendarType())))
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
