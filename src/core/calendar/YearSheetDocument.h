// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/YearSheet.h"
#include "grid/Grid.h"

#include <QObject>
#include <QString>
#include <functional>

namespace velorim::calendar {

// The year sheet the main window shows, without the window: what is asked
// for (calendar type, crew, year, firm name, the computing options the
// settings set, the overlays drawn on it), the sheet computed and its totals.
// It says when the sheet changed; the views follow it and the commands read
// it.
class YearSheetDocument : public QObject {
    Q_OBJECT
public:
    explicit YearSheetDocument(QObject* parent = nullptr);

    // ---- the request -------------------------------------------------------
    // Calendar type, as its name in the type box.
    const QString& calendarType() const { return calendarType_; }
    void setCalendarType(const QString& type) { calendarType_ = type; }
    // Crew: "Ranní", "Denní A", "Denní B", "Směna A" to "Směna E".
    const QString& crew() const { return crew_; }
    void setCrew(const QString& crew) { crew_ = crew; }
    // Year of the sheet, 1 to 9999 once computed.
    int year() const { return year_; }
    void setYear(int year) { year_ = year; }
    // Firm name from the settings; empty: the rota's own.
    const QString& settingsFirmName() const { return settingsFirmName_; }
    void setSettingsFirmName(const QString& name) { settingsFirmName_ = name; }
    // Working directory at the last start.
    const QString& workingDir() const { return workingDir_; }
    void setWorkingDir(const QString& dir) { workingDir_ = dir; }

    // The computing options, for the next computation.
    bool computeSlidingDays() const { return computeSlidingDays_; }
    void setComputeSlidingDays(bool on) { computeSlidingDays_ = on; }
    bool computeVacationFund() const { return computeVacationFund_; }
    void setComputeVacationFund(bool on) { computeVacationFund_ = on; }
    bool colorQuarters() const { return colorQuarters_; }
    void setColorQuarters(bool on) { colorQuarters_ = on; }

    // While the vacation plan is drawn over the sheet (it names the PDF).
    bool vacationShown() const { return vacationShown_; }
    void setVacationShown(bool shown) { vacationShown_ = shown; }

    // ---- the sheet ---------------------------------------------------------
    const Grid& grid() const { return grid_; }
    // What the last computation returned besides the sheet.
    const SheetResult& result() const { return result_; }
    const QString& firmName() const { return result_.rotaInfo.firmName; }
    double vacationFundHours() const { return result_.totals.vacationHours; }

    // Computes the sheet of the request for the year as the year box shows
    // it and stores the funds the options ask for
    // (computeYearSheetAndStoreFunds). A text that is no year raises before
    // anything changes; a computation or a write that fails raises and
    // leaves the sheet as it was, the year taken.
    void compute(const QString& yearText);

    // Changes the sheet as it stands (an overlay, the sizes of a zoom) and
    // says so, also when `edit` raises half way: what it did stays.
    void editGrid(const std::function<void(Grid&)>& edit);

signals:
    // The sheet or the result changed.
    void changed();

private:
    QString calendarType_;
    QString crew_;
    int year_ = 0;
    QString settingsFirmName_;
    QString workingDir_;
    bool computeSlidingDays_ = false;
    bool computeVacationFund_ = false;
    bool colorQuarters_ = false;
    bool vacationShown_ = false;

    Grid grid_;
    SheetResult result_;
};

} // namespace velorim::calendar
