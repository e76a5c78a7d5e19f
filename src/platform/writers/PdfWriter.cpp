// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfWriter.h"

#include "GridPages.h"
#include "settings/AtomicFile.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace velorim::output {

namespace {

// Device units per inch: a grid pixel is one unit before scaling, and the
// cell painter's point sizes come out as they do on a 96 dpi screen.
constexpr int Resolution = 96;
constexpr double UnitsPerPoint = Resolution / 72.0;

enum class Edge { Top, Bottom };

void paintBand(QPainter& p, const PageBand& band, Edge edge, const QSizeF& page) {
    QString text = band.text;
    text.replace(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
    if (text.isEmpty()) return;
    p.save();
    p.setFont(band.font);
    p.setPen(Qt::black);
    const QMarginsF& m = band.margins;
    const double width = page.width() - m.left() - m.right();
    const double textHeight =
        QFontMetricsF(band.font, p.device())
            .boundingRect(QRectF(0, 0, width * UnitsPerPoint, 1e6), Qt::TextWordWrap, text)
            .height() /
        UnitsPerPoint;
    double top, height = band.height - m.top() - m.bottom();
    if (edge == Edge::Top) {
        top = m.top();
    } else {
        top = page.height() - band.height + m.top();
        if (height < textHeight) top = page.height() - m.bottom() - textHeight;
    }
    height = std::max(height, textHeight);
    const QRectF box(m.left() * UnitsPerPoint, top * UnitsPerPoint, width * UnitsPerPoint,
                     height * UnitsPerPoint);
    Qt::Alignment align = band.alignment;
    if (!(align & Qt::AlignVertical_Mask)) align |= Qt::AlignVCenter;
    p.drawText(box, int(align), text);
    p.restore();
}

} // namespace

QByteArray gridPdf(const GridSource& shown, const PdfSettings& settings) {
    // The rows left out are hidden in a copy: the grid given stays as it is.
    std::optional<Grid> trimmed;
    if (!settings.rowsLeftOut.isEmpty()) {
        trimmed = shown.grid;
        for (int row : settings.rowsLeftOut)
            if (trimmed->isValid(0, row)) trimmed->hideRow(row);
    }
    const GridSource source = trimmed ? GridSource{*trimmed, shown.borders} : shown;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageLayout(
            QPageLayout(settings.pageSize, settings.orientation, QMarginsF(), QPageLayout::Point));
        writer.setTitle(settings.info.title);
        writer.setCreator(settings.info.creator);

        const QSizeF page = writer.pageLayout().fullRect(QPageLayout::Point).size();
        const QMarginsF& m = settings.margins;
        const double areaWidth = std::max(page.width() - m.left() - m.right(), 1.0) * UnitsPerPoint;
        const double areaHeight =
            std::max(page.height() - m.top() - m.bottom(), 1.0) * UnitsPerPoint;
        const int gridWidth = GridPages::gridWidth(source.grid);
        const double scale = settings.fitToPageWidth && gridWidth > 0 ? areaWidth / gridWidth : 1.0;
        const GridPages pages(source.grid, areaWidth / scale, areaHeight / scale,
                              settings.repeatFirstColumn, settings.titleRows);

        QPainter p;
        if (!p.begin(&writer)) throw std::runtime_error("cannot paint on the PDF writer");
        // An empty grid still gives one page with its header and footer.
        const std::size_t count = std::max<std::size_t>(pages.pages().size(), 1);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) writer.newPage();
            if (settings.header) paintBand(p, *settings.header, Edge::Top, page);
            if (settings.footer) paintBand(p, *settings.footer, Edge::Bottom, page);
            if (i >= pages.pages().size()) break;
            p.save();
            p.translate(m.left() * UnitsPerPoint, m.top() * UnitsPerPoint);
            p.scale(scale, scale);
            GridPages::paint(p, source, pages.pages()[i]);
            p.restore();
        }
        p.end();
    }
    return withDocumentInfo(buffer.data(), settings.info);
}

void writeGridPdf(const QString& path, const GridSource& source, const PdfSettings& settings) {
    settings::writeFileAtomically(path, gridPdf(source, settings));
}

} // namespace velorim::output
