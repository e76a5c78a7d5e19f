// SPDX-License-Identifier: GPL-3.0-or-later
#include "RosterPdf.h"

#include "Clock.h"
#include "output/OutputNames.h"
#include "output/SheetOutput.h"
#include "settings/IniFile.h"
#include "writers/UserFolders.h"

namespace velorim::rescue {

output::PdfSettings rosterPdfSettings(const QString& workerName) {
    output::PdfSettings s;
    s.pageSize = QPageSize(QPageSize::Letter);
    s.orientation = QPageLayout::Portrait;
    // The margins are 20 on the left and right and 50 at the top and bottom, in the unit
    // PdfSettings uses. The header is centred and the footer right-aligned.
    s.margins = QMarginsF(20, 50, 20, 50);
    output::PageBand header;
    header.text = rosterPdfHeader(workerName);
    header.margins = QMarginsF(5, 5, 5, 5);
    header.alignment = Qt::AlignHCenter;
    s.header = header;
    output::PageBand footer;
    footer.text = QStringLiteral("Vytvořeno programem Velorim v3.0");
    footer.height = 0;
    footer.margins = QMarginsF(5, 5, 30, 20);
    footer.alignment = Qt::AlignRight;
    s.footer = footer;
    s.info = output::velorimPdfInfo();
    return s;
}

QString rosterPdfHeader(const QString& workerName) {
    // The worker name is put in front of a fixed text. An empty name makes the header start with "
    // - ".
    return workerName + QStringLiteral(" - rozpis služeb na BZS Vrchlov");
}

QString rosterPdfName(int year, const QString& crew) {
    // There is no separator between the parts. Year 2021 and a crew part "X" give "BZS2021X.pdf",
    // where the crew passes through safeFileNamePart first.
    return QStringLiteral("BZS") + QString::number(year) + safeFileNamePart(crew) +
           QStringLiteral(".pdf");
}

QString rosterPdfMessage(const QString& path) {
    // The fixed sentence is followed by a blank line, then the full path.
    return QStringLiteral("Byla vyexportován ve formátu PDF, do adresáře: ") +
           QStringLiteral("\n\n") + path;
}

QString writeRosterPdf(const RosterTable& table, const QString& workerName, int year,
                       const QString& crew, output::SpecialFolder folder) {
    // The table is turned into a grid, and the file is written under its fixed name in the chosen
    // folder. Every cell gets lines in QColor(0x80, 0x80, 0x80).
    const Grid grid = rosterGrid(table);
    const QString path =
        output::pathInFolder(output::specialFolderPath(folder), rosterPdfName(year, crew));
    output::writeGridPdf(path,
                         output::GridSource{grid,
                                            [&grid](int col, int row) {
                                                return gridLines(grid, col, row,
                                                                 QColor(0x80, 0x80, 0x80));
                                            }},
                         rosterPdfSettings(workerName));
    return path;
}

} // namespace velorim::rescue
