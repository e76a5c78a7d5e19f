// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of an export test object: besides what WindowTestBase records,
// empty user folders for each test and a printer that prints into a PDF.

#include "HomeFolders.h"
#include "TestEnvironment.h"
#include "WindowTestBase.h"

#include "writers/PrintPreviewWindow.h"
#include "writers/PrinterAccess.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace velorim::test {

class OutputTestBase : public WindowTestBase {
protected:
    QString printed; // the PDF the test printer writes

    // From initTestCase: a fixed clock, messages and opened files recorded.
    void installOutputHooks() { installRecorders(QDateTime(QDate(2021, 6, 1), QTime(12, 0))); }
    // From init: empty user folders and records, a fresh test printer.
    void resetOutputHooks() {
        emptyUserFolders();
        clearRecords();
        printed = testRoot() + QStringLiteral("/printer.pdf");
        QFile::remove(printed);
        output::setPrinterProvider([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(printed);
            p->setPageSize(QPageSize(QPageSize::A4));
            return p;
        });
    }
    // From cleanupTestCase.
    void removeOutputHooks() {
        removeRecorders();
        output::setPrinterProvider({});
        output::setPreviewPresenter({});
    }
};

} // namespace velorim::test
