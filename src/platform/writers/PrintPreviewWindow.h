// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridPrinter.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;

namespace velorim::output {

// Captions of the preview window and its buttons; each sheet names them its way.
struct PreviewCaptions {
    QString window = QStringLiteral("Náhled tisku");
    QString previous = QStringLiteral("Předešlá");
    QString next = QStringLiteral("Další");
    QString print = QStringLiteral("Tisknout");
    QString close = QStringLiteral("Zavřít");
};

// One page of a preview at a time, fitted into the widget; only the page
// shown is painted, when it is shown.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(std::shared_ptr<const PrintedPages> pages, const QSizeF& paper,
                      QWidget* parent = nullptr);

    int pageCount() const { return pages_->count(); }
    int currentPage() const { return current_; } // from 1
    void setCurrentPage(int page);

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const PrintedPages> pages_;
    QSizeF paper_;
    int current_ = 1;
};

// The print preview of a grid: the pages as the printer gets them, with
// buttons to page through, to print (the window stays open) and to close.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1000;
    static constexpr int DesignHeight = 640;

    // Lays the grid out on the paper of the default printer (A4 without one)
    // and prints it with printGrid.
    PrintPreviewWindow(const GridSource& source, const PrintSettings& settings,
                       const PreviewCaptions& captions = {}, QWidget* parent = nullptr);
    // Shows pages laid out beforehand on `paper` (see previewPaper); "Print"
    // calls `print` with the preview window.
    PrintPreviewWindow(std::shared_ptr<const PrintedPages> pages, const QSizeF& paper,
                       std::function<void(QWidget* window)> print,
                       const PreviewCaptions& captions = {}, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    PageView* preview() const { return preview_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }

    // Prints the sheet on the default printer as the print command does; a
    // failure shows its message and the window stays.
    void printSheet();

private:
    void updateButtons();

    std::function<void(QWidget*)> printFunction_;
    PageView* preview_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* print_;
    QPushButton* close_;
};

// The paper a preview shows for the settings: the default printer's (A4
// without one) in their orientation, in pixels of a 96 dpi screen.
QSizeF previewPaper(const PrintSettings& settings);

// Shows the window modally, centred on the screen. Tests hand in a presenter
// that takes the window instead, so no test waits on a modal window; an
// empty function brings the modal window back.
using PreviewPresenter = std::function<void(PrintPreviewWindow& window)>;
void setPreviewPresenter(PreviewPresenter presenter);
void showPreview(PrintPreviewWindow& window);

} // namespace velorim::output
