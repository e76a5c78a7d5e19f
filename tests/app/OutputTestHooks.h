#pragma once
// What the output tests share: the user folders of the test home, and a test
// object base that records messages and opened files and prints into a PDF.

#include "Clock.h"
#include "Messages.h"
#include "TestEnvironment.h"
#include "output/OpenWithProgram.h"
#include "output/PrintPreviewWindow.h"
#include "output/PrinterAccess.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QPrinter>

namespace velorim::test {

inline QString desktop() {
    return testRoot() + QStringLiteral("/home/Desktop");
}
inline QString documents() {
    return testRoot() + QStringLiteral("/home/Documents");
}

class OutputTestBase : public QObject {
protected:
    QStringList messages;
    QStringList opened;
    QString printed; // the PDF the test printer writes

    // From initTestCase: a fixed clock, messages and opened files recorded.
    void installOutputHooks() {
        setFixedDateTime(QDateTime(QDate(2021, 6, 1), QTime(12, 0)));
        setMessageRecorder([this](const QString& t) { messages << t; });
        output::setFileOpener([this](const QString& path) { opened << path; });
    }
    // From init: empty user folders and records, a fresh test printer.
    void resetOutputHooks() {
        QDir(desktop()).removeRecursively();
        QDir(documents()).removeRecursively();
        QDir().mkpath(desktop());
        messages.clear();
        opened.clear();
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
        setMessageRecorder({});
        output::setFileOpener({});
        output::setPrinterProvider({});
        output::setPreviewPresenter({});
        setFixedDateTime(QDateTime());
    }
};

} // namespace velorim::test
