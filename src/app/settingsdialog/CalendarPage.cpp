// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalendarPage.h"

#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "settingsdialog/PageWidgets.h"
#include "widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velorim {

using namespace pages;

namespace {
// Indices into crewButtons_ and ids in crewGroup_. Button 1 is "Denní A", whose caption offerCrews
// swaps. Button 3 is the first lettered crew, the one offerCrews prefers.
constexpr int DenniAButton = 1;
constexpr int CrewAButton = 3;
} // namespace

// Builds the type choice, the "Vlastní turnusy…" button and one row of eight crew radio buttons,
// in that order down the page.
CalendarPage::CalendarPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calendarPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    calendarTypeChoice_ = newCalendarTypeChoice();
    // The first type starts checked, so calendarType() names a type even before setValue runs.
    calendarTypeChoice_->setCheckedIndex(0);
    auto* customRotasButton =
        named(new QPushButton(QStringLiteral("Vlastní turnusy…")), "customRotasButton");
    customRotasButton->setAutoDefault(false);

    auto* startCrewGroup =
        named(new QGroupBox(QStringLiteral(" Směna po spuštění programu ")), "startCrewGroup");
    // Each button's id in this group is its index in crewButtons_. As a result, checkedId() maps
    // straight into calendar::crewNames() in value().
    crewGroup_ = new QButtonGroup(this);
    const char* names[] = {"ranniButton", "denniAButton", "denniBButton", "crewAButton",
                           "crewBButton", "crewCButton",  "crewDButton",  "crewEButton"};
    auto* g = new QGridLayout(startCrewGroup);
    g->setContentsMargins(8, 4, 8, 6);
    g->setHorizontalSpacing(16);
    g->setVerticalSpacing(2);
    // names[] and calendar::crewNames() are both indexed by i, so each must hold at least
    // crewButtons_.size() (eight) entries.
    for (int i = 0; i < int(crewButtons_.size()); ++i) {
        QRadioButton* b = crewButtons_[std::size_t(i)] =
            named(new QRadioButton(calendar::crewNames()[i]), names[i]);
        crewGroup_->addButton(b, i);
        g->addWidget(b, 0, i);
    }
    // The buttons fill columns 0 to 7. Stretching column 8 takes the spare width, so the buttons
    // stay packed to the left.
    g->setColumnStretch(8, 1);

    layout->addWidget(calendarTypeChoice_);
    layout->addWidget(customRotasButton, 0, Qt::AlignRight);
    layout->addWidget(startCrewGroup);
    layout->addStretch(1);
    connect(customRotasButton, &QPushButton::clicked, this, &CalendarPage::customRotasRequested);
}

RadioGroup* CalendarPage::newCalendarTypeChoice() {
    // Refreshed on every call so that it matches the new choice's items. An index from
    // checkedIndex() then maps to a name in calendarType(), and indexOf maps back in setValue.
    calendarTypes_ = calendar::calendarTypeNames();
    auto* choice =
        named(new RadioGroup(QStringLiteral(" Typ směnového kalendáře "), calendarTypes_, 3),
              "calendarTypeChoice");
    // Only a user's click reaches this: setting the choice never does.
    connect(choice, &RadioGroup::chosen, this, &CalendarPage::calendarTypeChosen);
    return choice;
}

void CalendarPage::refillCalendarTypes() {
    // Read before the swap, because the new choice starts with nothing checked.
    const QString chosen = calendarType();
    RadioGroup* old = calendarTypeChoice_;
    calendarTypeChoice_ = newCalendarTypeChoice();
    // replaceWidget hands back the layout item that held the old choice. Deleting that item does
    // not delete the widget, so the next line deletes the widget itself.
    delete layout()->replaceWidget(old, calendarTypeChoice_);
    delete old;
    // indexOf gives -1 when the type is no longer among the refilled names.
    calendarTypeChoice_->setCheckedIndex(int(calendarTypes_.indexOf(chosen)));
}

CalendarPage::~CalendarPage() = default;

void CalendarPage::setValue(const Value& value) {
    calendarTypeChoice_->setCheckedIndex(int(calendarTypes_.indexOf(value.calendarType)));
    // Kept so that value() still reports this crew while selectCrew below, given -1 for an unknown
    // crew, leaves every button unchecked.
    crew_ = value.crew;
    selectCrew(int(calendar::crewNames().indexOf(value.crew)));
}

CalendarPage::Value CalendarPage::value() const {
    // checkedId() is -1 when no button is checked. In that case the crew stored by setValue is
    // returned unchanged.
    const int button = crewGroup_->checkedId();
    return Value{calendarType(), button >= 0 ? calendar::crewNames()[button] : crew_};
}

QString CalendarPage::calendarType() const {
    const int index = calendarTypeChoice_->checkedIndex();
    return index >= 0 ? calendarTypes_.at(index) : QString();
}

void CalendarPage::offerCrews(const calendar::CrewOffer& offer, bool keepChosen) {
    // Only the caption changes. value() still reads calendar::crewNames()[1], so a checked
    // "Semitský" button saves as "Denní A".
    crewButtons_[DenniAButton]->setText(offer.semitsky ? QStringLiteral("Semitský")
                                                       : calendar::crewNames()[DenniAButton]);
    for (std::size_t i = 0; i < crewButtons_.size(); ++i)
        crewButtons_[i]->setEnabled(offer.tabVisible[i]);

    const int chosen = crewGroup_->checkedId();
    // A kept crew must still be offered. Otherwise the fallback order is crew A, then "Denní A",
    // then button 0. Example: with only tabVisible[0..2] true, button 1 is checked.
    if (keepChosen && chosen >= 0 && offer.tabVisible[std::size_t(chosen)]) return;
    if (offer.tabVisible[CrewAButton])
        selectCrew(CrewAButton);
    else if (offer.tabVisible[DenniAButton])
        selectCrew(DenniAButton);
    else
        selectCrew(0);
}

void CalendarPage::selectCrew(int button) {
    // Blocks crewGroup_'s own signals while the checked button is set in code.
    const QSignalBlocker blocker(crewGroup_);
    if (button >= 0 && button < int(crewButtons_.size())) {
        crewButtons_[std::size_t(button)]->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button go unchecked. Exclusivity is lifted
    // briefly so that all eight can be cleared, then restored.
    crewGroup_->setExclusive(false);
    for (QRadioButton* b : crewButtons_)
        b->setChecked(false);
    crewGroup_->setExclusive(true);
}

} // namespace velorim
