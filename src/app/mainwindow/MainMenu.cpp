#include "MainMenu.h"

#include "SideBarMenu.h"

#include <QAction>
#include <QMenuBar>

namespace velorim {

namespace {

QMenu* dropDown(QMenuBar* bar, const QString& title, const char* name) {
    auto* menu = new SideBarMenu(title, bar);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    bar->addMenu(menu);
    return menu;
}

QAction* item(QMenu* menu, const QString& text, const char* name) {
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setEnabled(false);
    return a;
}

} // namespace

void MainMenu::build(QMenuBar* bar) {
    Smeny1 = dropDown(bar, QStringLiteral("Směny"), "Smeny1");
    Ranni1 = item(Smeny1, QStringLiteral("Ranní"), "Ranni1");
    Rannisemitsky1 = item(Smeny1, QStringLiteral("Ranní semitský"), "Rannisemitsky1");
    N1 = Smeny1->addSeparator();
    DenniA1 = item(Smeny1, QStringLiteral("Denní A"), "DenniA1");
    DenniB1 = item(Smeny1, QStringLiteral("Denní B"), "DenniB1");
    N2 = Smeny1->addSeparator();
    SmenaA1 = item(Smeny1, QStringLiteral("Směna A"), "SmenaA1");
    SmenaB1 = item(Smeny1, QStringLiteral("Směna B"), "SmenaB1");
    SmenaC1 = item(Smeny1, QStringLiteral("Směna C"), "SmenaC1");
    SmenaD1 = item(Smeny1, QStringLiteral("Směna D"), "SmenaD1");
    SmenaE1 = item(Smeny1, QStringLiteral("Směna E"), "SmenaE1");
    // The window keeps one check mark on the crew shown.
    for (QAction* a : crewItems())
        a->setCheckable(true);

    Dovolena1 = dropDown(bar, QStringLiteral("Dovolená"), "Dovolena1");
    Nacist1 = item(Dovolena1, QStringLiteral("Načíst"), "Nacist1");
    Dovolena1->addSeparator();
    Planovat1 = item(Dovolena1, QStringLiteral("Plánovat"), "Planovat1");

    Zachranka1 = dropDown(bar, QStringLiteral("Záchranka"), "Zachranka1");
    Nacist2 = item(Zachranka1, QStringLiteral("Načíst"), "Nacist2");
    Zachranka1->addSeparator();
    Planovat2 = item(Zachranka1, QStringLiteral("Plánovat"), "Planovat2");

    Export1 = dropDown(bar, QStringLiteral("Export"), "Export1");
    DoPDF1 = item(Export1, QStringLiteral("Export do PDF"), "DoPDF1");
    Export1->addSeparator();
    DoXLS1 = item(Export1, QStringLiteral("Export do XLS"), "DoXLS1");
    Export1->addSeparator();
    DoICS1 = item(Export1, QStringLiteral("Export do kalendáře (ICS)"), "DoICS1");

    Tisk1 = dropDown(bar, QStringLiteral("Tisk"), "Tisk1");
    Nahled1 = item(Tisk1, QStringLiteral("Náhled"), "Nahled1");
    Tisk1->addSeparator();
    Tisknout1 = item(Tisk1, QStringLiteral("Tisknout"), "Tisknout1");

    Nastaveni1 = bar->addAction(QStringLiteral("Nastavení"));
    Nastaveni1->setObjectName(QStringLiteral("Nastaveni1"));
    Nastaveni1->setEnabled(false);

    Udrzba1 = dropDown(bar, QStringLiteral("Údržba"), "Udrzba1");
    Restart1 = item(Udrzba1, QStringLiteral("Restart"), "Restart1");
    Udrzba1->addSeparator();
    Zalohadat1 = item(Udrzba1, QStringLiteral("Záloha dat"), "Zalohadat1");
    Obnovadat1 = item(Udrzba1, QStringLiteral("Obnova dat"), "Obnovadat1");
    Udrzba1->addSeparator();
    Smazat1 = item(Udrzba1, QStringLiteral("Odstranit data"), "Smazat1");

    Informace1 = dropDown(bar, QStringLiteral("Informace"), "Informace1");
    Planovacikalendar1 =
        item(Informace1, QStringLiteral("Plánovací kalendář"), "Planovacikalendar1");
    Planovacikalendar1->setVisible(false);
    Informace1->addSeparator();
    Napoveda1 = item(Informace1, QStringLiteral("Nápověda"), "Napoveda1");
    NapovedaPDF1 = item(Informace1, QStringLiteral("Nápověda PDF"), "NapovedaPDF1");
    Informace1->addSeparator();
    Oprogramu1 = item(Informace1, QStringLiteral("O programu"), "Oprogramu1");

    Konec1 = bar->addAction(QStringLiteral("Konec"));
    Konec1->setObjectName(QStringLiteral("Konec1"));
    Konec1->setEnabled(false);
}

QList<QAction*> MainMenu::crewItems() const {
    return {Ranni1, Rannisemitsky1, DenniA1, DenniB1, SmenaA1, SmenaB1, SmenaC1, SmenaD1, SmenaE1};
}

QAction* MainMenu::crewItemForTab(int tab, bool rannisemitsky) const {
    switch (tab) {
    case 0:
        return Ranni1;
    case 1:
        return rannisemitsky ? Rannisemitsky1 : DenniA1;
    case 2:
        return DenniB1;
    case 3:
        return SmenaA1;
    case 4:
        return SmenaB1;
    case 5:
        return SmenaC1;
    case 6:
        return SmenaD1;
    case 7:
        return SmenaE1;
    default:
        return nullptr;
    }
}

} // namespace velorim
