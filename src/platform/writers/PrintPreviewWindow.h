// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridPrinter.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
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

// The print preview of a grid: the pages as the printer gets them, with
// buttons to page through, to print (the window stays open) and to close.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 1000;
    static constexpr int DesignHeight = 640;

    PrintPreviewWindow(const GridSource& source, const PrintSettings& settings,
                       const PreviewCaptions& captions = {}, QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    QPrintPreviewWidget* preview() const { return preview_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* closeButton() const { return close_; }

    // Prints the sheet on the default printer as the print command does; a
    // failure shows its message and the window stays.
    void printSheet();

private:
    void updateButtons();

    GridSource source_;
    PrintSettings settings_;
    std::unique_ptr<QPrinter> printer_; // page layout of the preview
    QPrintPreviewWidget* preview_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* print_;
    QPushButton* close_;
};

// Shows the window modally, centred on the screen. Tests hand in a presenter
// that takes the window instead, so no test waits on a modal window; an
// empty function brings the modal window back.
using PreviewPresenter = std::function<void(PrintPreviewWindow& window)>;
void setPreviewPresenter(PreviewPresenter presenter);
void showPreview(PrintPreviewWindow& window);

} // namespace velorim::output
