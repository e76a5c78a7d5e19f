// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts of the errors the user sees when a value cannot be read or a file
// cannot be written: Czech, with the text or the path, and for a refused write
// the system's reason.
namespace velorim {

// "„<text>“": a name or a value inside a message, in Czech quotes.
QString quotedText(const QString& text);

// "„<text>“ není platné celé číslo."
QString notAnIntegerText(const QString& text);
// "„<text>“ není platné číslo."
QString notANumberText(const QString& text);
// "„<text>“ není platné datum."
QString notADateText(const QString& text);

// The system's reason for the error number `errnum`, in Czech ("Přístup
// odepřen", "Na disku není místo", ...); empty for 0.
QString systemReasonText(int errnum);

// "Soubor <path> nelze uložit: <reason>". The reason is that of `errnum`;
// without one it is read off the path (a folder in the file's place, a
// missing folder, a file without write permission), and left out when none
// is found.
QString writeRefusedText(const QString& path, int errnum = 0);
[[noreturn]] void throwWriteRefused(const QString& path, int errnum = 0);

} // namespace velorim
