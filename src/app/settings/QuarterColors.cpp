// SettingsDialog's quarter colours: the panels with the colour picker, the check
// boxes "Předvolená barva" and the month names of the main window's sheet.
#include "settings/ColorPanel.h"
#include "settings/ColorPicker.h"
#include "settings/RadioGroup.h"
#include "settings/SettingsDialog.h"

#include "calendar/YearSheet.h"
#include "mainwindow/MainWindow.h"
#include "settings/DialogSettings.h"
#include "settings/IniFile.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QSignalBlocker>

namespace velorim {

bool SettingsDialog::quartersHighlighted() const {
    return highlightQuartersChoice->ItemIndex() == 0;
}

void SettingsDialog::paintQuarter(int quarter, Color color) {
    Grid& grid = mainWindow_->sheetView->grid();
    for (int month = 3 * quarter - 2; month <= 3 * quarter; ++month) {
        const int row = calendar::dayRow(month);
        if (grid.IsValid(0, row)) grid.Colors(0, row) = color;
    }
    mainWindow_->sheetView->refresh();
}

void SettingsDialog::pickQuarterColor(int quarter) {
    command([this, quarter] {
        ColorPanel* p = panel(quarter);
        // 1. and 2. The picker starts from the slots of "Barvy.dat" once it
        // exists; a confirmed pick stores them all again.
        if (QFileInfo::exists(dataFilePath(settings::ColorSlotsFileName)))
            customColors_ = settings::readColorSlots();
        settings::ColorSlots offered = customColors_;
        const Color shown = p->color();
        const std::optional<QColor> chosen =
            pickColor(this, QColor(shown.red(), shown.green(), shown.blue()), offered);
        if (chosen) {
            p->setColor(Color::rgb(chosen->red(), chosen->green(), chosen->blue()));
            customColors_ = offered;
            settings::writeColorSlots(customColors_);
        }

        // 3. The default colour needs nothing more.
        if (p->color() == settings::defaultQuarterColor(quarter)) return;

        // 4. The quarter's own colour: on the sheet at once and in [Barvy].
        {
            const QSignalBlocker blocker(defaultColorBox(quarter));
            defaultColorBox(quarter)->setChecked(false);
        }
        if (quartersHighlighted()) paintQuarter(quarter, p->color());
        settings::writeQuarterColor(selectedCalendarType(), mainWindow_->year, quarter, p->color());
    });
}

void SettingsDialog::useDefaultQuarterColor(int quarter) {
    command([this, quarter] {
        const Color color = settings::defaultQuarterColor(quarter);
        panel(quarter)->setColor(color);
        if (quartersHighlighted()) paintQuarter(quarter, color);
    });
}

} // namespace velorim
