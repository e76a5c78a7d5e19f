// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QButtonGroup;
class QRadioButton;

namespace velorim {

namespace calendar {
struct CrewOffer;
}

class RadioGroup;

// "Výběr směny a kalendáře", the second page of the settings dialog: the
// calendar type and the crew at start-up. Its widgets carry their English
// names as object names.
class CalendarPage : public QWidget {
    Q_OBJECT
public:
    // What the page edits.
    struct Value {
        QString calendarType; // one of calendar::calendarTypeNames()
        QString crew;         // crew at start-up
    };

    explicit CalendarPage(QWidget* parent = nullptr);
    ~CalendarPage() override;

    // Shows stored choices; no click handler runs. A crew that is none of
    // the crews chooses no button and stays the value's crew until one is.
    void setValue(const Value& value);
    // The crew of the chosen button ("Semitský" is "Denní A").
    Value value() const;

    QString calendarType() const;
    // Lists calendar::calendarTypeNames() again; the chosen type stays chosen
    // while it is listed.
    void refillCalendarTypes();

    // The crews the main window offers for the chosen type, "Semitský" in
    // place of "Denní A" where the type has it, and its usual crew chosen.
    // With `keepChosen` a crew already chosen stays when the type offers it.
    void offerCrews(const calendar::CrewOffer& offer, bool keepChosen);

signals:
    // The user chose a calendar type.
    void calendarTypeChosen();
    // The user clicked "Vlastní turnusy…".
    void customRotasRequested();

private:
    void selectCrew(int button);
    RadioGroup* newCalendarTypeChoice();

    RadioGroup* calendarTypeChoice_ = nullptr;
    QStringList calendarTypes_; // the types the choice lists, in its order
    QButtonGroup* crewGroup_ = nullptr;
    // "Ranní", "Denní A" to "Směna E" in the order of calendar::crewNames().
    std::array<QRadioButton*, 8> crewButtons_{};
    QString crew_; // the crew set, kept while no button is chosen
};

} // namespace velorim
