// SPDX-License-Identifier: GPL-3.0-or-later
#include "DavResponse.h"

#include <QCryptographicHash>
#include <QXmlStreamReader>

namespace velorim::sync {

namespace {

const QString davNs = QStringLiteral("DAV:");
const QString caldavNs = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// The status is the second space-separated word, so "HTTP/1.1 404 Not Found" gives 404. A line of
// fewer words, or a second word that is no number, gives 0, which propstat treats as a failure.
int statusOf(const QString& line) {
    // "HTTP/1.1 200 OK"
    const QStringList parts = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// Each method is entered with the reader on a start element and returns once that element's end
// has been read. The caller then continues with the next sibling.
struct Reader {
    QXmlStreamReader xml;
    bool tooLarge = false;

    // The namespace URI and local name are compared, so the prefix the server chose ("D:", "d:" or
    // none) does not matter.
    bool is(const QString& ns, const QString& name) const {
        return xml.namespaceUri() == ns && xml.name() == name;
    }
    // The text of the current element, children's text included; stops at its end.
    QString text() {
        QString out;
        // Depth starts at 1 for the current element; each child's start and end cancel out, so the
        // loop ends right after the current element's own end.
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::StartElement)
                ++depth;
            else if (t == QXmlStreamReader::EndElement)
                --depth;
            else if (t == QXmlStreamReader::Characters) {
                out += xml.text();
                // The check follows every append; raiseError makes atEnd true, so each enclosing
                // loop stops too and parseMultistatus sees the error.
                if (out.size() > MaxDavTextBytes) {
                    tooLarge = true;
                    xml.raiseError(QStringLiteral("text too long"));
                }
            }
        }
        return out;
    }
    // The text of the first <href> inside the current element.
    QString innerHref() {
        QString href;
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::StartElement) {
                // Only the first <href>, at any depth, is taken; text() consumes its end element,
                // so depth is not raised for it, while later hrefs are counted and skipped like
                // any child.
                if (href.isEmpty() && is(davNs, QStringLiteral("href")))
                    href = text().trimmed();
                else
                    ++depth;
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        return href;
    }
    void resourceType(DavResource& r) {
        int depth = 1;
        while (depth > 0 && !xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ++depth;
                // Any nested element of these names sets the flag, whatever its depth inside
                // <resourcetype>.
                if (is(davNs, QStringLiteral("collection"))) r.isCollection = true;
                if (is(caldavNs, QStringLiteral("calendar"))) r.isCalendar = true;
            } else if (t == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
    }
    // <prop> of a propstat: the properties into `r`.
    void properties(DavResource& r) {
        // readNextStartElement returns false at </prop>, leaving the reader where propstat expects
        // it.
        while (xml.readNextStartElement()) {
            if (is(davNs, QStringLiteral("getetag")))
                r.etag = text().trimmed();
            else if (is(davNs, QStringLiteral("displayname")))
                r.displayName = text().trimmed();
            else if (is(davNs, QStringLiteral("resourcetype")))
                resourceType(r);
            else if (is(davNs, QStringLiteral("current-user-principal")))
                r.principalHref = innerHref();
            else if (is(caldavNs, QStringLiteral("calendar-home-set")))
                r.calendarHomeHref = innerHref();
            else if (is(caldavNs, QStringLiteral("calendar-data")))
                r.calendarData = text().toUtf8();
            else
                xml.skipCurrentElement();
        }
    }
    void propstat(DavResource& r) {
        // Properties go into a separate resource, so those of a propstat that ends with a failing
        // status never reach `r`.
        DavResource found;
        int status = 0;
        while (xml.readNextStartElement()) {
            if (is(davNs, QStringLiteral("prop")))
                properties(found);
            else if (is(davNs, QStringLiteral("status")))
                status = statusOf(text());
            else
                xml.skipCurrentElement();
        }
        // Properties reported as missing (404) or refused are not the resource's.
        if (status < 200 || status > 299) return;
        // The first successful propstat's status is kept; a 404 propstat for missing properties
        // has already returned above.
        if (!r.status) r.status = status;
        if (!found.etag.isEmpty()) r.etag = found.etag;
        if (!found.displayName.isEmpty()) r.displayName = found.displayName;
        // Flags are ORed and strings replaced only when non-empty, so a later successful propstat
        // cannot clear values an earlier one gave.
        r.isCollection = r.isCollection || found.isCollection;
        r.isCalendar = r.isCalendar || found.isCalendar;
        if (!found.principalHref.isEmpty()) r.principalHref = found.principalHref;
        if (!found.calendarHomeHref.isEmpty()) r.calendarHomeHref = found.calendarHomeHref;
        if (!found.calendarData.isEmpty()) r.calendarData = found.calendarData;
    }
    DavResource response() {
        DavResource r;
        int ownStatus = 0;
        while (xml.readNextStartElement()) {
            // A second <href> fails this test and falls through to skipCurrentElement.
            if (is(davNs, QStringLiteral("href")) && r.href.isEmpty())
                r.href = text().trimmed();
            else if (is(davNs, QStringLiteral("status")))
                ownStatus = statusOf(text());
            else if (is(davNs, QStringLiteral("propstat")))
                propstat(r);
            else
                xml.skipCurrentElement();
        }
        // A response-level <status>, such as 404 for a removed resource, overrides the status
        // taken from its propstats.
        if (ownStatus) r.status = ownStatus;
        return r;
    }
};

// RFC 5545 text: "\n" and "\N" a line break, "\\", "\;", "\," the character.
QString unescapeText(const QString& value) {
    // A backslash takes the next character as it is, except 'n' or 'N', which becomes a line
    // break: "a\\,b" gives "a,b". A trailing lone backslash is kept.
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar n = value[++i];
            out += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::optional<QList<DavResource>> parseMultistatus(const QByteArray& xml) {
    Reader reader;
    reader.xml.addData(xml);
    // Entities the document declares could expand without bound; none is needed.
    reader.xml.setEntityResolver(nullptr);
    // An answer whose root is not DAV: multistatus, such as an HTML error page, gives nothing.
    if (!reader.xml.readNextStartElement() || !reader.is(davNs, QStringLiteral("multistatus")))
        return std::nullopt;
    QList<DavResource> out;
    while (reader.xml.readNextStartElement()) {
        if (reader.is(davNs, QStringLiteral("response"))) {
            // The limit is checked before appending, so one response too many discards the whole
            // answer rather than cutting it short.
            if (out.size() >= MaxDavResources) return std::nullopt;
            out << reader.response();
        } else {
            reader.xml.skipCurrentElement();
        }
    }
    // A parse error or an over-long text discards every resource already read, not just the one in
    // progress.
    if (reader.xml.hasError() || reader.tooLarge) return std::nullopt;
    return out;
}

EventFields eventFields(const QByteArray& ics) {
    EventFields f;
    // Unfold: a line break followed by a space or a tab continues the line.
    QByteArray text = ics;
    // CR LF is reduced to LF first, so the unfolding below also joins lines folded with CR LF.
    text.replace("\r\n", "\n");
    // A folded "SUMM\n ARY:x" joins back into "SUMMARY:x"; exactly one leading space or tab of the
    // continuation is dropped.
    text.replace("\n ", "").replace("\n\t", "");
    bool inEvent = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.compare(QStringLiteral("BEGIN:VEVENT"), Qt::CaseInsensitive) == 0) {
            inEvent = true;
            continue;
        }
        // Reading stops at the end of the first event, so later events in the object are ignored;
        // an END before any BEGIN is passed over.
        if (line.compare(QStringLiteral("END:VEVENT"), Qt::CaseInsensitive) == 0) {
            if (inEvent) break;
            continue;
        }
        if (!inEvent) continue;
        // NAME;PARAM=...:VALUE - the value starts at the first colon outside quotes.
        qsizetype colon = -1;
        bool quoted = false;
        // Colons inside quoted parameter values are skipped: in DESCRIPTION;ALTREP="cid:x":text
        // the value is "text".
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'"')
                quoted = !quoted;
            else if (line[i] == u':' && !quoted) {
                colon = i;
                break;
            }
        }
        if (colon < 0) continue;
        // The name is the part before the first ';', in upper case, so "dtstart;value=date" counts
        // as DTSTART.
        const QString name = line.left(colon).section(u';', 0, 0).toUpper();
        const QString value = line.mid(colon + 1);
        // A property that appears twice keeps its last value.
        if (name == u"UID")
            f.uid = value.trimmed();
        else if (name == u"DTSTART")
            f.start = value.trimmed();
        else if (name == u"SUMMARY")
            f.summary = unescapeText(value);
        else if (name == u"DESCRIPTION")
            f.description = unescapeText(value);
    }
    return f;
}

QByteArray eventContentKey(const QString& start, const QString& summary,
                           const QString& description) {
    // The 0x1f separators keep ("ab", "c") and ("a", "bc") from joining into the same bytes when
    // the fields hold no 0x1f.
    const QByteArray joined =
        start.toUtf8() + '\x1f' + summary.toUtf8() + '\x1f' + description.toUtf8();
    // The first 12 bytes of the SHA-256 digest, as hex, give a 24-character key.
    return QCryptographicHash::hash(joined, QCryptographicHash::Sha256).left(12).toHex();
}

} // namespace velorim::sync
