// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a data file: reading must not crash, and a key written into
// the file reads back as written while the other lines stay readable.
#include "settings/IniFile.h"
#include "FuzzSupport.h"
#include "UserError.h"
#include "settings/Cp1250.h"

#include <QFile>

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::workFolder() + QStringLiteral("/Fuzz-2021.dat");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    // Section and key names taken from the input itself, so real names are found.
    const QString text = decodeCp1250(bytes);
    const QStringList lines = text.split(u'\n');
    const QString section = lines.value(0).mid(1, 20);
    const QString key = lines.value(1).section(u'=', 0, 0).left(20);
    {
        const IniFile ini(path);
        (void)ini.readString(section, key, QStringLiteral("def"));
        (void)ini.readInteger(section, key, 7);
        (void)ini.readBool(QStringLiteral("Dovolená"), QStringLiteral("Směna A"), true);
        (void)ini.sectionExists(section);
        (void)IniFile::parseInteger(lines.value(2));
    }
    const QString value = lines.value(3).left(100);
    try {
        IniFile ini(path);
        ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("klíč"), value);
        ini.writeSection(section, {{QStringLiteral("a"), value}, {key, QStringLiteral("1")}},
                         IniFile::SectionWrite::Replace);
        const IniFile again(path);
        const QString back =
            again.readString(QStringLiteral("Fuzz"), QStringLiteral("klíč"), QString());
        // Line breaks are flattened and the text goes through Windows-1250;
        // a plain printable value must come back unchanged. One in matching
        // quotes, double or single, is read without them, as on Windows.
        bool plain = !value.isEmpty();
        for (QChar c : value)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e) plain = false;
        const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                            (value.front() == u'"' || value.front() == u'\'');
        if (plain && value.trimmed() == value && !quoted)
            fuzz::require(back == value, "written key reads back");
    } catch (const UserError&) {
        // a refused write is reported, never a crash
    }
    return 0;
}
