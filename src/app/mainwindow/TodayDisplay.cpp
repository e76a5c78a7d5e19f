// SPDX-License-Identifier: GPL-3.0-or-later
#include "TodayDisplay.h"

#include "Clock.h"
#include "GridView.h"
#include "UserError.h"
#include "calendar/YearSheet.h"
#include "calendar/YearSheetDocument.h"
#include "output/SheetDays.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace velorim {

TodayDisplay::TodayDisplay(const calendar::YearSheetDocument& sheet, GridView* view,
                           QStatusBar* statusBar)
    : QObject(view), sheet_(sheet), view_(view), label_(new QLabel(statusBar)),
      midnightTimer_(new QTimer(this)) {
    label_->setObjectName(QStringLiteral("todayLabel"));
    statusBar->addPermanentWidget(label_);
    midnightTimer_->setObjectName(QStringLiteral("midnightTimer"));
    midnightTimer_->setSingleShot(true);
    connect(midnightTimer_, &QTimer::timeout, this, &TodayDisplay::update);
    connect(view, &GridView::refreshed, this, &TodayDisplay::update);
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
    if (sheet_.calendarType().isEmpty()) return QString();
    calendar::SheetRequest request;
    request.calendarType = sheet_.calendarType();
    request.crew = sheet_.crew();
    request.settingsFirmName = sheet_.settingsFirmName();
    output::SheetDays days(request);
    days.useShownSheet(sheet_.year(), sheet_.grid());
    const QDate now = today();
    // The sheets go up to the year 9999: its last day has no tomorrow to tell.
    const QString tomorrow =
        now.addDays(1).year() <= 9999 ? days.day(now.addDays(1)).summary() : QString();
    return QStringLiteral("Dnes: ") + days.day(now).summary() + QStringLiteral(" · zítra: ") +
           tomorrow;
}

void TodayDisplay::markToday() {
    const QDate now = today();
    const Grid& sheet = sheet_.grid();
    const int column = calendar::dayColumn(now);
    const int dayRow = calendar::dayRow(now.month());
    QList<QPoint> cells;
    // Only the sheet of the current year shows today; the year shown stays
    // what the user chose.
    if (now.year() == sheet_.year() && sheet.isValid(column, calendar::shiftRow(now.month())) &&
        sheet.text(column, dayRow) == QString::number(now.day()))
        cells = {QPoint(column, dayRow), QPoint(column, calendar::shiftRow(now.month()))};
    view_->setMarkedCells(cells, QStringLiteral("dnes"));
}

void TodayDisplay::setTimer() {
    const QDateTime now = currentDateTime();
    QDateTime midnight = now; // in the clock's own time spec
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    midnightTimer_->start(int(std::max<qint64>(now.msecsTo(midnight), 1)));
}

} // namespace velorim
