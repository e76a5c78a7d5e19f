// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenu.h"

#include "SideBarMenu.h"
#include "calendar/Catalogue.h"

#include <QAction>
#include <QMenuBar>

namespace velorim {

namespace {

// The menu and the action the bar shows for it both get `name`, so either can be looked up by it.
QMenu* dropDown(QMenuBar* bar, const QString& title, const char* name) {
    auto* menu = new SideBarMenu(title, bar);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    bar->addMenu(menu);
    return menu;
}

// The action is created by and belongs to `menu`; it is returned so the caller can keep it in its
// field.
QAction* item(QMenu* menu, const QString& text, const char* name) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(false);
    return a;
}

} // namespace

void MainMenu::build(QMenuBar* bar) {
    crewMenu = dropDown(bar, QStringLiteral("Směny"), "crewMenu");
    // One item per crew tab, named as the catalogue names the crews; the type
    // "Ranní semitský" shows its one crew under its own name after "Ranní".
    QAction** const tabItems[] = {&ranniAction, &denniAAction, &denniBAction, &crewAAction,
                                  &crewBAction, &crewCAction,  &crewDAction,  &crewEAction};
    // Both arrays run in tab order and have eight entries each, so crewNames() must not list more
    // than eight crews.
    const char* const objectNames[] = {"ranniAction", "denniAAction", "denniBAction",
                                       "crewAAction", "crewBAction",  "crewCAction",
                                       "crewDAction", "crewEAction"};
    // The size of the catalogue's list decides how many tab items are built; pointers for tabs
    // past its end stay null.
    const QStringList& crews = calendar::crewNames();
    for (int tab = 0; tab < crews.size(); ++tab) {
        // The two extras go in just before tab 1's item, so the menu reads: tab 0's item, "Ranní
        // semitský", a separator, tabs 1 and 2, a separator, then tabs 3 to 7.
        if (tab == 1) {
            ranniSemitskyAction =
                item(crewMenu, calendar::typeNamingItsCrew(), "ranniSemitskyAction");
            separatorAfterRanni = crewMenu->addSeparator();
        } else if (tab == 3) {
            separatorBeforeCrews = crewMenu->addSeparator();
        }
        *tabItems[tab] = item(crewMenu, crews[tab], objectNames[tab]);
    }
    // The window keeps one check mark on the crew shown.
    for (QAction* a : crewItems())
        a->setCheckable(true);

    // The other drop-downs follow in bar order; each of their items starts disabled through
    // item().
    vacationMenu = dropDown(bar, QStringLiteral("Dovolená"), "vacationMenu");
    loadVacationAction = item(vacationMenu, QStringLiteral("Načíst"), "loadVacationAction");
    vacationMenu->addSeparator();
    planVacationAction = item(vacationMenu, QStringLiteral("Plánovat"), "planVacationAction");
    vacationMenu->addSeparator();
    teamOverviewAction = item(vacationMenu, QStringLiteral("Přehled týmu…"), "teamOverviewAction");

    rescueMenu = dropDown(bar, QStringLiteral("Záchranka"), "rescueMenu");
    loadRescueAction = item(rescueMenu, QStringLiteral("Načíst"), "loadRescueAction");
    rescueMenu->addSeparator();
    planRescueAction = item(rescueMenu, QStringLiteral("Plánovat"), "planRescueAction");

    exportMenu = dropDown(bar, QStringLiteral("Export"), "exportMenu");
    exportPdfAction = item(exportMenu, QStringLiteral("Export do PDF"), "exportPdfAction");
    exportMenu->addSeparator();
    exportXlsAction = item(exportMenu, QStringLiteral("Export do XLS"), "exportXlsAction");
    exportMenu->addSeparator();
    exportIcsAction =
        item(exportMenu, QStringLiteral("Export do kalendáře (ICS)"), "exportIcsAction");
    exportMenu->addSeparator();
    syncAction = item(exportMenu, QStringLiteral("Synchronizace kalendáře…"), "syncAction");

    printMenu = dropDown(bar, QStringLiteral("Tisk"), "printMenu");
    previewAction = item(printMenu, QStringLiteral("Náhled"), "previewAction");
    printMenu->addSeparator();
    printAction = item(printMenu, QStringLiteral("Tisknout"), "printAction");

    // Nastavení and Konec are actions on the bar itself, not drop-downs, so they are disabled here
    // by hand as item() would do.
    settingsAction = bar->addAction(QStringLiteral("Nastavení"));
    settingsAction->setObjectName(QStringLiteral("settingsAction"));
    settingsAction->setEnabled(false);

    // Restart stands apart from the data commands; backup and restore share one section and
    // deleting data has one of its own.
    maintenanceMenu = dropDown(bar, QStringLiteral("Údržba"), "maintenanceMenu");
    restartAction = item(maintenanceMenu, QStringLiteral("Restart"), "restartAction");
    maintenanceMenu->addSeparator();
    backupAction = item(maintenanceMenu, QStringLiteral("Záloha dat"), "backupAction");
    restoreAction = item(maintenanceMenu, QStringLiteral("Obnova dat"), "restoreAction");
    maintenanceMenu->addSeparator();
    deleteDataAction = item(maintenanceMenu, QStringLiteral("Odstranit data"), "deleteDataAction");

    infoMenu = dropDown(bar, QStringLiteral("Informace"), "infoMenu");
    planningCalendarAction =
        item(infoMenu, QStringLiteral("Plánovací kalendář"), "planningCalendarAction");
    // This item alone starts hidden as well as disabled.
    planningCalendarAction->setVisible(false);
    infoMenu->addSeparator();
    helpAction = item(infoMenu, QStringLiteral("Nápověda"), "helpAction");
    helpPdfAction = item(infoMenu, QStringLiteral("Nápověda PDF"), "helpPdfAction");
    infoMenu->addSeparator();
    aboutAction = item(infoMenu, QStringLiteral("O programu"), "aboutAction");

    quitAction = bar->addAction(QStringLiteral("Konec"));
    quitAction->setObjectName(QStringLiteral("quitAction"));
    quitAction->setEnabled(false);
}

// The order matches the menu: ranniSemitskyAction sits second although no tab has it as its only
// item. All nine are null before build().
QList<QAction*> MainMenu::crewItems() const {
    return {ranniAction, ranniSemitskyAction, denniAAction, denniBAction, crewAAction,
            crewBAction, crewCAction,         crewDAction,  crewEAction};
}

// Tab 1 has two items: crewItemForTab(1, true) gives ranniSemitskyAction, crewItemForTab(1, false)
// gives denniAAction; every other tab maps to the one item built for it. A tab outside 0 to 7,
// such as -1, gives nullptr.
QAction* MainMenu::crewItemForTab(int tab, bool rannisemitsky) const {
    switch (tab) {
    case 0:
        return ranniAction;
    case 1:
        return rannisemitsky ? ranniSemitskyAction : denniAAction;
    case 2:
        return denniBAction;
    case 3:
        return crewAAction;
    case 4:
        return crewBAction;
    case 5:
        return crewCAction;
    case 6:
        return crewDAction;
    case 7:
        return crewEAction;
    default:
        return nullptr;
    }
}

} // namespace velorim
