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

constexpr int Resolution = 96;

double pixels(int tenthsOfMm) {
    return tenthsOfMm / 254.0 * Resolution;
}

// The grid with the print font in place of its own.
Grid withPrintFont(const Grid& grid, const PrintSettings& s) {
    Grid g = grid;
    const int points = std::max(1, int(std::lround(s.cellFontPixels * 72.0 / Resolution)));
    g.setFontFamily(s.cellFontFamily);
    g.setFontSize(points);
    g.setFixedFontSize(points);
    return g;
}

} // namespace

void setUpPrinter(QPrinter& printer, const PrintSettings& settings) {
    printer.setResolution(Resolution);
    printer.setFullPage(true);
    printer.setPageOrientation(settings.orientation);
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

void paintGridOnPrinter(QPrinter& printer, const GridSource& source, const PrintSettings& settings,
                        const PageStep& beforePage) {
    const Grid grid = withPrintFont(source.grid, settings);
    const GridSource printed{grid, source.borders};

    QPainter p;
    if (!p.begin(&printer))
        throw UserError(QStringLiteral("Tisk se nepodařil: tiskárnu nelze použít."));
    const QRectF page(0, 0, p.device()->width(), p.device()->height());
    const double left = pixels(settings.leftMargin);
    const double header = pixels(settings.headerSize);
    const double areaWidth = std::max(page.width() - left - pixels(settings.rightMargin), 1.0);
    const double areaHeight = std::max(page.height() - header - pixels(settings.footerSize), 1.0);
    const int gridWidth = GridPages::gridWidth(grid);
    const double scale =
        settings.fitToPageWidth && gridWidth > areaWidth ? areaWidth / gridWidth : 1.0;
    const GridPages pages(grid, areaWidth / scale, areaHeight / scale, settings.repeatFixedColumn);

    QFont titleFont(settings.titleFontFamily);
    titleFont.setPixelSize(settings.titleFontPixels);
    const std::size_t count = std::max<std::size_t>(pages.pages().size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (beforePage) {
            try {
                beforePage(int(i), int(count));
            } catch (...) {
                printer.abort();
                throw;
            }
        }
        if (i > 0) printer.newPage();
        if (!settings.title.isEmpty()) {
            p.save();
            p.setFont(titleFont);
            p.setPen(Qt::black);
            p.drawText(QRectF(left, 0, areaWidth, header),
                       int(settings.titleAlignment | Qt::AlignVCenter), settings.title);
            p.restore();
        }
        if (i >= pages.pages().size()) break;
        p.save();
        p.translate(left, header);
        p.scale(scale, scale);
        GridPages::paint(p, printed, pages.pages()[i]);
        p.restore();
    }
    p.end();
}

} // namespace velorim::output
