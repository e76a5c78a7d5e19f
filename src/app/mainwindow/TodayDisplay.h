// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QStatusBar;
class QTimer;

namespace velorim::calendar {
class YearSheetDocument;
}

namespace velorim {

class GridView;

// Today on the main window: the frame around today's day and shift cells when
// the sheet shows the current year, and the right side of the status bar,
// "Dnes: Noční (N) · zítra: volno", for the type and crew shown. Both follow
// the sheet each time it is shown anew (overlays included) and move at
// midnight, by a timer set to the next midnight of the program's clock.
class TodayDisplay : public QObject {
    Q_OBJECT
public:
    // Adds its label to the status bar and follows the document's sheet as
    // the view shows it; the view owns it.
    TodayDisplay(const calendar::YearSheetDocument& sheet, GridView* view, QStatusBar* statusBar);

    // Marks today and says what today and tomorrow bring; sets the timer.
    void update();

    // "Dnes: <today> · zítra: <tomorrow>" for the sheet's type and crew; days
    // of the year shown are read from the sheet as it stands, days of another
    // year from that year's sheet computed the same way (without overlays).
    QString statusText() const;

private:
    void markToday();
    void setTimer();

    const calendar::YearSheetDocument& sheet_;
    GridView* view_;
    QLabel* label_;
    QTimer* midnightTimer_;
};

} // namespace velorim
