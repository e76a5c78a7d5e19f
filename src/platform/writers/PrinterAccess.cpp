// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrinterAccess.h"

#include "UserError.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace velorim::output {

namespace {

// An empty provider, as it starts, makes defaultPrinter ask the system.
PrinterProvider& provider() {
    static PrinterProvider p;
    return p;
}

std::unique_ptr<QPrinter> systemPrinter() {
    // With no default printer marked, the first installed one stands in; the printer works at high
    // resolution.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty()) return nullptr;
        info = all.first();
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

void setPrinterProvider(PrinterProvider p) {
    provider() = std::move(p);
}

std::unique_ptr<QPrinter> defaultPrinter() {
    // A set provider may return nullptr to stand for a machine without printers.
    return provider() ? provider()() : systemPrinter();
}

QString noPrinterMessage() {
    return QStringLiteral("Tisk není možný: v systému není nainstalována žádná tiskárna.");
}

std::unique_ptr<QPrinter> preparedPrinter(const PrintSettings& settings) {
    std::unique_ptr<QPrinter> printer = defaultPrinter();
    if (!printer) throw UserError(noPrinterMessage());
    // The print job is named after the title, or "Velorim" when the title is empty.
    printer->setDocName(settings.title.isEmpty() ? QStringLiteral("Velorim") : settings.title);
    setUpPrinter(*printer, settings);
    return printer;
}

void printGrid(const GridSource& source, const PrintSettings& settings) {
    // preparedPrinter throws before anything is painted when there is no printer; the printer
    // lives until the end of this statement, after the painting.
    paintGridOnPrinter(*preparedPrinter(settings), source, settings);
}

} // namespace velorim::output
