// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpcPackage.h"

#include <QDir>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace velorim::output {

namespace {

// put() places this part first in the entry list when it is new, so a package built from scratch
// writes it as the first archive entry.
const char* const ContentTypesPart = "[Content_Types].xml";
const char* const PackageRelationshipsNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// Everything before the last slash: "xl/worksheets/sheet1.xml" gives "xl/worksheets"; a name with
// no slash, and the package's "", give "".
QString folderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

std::string utf8(const QString& s) {
    return s.toStdString();
}
QString text(const pugi::xml_attribute& a) {
    return QString::fromUtf8(a.as_string());
}

// The bytes of a part, unpacked whole when it comes in pieces.
QByteArray wholeData(const ZipEntry& e) {
    // A part in pieces ignores `data`: pieces() is called until it returns an empty array, which
    // marks the end, and all the bytes are then held at once.
    if (!e.pieces) return e.data;
    QByteArray all;
    for (QByteArray piece = e.pieces(); !piece.isEmpty(); piece = e.pieces())
        all += piece;
    return all;
}

} // namespace

const char* localName(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node childNamed(const pugi::xml_node& parent, const char* local) {
    for (pugi::xml_node n : parent.children())
        if (n.type() == pugi::node_element && std::strcmp(localName(n), local) == 0) return n;
    return {};
}

// The colon is kept so the prefix can go straight before a local name: "x:Relationships" gives
// "x:", which add() uses to name new elements like their siblings.
std::string prefixOf(const pugi::xml_node& node) {
    const std::string name = node.name();
    const auto colon = name.find(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

OpcPackage::OpcPackage(const QByteArray& archive) : entries_(readZip(archive)) {}

std::vector<ZipEntry>::iterator OpcPackage::find(const QString& part) {
    return std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& e) {
        return e.name.compare(part, Qt::CaseInsensitive) == 0;
    });
}

std::vector<ZipEntry>::const_iterator OpcPackage::find(const QString& part) const {
    return std::find_if(entries_.begin(), entries_.end(), [&](const ZipEntry& e) {
        return e.name.compare(part, Qt::CaseInsensitive) == 0;
    });
}

bool OpcPackage::contains(const QString& part) const {
    return find(part) != entries_.end();
}

QByteArray OpcPackage::bytes(const QString& part) const {
    const auto it = find(part);
    return it == entries_.end() ? QByteArray() : wholeData(*it);
}

void OpcPackage::put(const QString& part, const QByteArray& data) {
    const auto it = find(part);
    // An existing part is replaced where it stands and keeps the spelling of its stored name;
    // clearing `pieces` and `late` makes the new bytes the ones written.
    if (it != entries_.end()) {
        it->data = data;
        it->pieces = nullptr;
        it->late = false;
    } else if (part == QLatin1String(ContentTypesPart)) {
        entries_.insert(entries_.begin(), ZipEntry{part, data, {}});
    } else {
        entries_.push_back(ZipEntry{part, data, {}});
    }
}

void OpcPackage::putPieces(const QString& part, const std::function<QByteArray()>& pieces,
                           bool late) {
    // put() with an empty array creates the entry or resets an existing one, with put()'s rule for
    // its place; both lookups then find that same entry.
    put(part, QByteArray());
    find(part)->pieces = pieces;
    find(part)->late = late;
}

// Only the entry goes: its content type override and any relationships to it stay until
// removeContentType() and Relationships::removeId() are called.
void OpcPackage::remove(const QString& part) {
    const auto it = find(part);
    if (it != entries_.end()) entries_.erase(it);
}

QStringList OpcPackage::partNames() const {
    QStringList names;
    for (const ZipEntry& e : entries_)
        names << e.name;
    return names;
}

void OpcPackage::parse(const QString& part, pugi::xml_document& doc) const {
    const auto it = find(part);
    if (it == entries_.end()) throw std::runtime_error("package part missing: " + utf8(part));
    const QByteArray data = wholeData(*it);
    // parse_declaration keeps the XML declaration in the tree so put() writes it back;
    // parse_ws_pcdata_single keeps whitespace-only text that is an element's only child, as in <t>
    // </t>, which the default settings drop.
    const pugi::xml_parse_result result = doc.load_buffer(
        data.constData(), std::size_t(data.size()),
        pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single);
    if (!result || !doc.document_element())
        throw std::runtime_error("package part malformed: " + utf8(part));
}

void OpcPackage::put(const QString& part, const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw);
    put(part, QByteArray::fromStdString(out.str()));
}

QString OpcPackage::resolve(const QString& source, const QString& target) {
    // A target starting with a slash counts from the package root: "/xl/styles.xml" gives
    // "xl/styles.xml".
    if (target.startsWith(QLatin1Char('/'))) return QDir::cleanPath(target.mid(1));
    // The relationships of a part live in <folder>/_rels/<name>.rels; targets
    // count from the part's folder.
    const QString base = folderOf(source);
    const QString joined = base.isEmpty() ? target : base + QLatin1Char('/') + target;
    QString clean = QDir::cleanPath(joined);
    // cleanPath keeps leading ".." it cannot resolve; they are dropped, so a target above the root
    // lands at the root: "xl/workbook.xml" with "../../docProps/app.xml" cleans to
    // "../docProps/app.xml" and gives "docProps/app.xml".
    while (clean.startsWith(QLatin1String("../")))
        clean = clean.mid(3);
    return clean;
}

QString OpcPackage::relationshipsPart(const QString& source) {
    // "" is the package itself; otherwise "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels" and
    // "a.xml" gives "_rels/a.xml.rels".
    if (source.isEmpty()) return QStringLiteral("_rels/.rels");
    const QString folder = folderOf(source);
    const QString name = source.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") +
           name + QStringLiteral(".rels");
}

QString OpcPackage::relativeTarget(const QString& source, const QString& target) {
    const QString base = folderOf(source);
    // Only a target inside the source's folder or below it is written relative: for
    // "xl/workbook.xml", "xl/worksheets/sheet2.xml" becomes "worksheets/sheet2.xml", while
    // "docProps/app.xml", or any target of a root-level source, becomes "/docProps/app.xml";
    // resolve() maps both back.
    if (!base.isEmpty() && target.startsWith(base + QLatin1Char('/')))
        return target.mid(base.size() + 1);
    return QLatin1Char('/') + target;
}

void OpcPackage::setContentType(const QString& part, const QString& type) {
    // The whole content types part is parsed and written back on each call, and parse() raises if
    // the package has none; Default entries by extension are left alone.
    pugi::xml_document doc;
    parse(QLatin1String(ContentTypesPart), doc);
    pugi::xml_node types = doc.document_element();
    const QString name = QLatin1Char('/') + part;
    pugi::xml_node override;
    for (pugi::xml_node o : types.children("Override"))
        if (text(o.attribute("PartName")).compare(name, Qt::CaseInsensitive) == 0) override = o;
    if (!override) {
        override = types.append_child("Override");
        override.append_attribute("PartName") = utf8(name).c_str();
        override.append_attribute("ContentType");
    }
    override.attribute("ContentType") = utf8(type).c_str();
    put(QLatin1String(ContentTypesPart), doc);
}

void OpcPackage::removeContentType(const QString& part) {
    pugi::xml_document doc;
    parse(QLatin1String(ContentTypesPart), doc);
    pugi::xml_node types = doc.document_element();
    const QString name = QLatin1Char('/') + part;
    for (pugi::xml_node o = types.child("Override"); o;) {
        // The next sibling is taken before the removal, since a removed node can no longer lead to
        // it; every matching override goes.
        const pugi::xml_node next = o.next_sibling("Override");
        if (text(o.attribute("PartName")).compare(name, Qt::CaseInsensitive) == 0)
            types.remove_child(o);
        o = next;
    }
    put(QLatin1String(ContentTypesPart), doc);
}

QByteArray OpcPackage::save() const {
    return writeZip(entries_);
}

void OpcPackage::save(const settings::SeekableWriter& target) const {
    writeZip(entries_, target);
}

// ---- Relationships -------------------------------------------------------------

Relationships::Relationships(OpcPackage& package, const QString& source)
    : package_(package), source_(source) {
    const QString part = OpcPackage::relationshipsPart(source);
    if (package.contains(part)) {
        package.parse(part, doc_);
    } else {
        pugi::xml_node root = doc_.append_child("Relationships");
        root.append_attribute("xmlns") = PackageRelationshipsNs;
    }
}

std::vector<Relationships::Relationship> Relationships::all() const {
    std::vector<Relationship> out;
    for (pugi::xml_node r : doc_.document_element().children()) {
        // Other elements are skipped, and so are external targets such as web addresses, which are
        // no parts of the package.
        if (std::strcmp(localName(r), "Relationship") != 0) continue;
        if (QString::fromUtf8(r.attribute("TargetMode").as_string()) == QLatin1String("External"))
            continue;
        out.push_back(Relationship{text(r.attribute("Id")), text(r.attribute("Type")),
                                   OpcPackage::resolve(source_, text(r.attribute("Target")))});
    }
    return out;
}

std::optional<Relationships::Relationship> Relationships::ofType(const QString& suffix) const {
    for (const Relationship& r : all())
        if (r.type.endsWith(QLatin1Char('/') + suffix)) return r;
    return std::nullopt;
}

std::optional<Relationships::Relationship> Relationships::withId(const QString& id) const {
    for (const Relationship& r : all())
        if (r.id == id) return r;
    return std::nullopt;
}

QString Relationships::add(const QString& type, const QString& targetPart) {
    QStringList ids;
    for (pugi::xml_node r : doc_.document_element().children())
        ids << text(r.attribute("Id"));
    // The smallest unused number is taken: with rId1 and rId3 present the new id is rId2.
    int n = 1;
    while (ids.contains(QStringLiteral("rId%1").arg(n)))
        ++n;
    const QString id = QStringLiteral("rId%1").arg(n);
    const std::string prefix = prefixOf(doc_.document_element());
    pugi::xml_node r = doc_.document_element().append_child((prefix + "Relationship").c_str());
    r.append_attribute("Id") = utf8(id).c_str();
    r.append_attribute("Type") = utf8(type).c_str();
    r.append_attribute("Target") = utf8(OpcPackage::relativeTarget(source_, targetPart)).c_str();
    return id;
}

void Relationships::setType(const QString& id, const QString& type) {
    for (pugi::xml_node r : doc_.document_element().children())
        if (text(r.attribute("Id")) == id) r.attribute("Type") = utf8(type).c_str();
}

void Relationships::removeId(const QString& id) {
    for (pugi::xml_node r = doc_.document_element().first_child(); r;) {
        const pugi::xml_node next = r.next_sibling();
        if (text(r.attribute("Id")) == id) doc_.document_element().remove_child(r);
        r = next;
    }
}

void Relationships::save() {
    // The tree is written through OpcPackage::put(), which replaces an existing relationships part
    // in place or appends a new one; changes made since construction are lost without this call.
    package_.put(OpcPackage::relationshipsPart(source_), doc_);
}

} // namespace velorim::output
