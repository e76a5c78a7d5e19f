// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace velorim::cli {

// The request the main window would make for this type, crew and year: the
// computing rules, firm name and quarter flag come from the type's settings
// file of that year, as at start-up.
calendar::SheetRequest requestFromSettings(const QString& type, const QString& crew, int year);

// Reads the custom rotas of "Turnusy.dat" in the current folder and registers
// them, so that a command takes their names as calendar types like the
// built-in ones. Damaged entries are left out and named on standard error as
// a warning; the command goes on. Why a file could not be read at all is kept
// for unknownCalendarTypeText.
void registerCustomRotas();
// "Neznámý typ kalendáře: <type>"; when the rota file could not be read at
// registerCustomRotas, also why, since the type may be one of its rotas.
QString unknownCalendarTypeText(const QString& type);

// The options of a command, read from argument 2 on: a flag is set when it is
// given; a value option takes the argument after it, a list option adds it.
struct FlagOption {
    const char* name;
    bool* flag;
};
struct ValueOption {
    const char* name;
    QString* value;
};
struct ListOption {
    const char* name;
    QStringList* values;
};
// The error text of the first option that is unknown or lacks its value;
// empty when every option could be read.
QString readOptions(const QStringList& args, std::initializer_list<FlagOption> flags,
                    std::initializer_list<ValueOption> values,
                    std::initializer_list<ListOption> lists = {});

// The number an option gives, as typed: plain decimal digits 0 to 9 and
// nothing else (no sign, space, prefix or digits of another script). Nothing
// for any other text; digits beyond the range of int give INT_MAX, which
// every range check refuses.
std::optional<int> optionNumber(const QString& text);

// The year an option gives, 1 to 9999 in plain digits. Raises a Czech message
// naming the text as typed for anything else.
int optionYear(const QString& text);

// The date an option gives, written YYYY-MM-DD in plain digits, from
// 0001-01-01 to 9999-12-31; nothing for any other text.
std::optional<QDate> optionDate(const QString& text);

} // namespace velorim::cli
