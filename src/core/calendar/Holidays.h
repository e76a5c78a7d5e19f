// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace velorim::calendar {

// Easter Sunday of a Gregorian year (1 to 9999) by the epact method.
QDate easterSunday(int year);

struct Holiday {
    QDate date;
    QString title; // balloon title
    QString text;  // balloon text
};

// The thirteen public holidays of a year, in calendar order.
std::vector<Holiday> publicHolidays(int year);

} // namespace velorim::calendar
