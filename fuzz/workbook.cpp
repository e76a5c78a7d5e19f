// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a workbook already at the place a sheet is exported to (a
// file the user or a colleague left there): writing the sheet into it must
// not crash; either the file afterwards is a workbook holding the sheet, or
// the write is refused with a message and the file keeps its bytes.
#include "writers/Workbook.h"
#include "FuzzSupport.h"
#include "UserError.h"
#include "grid/Grid.h"
#include "writers/SpreadsheetWriter.h"

#include <QFile>
#include <QGuiApplication>

using namespace velorim;

namespace {

const QString sheetName = QStringLiteral("Směna A");

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "velorim";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    (void)offscreen;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzz::workFolder() + QStringLiteral("/Velorim 2024 - Směna A.xlsx");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    Grid grid(3, 2);
    grid.text(0, 0) = QStringLiteral("Leden");
    grid.text(1, 1) = QStringLiteral("R");
    bool written = true;
    try {
        output::writeGridWorkbook(path, sheetName, output::GridSource{grid, {}}, {});
    } catch (const UserError&) {
        written = false;
    }
    const QByteArray after = contents(path);
    if (!written) {
        fuzz::require(after == bytes, "a refused write left the file changed");
        return 0;
    }
    try {
        const output::Workbook book(after);
        fuzz::require(book.sheetNames().contains(sheetName), "the sheet is not in the workbook");
    } catch (const std::runtime_error&) {
        fuzz::require(false, "the workbook written does not read back");
    }
    return 0;
}
