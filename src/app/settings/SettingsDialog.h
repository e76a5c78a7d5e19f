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
    QMenuBar* MainMenu1;
    QAction* Ulozit1;        // "Uložit"
    QAction* Ulozitazavrit1; // "Uložit a zavřít"
    QAction* Zpet1;          // "Zavřít bez uložení"

    QTabWidget* AdvOfficePager1;
    QWidget* AdvOfficePager11; // "Nastavení programu"
    QWidget* AdvOfficePager12; // "Výběr směny a kalendáře"
    QWidget* AdvOfficePager13; // "Uživatel, podnik, barvy"

    // "Nastavení programu".
    QPushButton* SpeedButton1; // "Předvolené hodnoty"
    QGroupBox* AdvGroupBox1;   // sliding days off per crew, only shown
    QLineEdit* AdvEdit1;
    QLineEdit* AdvEdit2;
    QLineEdit* AdvEdit3;
    QLineEdit* AdvEdit4;
    QLineEdit* AdvEdit5;
    QLineEdit* AdvEdit6;
    CheckGroup* AdvOfficeCheckGroup1; // messages after PDF, XLS, printing
    CheckGroup* AdvOfficeCheckGroup2; // open the file after an export
    RadioGroup* AdvOfficeRadioGroup3; // PDF folder
    RadioGroup* AdvOfficeRadioGroup4; // XLS folder
    RadioGroup* AdvOfficeRadioGroup5; // compute the sliding days off
    QGroupBox* AdvGroupBox3;          // vacation funds
    QLineEdit* AdvEdit7;
    QLineEdit* AdvEdit8;
    QLineEdit* AdvEdit9;
    QLineEdit* AdvEdit10;
    QLineEdit* AdvEdit11;
    QLineEdit* AdvEdit12;
    QLineEdit* AdvEdit13;
    QLineEdit* AdvEdit14;
    QLineEdit* AdvEdit15;
    QGroupBox* AdvGroupBox7;          // vacation entitlement
    QComboBox* AdvComboBox2;          // weeks
    QGroupBox* AdvGroupBox8;          // working hours
    QComboBox* AdvComboBox3;          // morning
    QComboBox* AdvComboBox4;          // afternoon
    QComboBox* AdvComboBox5;          // night, eight-hour rotas
    QComboBox* AdvComboBox6;          // day, twelve-hour rotas
    QComboBox* AdvComboBox7;          // night, twelve-hour rotas
    QComboBox* AdvComboBox8;          // all day
    RadioGroup* AdvOfficeRadioGroup2; // compute the vacation fund
    RadioGroup* AdvOfficeRadioGroup6; // sliding days off count in planning
    RadioGroup* AdvOfficeRadioGroup7; // paid breaks
    RadioGroup* AdvOfficeRadioGroup8; // highlight the quarters
    RadioGroup* AdvOfficeRadioGroup9; // copy to a new year

    // "Výběr směny a kalendáře".
    RadioGroup* AdvOfficeRadioGroup1; // the 41 calendar types
    QGroupBox* AdvGroupBox4;          // crew at start-up
    QRadioButton* AdvOfficeRadioButton1;
    QRadioButton* AdvOfficeRadioButton2;
    QRadioButton* AdvOfficeRadioButton3;
    QRadioButton* AdvOfficeRadioButton4;
    QRadioButton* AdvOfficeRadioButton5;
    QRadioButton* AdvOfficeRadioButton6;
    QRadioButton* AdvOfficeRadioButton7;
    QRadioButton* AdvOfficeRadioButton8;

    // "Uživatel, podnik, barvy".
    QGroupBox* AdvGroupBox2; // the user's name
    QLineEdit* Edit8;
    QComboBox* AdvComboBox1; // the crew the name belongs to
    QGroupBox* AdvGroupBox5; // firm name
    QLineEdit* Edit1;
    QComboBox* AdvComboBox9; // the calendar type the firm name belongs to
    QGroupBox* AdvGroupBox6; // quarter colours
    ColorPanel* Panel1;
    ColorPanel* Panel2;
    ColorPanel* Panel3;
    ColorPanel* Panel4;
    QCheckBox* AdvOfficeCheckBox1;
    QCheckBox* AdvOfficeCheckBox2;
    QCheckBox* AdvOfficeCheckBox3;
    QCheckBox* AdvOfficeCheckBox4;

    // State.
    QString smena;    // crew loaded, or about to be saved
    int adresar1 = 0; // PDF folder: 0 desktop, 5 documents
    int adresar2 = 0; // XLS folder
    int zobraz1 = 0;  // open the PDF after an export
    int zobraz2 = 0;  // open the XLS after an export
    int zprava1 = 0;  // message after a PDF export
    int zprava2 = 0;  // message after an XLS export
    int zprava3 = 0;  // message after printing

    // Work methods; they raise UserError and the handlers guard them.
    void NactiINI();
    void UlozINI();
    void Sichta();

    // Handlers.
    void FormCreate();
    void Ulozit1Click();
    void Ulozitazavrit1Click();
    void Zpet1Click();
    void SpeedButton1Click();
    void AdvOfficeRadioGroup1RadioButtonClick(int index);
    void AdvOfficeRadioGroup2RadioButtonClick(int index);
    void AdvOfficeRadioGroup5RadioButtonClick(int index);
    void AdvOfficeRadioGroup6RadioButtonClick(int index);
    void AdvComboBox9Select(int index);
    void Panel1Click() { PanelClick(1); }
    void Panel2Click() { PanelClick(2); }
    void Panel3Click() { PanelClick(3); }
    void Panel4Click() { PanelClick(4); }
    void AdvOfficeCheckBox1Click() { CheckBoxClick(1); }
    void AdvOfficeCheckBox2Click() { CheckBoxClick(2); }
    void AdvOfficeCheckBox3Click() { CheckBoxClick(3); }
    void AdvOfficeCheckBox4Click() { CheckBoxClick(4); }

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
    void PanelClick(int quarter);
    void CheckBoxClick(int quarter);
    void paintQuarter(int quarter, Color color);
    bool quartersHighlighted() const;

    void selectCrew(int button);
    void command(const std::function<void()>& work);

    MainWindow* mainWindow_;
    QButtonGroup* crewGroup_;
    settings::ColorSlots customColors_; // the picker's slots until "Barvy.dat" exists
    bool nacitani_ = false;             // NactiINI is running
};

} // namespace velorim
