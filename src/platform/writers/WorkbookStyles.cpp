// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkbookStyles.h"

#include "OpcPackage.h"
#include "WorksheetXml.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

namespace velorim::output {

namespace {

std::string toString(const pugi::xml_node& node) {
    std::ostringstream out;
    // Raw output, with no indentation or line breaks, so findOrAppend can compare elements as
    // text.
    node.print(out, "", pugi::format_raw);
    return out.str();
}

void addPrefix(pugi::xml_node node, const std::string& prefix) {
    // Only element names change; attributes and text nodes stay as they are.
    if (node.type() != pugi::node_element) return;
    node.set_name((prefix + node.name()).c_str());
    for (pugi::xml_node child : node.children())
        addPrefix(child, prefix);
}

// A fragment written without prefix, given the prefix of the part it joins.
std::string withPrefix(const std::string& xml, const std::string& prefix) {
    // With no prefix the fragment goes back unchanged; otherwise it is parsed, renamed and written
    // again in raw form, so it compares with the part's own elements.
    if (prefix.empty()) return xml;
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    addPrefix(doc.document_element(), prefix);
    return toString(doc.document_element());
}

// The list element `name` of the style sheet, created in its place when missing.
pugi::xml_node list(pugi::xml_node sheet, const char* name) {
    if (pugi::xml_node n = childNamed(sheet, name)) return n;
    // The schema's order of the style sheet's lists. A new list goes before the first existing
    // list that comes after it here, else at the end. Adding "fills" to a sheet with "numFmts" and
    // "cellXfs" puts it before "cellXfs".
    static const char* const order[] = {"numFmts",      "fonts",   "fills",      "borders",
                                        "cellStyleXfs", "cellXfs", "cellStyles", "dxfs",
                                        "tableStyles",  "colors",  "extLst"};
    bool after = false;
    pugi::xml_node before;
    for (const char* o : order) {
        if (after && !before) before = childNamed(sheet, o);
        if (std::strcmp(o, name) == 0) after = true;
    }
    // A new list takes the prefix the style sheet's elements already use.
    const std::string full = prefixOf(sheet) + name;
    return before ? sheet.insert_child_before(full.c_str(), before)
                  : sheet.append_child(full.c_str());
}

int countChildren(const pugi::xml_node& list) {
    // Only elements count; whitespace or comment nodes between them take no index.
    int n = 0;
    for (pugi::xml_node c : list.children())
        if (c.type() == pugi::node_element) ++n;
    return n;
}

void updateCount(pugi::xml_node list) {
    pugi::xml_attribute count = list.attribute("count");
    // The count attribute is made when missing and then always set to the element count.
    if (!count) count = list.append_attribute("count");
    count = countChildren(list);
}

// Adds an element written without prefix to the list; returns its index.
int append(pugi::xml_node list, const std::string& xml) {
    pugi::xml_document fragment;
    if (!fragment.load_string(withPrefix(xml, prefixOf(list)).c_str()))
        throw std::logic_error("style fragment malformed");
    list.append_copy(fragment.document_element());
    updateCount(list);
    return countChildren(list) - 1;
}

// The index of an element of the list written exactly so, added when missing.
int findOrAppend(pugi::xml_node list, const std::string& xml) {
    // Elements match only when their text is the same; one written with its attributes in another
    // order, or its children in another order, counts as different and is appended anew.
    const std::string wanted = withPrefix(xml, prefixOf(list));
    int index = 0;
    for (pugi::xml_node c : list.children()) {
        if (c.type() != pugi::node_element) continue;
        if (toString(c) == wanted) return index;
        ++index;
    }
    return append(list, xml);
}

} // namespace

// The same defaults addStyles puts into a styles part that lacks them.
QByteArray newStylesXml() {
    return QByteArrayLiteral(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<fonts count="1"><font><sz val="10"/><name val="Arial"/><family val="2"/></font></fonts>)"
        R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
        R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
        R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
        R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
        R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
        R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
        R"(</styleSheet>)");
}

std::vector<int> addStyles(pugi::xml_document& part, const std::vector<SheetStyle>& styles) {
    pugi::xml_node sheet = part.document_element();
    // Each list is created in schema order when the part has none.
    pugi::xml_node fonts = list(sheet, "fonts");
    pugi::xml_node fills = list(sheet, "fills");
    pugi::xml_node borders = list(sheet, "borders");
    pugi::xml_node styleXfs = list(sheet, "cellStyleXfs");
    pugi::xml_node xfs = list(sheet, "cellXfs");

    // What every workbook has in front: fills 0 and 1 are reserved, and the
    // cell formats below refer to font 0, border 0 and cell style 0.
    if (countChildren(fonts) == 0)
        append(fonts, R"(<font><sz val="10"/><name val="Arial"/><family val="2"/></font>)");
    // Fill 0 (none) and fill 1 (gray125) are put in place in order, so a style's own fills always
    // start at index 2 or later.
    if (countChildren(fills) == 0)
        append(fills, R"(<fill><patternFill patternType="none"/></fill>)");
    if (countChildren(fills) == 1)
        append(fills, R"(<fill><patternFill patternType="gray125"/></fill>)");
    if (countChildren(borders) == 0)
        append(borders, "<border><left/><right/><top/><bottom/><diagonal/></border>");
    if (countChildren(styleXfs) == 0)
        append(styleXfs, R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)");
    if (countChildren(xfs) == 0)
        append(xfs, R"(<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)");

    std::vector<int> ids;
    ids.reserve(styles.size());
    for (const SheetStyle& s : styles) {
        const int font = findOrAppend(fonts, fontXml(s));
        const std::string fill = fillXml(s);
        // A style without a fill uses fill 0, no fill.
        const int fillId = fill.empty() ? 0 : findOrAppend(fills, fill);
        const int border = findOrAppend(borders, borderXml(s));
        // Styles with the same font, fill, border and alignment share one cell format; the ids
        // come back in the order of `styles`.
        ids.push_back(findOrAppend(xfs, xfXml(s, font, fillId, border)));
    }
    return ids;
}

} // namespace velorim::output
