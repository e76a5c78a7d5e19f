// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniLines.h"

namespace velorim::settings {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

} // namespace

// Shrinking the view from both ends copies no characters, and a line of blanks only becomes an
// empty view.
QStringView trimIniBlanks(QStringView s) {
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

IniLineParts parseIniLine(QStringView text) {
    IniLineParts line;
    const QStringView t = trimIniBlanks(text);
    if (t.startsWith(u'[')) {
        // The last ']' closes the header, so "[a]b]" names "a]b"; a line with '[' but no ']' gets
        // -1 here and stays Other.
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            line.kind = IniLineKind::Section;
            line.name = trimIniBlanks(t.mid(1, close - 1)).toString();
        }
        return line;
    }
    // A ';' comment stays Other even when it holds '=', so "; a=b" is never read as an entry.
    if (t.startsWith(u';')) return line;
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c".
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return line;
    line.kind = IniLineKind::Entry;
    line.name = trimIniBlanks(t.left(eq)).toString();
    line.value = trimIniBlanks(t.mid(eq + 1)).toString();
    return line;
}

QStringView unquoteIniValue(QStringView value) {
    // Only a matching pair is removed: "\"x\"" gives x, while "\"x'" and a lone quote are returned
    // unchanged.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameIniName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace velorim::settings
