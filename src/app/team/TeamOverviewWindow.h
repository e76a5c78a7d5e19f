// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vacation/TeamOverview.h"
#include "vacation/TeamSheet.h"

#include <QDialog>
#include <atomic>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QThread;

namespace velorim {

class GridView;
class LongWork;

// What the main window hands the overview: the year shown, and the calendar
// type and crew whose own plan may be read too.
struct TeamOverviewInput {
    QString calendarType;
    QString crew;
    int year = 0;
};

// "Dovolená" › "Přehled týmu…": the send files of the year in a folder, one
// row per worker, one column per day, the number of workers off per day and
// the days over the limit. The files are read in a worker thread; the grid
// holds only the rows and days that fit the window, so that thousands of
// workers show at once. The folder, the limit and the own-plan choice are
// remembered in "Nastaveni.dat".
class TeamOverviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit TeamOverviewWindow(const TeamOverviewInput& input, QWidget* parent = nullptr);
    ~TeamOverviewWindow() override;

    // The overview as last read, and whether a reading is still running.
    const vacation::TeamOverview& overview() const { return overview_; }
    bool isLoading() const { return loader_ != nullptr; }
    // Whether an export is being written.
    bool isExporting() const { return exporter_ != nullptr; }

public slots:
    // Escape stops a running export instead of closing the window.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void buildWidgets();
    void load();
    void finishLoading(vacation::TeamOverview overview);
    void stopLoading();
    void startExport(bool workbook);
    void finishExport();
    void stopExport();
    void setControlsEnabled(bool on);
    void onLimitChanged(int limit);
    void onOwnPlanToggled(bool on);
    void showSheet();
    void showNotes();
    int fitRows() const;
    int fitDays() const;
    vacation::TeamSheetRange shownRange() const;

    TeamOverviewInput input_;
    vacation::TeamOverview overview_;
    QThread* loader_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    int generation_ = 0;
    LongWork* exporter_ = nullptr;

    QLineEdit* folderEdit = nullptr;
    QPushButton* loadButton = nullptr;
    QCheckBox* ownPlanBox = nullptr;
    QSpinBox* limitBox = nullptr;
    QProgressBar* progressBar = nullptr;
    QProgressBar* exportBar = nullptr;
    QPushButton* cancelButton = nullptr;
    GridView* sheetView = nullptr;
    QScrollBar* workerBar = nullptr;
    QScrollBar* dayBar = nullptr;
    QLabel* overLimitLabel = nullptr;
    QPlainTextEdit* problemsBox = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* workbookButton = nullptr;
    QPushButton* previewButton = nullptr;
    QPushButton* printButton = nullptr;
};

} // namespace velorim
