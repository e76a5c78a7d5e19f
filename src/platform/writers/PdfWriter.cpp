// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfWriter.h"

#include "ErrorTexts.h"
#include "GridPages.h"
#include "MadeAhead.h"
#include "settings/AtomicFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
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
    // "\r\n" is replaced before a lone "\r", so "a\r\nb" keeps one line break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (text.isEmpty()) return;
    p.save();
    p.setFont(band.font);
    p.setPen(Qt::black);
    const QMarginsF& m = band.margins;
    const double width = page.width() - m.left() - m.right();
    // The text's height when wrapped to the band's width, measured in device units and turned back
    // to points; the 1e6 height leaves the wrapping unbounded.
    const double textHeight =
        QFontMetricsF(band.font, p.device())
            .boundingRect(QRectF(0, 0, width * UnitsPerPoint, 1e6), Qt::TextWordWrap, text)
            .height() /
        UnitsPerPoint;
    double top, height = band.height - m.top() - m.bottom();
    if (edge == Edge::Top) {
        top = m.top();
    } else {
        // A header keeps its top and grows downward; a footer box that is too short moves up so it
        // ends at the bottom margin: on an 842 pt page with a 40 pt band and 5 pt margins the box
        // is 30 pt from 807, and 45 pt of text makes it 45 pt from 792.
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
        // The writer is destroyed at the end of this block, before the buffer's bytes are read at
        // the return.
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        // The writer's page has no margins: settings.margins are applied by the painter's
        // translation, which leaves the margins free for the header and footer bands.
        writer.setPageLayout(
            QPageLayout(settings.pageSize, settings.orientation, QMarginsF(), QPageLayout::Point));
        writer.setTitle(settings.info.title);
        writer.setCreator(settings.info.creator);

        const QSizeF page = writer.pageLayout().fullRect(QPageLayout::Point).size();
        const QMarginsF& m = settings.margins;
        // The area is at least 1 pt, so margins wider than the page still give a positive size to
        // divide by.
        const double areaWidth = std::max(page.width() - m.left() - m.right(), 1.0) * UnitsPerPoint;
        const double areaHeight =
            std::max(page.height() - m.top() - m.bottom(), 1.0) * UnitsPerPoint;
        const int gridWidth = GridPages::gridWidth(source.grid);
        // A4 portrait is 595 pt wide; with 36 pt margins the area is 523 pt, 697.3 units, and a
        // grid 900 pixels wide gets a scale of 0.775, so GridPages cuts bands 900 grid pixels
        // across.
        const double scale = settings.fitToPageWidth && gridWidth > 0 ? areaWidth / gridWidth : 1.0;
        const GridPages pages(source.grid, areaWidth / scale, areaHeight / scale,
                              settings.repeatFirstColumn, settings.titleRows);

        QPainter p;
        if (!p.begin(&writer)) throw std::runtime_error("cannot paint on the PDF writer");
        ShapedTexts shapes; // the pages repeat their headings and names
        // An empty grid still gives one page with its header and footer.
        const std::size_t count = std::max<std::size_t>(pages.pages().size(), 1);
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) writer.newPage();
            if (settings.header) paintBand(p, *settings.header, Edge::Top, page);
            if (settings.footer) paintBand(p, *settings.footer, Edge::Bottom, page);
            if (i >= pages.pages().size()) break;
            p.save();
            // The margins are crossed in device units before scaling, so the grid's own
            // coordinates stay in grid pixels.
            p.translate(m.left() * UnitsPerPoint, m.top() * UnitsPerPoint);
            p.scale(scale, scale);
            GridPages::paint(p, source, pages.pages()[i], &shapes);
            p.restore();
        }
        p.end();
    }
    return withDocumentInfo(buffer.data(), settings.info);
}

void writeGridPdf(const QString& path, const GridSource& source, const PdfSettings& settings) {
    settings::writeFileAtomically(path, gridPdf(source, settings));
}

// A page's cells made ready on the making side, waiting to be drawn.
using ReadyPage = std::unique_ptr<PreparedCells>;

struct GridPdfStream::Private {
    const PdfSettings& settings;
    QPdfWriter writer;
    QPainter painter;
    QSizeF page;
    double scale = 1;
    double areaWidth = 0, areaHeight = 0;
    int pages = 0;
    ShapedTexts shapes; // the pages repeat their headings and names
    // The making side while the parts are added, and its room.
    MadeAhead<ReadyPage>* making = nullptr;
    std::vector<PlacedCell> placed;

    Private(QIODevice& device, const PdfSettings& s) : settings(s), writer(&device) {}

    void startPage() {
        if (pages++ > 0) writer.newPage();
        if (settings.header) paintBand(painter, *settings.header, Edge::Top, page);
        if (settings.footer) paintBand(painter, *settings.footer, Edge::Bottom, page);
    }

    // A new page with its cells under the margins.
    void drawPage(const PreparedCells& cells) {
        startPage();
        const QMarginsF& m = settings.margins;
        painter.save();
        painter.translate(m.left() * UnitsPerPoint, m.top() * UnitsPerPoint);
        painter.scale(scale, scale);
        GridPages::draw(painter, cells, &shapes);
        painter.restore();
    }
};

// Lays out pages as gridPdf() does, but the caller gives the grid's width, since the parts arrive
// later; painting begins here and ends in finish().
GridPdfStream::GridPdfStream(QIODevice& device, const PdfSettings& settings, int gridWidth)
    : d(std::make_unique<Private>(device, settings)) {
    QPdfWriter& writer = d->writer;
    writer.setResolution(Resolution);
    writer.setPageLayout(
        QPageLayout(settings.pageSize, settings.orientation, QMarginsF(), QPageLayout::Point));
    writer.setTitle(settings.info.title);
    writer.setCreator(settings.info.creator);
    d->page = writer.pageLayout().fullRect(QPageLayout::Point).size();
    const QMarginsF& m = settings.margins;
    d->areaWidth = std::max(d->page.width() - m.left() - m.right(), 1.0) * UnitsPerPoint;
    d->areaHeight = std::max(d->page.height() - m.top() - m.bottom(), 1.0) * UnitsPerPoint;
    d->scale = settings.fitToPageWidth && gridWidth > 0 ? d->areaWidth / gridWidth : 1.0;
    if (!d->painter.begin(&writer)) throw std::runtime_error("cannot paint on the PDF writer");
}

GridPdfStream::~GridPdfStream() = default;

double GridPdfStream::pageHeight() const {
    return d->areaHeight / d->scale;
}

// Runs on the making thread inside addParts, the only time d->making is set. Each page of the part
// is prepared into a PreparedCells given back for reuse, else a new one; put() waits while four
// pages wait to be drawn, and throws to unwind addParts once the drawing side is gone.
void GridPdfStream::addPart(const GridSource& part) {
    const GridPages pages(part.grid, d->areaWidth / d->scale, d->areaHeight / d->scale,
                          d->settings.repeatFirstColumn, d->settings.titleRows);
    for (const GridPage& page : pages.pages()) {
        ReadyPage ready = d->making->reuse().value_or(nullptr);
        if (!ready) ready = std::make_unique<PreparedCells>();
        GridPages::prepare(part, page, d->placed, *ready);
        d->making->put(std::move(ready));
    }
}

void GridPdfStream::finish() {
    // A document with no parts still gets one page with its header and footer before painting
    // ends.
    if (d->pages == 0) d->startPage();
    d->painter.end();
}

void GridPdfStream::drawParts(const std::function<void(GridPdfStream&)>& addParts) {
    // The parts are cut, placed and gathered on a thread of their own, up to
    // four pages ahead; this one draws them into the writer as they come.
    MadeAhead<ReadyPage> pages(4, [&](MadeAhead<ReadyPage>& making) {
        // Set on the making thread before any part is added; the by-reference captures hold
        // because the MadeAhead destructor joins that thread before drawParts returns.
        d->making = &making;
        addParts(*this);
    });
    // The drawing stays on this thread, the painter's own; next() rethrows what the making raised
    // before anything further is drawn.
    while (std::optional<ReadyPage> page = pages.next()) {
        d->drawPage(**page);
        pages.giveBack(std::move(*page));
    }
}

namespace {

// The device the PDF writer writes to: the bytes go on to the file, and the
// last of them stay for the document information's update.
class TailKeeper : public QIODevice {
public:
    explicit TailKeeper(QIODevice& target) : target_(target) { open(QIODevice::WriteOnly); }
    const QByteArray& tail() const { return tail_; }
    qint64 written() const { return written_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (target_.write(data, size) != size) return -1;
        written_ += size;
        tail_.append(data, size);
        // The tail is cut only once it passes 128 KiB, back to its last 64 KiB, so it always holds
        // at least the last 64 KiB written, or all of it, without moving bytes on every write.
        if (tail_.size() > 2 * Kept) tail_.remove(0, tail_.size() - Kept);
        return size;
    }

private:
    static constexpr qsizetype Kept = 64 * 1024;
    QIODevice& target_;
    QByteArray tail_;
    qint64 written_ = 0;
};

} // namespace

void writeGridPdfInParts(const QString& path, const PdfSettings& settings, int gridWidth,
                         const std::function<void(GridPdfStream&)>& addParts) {
    const auto refuse = [&](int errnum) { throwWriteRefused(path, errnum); };
    const QFileInfo info(path);
    // A directory, or a file its owner may not write, is refused before anything is written, with
    // EISDIR or EACCES as the reason.
    if (info.isDir()) refuse(EISDIR);
    if (info.exists() && !(info.permissions() & QFileDevice::WriteOwner)) refuse(EACCES);
    // Not committed, the file's destructor removes what was written so far.
    QSaveFile file(path);
    // errno is cleared before each call so a failure reports its own errno, and 0 when it sets
    // none.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) refuse(errno);
    TailKeeper kept(file);
    {
        GridPdfStream stream(kept, settings, gridWidth);
        stream.drawParts(addParts);
        stream.finish();
    }
    // Built from the kept tail and the total count, the update is appended after the PDF, so the
    // document information is added without rewriting what was written.
    const QByteArray update = documentInfoUpdate(kept.tail(), kept.written(), settings.info);
    errno = 0;
    if (file.write(update) != update.size() || !file.flush()) refuse(errno);
    errno = 0;
    // commit() puts the file in place of `path`; a throw before it leaves the old file as it was.
    if (!file.commit()) refuse(errno);
}

} // namespace velorim::output
