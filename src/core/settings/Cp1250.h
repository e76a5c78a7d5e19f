// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace velorim {

// Windows-1250, the code page of the data files. Bytes the code page leaves
// undefined decode to the C1 control character of the same number, so every
// byte survives a read and a write; characters the code page lacks encode as '?'.
QString decodeCp1250(const QByteArray& bytes);
QByteArray encodeCp1250(const QString& text);
// The characters of `text` that Windows-1250 has no byte for, each once, in
// the order they first occur; empty when the whole text can be stored.
QString charactersOutsideCp1250(const QString& text);

} // namespace velorim
