// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpreadsheetWriter.h"

#include "UserError.h"
#include "Workbook.h"
#include "WorkbookSheet.h"
#include "settings/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <stdexcept>

namespace velorim::output {

void writeGridWorkbook(const QString& path, const QString& sheetName, const GridSource& source,
                       const PageSetup& page) {
    // A whole grid goes out as a single band.
    writeGridWorkbook(path, sheetName, singleBand(source), page);
}

void writeGridWorkbook(const QString& path, const QString& sheetName, const GridBands& bands,
                       const PageSetup& page) {
    QByteArray existing;
    const QFileInfo info(path);
    // A missing path leaves existing empty, which Workbook takes as the cue to build a new
    // workbook.
    if (info.exists() && info.isFile()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw UserError(QStringLiteral("Soubor %1 nelze přečíst.").arg(path));
        existing = file.readAll();
    }
    // Every failure to understand the existing bytes, whether parsing them, placing the sheet or
    // saving, raises this one message.
    const auto unreadable = [&path] {
        return UserError(
            QStringLiteral("Soubor %1 není čitelný sešit XLSX, list do něj nelze zapsat. "
                           "Soubor zůstal beze změny.")
                .arg(path));
    };
    // Held in an optional so that it is constructed inside the try, with a parse error turned into
    // the user's message.
    std::optional<Workbook> workbook;
    try {
        workbook.emplace(existing);
    } catch (const std::runtime_error&) {
        throw unreadable();
    }
    // The raw bytes are not needed past this point and are released before the rows are made.
    existing.clear();
    const WorkbookSheet sheet = workbookSheetOf(bands, sheetName, page);
    try {
        workbook->putSheet(sheet);
    } catch (const std::runtime_error&) {
        throw unreadable();
    }
    // The rows go out as they are made, through the archive straight into
    // the file.
    settings::writeFileAtomically(path, [&](const settings::SeekableWriter& target) {
        try {
            workbook->save(target);
        } catch (const UserError&) {
            throw; // the file refused, as writeFileAtomically says
        } catch (const std::runtime_error&) {
            throw unreadable();
        }
    });
}

} // namespace velorim::output
