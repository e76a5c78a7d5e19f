// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace velorim {

class MainWindow;

// Today on the main window: the frame around today's day and shift cells when
// the sheet shows the current year, and the right side of the status bar,
// "Dnes: Noční (N) · zítra: volno", for the type and crew shown. Both follow
// the sheet each time it is shown anew (overlays included) and move at
// midnight, by a timer set to the next midnight of the program's clock.
class TodayDisplay : public QObject {
    Q_OBJECT
public:
    // Adds its label to the window's status bar and follows its sheet.
    explicit TodayDisplay(MainWindow& window);

    // Marks today and says what today and tomorrow bring; sets the timer.
    void update();

    // "Dnes: <today> · zítra: <tomorrow>" for the window's type and crew; days
    // of the year shown are read from the sheet as it stands, days of another
    // year from that year's sheet computed the same way (without overlays).
    QString statusText() const;

private:
    void markToday();
    void setTimer();

    MainWindow& window_;
    QLabel* label_;
    QTimer* midnightTimer_;
};

} // namespace velorim
