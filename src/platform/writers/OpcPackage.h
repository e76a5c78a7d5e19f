// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ZipPackage.h"

#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace velorim::output {

// The parts of an Office Open XML package (a ZIP archive of XML parts tied
// together by relationships and a content types list), edited in memory.
// Part names are written without a leading slash and matched ignoring case,
// as the packaging rules compare them.
class OpcPackage {
public:
    OpcPackage() = default;
    // Raises std::runtime_error for bytes that are no ZIP archive.
    explicit OpcPackage(const QByteArray& archive);

    bool contains(const QString& part) const;
    QByteArray bytes(const QString& part) const; // empty when missing
    void put(const QString& part, const QByteArray& data);
    // A part too large to hold, its bytes written as `pieces` gives them (see
    // ZipEntry), once. A large part read from the archive comes so too, its
    // bytes unpacked whenever they are asked for. A `late` part is asked for
    // after every other part has been written (see ZipEntry).
    void putPieces(const QString& part, const std::function<QByteArray()>& pieces,
                   bool late = false);
    void remove(const QString& part);
    QStringList partNames() const;

    // The part parsed as XML; std::runtime_error when missing or malformed.
    void parse(const QString& part, pugi::xml_document& doc) const;
    void put(const QString& part, const pugi::xml_document& doc);

    // The part a relationship target of `source` points at ("" for the package).
    static QString resolve(const QString& source, const QString& target);
    // The relationships part of a part ("_rels/.rels" for the package).
    static QString relationshipsPart(const QString& source);
    // The target of `target` as written in the relationships of `source`.
    static QString relativeTarget(const QString& source, const QString& target);

    // The content type override of a part: set or removed.
    void setContentType(const QString& part, const QString& type);
    void removeContentType(const QString& part);

    QByteArray save() const;
    void save(const settings::SeekableWriter& target) const;

private:
    std::vector<ZipEntry>::iterator find(const QString& part);
    std::vector<ZipEntry>::const_iterator find(const QString& part) const;

    std::vector<ZipEntry> entries_;
};

// Names of an element with or without a namespace prefix ("x:sheet" is "sheet").
const char* localName(const pugi::xml_node& node);
// The first child element of that local name.
pugi::xml_node childNamed(const pugi::xml_node& parent, const char* local);
// The prefix of an element's name with its colon ("x:"), or "".
std::string prefixOf(const pugi::xml_node& node);

// The relationships of one part: read, changed, written back.
class Relationships {
public:
    Relationships(OpcPackage& package, const QString& source);

    struct Relationship {
        QString id;
        QString type;
        QString target; // resolved part name
    };
    std::vector<Relationship> all() const;
    // The first relationship whose type ends with "/" + typeSuffix.
    std::optional<Relationship> ofType(const QString& typeSuffix) const;
    std::optional<Relationship> withId(const QString& id) const;

    QString add(const QString& type, const QString& targetPart); // returns the new id
    void setType(const QString& id, const QString& type);
    void removeId(const QString& id);
    void save();

private:
    OpcPackage& package_;
    QString source_;
    pugi::xml_document doc_;
};

namespace ooxml {
inline constexpr const char* MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr const char* RelationshipsNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const QString RelationshipType =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
inline const QString WorksheetType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
inline const QString StylesType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
} // namespace ooxml

} // namespace velorim::output
