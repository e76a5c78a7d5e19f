// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintPreviewWindow.h"

#include "Messages.h"
#include "PrinterAccess.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintPreviewWidget>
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

// The paper of the default printer, A4 without one.
std::unique_ptr<QPrinter> previewPrinter() {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    QPageSize paper(QPageSize::A4);
    if (const std::unique_ptr<QPrinter> target = defaultPrinter())
        paper = target->pageLayout().pageSize();
    printer->setPageSize(paper);
    return printer;
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(const GridSource& source, const PrintSettings& settings,
                                       const PreviewCaptions& captions, QWidget* parent)
    : QDialog(parent), source_(source), settings_(settings), printer_(previewPrinter()) {
    setWindowTitle(captions.window);
    setUpPrinter(*printer_, settings_);

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        runGuarded(this, [&] { paintGridOnPrinter(*printer, source_, settings_); });
    });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreviewWindow::updateButtons);

    previous_ = new QPushButton(captions.previous, this);
    next_ = new QPushButton(captions.next, this);
    print_ = new QPushButton(captions.print, this);
    close_ = new QPushButton(captions.close, this);
    for (QPushButton* b : {previous_, next_, print_, close_})
        b->setAutoDefault(false);
    connect(previous_, &QPushButton::clicked, this, [this] {
        preview_->setCurrentPage(preview_->currentPage() - 1);
        updateButtons();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        preview_->setCurrentPage(preview_->currentPage() + 1);
        updateButtons();
    });
    connect(print_, &QPushButton::clicked, this, &PrintPreviewWindow::printSheet);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    preview_->updatePreview();
    updateButtons();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::printSheet() {
    runGuarded(this, [this] { printGrid(source_, settings_); });
}

void PrintPreviewWindow::updateButtons() {
    previous_->setEnabled(preview_->currentPage() > 1);
    next_->setEnabled(preview_->currentPage() < preview_->pageCount());
}

void setPreviewPresenter(PreviewPresenter p) {
    presenter() = std::move(p);
}

void showPreview(PrintPreviewWindow& window) {
    if (presenter()) {
        presenter()(window);
        return;
    }
    window.setWindowModality(Qt::ApplicationModal);
    window.exec();
}

} // namespace velorim::output
