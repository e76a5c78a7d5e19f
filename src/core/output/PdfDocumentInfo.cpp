// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfDocumentInfo.h"

#include <QRegularExpression>
#include <stdexcept>

namespace velorim::output {

namespace {

struct Trailer {
    QByteArray size;
    QByteArray root;
    QByteArray info; // "N G", empty when the file has no dictionary yet
    QByteArray id;   // the whole /ID array, empty when missing
    QByteArray startXref;
};

Trailer lastTrailer(const QByteArray& pdf) {
    // A trailer dictionary is small; the last one is what readers start from.
    const qsizetype at = pdf.lastIndexOf("trailer");
    const qsizetype xrefAt = pdf.lastIndexOf("startxref");
    if (at < 0 || xrefAt < at) throw std::runtime_error("PDF without a cross-reference trailer");
    // Latin-1 maps each byte to one character, so the regular expressions see the bytes unchanged.
    const QString tail = QString::fromLatin1(pdf.mid(at));
    const auto capture = [&](const char* pattern) {
        const QRegularExpressionMatch m = QRegularExpression(QLatin1String(pattern)).match(tail);
        return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
    };
    Trailer t;
    t.size = capture(R"(/Size\s+(\d+))");
    t.root = capture(R"(/Root\s+(\d+\s+\d+)\s+R)");
    t.info = capture(R"(/Info\s+(\d+\s+\d+)\s+R)");
    // The whole array, brackets included, is kept so it can be written back into the new trailer
    // as it stands.
    t.id = capture(R"((/ID\s*\[[^\]]*\]))");
    t.startXref = capture(R"(startxref\s+(\d+))");
    if (t.size.isEmpty() || t.root.isEmpty() || t.startXref.isEmpty())
        throw std::runtime_error("PDF trailer without /Size, /Root or startxref");
    return t;
}

QByteArray pdfDate(const QDateTime& moment) {
    // The moment is converted to UTC and written in the PDF date form "(D:yyyyMMddHHmmssZ)".
    return "(D:" + moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

} // namespace

QByteArray pdfTextString(const QString& text) {
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

QByteArray withDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info) {
    // The whole file serves as the tail and its length as the size, so the offsets fit the joined
    // bytes.
    return pdf + documentInfoUpdate(pdf, pdf.size(), info);
}

QByteArray documentInfoUpdate(const QByteArray& tail, qint64 size, const PdfDocumentInfo& info) {
    const Trailer t = lastTrailer(tail);
    // The dictionary replaces the old one under its number, or takes a new one.
    QByteArray objectNumber;
    QByteArray generation = "0";
    qlonglong count = t.size.toLongLong();
    if (!t.info.isEmpty()) {
        const QList<QByteArray> parts = t.info.simplified().split(' ');
        objectNumber = parts.value(0);
        generation = parts.value(1);
    } else {
        // Without an old dictionary the new object takes the number /Size names and /Size grows by
        // one: /Size 12 gives object "12 0" and a new /Size 13.
        objectNumber = QByteArray::number(count++);
    }

    QByteArray out;
    // A newline goes first when the bytes end without one; objectAt counts it, since every offset
    // is from the start of the whole file.
    if (!tail.endsWith('\n')) out += '\n';
    const qint64 objectAt = size + out.size();
    out += objectNumber + ' ' + generation + " obj\n<<\n";
    const auto entry = [&](const char* key, const QString& value) {
        if (!value.isEmpty()) out += QByteArray("/") + key + ' ' + pdfTextString(value) + '\n';
    };
    entry("Title", info.title);
    entry("Subject", info.subject);
    entry("Author", info.author);
    entry("Creator", info.creator);
    entry("Producer", info.producer);
    if (info.created.isValid()) out += "/CreationDate " + pdfDate(info.created) + '\n';
    out += ">>\nendobj\n";

    const qint64 xrefAt = size + out.size();
    out += "xref\n" + objectNumber + " 1\n";
    // One entry: a ten-digit offset, a five-digit generation and "n", then space and line feed,
    // twenty bytes in all.
    out += QByteArray::number(objectAt).rightJustified(10, '0') + ' ' +
           generation.rightJustified(5, '0') + " n \n";
    out += "trailer\n<<\n/Size " + QByteArray::number(count) + "\n/Root " + t.root + " R\n/Info " +
           objectNumber + ' ' + generation + " R\n/Prev " + t.startXref + '\n';
    if (!t.id.isEmpty()) out += t.id + '\n';
    out += ">>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace velorim::output
