// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace velorim::output {

// What a PDF's document information dictionary says about it.
struct PdfDocumentInfo {
    QString title;
    QString subject;
    QString author;
    QString creator;
    QString producer;
    QDateTime created; // invalid: no creation date
};

// The PDF with a new document information dictionary, added as an
// incremental update: the original bytes stay as they are and readers take
// the dictionary of the update. Qt's writer sets only title and creator, so
// this is how subject and author get in. Raises std::runtime_error when the
// bytes end without a classic cross-reference trailer.
QByteArray withDocumentInfo(const QByteArray& pdf, const PdfDocumentInfo& info);

// The same update alone, for a PDF written straight to a file: the bytes to
// append to a PDF of `size` bytes whose last bytes are `tail` (enough of them
// to hold its last trailer).
QByteArray documentInfoUpdate(const QByteArray& tail, qint64 size, const PdfDocumentInfo& info);

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal.
QByteArray pdfTextString(const QString& text);

} // namespace velorim::output
