// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPreviewWindow.h"

#include "Messages.h"
#include "PrinterAccess.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velorim::output {

namespace {

PreviewPresenter& presenter() {
    static PreviewPresenter p;
    return p;
}

// Room around the page in the view, in the widget's pixels.
constexpr int PageMargin = 12;

} // namespace

// The paper comes from the page layout of the printer defaultPrinter gives, else A4, taken without
// margins at 96 dpi; A4 portrait gives about 794 by 1123 pixels, and a landscape orientation swaps
// the two.
QSizeF previewPaper(const PrintSettings& settings) {
    QPageSize paper(QPageSize::A4);
    if (const std::unique_ptr<QPrinter> target = defaultPrinter())
        paper = target->pageLayout().pageSize();
    return QPageLayout(paper, settings.orientation, QMarginsF()).fullRectPixels(96).size();
}

// The view may be opaque because paintEvent fills its whole rect before anything else, so Qt need
// not clear it first.
PageView::PageView(std::shared_ptr<const PrintedPages> pages, const QSizeF& paper, QWidget* parent)
    : QWidget(parent), pages_(std::move(pages)), paper_(paper) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void PageView::setCurrentPage(int page) {
    // A step past the first or the last page lands on that page; being no change, it neither
    // repaints nor emits, so the buttons keep their state.
    page = std::clamp(page, 1, pageCount());
    if (page == current_) return;
    current_ = page;
    update();
    emit currentPageChanged(page);
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    // Room is the widget less PageMargin on each side; a widget under 24 pixels across or high, or
    // an empty paper, paints only the background, and this return also keeps the scale below from
    // dividing by zero.
    const QRectF room = QRectF(rect()).adjusted(PageMargin, PageMargin, -PageMargin, -PageMargin);
    if (room.isEmpty() || paper_.isEmpty()) return;
    // The whole page fits in, centred.
    const double scale = std::min(room.width() / paper_.width(), room.height() / paper_.height());
    const QSizeF shown = paper_ * scale;
    const QRectF page(room.center() - QPointF(shown.width(), shown.height()) / 2, shown);
    // The shadow, 3 pixels down and right, goes first so that the white page covers all of it but
    // its two far edges.
    p.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
    p.fillRect(page, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Clip, then translate and scale, so the pages paint in paper pixels from the page's corner
    // and nothing spills past the paper's edge.
    p.setClipRect(page);
    p.translate(page.topLeft());
    p.scale(scale, scale);
    // The view counts pages from 1, the printed pages from 0.
    pages_->paint(p, current_ - 1);
}

// The pages are laid out once, on previewPaper; the print function captures source and settings by
// value, so it holds its own objects whenever the button is pressed.
PrintPreviewWindow::PrintPreviewWindow(const GridSource& source, const PrintSettings& settings,
                                       const PreviewCaptions& captions, QWidget* parent)
    : PrintPreviewWindow(
          std::make_shared<const PrintedPages>(source, settings, previewPaper(settings)),
          previewPaper(settings),
          [source, settings](QWidget* window) {
              runGuarded(window, [&] { printGrid(source, settings); });
          },
          captions, parent) {}

PrintPreviewWindow::PrintPreviewWindow(std::shared_ptr<const PrintedPages> pages,
                                       const QSizeF& paper,
                                       std::function<void(QWidget* window)> print,
                                       const PreviewCaptions& captions, QWidget* parent)
    : QDialog(parent), printFunction_(std::move(print)) {
    setWindowTitle(captions.window);
    preview_ = new PageView(std::move(pages), paper, this);
    preview_->setObjectName(QStringLiteral("pageView"));

    previous_ = new QPushButton(captions.previous, this);
    next_ = new QPushButton(captions.next, this);
    print_ = new QPushButton(captions.print, this);
    close_ = new QPushButton(captions.close, this);
    // Without this, a QDialog turns its push buttons into default buttons and Enter would press
    // one.
    for (QPushButton* b : {previous_, next_, print_, close_})
        b->setAutoDefault(false);
    connect(previous_, &QPushButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    connect(next_, &QPushButton::clicked, this,
            [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    // The buttons are refreshed only on this signal, which setCurrentPage emits only on a real
    // change of page.
    connect(preview_, &PageView::currentPageChanged, this, &PrintPreviewWindow::updateButtons);
    connect(print_, &QPushButton::clicked, this, &PrintPreviewWindow::printSheet);
    // Accepting ends the dialog's exec in showPreview.
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(preview_, 1);

    resize(DesignWidth, DesignHeight);
    // Centred on the available area of the primary screen; without a screen the window stays where
    // Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The view starts on page 1, so Previous starts disabled, and Next does too when there is a
    // single page.
    updateButtons();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::printSheet() {
    printFunction_(this);
}

void PrintPreviewWindow::updateButtons() {
    previous_->setEnabled(preview_->currentPage() > 1);
    next_->setEnabled(preview_->currentPage() < preview_->pageCount());
}

void setPreviewPresenter(PreviewPresenter p) {
    presenter() = std::move(p);
}

// A set presenter takes the window and returns at once; otherwise exec blocks until the window is
// closed.
void showPreview(PrintPreviewWindow& window) {
    if (presenter()) {
        presenter()(window);
        return;
    }
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

} // namespace velorim::output
