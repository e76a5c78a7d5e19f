// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"

#include <QString>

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

// The type and crew a command works with, after registerCustomRotas: those
// given, or, when none is given, the type of "Nastaveni.dat" and the crew of
// its file of `year`, as the window starts. Raises ArgumentError for an
// unknown type or crew and for a crew the type has no pattern for.
void chooseTypeAndCrew(QString& type, QString& crew, int year);

// Draws over a computed sheet what is saved for its type, crew and year, as
// the window draws it: the rescue duties, then the vacation plan (a day of
// vacation is no day of duty). The shifts that go to a calendar (the ICS file
// and the synchronised calendar) are read from the sheet drawn over.
void drawSavedOverlays(Grid& sheet, const QString& type, const QString& crew, int year);

} // namespace velorim::cli
