// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetJson.h"

#include "TopPanel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velorim::cli {

namespace {

// A colour that isNone becomes JSON null rather than text, so a missing colour cannot be mistaken
// for any real one.
QJsonValue colorJson(const Color& c) {
    return c.isNone() ? QJsonValue(QJsonValue::Null) : QJsonValue(c.toText());
}

// Every cell object has the same six keys. The balloon is null when the cell has none, and
// otherwise an object with its title and text.
QJsonObject cellJson(const Grid& g, int c, int r) {
    const Cell& cell = g.cellAt(c, r);
    QJsonObject o;
    o.insert(QStringLiteral("text"), cell.text);
    o.insert(QStringLiteral("color"), colorJson(cell.color));
    o.insert(QStringLiteral("colorTo"), colorJson(cell.colorTo));
    o.insert(QStringLiteral("fontColor"), colorJson(cell.fontColor));
    o.insert(QStringLiteral("bold"), cell.style == FontStyle::Bold);
    if (cell.balloon)
        o.insert(QStringLiteral("balloon"),
                 QJsonObject{{QStringLiteral("title"), cell.balloon->title},
                             {QStringLiteral("text"), cell.balloon->text}});
    else
        o.insert(QStringLiteral("balloon"), QJsonValue(QJsonValue::Null));
    return o;
}

} // namespace

// Cells are written row by row, starting with row 0, and each row holds colCount cell objects. A
// merge appears as [col, row, cols, rows], so a cell inside a merged range still has its own
// entry.
QByteArray sheetJson(const Grid& g, const calendar::SheetRequest& req,
                     const calendar::SheetResult& result) {
    QJsonObject o;
    o.insert(QStringLiteral("kalendar"), req.calendarType);
    o.insert(QStringLiteral("smena"), req.crew);
    o.insert(QStringLiteral("rok"), req.year);
    o.insert(QStringLiteral("podnik"), result.rotaInfo.firmName);
    o.insert(QStringLiteral("caption"), sheetCaption(result.rotaInfo));
    o.insert(QStringLiteral("status"), sheetStatusText(result.rotaInfo));
    o.insert(QStringLiteral("panel"), topPanelHtml(result.rotaInfo));
    o.insert(QStringLiteral("sidebar"), result.rotaInfo.sidebarCaption);
    o.insert(QStringLiteral("printTitle"), result.printTitle);
    o.insert(QStringLiteral("dovolena"), result.totals.vacationHours);

    QJsonArray merges;
    for (const MergedRange& m : g.mergedRanges())
        merges.append(QJsonArray{m.col, m.row, m.cols, m.rows});
    o.insert(QStringLiteral("merges"), merges);

    QJsonArray rows;
    for (int r = 0; r < g.rowCount(); ++r) {
        QJsonArray row;
        for (int c = 0; c < g.colCount(); ++c)
            row.append(cellJson(g, c, r));
        rows.append(row);
    }
    o.insert(QStringLiteral("cells"), rows);
    // Compact output puts the whole object on one line with no trailing newline.
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace velorim::cli
