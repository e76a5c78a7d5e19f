// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportChoices.h"

#include "settings/SettingsKeys.h"

namespace velorim::settings {

namespace {

// Each call reads the global file afresh. The open flag is on for any non-zero number, but the
// confirmation needs exactly 1, so a stored 2 opens the file yet shows no message, while the
// dialog would show that message as on.
ExportChoices readChoices(const IntKey& folder, const IntKey& openAfter, const IntKey& confirm) {
    const IniFile ini(globalFilePath());
    ExportChoices c;
    c.folder = output::specialFolderFromNumber(folder.read(ini));
    c.openAfter = openAfter.read(ini) != 0;
    c.confirm = confirm.read(ini) == 1;
    return c;
}

} // namespace

ExportChoices readPdfExportChoices() {
    return readChoices(global::pdfFolder, global::openPdf, global::pdfMessage);
}

ExportChoices readSpreadsheetExportChoices() {
    return readChoices(global::xlsFolder, global::openXls, global::xlsMessage);
}

} // namespace velorim::settings
