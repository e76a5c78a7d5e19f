// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpreadsheetWriter.h"

#include "UserError.h"
#include "Workbook.h"
#include "WorkbookSheet.h"
#include "settings/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace velorim::output {

void writeGridWorkbook(const QString& path, const QString& sheetName, const GridSource& source,
                       const PageSetup& page) {
    QByteArray existing;
    const QFileInfo info(path);
    if (info.exists() && info.isFile()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw UserError(QStringLiteral("Soubor %1 nelze přečíst.").arg(path));
        existing = file.readAll();
    }
    QByteArray bytes;
    try {
        Workbook workbook(existing);
        workbook.putSheet(workbookSheetOf(source, sheetName, page));
        bytes = workbook.save();
    } catch (const std::runtime_error&) {
        throw UserError(
            QStringLiteral("Soubor %1 není čitelný sešit XLSX, list do něj nelze zapsat. "
                           "Soubor zůstal beze změny.")
                .arg(path));
    }
    settings::writeFileAtomically(path, bytes);
}

} // namespace velorim::output
