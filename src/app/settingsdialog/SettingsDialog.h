// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"
#include "rotaeditor/CustomRotaChanges.h"
#include "settings/ColorSlotsFile.h"

#include <QDialog>
#include <QString>
#include <functional>

class QTabWidget;

namespace velorim {

class CalendarPage;
class ProgramPage;
class UserPage;

// "Nastavení": edits "Nastaveni.dat" and the calendar settings file of the
// calendar type chosen on its second page and of the year it is opened for.
// It loads when it is created; only "Uložit" and "Uložit a zavřít" save,
// except for the quarter colours, which are written the moment they are
// picked. What acts on the main window at once, saved or not, it tells by its
// signals. Its pages and widgets carry their English names as object names.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `year`: the year of the main window's sheet.
    explicit SettingsDialog(int year, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // The calendar type chosen on the second page.
    QString selectedCalendarType() const;

signals:
    // The user answered "Vypočítat dovolenou": "Ano" (`computed`) or "Ne".
    void vacationComputingChosen(bool computed);
    // "Vypočítat klouzavé volno" says "Ano" (`computed`) or not after the
    // user's answer to it or to "Zahrnout klouzavé volno".
    void slidingDaysComputingChosen(bool computed);
    // While the quarters are highlighted, a colour the user gave a quarter:
    // its month names on the sheet show it at once.
    void quarterColorPreviewed(int quarter, Color color);
    // "Uložit" or "Uložit a zavřít" wrote both files.
    void settingsSaved();
    // "Vlastní turnusy…" added, changed or deleted a custom rota: the list of
    // calendar types is another, and `changes` says what became of each rota.
    void customRotasChanged(const CustomRotaChanges& changes);

private:
    void buildMenu(); // "Uložit", "Uložit a zavřít", "Zavřít bez uložení"
    void connectPages();
    void command(const std::function<void()>& work);

    // Work methods; they raise UserError and the handlers guard them.
    void loadSettings();
    void saveSettings();

    // Handlers.
    void save();
    void saveAndClose();
    void onCalendarTypeChosen();
    void onFirmCalendarTypeChosen(const QString& firmKey);
    void pickQuarterColor(int quarter);
    void onDefaultQuarterColorShown(int quarter, Color color);
    void editCustomRotas();

    const int year_;
    QTabWidget* pages_ = nullptr;
    ProgramPage* programPage_ = nullptr;   // "Nastavení programu"
    CalendarPage* calendarPage_ = nullptr; // "Výběr směny a kalendáře"
    UserPage* userPage_ = nullptr;         // "Uživatel, podnik, barvy"
    settings::ColorSlots customColors_;    // the picker's slots until "Barvy.dat" exists
};

} // namespace velorim
