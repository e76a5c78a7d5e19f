// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "output/OutputNames.h"
#include "rescue/Roster.h"
#include "writers/PdfWriter.h"

#include <QString>

namespace velorim::rescue {

// The roster's PDF: a letter-size portrait page with the worker's name in the
// header and the program's note in the footer.
output::PdfSettings rosterPdfSettings(const QString& workerName);
QString rosterPdfHeader(const QString& workerName);
// "BZS<year><crew>.pdf"; the crew cannot point elsewhere.
QString rosterPdfName(int year, const QString& crew);
QString rosterPdfMessage(const QString& path);

// Writes the table as a PDF into the special folder, replacing a file of the
// same name, and returns the file's path.
QString writeRosterPdf(const RosterTable& table, const QString& workerName, int year,
                       const QString& crew, output::SpecialFolder folder);

} // namespace velorim::rescue
