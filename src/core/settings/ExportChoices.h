// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/OutputNames.h"

namespace velorim::settings {

// What "Nastaveni.dat" says about an export: the folder the file goes to,
// whether it is opened with its program once written and whether a message
// confirms it. As stored: the folder by its number (5 the documents, any
// other the desktop), opening by any number but 0, the message by 1 only.
struct ExportChoices {
    output::SpecialFolder folder = output::SpecialFolder::Desktop;
    bool openAfter = false;
    bool confirm = false;
};

// Each reader reads "Nastaveni.dat" afresh, as every export command does.
// The choices of the PDF exports: "Ulož PDF", "zobrazPDF", "zprava-pdf".
ExportChoices readPdfExportChoices();
// The choices of the spreadsheet exports, which the calendar (ICS) export
// follows too: "Ulož XLS", "zobrazXLS", "zprava-xls".
ExportChoices readSpreadsheetExportChoices();

} // namespace velorim::settings
