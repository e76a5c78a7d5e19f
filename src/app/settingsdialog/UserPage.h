// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"

#include <QString>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace velorim {

class ColorPanel;

// "Uživatel, podnik, barvy", the third page of the settings dialog: the
// user's name, the firm name of a calendar type and the quarter colours.
// Its widgets carry their English names as object names.
class UserPage : public QWidget {
    Q_OBJECT
public:
    // What the page edits.
    struct Value {
        QString workerName;
        QString crew;             // the crew the name belongs to, as the list shows it
        QString firmCalendarType; // the calendar type the firm name belongs to
        QString firmName;
        std::array<bool, 4> defaultQuarterColor{}; // "Předvolená barva" of quarter 1 to 4
        std::array<Color, 4> quarterColors;        // the panels' colours
    };

    explicit UserPage(QWidget* parent = nullptr);
    ~UserPage() override;

    // Shows stored values; no click handler runs. A crew or type that is
    // none of the list's items shows an empty list.
    void setValue(const Value& value);
    Value value() const;

    // The calendar type whose firm name the page shows, chosen in the list
    // beside the name; then its firm name.
    void showFirmCalendarType(const QString& calendarType);
    void setFirmName(const QString& firmName);
    // Lists calendar::calendarTypeNames() again; the shown type stays while
    // it is listed.
    void refillFirmCalendarTypes();

    Color quarterColor(int quarter) const;
    void setQuarterColor(int quarter, Color color);
    // Takes the tick off "Předvolená barva" of the quarter.
    void untickDefaultColor(int quarter);

signals:
    // The user chose a calendar type in the firm's list.
    void firmCalendarTypeChosen(const QString& calendarType);
    // The user clicked the panel of quarter 1 to 4.
    void quarterPanelClicked(int quarter);
    // The user ticked or unticked "Předvolená barva" of a quarter: its panel
    // shows the default colour again, `color`.
    void defaultQuarterColorShown(int quarter, Color color);

private:
    void buildQuarterColors(QGroupBox* group);
    void showDefaultColor(int quarter);

    QLineEdit* userNameEdit_ = nullptr;
    QComboBox* userCrewBox_ = nullptr;
    QLineEdit* firmNameEdit_ = nullptr;
    QComboBox* firmCalendarTypeBox_ = nullptr;
    std::array<ColorPanel*, 4> quarterPanels_{};
    std::array<QCheckBox*, 4> defaultColorBoxes_{};
};

} // namespace velorim
