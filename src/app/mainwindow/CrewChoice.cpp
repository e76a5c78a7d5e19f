// The crew tabs and the "Směny" menu of the main window: which crews a
// calendar type offers, which one is selected and where the check mark is.

#include "CrewChoice.h"
#include "MainWindow.h"

#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"

#include <QAction>
#include <QSignalBlocker>
#include <QTabBar>

namespace velorim {

using namespace names;

bool MainWindow::applyCrewOffer() {
    const calendar::CrewOffer offer = calendar::crewOffer(KalendarPro);
    const int active = AdvOfficeTabSet1->currentIndex();
    {
        // Qt moves the current index off a tab that is being hidden; the
        // selected crew stays selected here, so the index is put back quietly.
        const QSignalBlocker quiet(AdvOfficeTabSet1);
        AdvOfficeTabSet1->setTabText(1, offer.semitsky ? RanniSemitsky : DenniA);
        for (int tab = 1; tab < AdvOfficeTabSet1->count(); ++tab)
            AdvOfficeTabSet1->setTabVisible(tab, offer.tabVisible[std::size_t(tab)]);
        AdvOfficeTabSet1->setCurrentIndex(active);
    }

    const QList<QAction*> items = MainMenu1.crewItems();
    for (int i = 1; i < items.size(); ++i) // "Ranní" is always there
        items[i]->setVisible(offer.menuVisible[std::size_t(i)]);
    MainMenu1.N1->setVisible(offer.separatorAfterRanniVisible);
    MainMenu1.N2->setVisible(offer.separatorBeforeSmenyVisible);

    // The check mark stands on the item of the active tab under this type's
    // name for it: "Ranní semitský" or "Denní A".
    OznacSmenu(active);
    // That type's one crew is tab 1.
    return offer.semitsky && makeTabActive(1);
}

bool MainWindow::makeTabActive(int tab) {
    if (tab == AdvOfficeTabSet1->currentIndex()) return false;
    {
        const QSignalBlocker quiet(AdvOfficeTabSet1);
        AdvOfficeTabSet1->setCurrentIndex(tab);
    }
    crewTabChanged(tab);
    return true;
}

void MainWindow::crewTabChanged(int tab) {
    if (tab < 0 || tab >= calendar::crewNames().size()) return;
    NacistDovolenou = 0;
    VybranaSmena = calendar::crewNames().at(tab);
    OznacSmenu(tab);
    Vypocty();
}

void MainWindow::OznacSmenu(int tab) {
    for (QAction* a : MainMenu1.crewItems())
        a->setChecked(false);
    if (QAction* a = MainMenu1.crewItemForTab(tab, KalendarPro == RanniSemitsky))
        a->setChecked(true);
}

void MainWindow::crewItemClick(int tab) {
    command([this, tab] {
        // The crew shown already: nothing to do, but the click on its item
        // has just taken the check mark away.
        if (!makeTabActive(tab)) OznacSmenu(tab);
    });
}

void MainWindow::AdvOfficeTabSet1Change(int tab) {
    command([this, tab] { crewTabChanged(tab); });
}

void MainWindow::Ranni1Click() {
    crewItemClick(0);
}
void MainWindow::Rannisemitsky1Click() {
    crewItemClick(1);
}
void MainWindow::DenniA1Click() {
    crewItemClick(1);
}
void MainWindow::DenniB1Click() {
    crewItemClick(2);
}
void MainWindow::SmenaA1Click() {
    crewItemClick(3);
}
void MainWindow::SmenaB1Click() {
    crewItemClick(4);
}
void MainWindow::SmenaC1Click() {
    crewItemClick(5);
}
void MainWindow::SmenaD1Click() {
    crewItemClick(6);
}
void MainWindow::SmenaE1Click() {
    crewItemClick(7);
}

} // namespace velorim
