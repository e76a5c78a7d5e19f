#pragma once

#include "grid/Color.h"
#include "settings/ColorSlotsFile.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velorim {

class CheckGroup;
class ColorPanel;
class RadioGroup;
class MainWindow;

// "Nastavení": edits "Nastaveni.dat" and the calendar settings file of the
// calendar type chosen on its second page and the main window's year. It
// loads when it is created; only "Uložit" and "Uložit a zavřít" save, except
// for the options that act on the main window at once and the quarter
// colours, which are written the moment they are picked.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(MainWindow* mainWindow);
    ~SettingsDialog() override;

    // Menu.
    QMenuBar* mainMenu;
    QAction* saveAction;               // "Uložit"
    QAction* saveAndCloseAction;       // "Uložit a zavřít"
    QAction* closeWithoutSavingAction; // "Zavřít bez uložení"

    QTabWidget* pages;
    QWidget* programPage;  // "Nastavení programu"
    QWidget* calendarPage; // "Výběr směny a kalendáře"
    QWidget* userPage;     // "Uživatel, podnik, barvy"

    // "Nastavení programu".
    QPushButton* defaultsButton; // "Předvolené hodnoty"
    QGroupBox* slidingDaysGroup; // sliding days off per crew, only shown
    QLineEdit* denniASlidingEdit;
    QLineEdit* denniBSlidingEdit;
    QLineEdit* crewASlidingEdit;
    QLineEdit* crewBSlidingEdit;
    QLineEdit* crewCSlidingEdit;
    QLineEdit* crewDSlidingEdit;
    CheckGroup* messageChecks;         // messages after PDF, XLS, printing
    CheckGroup* openAfterExportChecks; // open the file after an export
    RadioGroup* pdfFolderChoice;       // PDF folder
    RadioGroup* xlsFolderChoice;       // XLS folder
    RadioGroup* computeSlidingChoice;  // compute the sliding days off
    QGroupBox* fundGroup;              // vacation funds
    QLineEdit* ranniFundEdit;
    QLineEdit* denniAFundEdit;
    QLineEdit* denniBFundEdit;
    QLineEdit* crewAFundEdit;
    QLineEdit* crewBFundEdit;
    QLineEdit* crewCFundEdit;
    QLineEdit* crewDFundEdit;
    QLineEdit* crewEFundEdit;
    QLineEdit* allDayFundEdit;
    QGroupBox* entitlementGroup;         // vacation entitlement
    QComboBox* vacationWeeksBox;         // weeks
    QGroupBox* workingHoursGroup;        // working hours
    QComboBox* morningHoursBox;          // morning
    QComboBox* afternoonHoursBox;        // afternoon
    QComboBox* nightHoursBox;            // night, eight-hour rotas
    QComboBox* dayHoursBox;              // day, twelve-hour rotas
    QComboBox* longNightHoursBox;        // night, twelve-hour rotas
    QComboBox* allDayHoursBox;           // all day
    RadioGroup* computeVacationChoice;   // compute the vacation fund
    RadioGroup* includeSlidingChoice;    // sliding days off count in planning
    RadioGroup* paidBreaksChoice;        // paid breaks
    RadioGroup* highlightQuartersChoice; // highlight the quarters
    RadioGroup* copySettingsChoice;      // copy to a new year

    // "Výběr směny a kalendáře".
    RadioGroup* calendarTypeChoice; // the 41 calendar types
    QGroupBox* startCrewGroup;      // crew at start-up
    QRadioButton* ranniButton;
    QRadioButton* denniAButton;
    QRadioButton* denniBButton;
    QRadioButton* crewAButton;
    QRadioButton* crewBButton;
    QRadioButton* crewCButton;
    QRadioButton* crewDButton;
    QRadioButton* crewEButton;

    // "Uživatel, podnik, barvy".
    QGroupBox* userNameGroup; // the user's name
    QLineEdit* userNameEdit;
    QComboBox* userCrewBox;   // the crew the name belongs to
    QGroupBox* firmNameGroup; // firm name
    QLineEdit* firmNameEdit;
    QComboBox* firmCalendarTypeBox; // the calendar type the firm name belongs to
    QGroupBox* quarterColorsGroup;  // quarter colours
    ColorPanel* firstQuarterPanel;
    ColorPanel* secondQuarterPanel;
    ColorPanel* thirdQuarterPanel;
    ColorPanel* fourthQuarterPanel;
    QCheckBox* firstQuarterDefaultBox;
    QCheckBox* secondQuarterDefaultBox;
    QCheckBox* thirdQuarterDefaultBox;
    QCheckBox* fourthQuarterDefaultBox;

    // State.
    QString loadedCrew; // crew loaded, or about to be saved

    // Work methods; they raise UserError and the handlers guard them.
    void loadSettings();
    void saveSettings();
    void applyTypeRules();

    // Handlers.
    void initialize();
    void save();
    void saveAndClose();
    void closeWithoutSaving();
    void restoreDefaultFigures();
    void onCalendarTypeChosen(int index);
    void onComputeVacationChosen(int index);
    void onComputeSlidingChosen(int index);
    void onIncludeSlidingChosen(int index);
    void onFirmCalendarTypeChosen(int index);
    void onFirstQuarterPanelClicked() { pickQuarterColor(1); }
    void onSecondQuarterPanelClicked() { pickQuarterColor(2); }
    void onThirdQuarterPanelClicked() { pickQuarterColor(3); }
    void onFourthQuarterPanelClicked() { pickQuarterColor(4); }
    void onFirstQuarterDefaultClicked() { useDefaultQuarterColor(1); }
    void onSecondQuarterDefaultClicked() { useDefaultQuarterColor(2); }
    void onThirdQuarterDefaultClicked() { useDefaultQuarterColor(3); }
    void onFourthQuarterDefaultClicked() { useDefaultQuarterColor(4); }

    // The calendar type chosen on the second page.
    QString selectedCalendarType() const;

private:
    // Pages (SettingsPages.cpp).
    void buildMenu();
    QWidget* buildProgramPage();
    QWidget* buildCalendarPage();
    QWidget* buildUserPage();
    void connectHandlers();

    std::array<QLineEdit*, 6> slidingDayEdits() const;
    std::array<QLineEdit*, 9> fundEdits() const;
    struct NumberField {
        QLineEdit* edit;
        QString name;
        bool decimal;
    };
    std::vector<NumberField> numberFields_;
    std::array<QComboBox*, 6> hourLists() const;
    std::array<QRadioButton*, 8> crewButtons() const;
    ColorPanel* panel(int quarter) const;
    // A field holding a number the settings files read back: only digits, and
    // with `decimal` a decimal comma, can be typed into it.
    void acceptOnlyNumbers(QLineEdit* edit, const QString& name, bool decimal);
    // Raises UserError naming the first field the user left without a whole
    // number (an empty field, "8,").
    void checkNumberFields() const;
    QCheckBox* defaultColorBox(int quarter) const;

    // Quarter colours (QuarterColors.cpp).
    void pickQuarterColor(int quarter);
    void useDefaultQuarterColor(int quarter);
    void paintQuarter(int quarter, Color color);
    bool quartersHighlighted() const;

    void selectCrew(int button);
    void command(const std::function<void()>& work);

    MainWindow* mainWindow_;
    QButtonGroup* crewGroup_;
    settings::ColorSlots customColors_; // the picker's slots until "Barvy.dat" exists
    bool loading_ = false;              // loadSettings is running
};

} // namespace velorim
