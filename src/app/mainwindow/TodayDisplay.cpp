// SPDX-License-Identifier: GPL-3.0-or-later
#include "TodayDisplay.h"

#include "Clock.h"
#include "MainWindow.h"
#include "UserError.h"
#include "calendar/YearSheet.h"
#include "output/SheetDays.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace velorim {

TodayDisplay::TodayDisplay(MainWindow& window)
    : QObject(&window), window_(window), label_(new QLabel(window.statusArea)),
      midnightTimer_(new QTimer(this)) {
    label_->setObjectName(QStringLiteral("todayLabel"));
    window.statusArea->addPermanentWidget(label_);
    midnightTimer_->setObjectName(QStringLiteral("midnightTimer"));
    midnightTimer_->setSingleShot(true);
    connect(midnightTimer_, &QTimer::timeout, this, &TodayDisplay::update);
    connect(window.sheetView, &GridView::refreshed, this, &TodayDisplay::update);
}

void TodayDisplay::update() {
    markToday();
    QString text;
    try {
        text = statusText();
    } catch (const UserError&) {
        // A sheet that cannot be computed has nothing to say; the command that
        // showed it reports its own errors.
    }
    label_->setText(text);
    setTimer();
}

QString TodayDisplay::statusText() const {
    if (window_.calendarType.isEmpty()) return QString();
    calendar::SheetRequest request;
    request.calendarType = window_.calendarType;
    request.crew = window_.crew;
    request.settingsFirmName = window_.settingsFirmName;
    output::SheetDays days(request);
    days.useShownSheet(window_.year, window_.sheetView->grid());
    const QDate now = today();
    // The sheets go up to the year 9999: its last day has no tomorrow to tell.
    const QString tomorrow =
        now.addDays(1).year() <= 9999 ? days.day(now.addDays(1)).summary() : QString();
    return QStringLiteral("Dnes: ") + days.day(now).summary() + QStringLiteral(" · zítra: ") +
           tomorrow;
}

void TodayDisplay::markToday() {
    const QDate now = today();
    const Grid& sheet = window_.sheetView->grid();
    const int column = calendar::dayColumn(now);
    const int dayRow = calendar::dayRow(now.month());
    QList<QPoint> cells;
    // Only the sheet of the current year shows today; the year shown stays
    // what the user chose.
    if (now.year() == window_.year && sheet.isValid(column, calendar::shiftRow(now.month())) &&
        sheet.text(column, dayRow) == QString::number(now.day()))
        cells = {QPoint(column, dayRow), QPoint(column, calendar::shiftRow(now.month()))};
    window_.sheetView->setMarkedCells(cells, QStringLiteral("dnes"));
}

void TodayDisplay::setTimer() {
    const QDateTime now = currentDateTime();
    QDateTime midnight = now; // in the clock's own time spec
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    midnightTimer_->start(int(std::max<qint64>(now.msecsTo(midnight), 1)));
}

} // namespace velorim
