// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workbook.h"

#include "WorkbookStyles.h"
#include "WorksheetXml.h"

#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace velorim::output {

namespace {

// toStdString encodes the string as UTF-8, the encoding pugixml's attributes and text take here.
std::string utf8(const QString& s) {
    return s.toStdString();
}

// The prefix the workbook uses for the relationships namespace, declared on
// its root when it has none yet.
std::string relationshipPrefix(pugi::xml_node root) {
    // An existing prefix is one whose xmlns: attribute names the relationships namespace;
    // substr(6) strips "xmlns:".
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string name = a.name();
        if (name.rfind("xmlns:", 0) == 0 && std::strcmp(a.value(), ooxml::RelationshipsNs) == 0)
            return name.substr(6);
    }
    // Otherwise the first free name of "r", "rr", "rrr" and so on; when xmlns:r is taken by
    // another namespace, "rr" is declared.
    std::string prefix = "r";
    while (root.attribute(("xmlns:" + prefix).c_str()))
        prefix += "r";
    root.append_attribute(("xmlns:" + prefix).c_str()) = ooxml::RelationshipsNs;
    return prefix;
}

// Only elements named sheet count, whatever their namespace prefix; text and other nodes are
// skipped.
std::vector<pugi::xml_node> sheetElements(pugi::xml_node sheets) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node s : sheets.children())
        if (s.type() == pugi::node_element && std::strcmp(localName(s), "sheet") == 0)
            out.push_back(s);
    return out;
}

const QString WorksheetRelationship = ooxml::RelationshipType + QStringLiteral("worksheet");

} // namespace

// Empty bytes mean a new workbook; otherwise the workbook part is found through the package's
// officeDocument relationship.
Workbook::Workbook(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        createNew();
        return;
    }
    package_ = OpcPackage(bytes);
    Relationships root(package_, QString());
    const auto office = root.ofType(QStringLiteral("officeDocument"));
    // Each of these throws runtime_error, which writeGridWorkbook turns into its message about an
    // unreadable workbook.
    if (!office || !package_.contains(office->target))
        throw std::runtime_error("package without a workbook");
    workbookPart_ = office->target;
    pugi::xml_document wb;
    package_.parse(workbookPart_, wb);
    if (std::strcmp(localName(wb.document_element()), "workbook") != 0 ||
        !childNamed(wb.document_element(), "sheets"))
        throw std::runtime_error("package without a workbook");
}

void Workbook::createNew() {
    // A new package: content types, the root relationship to xl/workbook.xml, a workbook with no
    // sheets whose view opens tab 0, and a styles part linked from the workbook.
    package_.put(
        QStringLiteral("[Content_Types].xml"),
        QByteArrayLiteral(
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
            R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
            R"(<Default Extension="xml" ContentType="application/xml"/>)"
            R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
            R"(</Types>)"));
    workbookPart_ = QStringLiteral("xl/workbook.xml");
    Relationships root(package_, QString());
    root.add(ooxml::RelationshipType + QStringLiteral("officeDocument"), workbookPart_);
    root.save();
    package_.put(
        workbookPart_,
        QByteArrayLiteral(
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
            R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
            R"(<bookViews><workbookView activeTab="0"/></bookViews><sheets/></workbook>)"));
    package_.put(QStringLiteral("xl/styles.xml"), newStylesXml());
    package_.setContentType(QStringLiteral("xl/styles.xml"), ooxml::StylesType);
    Relationships rels(package_, workbookPart_);
    rels.add(ooxml::RelationshipType + QStringLiteral("styles"), QStringLiteral("xl/styles.xml"));
    rels.save();
}

// The names are read from the stored workbook part on each call, in the order of its sheets.
QStringList Workbook::sheetNames() const {
    pugi::xml_document wb;
    package_.parse(workbookPart_, wb);
    QStringList names;
    for (pugi::xml_node s : sheetElements(childNamed(wb.document_element(), "sheets")))
        names << QString::fromUtf8(s.attribute("name").as_string());
    return names;
}

// The workbook part is parsed afresh, changed in memory and put back once the sheet's parts are in
// place.
void Workbook::putSheet(const WorkbookSheet& sheet) {
    pugi::xml_document wb;
    package_.parse(workbookPart_, wb);
    pugi::xml_node root = wb.document_element();
    pugi::xml_node sheets = childNamed(root, "sheets");
    const std::string prefix = prefixOf(root);
    const std::string idAttribute = relationshipPrefix(root) + ":id";
    Relationships rels(package_, workbookPart_);

    const std::vector<pugi::xml_node> existing = sheetElements(sheets);
    pugi::xml_node element;
    int position = -1;
    // Names match without regard to case; the loop does not stop, so with two matches the later
    // one is replaced.
    for (std::size_t i = 0; i < existing.size(); ++i) {
        const QString name = QString::fromUtf8(existing[i].attribute("name").as_string());
        if (name.compare(sheet.name, Qt::CaseInsensitive) == 0) {
            element = existing[i];
            position = int(i);
        }
    }

    QString part;
    if (element) {
        // A replaced sheet keeps its part, found through its relationship id; an id with no
        // relationship throws.
        const QString id = QString::fromUtf8(element.attribute(idAttribute.c_str()).as_string());
        const auto rel = rels.withId(id);
        if (!rel) throw std::runtime_error("sheet without its part");
        part = rel->target;
        // The old sheet's drawings, comments and the like go with it; so does
        // the calculation chain, which would name its formula cells.
        package_.remove(OpcPackage::relationshipsPart(part));
        // The relationship is set to the worksheet type, whatever type it carried before.
        rels.setType(id, WorksheetRelationship);
        dropCalculationChain(rels);
        // Dropping state shows a sheet that was hidden.
        element.remove_attribute("state");
    } else {
        // A new sheet's part goes beside the workbook part under the first free number; with
        // xl/worksheets/sheet1.xml and sheet2.xml present it becomes xl/worksheets/sheet3.xml.
        const QString folder = workbookPart_.left(workbookPart_.lastIndexOf(QLatin1Char('/')) + 1);
        int n = 1;
        while (package_.contains(folder + QStringLiteral("worksheets/sheet%1.xml").arg(n)))
            ++n;
        part = folder + QStringLiteral("worksheets/sheet%1.xml").arg(n);
        const QString id = rels.add(WorksheetRelationship, part);
        // The sheetId is one above the largest in use, 1 in a workbook without sheets.
        unsigned maxId = 0;
        for (const pugi::xml_node s : existing)
            maxId = std::max(maxId, s.attribute("sheetId").as_uint());
        element = sheets.append_child((prefix + "sheet").c_str());
        // The name is added empty here and set below, in the step both branches share.
        element.append_attribute("name");
        element.append_attribute("sheetId") = maxId + 1;
        element.append_attribute(idAttribute.c_str()) = utf8(id).c_str();
        position = int(existing.size());
    }
    element.attribute("name") = utf8(sheet.name).c_str();
    package_.setContentType(part, ooxml::WorksheetType);

    // The workbook opens on this sheet, and on it alone.
    pugi::xml_node views = childNamed(root, "bookViews");
    // A missing bookViews element goes before sheets, the order the schema puts them in.
    if (!views) views = root.insert_child_before((prefix + "bookViews").c_str(), sheets);
    pugi::xml_node view = childNamed(views, "workbookView");
    if (!view) view = views.append_child((prefix + "workbookView").c_str());
    if (!view.attribute("activeTab")) view.append_attribute("activeTab");
    view.attribute("activeTab") = position;
    // firstSheet is lowered when it lies past the active tab, so that the opened sheet's tab is
    // among those shown.
    if (view.attribute("firstSheet").as_int() > position) view.attribute("firstSheet") = position;
    // Every other worksheet loses tabSelected, so only this sheet is selected.
    deselectSheets(part, rels);
    setPrintNames(root, position, printTitles(sheet));

    // The styles come with the rows, each added to the styles part when it
    // first shows; the part is written after the rows.
    const QString styles = stylesPart(rels);
    // One styles document is shared by the styles part's writer and formatOf, so the styles the
    // rows add are in it when the part is written.
    auto stylesDoc = std::make_shared<pugi::xml_document>();
    package_.parse(styles, *stylesDoc);
    addStyles(*stylesDoc, {});
    package_.putPieces(
        styles,
        [stylesDoc, given = false]() mutable {
            // given flips on each call: the first call yields the whole document, the next an
            // empty array that ends the part.
            given = !given;
            if (!given) return QByteArray();
            std::ostringstream out;
            stylesDoc->save(out, "", pugi::format_raw);
            return QByteArray::fromStdString(out.str());
        },
        true);
    // Each style the rows bring is added to the shared document and its format index returned to
    // the row writer.
    const CellFormatOf formatOf = [stylesDoc](const SheetStyle& style) {
        return addStyles(*stylesDoc, {style}).front();
    };
    // The part: its head, the rows as they come, its tail with the merged
    // blocks the rows brought.
    package_.putPieces(part, [sheet, formatOf, step = 0]() mutable {
        if (step == 0) {
            step = 1;
            const QByteArray head = worksheetFrame(sheet, {}, true).head;
            if (!head.isEmpty()) return head;
        }
        if (step == 1) {
            if (sheet.rowsXml) {
                const std::string text = sheet.rowsXml(formatOf);
                if (!text.empty()) return QByteArray::fromStdString(text);
            }
            step = 2;
            const QByteArray tail =
                worksheetFrame(sheet, sheet.merges ? sheet.merges() : std::vector<MergedRange>(),
                               true)
                    .tail;
            if (!tail.isEmpty()) return tail;
        }
        return QByteArray();
    });
    // The relationships and the workbook part are stored after the sheet's writers have been
    // registered.
    rels.save();
    package_.put(workbookPart_, wb);
}

// The sheet's old print area and titles are removed, then new titles are set when there are any;
// position is the sheet's index among the sheets, which localSheetId counts.
void Workbook::setPrintNames(pugi::xml_node root, int position, const QString& titles) {
    const std::string prefix = prefixOf(root);
    pugi::xml_node names = childNamed(root, "definedNames");
    // The print area and titles of a replaced sheet were set for its old cells.
    if (names) {
        // The stale names are gathered first and removed afterwards, so removal does not disturb
        // the walk over the children.
        std::vector<pugi::xml_node> stale;
        for (pugi::xml_node n : names.children()) {
            if (n.type() != pugi::node_element || std::strcmp(localName(n), "definedName") != 0)
                continue;
            const pugi::xml_attribute sheet = n.attribute("localSheetId");
            const QString name = QString::fromUtf8(n.attribute("name").as_string());
            if (sheet && sheet.as_int(-1) == position &&
                (name.compare(QStringLiteral("_xlnm.Print_Area"), Qt::CaseInsensitive) == 0 ||
                 name.compare(QStringLiteral("_xlnm.Print_Titles"), Qt::CaseInsensitive) == 0))
                stale.push_back(n);
        }
        for (pugi::xml_node n : stale)
            names.remove_child(n);
    }
    if (!titles.isEmpty()) {
        if (!names) {
            // Its place among the workbook's parts: after the sheets and what
            // may follow them, before the calculation settings.
            pugi::xml_node after;
            // after ends as the last of sheets, functionGroups and externalReferences, and
            // definedNames is inserted straight after it.
            for (pugi::xml_node n : root.children())
                if (n.type() == pugi::node_element &&
                    (std::strcmp(localName(n), "sheets") == 0 ||
                     std::strcmp(localName(n), "functionGroups") == 0 ||
                     std::strcmp(localName(n), "externalReferences") == 0))
                    after = n;
            names = root.insert_child_after((prefix + "definedNames").c_str(), after);
        }
        pugi::xml_node name = names.append_child((prefix + "definedName").c_str());
        name.append_attribute("name") = "_xlnm.Print_Titles";
        name.append_attribute("localSheetId") = position;
        name.text() = utf8(titles).c_str();
    }
    // A definedNames left without elements is removed rather than kept empty.
    if (names && !names.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        root.remove_child(names);
}

void Workbook::dropCalculationChain(Relationships& rels) {
    // The loop repeats until no calcChain relationship is left, removing each one's part, content
    // type and relationship.
    while (const auto chain = rels.ofType(QStringLiteral("calcChain"))) {
        package_.remove(chain->target);
        package_.removeContentType(chain->target);
        rels.removeId(chain->id);
    }
}

// Only worksheet targets other than except are looked at, and a sheet whose bytes lack
// "tabSelected" is skipped without being parsed.
void Workbook::deselectSheets(const QString& except, Relationships& rels) {
    for (const Relationships::Relationship& r : rels.all()) {
        if (!r.type.endsWith(QStringLiteral("/worksheet")) || r.target == except) continue;
        if (!package_.bytes(r.target).contains("tabSelected")) continue;
        pugi::xml_document doc;
        package_.parse(r.target, doc);
        if (pugi::xml_node views = childNamed(doc.document_element(), "sheetViews"))
            for (pugi::xml_node v : views.children())
                v.remove_attribute("tabSelected");
        package_.put(r.target, doc);
    }
}

QString Workbook::stylesPart(Relationships& rels) {
    // A styles relationship whose part exists is kept; one pointing at a missing part is removed
    // and a new styles.xml is made beside the workbook part.
    if (const auto styles = rels.ofType(QStringLiteral("styles"));
        styles && package_.contains(styles->target))
        return styles->target;
    else if (styles)
        rels.removeId(styles->id);
    const QString folder = workbookPart_.left(workbookPart_.lastIndexOf(QLatin1Char('/')) + 1);
    const QString part = folder + QStringLiteral("styles.xml");
    package_.put(part, newStylesXml());
    package_.setContentType(part, ooxml::StylesType);
    rels.add(ooxml::RelationshipType + QStringLiteral("styles"), part);
    return part;
}

} // namespace velorim::output
