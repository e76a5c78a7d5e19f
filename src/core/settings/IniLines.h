// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace velorim::settings {

// The INI rules both INI readers of the program share: the data files
// (IniFile) and the custom rota file, which keep every line as it stands and
// read the same sections, entries and comments from it.

enum class IniLineKind { Other, Section, Entry };

// What one line holds: a section header "[name]", an entry "key=value", or
// anything else (blank, comment ";…", text without '=').
struct IniLineParts {
    IniLineKind kind = IniLineKind::Other;
    QString name;  // the section's name or the entry's key, trimmed
    QString value; // the entry's value, trimmed, quotes kept
};

// Blanks are spaces, tabs and a stray CR.
QStringView trimIniBlanks(QStringView text);
IniLineParts parseIniLine(QStringView text);
// Like the Windows routines, a value in matching quotes is read without them.
QStringView unquoteIniValue(QStringView value);
// Section and key names compare without regard to case.
bool sameIniName(const QString& a, const QString& b);

// Calls `line(text)` for each line of `data`, without its line end; lines end
// in LF, CR LF, or at the end of the data. Works on bytes and on text.
template <typename Text, typename Line> void forEachIniLine(const Text& data, Line&& line) {
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        const qsizetype next = end < 0 ? data.size() : end + 1;
        if (end < 0) end = data.size();
        Text text = data.mid(start, end - start);
        if (text.endsWith('\r')) text.chop(1);
        line(std::move(text));
        start = next;
    }
}

} // namespace velorim::settings
