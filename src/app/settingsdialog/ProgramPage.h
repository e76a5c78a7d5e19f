// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/DialogSettings.h"

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velorim {

class CheckGroup;
class RadioGroup;

// "Nastavení programu", the first page of the settings dialog: the working
// hours, the vacation entitlement and funds, the sliding days off, the
// options of the calendar settings file and where the exports go. Its
// widgets carry their English names as object names.
class ProgramPage : public QWidget {
    Q_OBJECT
public:
    // What the page edits: the export options of "Nastaveni.dat" and the
    // figures and options of the calendar settings file.
    struct Value {
        settings::ExportOptions exports;
        settings::CalendarFigures figures;
    };

    explicit ProgramPage(QWidget* parent = nullptr);
    ~ProgramPage() override;

    // Shows stored options; no click handler runs. Of a calendar type without
    // sliding days off (`slidingDays` false) the sliding-day options and
    // figures stay as they are, and none are offered.
    void setValue(const Value& value, bool slidingDays);
    Value value() const;

    // The calendar type chosen has sliding days off or not: without them
    // neither answer of "Vypočítat klouzavé volno" is chosen and nothing about
    // them can be entered.
    void offerSlidingDays(bool offered);
    // "Zvýraznit kvartály" answered "Ano".
    bool quartersHighlighted() const;
    // Raises UserError naming the first number field whose text is no number
    // and differs from the one loaded (an empty field, "8,", or a text that a
    // screen reader put there whole, past the keys' filter).
    void checkNumberFields() const;

signals:
    // The user's answer to "Vypočítat dovolenou".
    void vacationComputingChosen(bool computed);
    // "Vypočítat klouzavé volno" answered "Ano" after the user's answer to it
    // or to "Zahrnout klouzavé volno".
    void slidingDaysComputingChosen(bool computed);

private:
    QGroupBox* buildWorkingHours();
    QGroupBox* buildEntitlement();
    QGroupBox* buildFunds();
    QGroupBox* buildSlidingDays();
    void buildOptions();
    void layOut(QGroupBox* workingHours, QGroupBox* entitlement);

    // "Předvolené hodnoty": the working hours, entitlement and funds of a
    // fresh file; options and everything else stay.
    void restoreDefaultFigures();
    void onComputeVacationChosen(int item);
    void onComputeSlidingChosen(int item);
    void onIncludeSlidingChosen(int item);

    // A field holding a number the settings files read back: only digits, and
    // with `decimal` a decimal comma, can be typed into it. `name` names it
    // in the message of checkNumberFields.
    void acceptOnlyNumbers(QLineEdit* edit, const QString& name, bool decimal);
    struct NumberField {
        QLineEdit* edit;
        QString name;
        bool decimal;
        QString shown; // the text loaded into it, saved back as it was
    };
    std::vector<NumberField> numberFields_;

    std::array<QComboBox*, 6> hoursBoxes_{}; // in the order of CalendarFigures::shiftHours
    QComboBox* vacationWeeksBox_ = nullptr;
    QGroupBox* fundGroup_ = nullptr;
    std::array<QLineEdit*, 9> fundEdits_{};       // in the order of settings::fundKeys()
    QGroupBox* slidingDaysGroup_ = nullptr;       // only shown, the fields never take input
    std::array<QLineEdit*, 6> slidingDayEdits_{}; // in the order of settings::slidingDayCrews()
    RadioGroup* computeVacationChoice_ = nullptr;
    RadioGroup* computeSlidingChoice_ = nullptr;
    RadioGroup* includeSlidingChoice_ = nullptr; // the sliding days off count in planning
    RadioGroup* paidBreaksChoice_ = nullptr;
    RadioGroup* highlightQuartersChoice_ = nullptr;
    RadioGroup* copySettingsChoice_ = nullptr; // copy to a new year
    RadioGroup* pdfFolderChoice_ = nullptr;
    RadioGroup* xlsFolderChoice_ = nullptr;
    CheckGroup* messageChecks_ = nullptr;         // messages after PDF, XLS, printing
    CheckGroup* openAfterExportChecks_ = nullptr; // PDF, XLS
    QPushButton* defaultsButton_ = nullptr;
};

} // namespace velorim
