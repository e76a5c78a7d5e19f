// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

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

} // namespace velorim::cli
