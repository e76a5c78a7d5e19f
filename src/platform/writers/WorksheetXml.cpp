// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorksheetXml.h"

#include <QRegularExpression>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

namespace velorim::output {

namespace {

const char* const MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Alpha forced to FF, then six upper-case hex digits: qRgb(255, 128, 0) gives "FFFF8000".
std::string argb(QRgb rgb) {
    return QStringLiteral("FF%1")
        .arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .toUpper()
        .toStdString();
}

// QString::toStdString gives UTF-8.
std::string utf8(const QString& s) {
    return s.toStdString();
}

// Characters XML cannot carry are left out.
std::string xmlText(const QString& text) {
    // Characters from U+0020 up are kept, as are LF and tab; every other control character is
    // dropped.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t') s += c;
    return utf8(s);
}

// The classic locale keeps '.' as the decimal point whatever the user's locale; the stream's
// default precision gives up to six significant digits, so 16.5 stays "16.5".
std::string number(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

std::string toString(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

const char* borderStyle(int width) {
    // Up to 1 pixel: thin; 2: medium; 3 or more: thick.
    return width >= 3 ? "thick" : width == 2 ? "medium" : "thin";
}

bool isPlainNumber(const QString& text) {
    // Only 0, or an integer with no leading zero and at most nine digits, so it always fits an int
    // and reads back as written; "007", "-0" and "1.5" stay text.
    static const QRegularExpression plain(QStringLiteral("^(0|-?[1-9][0-9]{0,8})$"));
    return plain.match(text).hasMatch();
}

// The name of the processing instruction that marks where the rows go in the worksheet.
const char* const RowsMark = "velorim-rows";

// The text as XML character data: markup characters escaped.
void appendEscaped(std::string& out, const std::string& text) {
    // Works on UTF-8 bytes: a byte of a multibyte character never equals these ASCII characters.
    // Quotes need no escaping in element text.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

std::optional<int> paperSizeCode(const QPageSize& size) {
    // The codes of the format's list of paper sizes.
    switch (size.id()) {
    case QPageSize::Letter:
        return 1;
    case QPageSize::Legal:
        return 5;
    case QPageSize::A3:
        return 8;
    case QPageSize::A4:
        return 9;
    case QPageSize::A5:
        return 11;
    case QPageSize::EnvelopeDL:
        return 27;
    case QPageSize::EnvelopeC5:
        return 28;
    case QPageSize::EnvelopeC4:
        return 30;
    case QPageSize::EnvelopeC6:
        return 31;
    default:
        return std::nullopt;
    }
}

QString printTitles(const WorkbookSheet& sheet) {
    QString quoted = sheet.name;
    // Quotes in the name are doubled inside the quoted name: a sheet named "Q1's" with 2 title
    // rows gives "'Q1''s'!$1:$2".
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    quoted = QLatin1Char('\'') + quoted + QStringLiteral("'!");
    QStringList ranges;
    // A grid fitted to the page width has one band of columns.
    if (sheet.page.repeatFirstColumn && !sheet.page.fitToPageWidth && sheet.cols > 1)
        ranges << quoted + QStringLiteral("$A:$A");
    // Title rows repeat only when the sheet has more rows than that; with neither range the result
    // is empty.
    if (sheet.page.titleRows > 0 && sheet.page.titleRows < sheet.rows)
        ranges << quoted + QStringLiteral("$1:$%1").arg(sheet.page.titleRows);
    return ranges.join(QLatin1Char(','));
}

QString columnName(int col) {
    QString name;
    // Bijective base 26: 0 gives A, 25 gives Z, 26 gives AA. For 26, n = 27: (27 - 1) % 26 = 0
    // gives 'A', then n = 1 gives another 'A'.
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

double columnWidthUnits(int pixels) {
    // Widths count the digits of the default font, 7 pixels each.
    return std::round(std::max(pixels, 0) / 7.0 * 256) / 256;
}

double rowHeightPoints(int pixels) {
    // 72 points to 96 pixels: 22 px gives 16.5 points.
    return std::max(pixels, 0) * 0.75;
}

std::string fontXml(const SheetStyle& s) {
    // The children go in a fixed order (b, sz, color, name, family); findOrAppend compares by
    // text, so another order would no longer match fonts already in a part.
    pugi::xml_document doc;
    pugi::xml_node font = doc.append_child("font");
    if (s.bold) font.append_child("b");
    font.append_child("sz").append_attribute("val") = s.fontSize;
    font.append_child("color").append_attribute("rgb") = argb(s.fontColor).c_str();
    font.append_child("name").append_attribute("val") = utf8(s.fontName).c_str();
    font.append_child("family").append_attribute("val") = 2;
    return toString(font);
}

std::string fillXml(const SheetStyle& s) {
    // The empty string tells addStyles to use fill 0.
    if (!s.fill) return {};
    pugi::xml_document doc;
    pugi::xml_node fill = doc.append_child("fill");
    if (s.fillTo) {
        pugi::xml_node g = fill.append_child("gradientFill");
        // A vertical gradient: `fill` at stop position 0, `fillTo` at position 1.
        g.append_attribute("degree") = 90;
        int position = 0;
        for (QRgb c : {*s.fill, *s.fillTo}) {
            pugi::xml_node stop = g.append_child("stop");
            stop.append_attribute("position") = position++;
            stop.append_child("color").append_attribute("rgb") = argb(c).c_str();
        }
    } else {
        pugi::xml_node p = fill.append_child("patternFill");
        p.append_attribute("patternType") = "solid";
        p.append_child("fgColor").append_attribute("rgb") = argb(*s.fill).c_str();
        p.append_child("bgColor").append_attribute("indexed") = 64;
    }
    return toString(fill);
}

std::string borderXml(const SheetStyle& s) {
    pugi::xml_document doc;
    // Every edge is written, empty when the style has none, so styles without borders all yield
    // the same text and share one border.
    pugi::xml_node border = doc.append_child("border");
    const std::pair<const char*, const std::optional<SheetBorder>*> edges[] = {
        {"left", &s.left}, {"right", &s.right}, {"top", &s.top}, {"bottom", &s.bottom}};
    for (const auto& [name, edge] : edges) {
        pugi::xml_node e = border.append_child(name);
        if (!*edge) continue;
        e.append_attribute("style") = borderStyle((*edge)->width);
        e.append_child("color").append_attribute("rgb") = argb((*edge)->color).c_str();
    }
    border.append_child("diagonal");
    return toString(border);
}

std::string xfXml(const SheetStyle& s, int fontId, int fillId, int borderId) {
    pugi::xml_document doc;
    pugi::xml_node xf = doc.append_child("xf");
    xf.append_attribute("numFmtId") = 0;
    xf.append_attribute("fontId") = fontId;
    xf.append_attribute("fillId") = fillId;
    xf.append_attribute("borderId") = borderId;
    xf.append_attribute("xfId") = 0;
    xf.append_attribute("applyFont") = 1;
    xf.append_attribute("applyFill") = 1;
    xf.append_attribute("applyBorder") = 1;
    xf.append_attribute("applyAlignment") = 1;
    pugi::xml_node a = xf.append_child("alignment");
    const Qt::Alignment h = s.alignment & Qt::AlignHorizontal_Mask;
    const Qt::Alignment v = s.alignment & Qt::AlignVertical_Mask;
    // Any horizontal alignment other than left or right, such as justify, is written as centre;
    // likewise any vertical one other than top or bottom.
    a.append_attribute("horizontal") = h & Qt::AlignLeft    ? "left"
                                       : h & Qt::AlignRight ? "right"
                                                            : "center";
    a.append_attribute("vertical") = v & Qt::AlignTop      ? "top"
                                     : v & Qt::AlignBottom ? "bottom"
                                                           : "center";
    if (s.wrap) a.append_attribute("wrapText") = 1;
    return toString(xf);
}

WorksheetFrame worksheetFrame(const WorkbookSheet& sheet, const std::vector<MergedRange>& merges,
                              bool selected) {
    // The worksheet is built without its rows: a placeholder in sheetData is written out and the
    // text split around it, so the caller can write the rows between the two halves. The children
    // of the worksheet are appended in the order the schema asks for.
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";

    pugi::xml_node ws = doc.append_child("worksheet");
    ws.append_attribute("xmlns") = MainNs;
    ws.append_attribute("xmlns:r") = RelNs;
    const PageSetup& page = sheet.page;
    if (page.fitToPageWidth)
        ws.append_child("sheetPr").append_child("pageSetUpPr").append_attribute("fitToPage") = 1;
    if (sheet.cols > 0 && sheet.rows > 0) {
        // Three columns and ten rows give "A1:C10".
        const QString last = columnName(sheet.cols - 1) + QString::number(sheet.rows);
        ws.append_child("dimension").append_attribute("ref") =
            utf8(QStringLiteral("A1:") + last).c_str();
    }
    pugi::xml_node view = ws.append_child("sheetViews").append_child("sheetView");
    if (selected) view.append_attribute("tabSelected") = 1;
    // The sheet's own lines are its borders, as on the screen.
    view.append_attribute("showGridLines") = 0;
    view.append_attribute("workbookViewId") = 0;
    pugi::xml_node format = ws.append_child("sheetFormatPr");
    format.append_attribute("defaultRowHeight") = number(rowHeightPoints(22)).c_str();

    if (sheet.cols > 0) {
        pugi::xml_node cols = ws.append_child("cols");
        for (int c = 0; c < sheet.cols; ++c) {
            pugi::xml_node col = cols.append_child("col");
            col.append_attribute("min") = c + 1;
            col.append_attribute("max") = c + 1;
            col.append_attribute("width") =
                number(columnWidthUnits(sheet.colWidths[std::size_t(c)])).c_str();
            col.append_attribute("customWidth") = 1;
        }
    }

    // The rows go into the text one at a time (at the mark), so that a large
    // sheet is never held as elements all at once.
    pugi::xml_node data = ws.append_child("sheetData");
    // With no rows sheetData stays empty, no mark is found below, and the whole text comes back as
    // the first part.
    if (sheet.rows > 0) data.append_child(pugi::node_pi).set_name(RowsMark);

    if (!merges.empty()) {
        pugi::xml_node list = ws.append_child("mergeCells");
        list.append_attribute("count") = int(merges.size());
        for (const MergedRange& m : merges) {
            // Rows are 1-based in a reference: column 1, row 0, two columns, three rows give
            // "B1:C3".
            const QString ref = columnName(m.col) + QString::number(m.row + 1) + QLatin1Char(':') +
                                columnName(m.col + m.cols - 1) + QString::number(m.row + m.rows);
            list.append_child("mergeCell").append_attribute("ref") = utf8(ref).c_str();
        }
    }
    // Margins in inches; the sheet has no header or footer of its own.
    pugi::xml_node margins = ws.append_child("pageMargins");
    for (const auto& [name, points] : {std::pair{"left", page.margins.left()},
                                       {"right", page.margins.right()},
                                       {"top", page.margins.top()},
                                       {"bottom", page.margins.bottom()},
                                       {"header", 0.0},
                                       {"footer", 0.0}})
        margins.append_attribute(name) = number(points / 72).c_str();
    pugi::xml_node setup = ws.append_child("pageSetup");
    if (const std::optional<int> paper = paperSizeCode(page.pageSize))
        setup.append_attribute("paperSize") = *paper;
    if (page.fitToPageWidth) {
        // One page wide, as many pages tall as it takes.
        setup.append_attribute("fitToWidth") = 1;
        setup.append_attribute("fitToHeight") = 0;
    }
    // The PDF's order: the bands of columns of one band of rows, then the next.
    setup.append_attribute("pageOrder") = "overThenDown";
    setup.append_attribute("orientation") =
        page.orientation == QPageLayout::Landscape ? "landscape" : "portrait";

    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    const std::string text = out.str();
    const std::string mark = std::string("<?") + RowsMark + "?>";
    // The text before the mark and the text after it; the mark itself is in neither.
    const std::size_t at = text.find(mark);
    if (at == std::string::npos) return WorksheetFrame{QByteArray::fromStdString(text), {}};
    return WorksheetFrame{
        QByteArray(text.data(), qsizetype(at)),
        QByteArray(text.data() + at + mark.size(), qsizetype(text.size() - at - mark.size()))};
}

WorksheetRows::WorksheetRows(int cols) {
    // Column names are worked out once per band rather than for each cell.
    for (int c = 0; c < cols; ++c)
        colNames_.push_back(utf8(columnName(c)));
}

void WorksheetRows::append(std::string& out, int row, int height, bool hidden,
                           const std::vector<SheetCell>& cells) const {
    // Rows are 1-based in the XML; `cells` has to hold at least one entry per column.
    const std::string number1 = std::to_string(row + 1);
    out += "<row r=\"";
    out += number1;
    out += "\" ht=\"";
    out += number(rowHeightPoints(height));
    out += "\" customHeight=\"1\"";
    if (hidden) out += " hidden=\"1\"";
    // A grid without columns gives a row that is only its height.
    if (colNames_.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (std::size_t c = 0; c < colNames_.size(); ++c) {
        const SheetCell& cell = cells[c];
        out += "<c r=\"";
        out += colNames_[c];
        out += number1;
        out += "\" s=\"";
        out += std::to_string(cell.style);
        // An empty cell still carries its style, so fills and borders show on it.
        if (cell.text.isEmpty()) {
            out += "\"/>";
        } else if (isPlainNumber(cell.text)) {
            out += "\"><v>";
            out += utf8(cell.text);
            out += "</v></c>";
        } else {
            // Inline text with space preserved, so leading and trailing spaces and line breaks
            // stay as written.
            out += "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">";
            appendEscaped(out, xmlText(cell.text));
            out += "</t></is></c>";
        }
    }
    out += "</row>";
}

} // namespace velorim::output
