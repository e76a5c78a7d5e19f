#pragma once

#include <QList>

class QAction;
class QMenu;
class QMenuBar;

namespace velorim {

// The main menu of MainWindow: its drop-downs and items, named after the commands.
struct MainMenu {
    QMenu* Smeny1 = nullptr;
    QAction* Ranni1 = nullptr;
    QAction* Rannisemitsky1 = nullptr;
    QAction* N1 = nullptr; // separators of the crew list
    QAction* DenniA1 = nullptr;
    QAction* DenniB1 = nullptr;
    QAction* N2 = nullptr;
    QAction* SmenaA1 = nullptr;
    QAction* SmenaB1 = nullptr;
    QAction* SmenaC1 = nullptr;
    QAction* SmenaD1 = nullptr;
    QAction* SmenaE1 = nullptr;

    QMenu* Dovolena1 = nullptr;
    QAction* Nacist1 = nullptr;
    QAction* Planovat1 = nullptr;

    QMenu* Zachranka1 = nullptr;
    QAction* Nacist2 = nullptr;
    QAction* Planovat2 = nullptr;

    QMenu* Export1 = nullptr;
    QAction* DoPDF1 = nullptr;
    QAction* DoXLS1 = nullptr;
    QAction* DoICS1 = nullptr;

    QMenu* Tisk1 = nullptr;
    QAction* Nahled1 = nullptr;
    QAction* Tisknout1 = nullptr;

    QAction* Nastaveni1 = nullptr;

    QMenu* Udrzba1 = nullptr;
    QAction* Restart1 = nullptr;
    QAction* Zalohadat1 = nullptr;
    QAction* Obnovadat1 = nullptr;
    QAction* Smazat1 = nullptr;

    QMenu* Informace1 = nullptr;
    QAction* Planovacikalendar1 = nullptr;
    QAction* Napoveda1 = nullptr;
    QAction* NapovedaPDF1 = nullptr;
    QAction* Oprogramu1 = nullptr;

    QAction* Konec1 = nullptr;

    // Fills the menu bar. Every command starts disabled; the window enables
    // the ones it carries out.
    void build(QMenuBar* bar);

    // The nine crew items, in menu order.
    QList<QAction*> crewItems() const;
    // The crew item that stands for a crew tab (0 to 7).
    QAction* crewItemForTab(int tab, bool rannisemitsky) const;
};

} // namespace velorim
