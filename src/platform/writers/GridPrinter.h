// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridPages.h"
#include "GridSource.h"

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace velorim::output {

// How a grid goes onto printer pages. Lengths are in tenths of a millimetre.
struct PrintSettings {
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int leftMargin = 200;
    int rightMargin = 200;
    int headerSize = 100; // band at the top that holds the title
    int footerSize = 100; // band kept free at the bottom
    QString title;        // at the top of every page
    Qt::Alignment titleAlignment = Qt::AlignHCenter;
    QString titleFontFamily = QStringLiteral("Tahoma");
    int titleFontPixels = 16;
    // Font of the cells (the fixed column too); a cell with a size of its own
    // keeps it.
    QString cellFontFamily = QStringLiteral("Tahoma");
    int cellFontPixels = 11;
    bool repeatFixedColumn = true;
    // Scales a grid wider than the page down to its width; otherwise the
    // columns go on over further pages.
    bool fitToPageWidth = false;
};

// A grid laid out on pages as the printer gets them: the grid with the print
// font, cut into pages `page` large (in pixels of a 96 dpi screen, the paper
// without margins), each page with the title at its top. Laid out once, any
// page can be painted on its own, so that a preview of thousands of pages
// paints only the one shown. The source's border function must outlive it.
class PrintedPages {
public:
    PrintedPages(const GridSource& source, const PrintSettings& settings, const QSizeF& page);

    // At least one: a grid without cells still has a page with its title.
    int count() const;
    // Draws page `index` (from 0) with the paper's top-left corner at (0, 0).
    void paint(QPainter& painter, int index) const;

private:
    Grid grid_;
    CellBorderFunction borders_;
    PrintSettings settings_;
    double left_, header_, areaWidth_;
    double scale_ = 1.0;
    std::vector<GridPage> pages_;
};

// Sets the printer's resolution, orientation and margins for paintGridOnPrinter;
// the paper size stays the printer's.
void setUpPrinter(QPrinter& printer, const PrintSettings& settings);

// Draws the grid on the pages of a printer set up as above, one page after
// another, a grid pixel the size of a pixel of a 96 dpi screen. Used for
// printing and for the preview alike. Raises UserError when the printer
// cannot be painted on. `beforePage`, when given, is called with the page's
// index and the number of pages before each page is painted; should it raise,
// the print ends there and the error goes on: before the first page nothing
// reaches the printer, later the print is aborted as far as the printer
// allows (Qt's PDF and CUPS printers keep the pages painted so far).
using PageStep = std::function<void(int page, int pages)>;
void paintGridOnPrinter(QPrinter& printer, const GridSource& source, const PrintSettings& settings,
                        const PageStep& beforePage = {});

} // namespace velorim::output
