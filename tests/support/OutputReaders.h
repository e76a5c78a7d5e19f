// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readers of written files that nobody here wrote: poppler's pdfinfo,
// pdftotext and pdffonts for PDF, openpyxl for workbooks (and LibreOffice,
// where installed, to print them), python-icalendar for calendars.

#include "ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMarginsF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <cmath>

namespace velorim::test {

// pdfinfo's "Key: value" lines; its exit status goes to `status` when given.
inline QMap<QString, QString> pdfInfo(const QString& path, int* status = nullptr) {
    QMap<QString, QString> out;
    const ProgramRun r = runProgram(QStringLiteral("pdfinfo"),
                                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    if (status) *status = r.status;
    for (const QString& line : r.out.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0) out.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return out;
}

// The text of the PDF, line by line, runs of spaces made one; with `layout`
// the lines are those of the page as laid out.
inline QStringList pdfLines(const QString& path, bool layout = false) {
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (layout) args.prepend(QStringLiteral("-layout"));
    const ProgramRun r = runProgram(QStringLiteral("pdftotext"), args);
    QStringList lines;
    for (const QString& line : r.out.split(u'\n'))
        if (!line.simplified().isEmpty()) lines << line.simplified();
    return lines;
}

// One entry per font: whether it is embedded (pdffonts' "emb" column).
inline QList<bool> pdfFontsEmbedded(const QString& path) {
    const ProgramRun r = runProgram(QStringLiteral("pdffonts"), {path});
    QList<bool> out;
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // name, type (one or two words), encoding, emb, sub, uni, object, generation
        const QStringList f = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (f.size() >= 7) out << (f[f.size() - 5] == QLatin1String("yes"));
    }
    return out;
}

// What openpyxl reads from a workbook: {"sheets": [...], "active": name,
// "book": {sheet: {"cells": {A1: {...}}, "merged": [...], "widths": {...},
// "heights": {...}, "hidden": [...]}}, "cellXfs": n}. A cell lists its value
// "v", its fill "fill" (solid) or "gradient" (stop colours), "bold", "color"
// (a font colour other than black), "wrap", and its edges "left" ... as
// [style, colour].
inline QJsonObject workbookDump(const QString& path) {
    static const QString script = QStringLiteral(R"py(
import json, sys, zipfile, re, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def rgb(color):  # a theme or indexed colour has no RGB text
    return color.rgb if color is not None and isinstance(color.rgb, str) else None
out = {"sheets": wb.sheetnames, "active": wb.active.title, "book": {}}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            d = {}
            if c.value is not None: d["v"] = c.value
            f = c.fill
            if getattr(f, "tagname", "") == "gradientFill": d["gradient"] = [rgb(s.color) for s in f.stop]
            elif f.fill_type == "solid": d["fill"] = rgb(f.fgColor)
            if c.font.b: d["bold"] = True
            if rgb(c.font.color) not in (None, "FF000000"): d["color"] = rgb(c.font.color)
            if c.alignment.wrap_text: d["wrap"] = True
            for e in ("left", "right", "top", "bottom"):
                s = getattr(c.border, e)
                if s is not None and s.style: d[e] = [s.style, rgb(s.color)]
            if d: cells[c.coordinate] = d
    out["book"][ws.title] = {
        "cells": cells,
        "merged": sorted(str(r) for r in ws.merged_cells.ranges),
        "widths": {k: v.width for k, v in ws.column_dimensions.items()},
        "heights": {str(k): v.height for k, v in ws.row_dimensions.items() if v.height},
        "hidden": [k for k, v in ws.row_dimensions.items() if v.hidden]}
styles = zipfile.ZipFile(sys.argv[1]).read("xl/styles.xml").decode()
out["cellXfs"] = int(re.search(r'<cellXfs count="(\d+)"', styles).group(1))
print(json.dumps(out, ensure_ascii=False))
)py");
    const ProgramRun r = runPython(script, {path});
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// The page set-up openpyxl reads from a workbook: {"sheets": {sheet:
// {"orientation", "paperSize", "fitToPage", "fitToWidth", "fitToHeight",
// "pageOrder", "margins": {"left", "right", "top", "bottom"} in inches,
// "titleRows": "1:2", "titleCols": "A:A", "printArea": "A1:B2"}}, "names":
// [[name, sheet index or null, formula]]} with the other defined names; null
// for what a sheet leaves out.
inline QJsonObject workbookPageSetups(const QString& path) {
    static const QString script = QStringLiteral(R"py(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
plain = lambda t: (",".join(t) if isinstance(t, list) else t).replace("$", "") if t else None
sheets = {}
for ws in wb.worksheets:
    p, m, pr = ws.page_setup, ws.page_margins, ws.sheet_properties.pageSetUpPr
    sheets[ws.title] = {
        "orientation": p.orientation, "paperSize": p.paperSize,
        "fitToPage": bool(pr is not None and pr.fitToPage),
        "fitToWidth": p.fitToWidth, "fitToHeight": p.fitToHeight, "pageOrder": p.pageOrder,
        "margins": {k: getattr(m, k) for k in ("left", "right", "top", "bottom")},
        "titleRows": plain(ws.print_title_rows), "titleCols": plain(ws.print_title_cols),
        "printArea": plain(ws.print_area)}
names = [[n.name, n.localSheetId, n.value] for n in wb.defined_names.definedName]
print(json.dumps({"sheets": sheets, "names": names}, ensure_ascii=False))
)py");
    const ProgramRun r = runPython(script, {path});
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// Whether the margins openpyxl read (inches) are `points` (72 to the inch).
inline bool sameMargins(const QJsonObject& inches, const QMarginsF& points) {
    const auto near = [&](const char16_t* side, qreal value) {
        return std::abs(inches[side].toDouble(-1) - value / 72) < 1e-5;
    };
    return near(u"left", points.left()) && near(u"top", points.top()) &&
           near(u"right", points.right()) && near(u"bottom", points.bottom());
}

// The number of pages LibreOffice prints a workbook on: soffice converts it to
// PDF in a folder of its own, and pdfinfo counts the pages. -1 when soffice
// is not installed, 0 when the conversion failed.
inline int officePageCount(const QString& path) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) return -1;
    const QString folder = QDir::current().filePath(QStringLiteral("soffice-pdf"));
    QDir(folder).removeRecursively();
    const QString profile = QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString();
    const ProgramRun r = runProgram(office,
                                    {QStringLiteral("--headless"),
                                     QStringLiteral("-env:UserInstallation=") + profile,
                                     QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                                     QStringLiteral("--outdir"), folder, path},
                                    180000);
    const QString pdf = folder + u'/' + QFileInfo(path).completeBaseName() + QStringLiteral(".pdf");
    if (r.status != 0 || !QFileInfo::exists(pdf)) return 0;
    return pdfInfo(pdf).value(QStringLiteral("Pages")).toInt();
}

// What python-icalendar reads from an iCalendar file: {"name", "prodid",
// "version", "events": [{"uid", "start", "end", "summary", "description",
// "stamp"}]} with dates as yyyy-mm-dd and the stamp as ISO date-time; empty
// when the file does not parse.
inline QJsonObject calendarDump(const QString& path) {
    static const QString script = QStringLiteral(R"py(
import json, sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
def text(v):
    return None if v is None else str(v)
events = []
for e in cal.walk("VEVENT"):
    events.append({"uid": text(e.get("UID")), "summary": text(e.get("SUMMARY")),
                   "description": text(e.get("DESCRIPTION")),
                   "start": e.decoded("DTSTART").isoformat(),
                   "end": e.decoded("DTEND").isoformat() if "DTEND" in e else None,
                   "stamp": e.decoded("DTSTAMP").isoformat()})
print(json.dumps({"name": text(cal.get("X-WR-CALNAME")), "prodid": text(cal.get("PRODID")),
                  "version": text(cal.get("VERSION")), "events": events}, ensure_ascii=False))
)py");
    const ProgramRun r = runPython(script, {path});
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

} // namespace velorim::test
