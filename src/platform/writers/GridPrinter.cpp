// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPrinter.h"

#include "GridPages.h"
#include "UserError.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace velorim::output {

namespace {

// Grid units count as pixels at this many dots per inch. The printer is set to the same
// resolution, so one grid pixel is one printer dot.
constexpr int Resolution = 96;

// 254 tenths of a millimetre make an inch, so the default margin of 200 gives 200 / 254 * 96 ≈
// 75.6 pixels.
double pixels(int tenthsOfMm) {
    return tenthsOfMm / 254.0 * Resolution;
}

// The grid with the print font in place of its own.
Grid withPrintFont(const Grid& grid, const PrintSettings& s) {
    Grid g = grid;
    // Converts pixels to points at 72 per inch. The default 11 pixels give round(8.25) = 8 points,
    // and the result never falls below 1.
    const int points = std::max(1, int(std::lround(s.cellFontPixels * 72.0 / Resolution)));
    g.setFontFamily(s.cellFontFamily);
    g.setFontSize(points);
    g.setFixedFontSize(points);
    return g;
}

} // namespace

void setUpPrinter(QPrinter& printer, const PrintSettings& settings) {
    printer.setResolution(Resolution);
    // With the full page and zero margins, painting starts at the paper's corner, and PrintedPages
    // draws the margins by offsetting itself.
    printer.setFullPage(true);
    printer.setPageOrientation(settings.orientation);
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

PrintedPages::PrintedPages(const GridSource& source, const PrintSettings& settings,
                           const QSizeF& page)
    : grid_(withPrintFont(source.grid, settings)), borders_(source.borders), settings_(settings),
      left_(pixels(settings.leftMargin)), header_(pixels(settings.headerSize)),
      areaWidth_(std::max(page.width() - left_ - pixels(settings.rightMargin), 1.0)) {
    // The area is kept at least one pixel each way, so the scale and the bands never work with
    // zero or negative room.
    const double areaHeight = std::max(page.height() - header_ - pixels(settings.footerSize), 1.0);
    const int gridWidth = GridPages::gridWidth(grid_);
    // The scale only shrinks. With an area 1000 wide and a grid 1250 wide it is 0.8, and the pages
    // are cut from a width of 1000 / 0.8 = 1250, which fills the area once scaled.
    scale_ = settings.fitToPageWidth && gridWidth > areaWidth_ ? areaWidth_ / gridWidth : 1.0;
    // No title rows are passed, so row bands repeat no rows.
    pages_ = GridPages(grid_, areaWidth_ / scale_, areaHeight / scale_, settings.repeatFixedColumn)
                 .pages();
}

int PrintedPages::count() const {
    return std::max(int(pages_.size()), 1);
}

void PrintedPages::paint(QPainter& p, int index) const {
    if (!settings_.title.isEmpty()) {
        QFont titleFont(settings_.titleFontFamily);
        titleFont.setPixelSize(settings_.titleFontPixels);
        p.save();
        p.setFont(titleFont);
        p.setPen(Qt::black);
        p.drawText(QRectF(left_, 0, areaWidth_, header_),
                   int(settings_.titleAlignment | Qt::AlignVCenter), settings_.title);
        p.restore();
    }
    // An index past the pages, such as the single page of a grid with no cells, gets only its
    // title.
    if (index < 0 || index >= int(pages_.size())) return;
    p.save();
    p.translate(left_, header_);
    p.scale(scale_, scale_);
    GridPages::paint(p, GridSource{grid_, borders_}, pages_[std::size_t(index)]);
    p.restore();
}

void paintGridOnPrinter(QPrinter& printer, const GridSource& source, const PrintSettings& settings,
                        const PageStep& beforePage) {
    const PrintedPages pages(source, settings, QSizeF(printer.width(), printer.height()));
    // A print stopped before its first page sends nothing to the printer.
    if (beforePage) beforePage(0, pages.count());
    QPainter p;
    // The painter begins only after the first page step, so stopping there leaves the printer
    // untouched.
    if (!p.begin(&printer))
        throw UserError(QStringLiteral("Tisk se nepodařil: tiskárnu nelze použít."));
    for (int i = 0; i < pages.count(); ++i) {
        // Page 0 was already reported before the painter began. Each later page is reported first
        // and only then started on the printer.
        if (i > 0) {
            if (beforePage) {
                try {
                    beforePage(i, pages.count());
                } catch (...) {
                    // What the printer has been given may still come out.
                    printer.abort();
                    // The same exception goes on to the caller after the abort.
                    throw;
                }
            }
            printer.newPage();
        }
        pages.paint(p, i);
    }
    // Ending the painter finishes the print job.
    p.end();
}

} // namespace velorim::output
