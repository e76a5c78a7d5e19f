// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>

namespace velorim::cli {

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
// Raises ArgumentError for the first option that is unknown or lacks its
// value.
void readOptions(const QStringList& args, std::initializer_list<FlagOption> flags,
                 std::initializer_list<ValueOption> values,
                 std::initializer_list<ListOption> lists = {});

// The whole number an option gives, as typed: the digits 0 to 9 and nothing
// else (no sign, space, 0x or $ prefix, decimal point or digits of another
// script), from `min` to `max`; digits beyond the range of int read as
// INT_MAX. Anything else raises ArgumentError with `refused`, or with
// `outOfRange` for plain digits outside the range when that is given.
// The data files keep their own rule (IniFile).
int wholeNumber(const QString& text, int min, int max, const QString& refused,
                const QString& outOfRange = QString());

// The year an option gives, 1 to 9999 in plain digits; raises ArgumentError
// naming the text as typed for anything else.
int optionYear(const QString& text);

// "2021" or "2021-2023": the first and the last year, at most 100 years.
// Raises ArgumentError for anything else.
std::pair<int, int> optionYearRange(const QString& text);

// The date an option gives, written YYYY-MM-DD in plain digits, from
// 0001-01-01 to 9999-12-31; nothing for any other text.
std::optional<QDate> optionDate(const QString& text);

} // namespace velorim::cli
