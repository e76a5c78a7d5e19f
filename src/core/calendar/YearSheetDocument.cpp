// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearSheetDocument.h"

#include <QScopeGuard>

namespace velorim::calendar {

YearSheetDocument::YearSheetDocument(QObject* parent) : QObject(parent) {}

// The request is built in a local first, so a parseYear that raises leaves every member of the
// document as it was.
void YearSheetDocument::compute(const QString& yearText) {
    SheetRequest request;
    request.calendarType = calendarType_;
    request.crew = crew_;
    request.yearText = yearText;
    request.year = parseYear(yearText);
    request.settingsFirmName = settingsFirmName_;
    request.computeSlidingDays = computeSlidingDays_;
    request.computeVacationFund = computeVacationFund_;
    request.colorQuarters = colorQuarters_;
    // The year is stored before the computation, so a computation that raises still keeps the new
    // year; result_ is assigned and changed() emitted only when the call returns.
    year_ = request.year;

    result_ = computeYearSheetAndStoreFunds(grid_, request);
    emit changed();
}

void YearSheetDocument::editGrid(const std::function<void(Grid&)>& edit) {
    // The guard emits changed() when the scope ends, including when edit throws, so views see a
    // partly done edit.
    const auto told = qScopeGuard([this] { emit changed(); });
    edit(grid_);
}

} // namespace velorim::calendar
