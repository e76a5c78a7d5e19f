// SettingsDialog's calendar type rules: which crews the type offers and its firm name.
#include "settings/RadioGroup.h"
#include "settings/SettingsDialog.h"

#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "mainwindow/MainWindow.h"
#include "settings/DialogSettings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace velorim {

namespace {
constexpr int DenniAButton = 1;
constexpr int CrewAButton = 3;
} // namespace

void SettingsDialog::applyTypeRules() {
    const QString type = selectedCalendarType();

    // 1. The firm name of the type.
    {
        const QSignalBlocker blocker(firmCalendarTypeBox);
        firmCalendarTypeBox->setCurrentIndex(firmCalendarTypeBox->findText(type, Qt::MatchExactly));
    }
    firmNameEdit->setText(settings::readFirmName(type, mainWindow_->year, type));

    // 2. and 3. The crews the main window offers for the type, and its usual crew.
    const calendar::CrewOffer offer = calendar::crewOffer(type);
    const auto buttons = crewButtons();
    denniAButton->setText(offer.semitsky ? QStringLiteral("Semitský")
                                         : calendar::crewNames()[DenniAButton]);
    for (std::size_t i = 0; i < 8; ++i)
        buttons[i]->setEnabled(offer.tabVisible[i]);
    computeSlidingChoice->setEnabled(true);

    // While loading, the crew saved for the type stays when the type offers
    // it: otherwise a save without a change would move the start-up crew and
    // file the user's name under another crew.
    const int chosen = crewGroup_->checkedId();
    const bool keep = loading_ && chosen >= 0 && offer.tabVisible[std::size_t(chosen)];
    if (!keep) {
        if (offer.tabVisible[CrewAButton])
            selectCrew(CrewAButton);
        else if (offer.tabVisible[DenniAButton])
            selectCrew(DenniAButton);
        else
            selectCrew(0);
    }

    // 4. No sliding days off for this type.
    if (!calendar::isSlidingDayType(type)) {
        computeSlidingChoice->SetItemIndex(-1);
        computeSlidingChoice->setEnabled(false);
        slidingDaysGroup->setEnabled(false);
    }
}

} // namespace velorim
