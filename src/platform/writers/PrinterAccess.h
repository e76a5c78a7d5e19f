// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GridPrinter.h"

#include <functional>
#include <memory>

class QPrinter;

namespace velorim::output {

// The printer a print goes to. Tests put a printer that writes a PDF file in
// place of the system's default printer, or none to stand for a machine
// without printers; an empty function brings the system's back.
using PrinterProvider = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterProvider(PrinterProvider provider);

// The default printer, or the first one installed when none is marked as the
// default; nullptr when there is no printer at all.
std::unique_ptr<QPrinter> defaultPrinter();

// The message of a print with no printer to go to.
QString noPrinterMessage();

// The default printer, named after the settings' title and set up for them;
// with no printer installed it raises UserError(noPrinterMessage()).
std::unique_ptr<QPrinter> preparedPrinter(const PrintSettings& settings);

// Prints the grid on the default printer with the settings, without a printer
// dialog. With no printer installed it raises UserError(noPrinterMessage())
// and prints nothing.
void printGrid(const GridSource& source, const PrintSettings& settings);

} // namespace velorim::output
