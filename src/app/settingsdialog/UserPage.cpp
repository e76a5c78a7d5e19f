// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserPage.h"

#include "Messages.h"
#include "calendar/Catalogue.h"
#include "settings/DialogSettings.h"
#include "settingsdialog/ColorPanel.h"
#include "settingsdialog/PageWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velorim {

using namespace pages;

// Builds the three groups from top to bottom. The crew list and the type list are filled here,
// before any setValue, because setValue and showFirmCalendarType choose their items by position or
// by text in those same lists.
UserPage::UserPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("userPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto* userNameGroup =
        named(new QGroupBox(QStringLiteral(" Jméno a příjmení uživatele ")), "userNameGroup");
    {
        userNameEdit_ = named(new QLineEdit, "userNameEdit");
        userCrewBox_ = named(new QComboBox, "userCrewBox");
        // The box holds crewNames() in that order, so the index setValue takes from
        // crewNames().indexOf() is also the box's index.
        userCrewBox_->addItems(calendar::crewNames());
        QGridLayout* g = gridOf(userNameGroup);
        addLabelled(g, 0, 0, QStringLiteral("Jméno -"), userNameEdit_);
        addLabelled(g, 0, 2, QStringLiteral("Směna -"), userCrewBox_);
        // Only column 1 stretches, so any extra width goes there.
        g->setColumnStretch(1, 1);
    }

    auto* firmNameGroup = named(new QGroupBox(QStringLiteral(" Název podniku ")), "firmNameGroup");
    {
        firmNameEdit_ = named(new QLineEdit, "firmNameEdit");
        firmCalendarTypeBox_ = named(new QComboBox, "firmCalendarTypeBox");
        firmCalendarTypeBox_->addItems(calendar::calendarTypeNames());
        QGridLayout* g = gridOf(firmNameGroup);
        addLabelled(g, 0, 0, QStringLiteral("Podnik -"), firmNameEdit_);
        addLabelled(g, 0, 2, QStringLiteral("Kalendář -"), firmCalendarTypeBox_);
        g->setColumnStretch(1, 1);
    }

    auto* quarterColorsGroup =
        named(new QGroupBox(QStringLiteral(" Barva kvartálů ")), "quarterColorsGroup");
    buildQuarterColors(quarterColorsGroup);

    layout->addWidget(userNameGroup);
    layout->addWidget(firmNameGroup);
    layout->addWidget(quarterColorsGroup);
    layout->addStretch(1);

    // Only a user's choice or click reaches these: setting a control never does.
    connect(firmCalendarTypeBox_, &QComboBox::activated, this,
            [this] { emit firmCalendarTypeChosen(firmCalendarTypeBox_->currentText()); });
    // Quarter q uses slot q - 1 of both arrays. Each lambda holds its own copy of q, so for q = 3
    // the panel emits quarterPanelClicked(3) and the box calls showDefaultColor(3).
    for (int q = 1; q <= 4; ++q) {
        connect(quarterPanels_[std::size_t(q - 1)], &ColorPanel::clicked, this,
                [this, q] { emit quarterPanelClicked(q); });
        connect(defaultColorBoxes_[std::size_t(q - 1)], &QCheckBox::clicked, this,
                [this, q] { showDefaultColor(q); });
    }
}

UserPage::~UserPage() = default;

// Each quarter gets one column, with its panel in row 0 and its box centred under it in row 1.
// Every panel starts on the default colour with its box ticked, and stays so until setValue
// arrives.
void UserPage::buildQuarterColors(QGroupBox* group) {
    const char* panelNames[] = {"firstQuarterPanel", "secondQuarterPanel", "thirdQuarterPanel",
                                "fourthQuarterPanel"};
    const char* boxNames[] = {"firstQuarterDefaultBox", "secondQuarterDefaultBox",
                              "thirdQuarterDefaultBox", "fourthQuarterDefaultBox"};
    QGridLayout* g = gridOf(group);
    g->setHorizontalSpacing(16);
    for (int q = 1; q <= 4; ++q) {
        // For q = 2 the caption reads "2. Kvartál".
        const QString caption = QStringLiteral("%1. Kvartál").arg(q);
        auto* p = named(new ColorPanel(caption), panelNames[q - 1]);
        p->setColor(settings::defaultQuarterColor(q));
        p->setMinimumSize(120, 44);
        auto* b = named(new QCheckBox(QStringLiteral("Předvolená barva")), boxNames[q - 1]);
        b->setChecked(true);
        // Four boxes share one caption: the description tells them apart.
        b->setAccessibleDescription(caption);
        quarterPanels_[std::size_t(q - 1)] = p;
        defaultColorBoxes_[std::size_t(q - 1)] = b;
        g->addWidget(p, 0, q - 1);
        g->addWidget(b, 1, q - 1, Qt::AlignHCenter);
    }
}

// Each blocker lasts only for its braces or one loop pass, so the control's signals flow again
// once it is set. The firm name edit is set without a blocker.
void UserPage::setValue(const Value& value) {
    {
        const QSignalBlocker blocker(userNameEdit_);
        userNameEdit_->setText(value.workerName);
    }
    {
        const QSignalBlocker blocker(userCrewBox_);
        // A crew missing from the list gives indexOf -1, which selects no item; value() then reads
        // an empty crew.
        userCrewBox_->setCurrentIndex(int(calendar::crewNames().indexOf(value.crew)));
    }
    showFirmCalendarType(value.firmCalendarType);
    setFirmName(value.firmName);
    // The colour is set even where the box is ticked, so the panel shows whatever colour the
    // caller passes for that quarter.
    for (std::size_t i = 0; i < 4; ++i) {
        const QSignalBlocker blocker(defaultColorBoxes_[i]);
        defaultColorBoxes_[i]->setChecked(value.defaultQuarterColor[i]);
        quarterPanels_[i]->setColor(value.quarterColors[i]);
    }
}

// Reads every control as it stands. A list with no item chosen gives an empty text, and a ticked
// quarter still reports its panel's colour.
UserPage::Value UserPage::value() const {
    Value value;
    value.workerName = userNameEdit_->text();
    value.crew = userCrewBox_->currentText();
    value.firmCalendarType = firmCalendarTypeBox_->currentText();
    value.firmName = firmNameEdit_->text();
    for (std::size_t i = 0; i < 4; ++i) {
        value.defaultQuarterColor[i] = defaultColorBoxes_[i]->isChecked();
        value.quarterColors[i] = quarterPanels_[i]->color();
    }
    return value;
}

// findText gives -1 for a type that is not listed, which leaves the list with no item chosen.
void UserPage::showFirmCalendarType(const QString& calendarType) {
    const QSignalBlocker blocker(firmCalendarTypeBox_);
    firmCalendarTypeBox_->setCurrentIndex(
        firmCalendarTypeBox_->findText(calendarType, Qt::MatchExactly));
}

// The shown text is taken before clear(), which empties it. The refill runs under a blocker, and
// then the old type is chosen again. A type renamed or deleted in the meantime is no longer found,
// so the list shows no item.
void UserPage::refillFirmCalendarTypes() {
    const QString shown = firmCalendarTypeBox_->currentText();
    {
        const QSignalBlocker blocker(firmCalendarTypeBox_);
        firmCalendarTypeBox_->clear();
        firmCalendarTypeBox_->addItems(calendar::calendarTypeNames());
    }
    showFirmCalendarType(shown);
}

// Runs without a blocker, so the edit's textChanged fires.
void UserPage::setFirmName(const QString& firmName) {
    firmNameEdit_->setText(firmName);
}

// quarter runs from 1 to 4 and maps to slot quarter - 1, as in the constructor.
Color UserPage::quarterColor(int quarter) const {
    return quarterPanels_[std::size_t(quarter - 1)]->color();
}

void UserPage::setQuarterColor(int quarter, Color color) {
    quarterPanels_[std::size_t(quarter - 1)]->setColor(color);
}

// Only the box is blocked; the panel keeps the colour just picked.
void UserPage::untickDefaultColor(int quarter) {
    QCheckBox* box = defaultColorBoxes_[std::size_t(quarter - 1)];
    const QSignalBlocker blocker(box);
    box->setChecked(false);
}

// Runs through runGuarded with the page's window, as the dialog's handlers do with the dialog. The
// panel gets the default colour first, so a receiver that reads quarterColor() sees the same
// colour the signal carries.
void UserPage::showDefaultColor(int quarter) {
    runGuarded(window(), [this, quarter] {
        const Color color = settings::defaultQuarterColor(quarter);
        setQuarterColor(quarter, color);
        emit defaultQuarterColorShown(quarter, color);
    });
}

} // namespace velorim
