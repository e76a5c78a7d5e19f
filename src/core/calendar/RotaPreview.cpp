// SPDX-License-Identifier: GPL-3.0-or-later
#include "RotaPreview.h"

#include "calendar/YearSheet.h"

#include <QMap>
#include <algorithm>

namespace velorim::calendar {

namespace {

// The year sheets of the years the preview reaches, laid out with their days
// only: the preview takes its heading and day cells from them, so that they
// look the same.
class SheetDays {
public:
    const Grid& sheet(int year) {
        auto it = sheets_.find(year);
        if (it == sheets_.end()) {
            Grid g;
            layOutSheet(g, QString(), year, false);
            fillDays(g, year);
            it = sheets_.insert(year, std::move(g));
        }
        return *it;
    }
    const Cell& dayCell(const QDate& date) {
        const int col = QDate(date.year(), date.month(), 1).dayOfWeek() - 1 + date.day();
        return sheet(date.year()).cellAt(col, dayRow(date.month()));
    }

private:
    QMap<int, Grid> sheets_;
};

void copyCell(Grid& g, int c, int r, const Cell& from) {
    g.text(c, r) = from.text;
    g.color(c, r) = from.color;
    g.colorTo(c, r) = from.colorTo;
    g.fontColor(c, r) = from.fontColor;
    g.fontStyle(c, r) = from.style;
    if (from.balloon) g.addBalloon(c, r, from.balloon->title, from.balloon->text);
}

} // namespace

int previewColumn(const QDate& anchor, int day) {
    return anchor.dayOfWeek() + day;
}

Grid rotaPreview(const CustomRota& rota) {
    QList<std::pair<QString, QString>> rows;
    for (const QString& crew : customRotaCrews())
        for (const auto& [c, pattern] : rota.patterns)
            if (c == crew && !pattern.isEmpty()) rows.push_back({crew, pattern});

    Grid g(PreviewColumns + 1, PreviewFirstCrewRow + int(rows.size()));
    g.setBalloonsEnabled(true);
    g.fixedColWidth() = 65;
    for (int c = 1; c <= PreviewColumns; ++c)
        g.colWidth(c) = 21;
    for (int r = 0; r < g.rowCount(); ++r) {
        g.fontStyle(0, r) = FontStyle::Bold;
        g.alignment(0, r) = Qt::AlignCenter;
    }
    g.text(0, PreviewDayRow) = QStringLiteral("Den");

    // The year sheet's columns are weeks from Monday too: its heading fits.
    SheetDays days;
    for (int c = 1; c <= PreviewColumns; ++c)
        copyCell(g, c, PreviewWeekdayRow, days.sheet(rotaAnchor().year()).cellAt(c, 0));

    const QDate& anchor = rota.anchor;
    const bool dated = anchor.isValid() && anchor.year() >= 1 && anchor.year() <= 9999;
    // The last days of the year 9999 have no days after them.
    const int dayCount =
        dated ? int(std::min<qint64>(PreviewDays, anchor.daysTo(QDate(9999, 12, 31)) + 1)) : 0;
    for (int day = 0; day < dayCount; ++day)
        copyCell(g, previewColumn(anchor, day), PreviewDayRow, days.dayCell(anchor.addDays(day)));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = PreviewFirstCrewRow + i;
        const QString& pattern = rows[i].second;
        g.text(0, r) = rows[i].first;
        const int cycle = rota.cycle >= 1 ? rota.cycle : int(pattern.size());
        for (int day = 0; day < dayCount; ++day)
            if (const int at = day % cycle; at < pattern.size())
                writeShift(g, previewColumn(anchor, day), r, pattern.at(at));
    }
    return g;
}

} // namespace velorim::calendar
