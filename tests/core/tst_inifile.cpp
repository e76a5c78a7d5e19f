/*
 * Tests the Windows-1250 codec, the data-path helpers and IniFile's reading and writing, each case
 * starting in a new empty working directory. Every case writes raw bytes with writeFile, opens
 * them through IniFile by absolute path and, for writes, reads the bytes back with readFile. That
 * checks the parsed values and also the exact file layout: CR LF line ends, other lines left
 * untouched, and where sections and keys land. Each data-driven case pairs a _data slot that adds
 * rows with a slot of the same name that fetches them. Refused writes are checked through the text
 * that errorOf returns.
 */
#include "DataFiles.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"

#include "UserError.h"
#include "settings/Cp1250.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <climits>

using velorim::IniFile;
using velorim::UserError;
using velorim::test::errorOf;
using velorim::test::fixture;
using velorim::test::readFile;
using velorim::test::writeFile;

namespace {

// Bytes of a literal including any NUL inside it.
template <std::size_t N> QByteArray bytes(const char (&s)[N]) {
    // N counts the terminating NUL, so N - 1 drops only that one byte and keeps any inner NUL. For
    // example, bytes("a\0b") has N = 4 and yields 3 bytes, while QByteArray("a\0b") would stop at
    // the first NUL and hold just "a".
    return QByteArray(s, N - 1);
}

// Builds an absolute name inside the working directory. Because init replaces that directory
// before every case, short names such as "t.dat" never see files left by another case.
QString pathOf(const QString& name) {
    return QDir::currentPath() + u'/' + name;
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before every test function and before every data row. So each row starts
    // empty, which missingFile_readsDefaultsAndIsNotCreated relies on when it checks that the
    // directory holds nothing.
    void init() { velorim::test::freshWorkingDirectory(); }

    // ---- Windows-1250 ------------------------------------------------------

    void codePage_mapsBytes_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
        // Each row gives one byte and the code point it must decode to and encode back from. The
        // last two rows are bytes the row names call undefined, which map to the code point of the
        // same value so they can still round-trip.
        QTest::newRow("ASCII") << 0x41 << 0x41;
        QTest::newRow("NUL") << 0x00 << 0x00;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("S caron") << 0x8A << 0x0160;
        QTest::newRow("s caron") << 0x9A << 0x0161;
        QTest::newRow("z caron") << 0x9E << 0x017E;
        QTest::newRow("i acute") << 0xED << 0x00ED;
        QTest::newRow("r caron") << 0xF8 << 0x0159;
        QTest::newRow("e caron") << 0xEC << 0x011B;
        QTest::newRow("no-break space") << 0xA0 << 0x00A0;
        QTest::newRow("dot above") << 0xFF << 0x02D9;
        QTest::newRow("undefined 0x81") << 0x81 << 0x0081;
        QTest::newRow("undefined 0x98") << 0x98 << 0x0098;
    }
    void codePage_mapsBytes() {
        QFETCH(int, byte);
        QFETCH(int, character);
        // char(byte) may be negative for bytes 0x80 and above, but QByteArray keeps the bit
        // pattern, so 0xEC stays the single byte 0xEC.
        const QByteArray raw(1, char(byte));
        // Every expected value is below 0x10000, so a single UTF-16 unit holds it.
        const QString text(1, QChar(char16_t(character)));
        QCOMPARE(velorim::decodeCp1250(raw), text);
        // Checking both directions per row means the encoder must undo the decoder for each listed
        // byte, not just agree on ASCII.
        QCOMPARE(velorim::encodeCp1250(text), raw);
    }

    // Decoding all 256 bytes must give exactly 256 characters, with NUL kept and nothing dropped
    // or merged. Encoding them back must reproduce the same bytes, which fails if any two bytes
    // decode to the same character.
    void codePage_everyByteSurvivesDecodeAndEncode() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = velorim::decodeCp1250(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(velorim::encodeCp1250(text), all);
    }

    void codePage_missingCharacterBecomesOneQuestionMark_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("arrow") << QStringLiteral("5 → 6") << QByteArray("5 ? 6");
        // The emoji is a surrogate pair of two UTF-16 units, yet it must become one '?'. "a?b" has
        // 3 bytes, not 4.
        QTest::newRow("outside 16 bits") << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("Cyrillic") << QStringLiteral("Жx") << QByteArray("?x");
    }
    void codePage_missingCharacterBecomesOneQuestionMark() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(velorim::encodeCp1250(text), expected);
    }

    // ---- Paths -------------------------------------------------------------

    void dataDirectory_followsWorkingDirectory() {
        // freshWorkingDirectory returns the directory it switched to. Comparing canonical paths
        // ignores symlinks in the temporary location. The second switch shows that dataDirectory
        // follows the current directory instead of keeping the first answer.
        const QString first = velorim::test::freshWorkingDirectory();
        QCOMPARE(QDir(velorim::dataDirectory()).canonicalPath(), QDir(first).canonicalPath());
        const QString second = velorim::test::freshWorkingDirectory();
        QCOMPARE(QDir(velorim::dataDirectory()).canonicalPath(), QDir(second).canonicalPath());
    }

    void resolvePath_matchesNameIgnoringCase_data() {
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("exact") << "Nastaveni.dat" << "Nastaveni.dat" << "Nastaveni.dat";
        QTest::newRow("lower case on disk")
            << "nastaveni.dat" << "Nastaveni.dat" << "nastaveni.dat";
        QTest::newRow("upper case asked") << "Nastaveni.dat" << "NASTAVENI.DAT" << "Nastaveni.dat";
        // Case folding has to cover non-ASCII letters as well: the upper-case Š in the asked name
        // finds the lower-case š on disk.
        QTest::newRow("Czech letters") << QStringLiteral("šichty-2024.dat")
                                       << QStringLiteral("Šichty-2024.dat")
                                       << QStringLiteral("šichty-2024.dat");
        // When no entry matches, the asked spelling comes back unchanged, joined to the directory.
        QTest::newRow("missing keeps asked name")
            << "Barvy.dat" << "Nastaveni.dat" << "Nastaveni.dat";
        // Only a whole-name match counts. A file whose name merely begins with the asked name is
        // not chosen.
        QTest::newRow("no prefix match")
            << "Nastaveni.dat.bak" << "Nastaveni.dat" << "Nastaveni.dat";
        // clang-format on
    }
    void resolvePath_matchesNameIgnoringCase() {
        QFETCH(QString, onDisk);
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        // The content does not matter here; only the spelling the file exists under does.
        writeFile(onDisk, "[A]\r\n");
        const QString dir = QDir::currentPath();
        const QString expectedPath = dir + u'/' + expected;
        // The same resolution is checked through three entry points. resolvePath takes an explicit
        // directory, dataFilePath works relative to the data directory (the working directory
        // here), and the IniFile constructor reports its resolved name through FileName.
        QCOMPARE(velorim::resolvePath(dir, asked), expectedPath);
        QCOMPARE(velorim::dataFilePath(asked), expectedPath);
        QCOMPARE(IniFile(dir + u'/' + asked).FileName(), expectedPath);
    }

    void safeFileNamePart_cannotLeaveTheFolder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("calendar type") << QStringLiteral("Krátký - Dlouhý 14+14 I")
                                       << QStringLiteral("Krátký - Dlouhý 14+14 I");
        // Path separators and NUL each turn into a single '_'.
        QTest::newRow("slash") << "a/b" << "a_b";
        QTest::newRow("backslash") << "a\\b" << "a_b";
        QTest::newRow("NUL") << QString(u"a" + QString(QChar(0)) + u"b") << "a_b";
        // "../x" becomes "___x": each of the two dots and the slash becomes one underscore, so no
        // parent step remains.
        QTest::newRow("parent") << "../x" << "___x";
        QTest::newRow("dots inside") << "a..b" << "a__b";
        // A lone dot is kept, so names like versions and extensions survive, while two dots in a
        // row are replaced even in the middle of a name.
        QTest::newRow("single dot kept") << "v1.2" << "v1.2";
        // clang-format on
    }
    void safeFileNamePart_cannotLeaveTheFolder() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(velorim::safeFileNamePart(text), expected);
    }

    // ---- Reading -----------------------------------------------------------

    void missingFile_readsDefaultsAndIsNotCreated() {
        const IniFile ini(pathOf(QStringLiteral("Nastaveni.dat")));
        // The second pass must give the same defaults, so a failed first read must not leave any
        // state or file that changes later reads.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
                     QStringLiteral("d"));
            QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), -7), -7);
            QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("k"), true), true);
            QVERIFY(!ini.SectionExists(QStringLiteral("A")));
        }
        // EraseSection on a missing file must not create it. The empty-directory check after it
        // holds only because init started this case in an empty directory.
        IniFile(pathOf(QStringLiteral("Nastaveni.dat"))).EraseSection(QStringLiteral("A"));
        QVERIFY(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void readString_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The NUL is added as a QChar so the string really holds three characters; a C string
        // literal would end at it.
        const QString nul = QString(u"x" + QString(QChar(0)) + u"y");
        // clang-format off
        QTest::newRow("plain") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << "v";
        QTest::newRow("section case")
            << QByteArray("[Zpravy]\r\nk=v\r\n") << "ZPRAVY" << "k" << "v";
        QTest::newRow("key case")
            << QByteArray("[A]\r\nZobrazPDF=1\r\n") << "A" << "zobrazpdf" << "1";
        QTest::newRow("missing section") << QByteArray("[B]\r\nk=v\r\n") << "A" << "k" << "def";
        QTest::newRow("missing key") << QByteArray("[A]\r\nj=v\r\n") << "A" << "k" << "def";
        // A key below a later header belongs to that later section, so [A] has no k.
        QTest::newRow("key of the next section")
            << QByteArray("[A]\r\n[B]\r\nk=v\r\n") << "A" << "k" << "def";
        // Lines before the first header belong to no section and are never found.
        QTest::newRow("key before any section")
            << QByteArray("k=v\r\n[A]\r\n") << "A" << "k" << "def";
        QTest::newRow("comment") << QByteArray("[A]\r\n;k=v\r\n") << "A" << "k" << "def";
        QTest::newRow("line without equals") << QByteArray("[A]\r\nk\r\n") << "A" << "k" << "def";
        // A key that is present with an empty value returns "", not the default.
        QTest::newRow("empty value is no default")
            << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "";
        // Spaces and tabs around the header name, the key and the value are trimmed, but the space
        // inside "v w" is kept.
        QTest::newRow("spaces and tabs trimmed")
            << QByteArray("  [ A ]  \r\n \t k \t= \t v w \t\r\n") << "A" << "k" << "v w";
        // The line splits at the first '=', so the rest of the line, including later '=' signs, is
        // the value.
        QTest::newRow("equals in value") << QByteArray("[A]\r\nk=a=b\r\n") << "A" << "k" << "a=b";
        // A matching pair of quotes at both ends is removed, and what lies inside is not trimmed
        // again, so " v " keeps its spaces.
        QTest::newRow("double quotes removed")
            << QByteArray("[A]\r\nk=\" v \"\r\n") << "A" << "k" << " v ";
        QTest::newRow("single quotes removed")
            << QByteArray("[A]\r\nk='v'\r\n") << "A" << "k" << "v";
        QTest::newRow("unmatched quotes kept")
            << QByteArray("[A]\r\nk=\"v'\r\n") << "A" << "k" << "\"v'";
        // A single '"' is both the first and the last character, yet it is kept. Stripping
        // therefore needs two separate quote characters.
        QTest::newRow("lone quote kept") << QByteArray("[A]\r\nk=\"\r\n") << "A" << "k" << "\"";
        // Among duplicates the first one wins, even when the two names differ only in case.
        QTest::newRow("first key wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A" << "k" << "1";
        QTest::newRow("first section wins")
            << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "A" << "k" << "1";
        // Bare LF ends are accepted. [B] comes first here, so the answer 2 proves that lookup
        // moved on to [A].
        QTest::newRow("LF line ends") << QByteArray("[B]\nk=1\n[A]\nk=2\n") << "A" << "k" << "2";
        QTest::newRow("no end on last line") << QByteArray("[A]\r\nk=v") << "A" << "k" << "v";
        // A NUL inside a value is kept, and the value is not cut short at it.
        QTest::newRow("NUL inside a value") << bytes("[A]\r\nk=x\0y\r\n") << "A" << "k" << nul;
        QTest::newRow("NUL line before the key")
            << bytes("[A]\r\n\0\0\0\r\nk=v\r\n") << "A" << "k" << "v";
        QTest::newRow("no sections at all") << QByteArray("k=v\r\nj=w\r\n") << "A" << "k" << "def";
        QTest::newRow("empty file") << QByteArray() << "A" << "k" << "def";
        // clang-format on
    }
    void readString() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeFile(QStringLiteral("t.dat"), file);
        const IniFile ini(pathOf(QStringLiteral("t.dat")));
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("def")), expected);
    }

    // The fixture is stored under a mixed-case Czech name and opened with the upper-case name, so
    // finding the file needs non-ASCII case folding. The section and key lookups below match
    // letters regardless of case, but a missing accent is a different name.
    void czechFixture_readsWindows1250() {
        writeFile(QStringLiteral("Krátký-2024.dat"),
                  fixture(QStringLiteral("ini/working-hours.dat")));
        const IniFile ini(pathOf(QStringLiteral("KRÁTKÝ-2024.DAT")));
        QCOMPARE(ini.ReadInteger(QStringLiteral("PRACOVNÍ DOBA"), QStringLiteral("DÉLKA SMĚNY"), 0),
                 12);
        QCOMPARE(
            ini.ReadString(QStringLiteral("pracovní doba"), QStringLiteral("poznámka"), QString()),
            QStringLiteral("Šachta žlutá"));
        QVERIFY(ini.SectionExists(QStringLiteral("Pracovní Doba")));
        QVERIFY(!ini.SectionExists(QStringLiteral("Pracovni doba")));
    }

    void readInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("decimal") << "42" << true << 42;
        QTest::newRow("negative") << "-17" << true << -17;
        QTest::newRow("plus sign") << "+5" << true << 5;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("0x") << "0x1F" << true << 31;
        QTest::newRow("0X lower digits") << "0X1f" << true << 31;
        // '$' starts a hexadecimal value. For example, $00FFFFE5 is 0xFF*65536 + 0xFF*256 + 0xE5 =
        // 16777189.
        QTest::newRow("dollar colour") << "$00FFFFE5" << true << 16777189;
        // Hex values fill 32 bits and read as signed, so all bits set gives -1. "$100000000" needs
        // 33 bits and is refused.
        QTest::newRow("dollar all bits") << "$FFFFFFFF" << true << -1;
        QTest::newRow("largest") << "2147483647" << true << INT_MAX;
        QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
        QTest::newRow("surrounding spaces") << " 12 " << true << 12;
        QTest::newRow("tab before") << "\t12" << true << 12;
        // Decimal values outside the int range are refused rather than wrapped around.
        QTest::newRow("decimal overflow") << "2147483648" << false << 0;
        QTest::newRow("negative overflow") << "-2147483649" << false << 0;
        QTest::newRow("hex overflow") << "$100000000" << false << 0;
        QTest::newRow("decimal comma") << "7,5" << false << 0;
        QTest::newRow("decimal point") << "7.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("space") << " " << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("trailing letters") << "12abc" << false << 0;
        QTest::newRow("inner space") << "1 2" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("0x only") << "0x" << false << 0;
        QTest::newRow("dollar only") << "$" << false << 0;
        // Hex digits are accepted only after a 0x, 0X or $ prefix.
        QTest::newRow("hex digit without prefix") << "1F" << false << 0;
        QTest::newRow("non-ASCII digits") << QStringLiteral("١٢") << false << 0;
        // clang-format on
    }
    void readInteger() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // parseInteger is checked directly first. The same text is then checked through a file,
        // where ReadInteger must fall back to the default exactly when parsing fails.
        const std::optional<int> parsed = IniFile::parseInteger(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) QCOMPARE(*parsed, value);

        // Writing the text through encodeCp1250 turns the non-ASCII digits into '?' bytes, which
        // are still invalid. The " " row leaves "k= ", which trims to an empty, invalid value.
        writeFile(QStringLiteral("t.dat"), "[A]\r\nk=" + velorim::encodeCp1250(text) + "\r\n");
        const IniFile ini(pathOf(QStringLiteral("t.dat")));
        // No valid row parses to -99, so a wrong fallback or a wrong parse cannot pass by chance.
        QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), -99),
                 valid ? value : -99);
    }

    void readBool_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        // clang-format off
        QTest::newRow("1") << QByteArray("[A]\r\nk=1\r\n") << false << true;
        QTest::newRow("0") << QByteArray("[A]\r\nk=0\r\n") << true << false;
        // Any nonzero integer counts as true, not only 1.
        QTest::newRow("any nonzero") << QByteArray("[A]\r\nk=-3\r\n") << false << true;
        QTest::newRow("text gives default true") << QByteArray("[A]\r\nk=ano\r\n") << true << true;
        // Words such as "true" or "ano" are not integers, so they give the default.
        QTest::newRow("text gives default false")
            << QByteArray("[A]\r\nk=true\r\n") << false << false;
        QTest::newRow("missing key") << QByteArray("[A]\r\n") << true << true;
        // clang-format on
    }
    void readBool() {
        QFETCH(QByteArray, file);
        QFETCH(bool, def);
        QFETCH(bool, expected);
        writeFile(QStringLiteral("t.dat"), file);
        const IniFile ini(pathOf(QStringLiteral("t.dat")));
        QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("k"), def), expected);
    }

    void longValue_readsFirst2047Characters() {
        // The value is 2100 bytes long, and reading must return only its first 2047 characters.
        const QByteArray value = QByteArray(2047, 'a') + QByteArray(53, 'b');
        writeFile(QStringLiteral("t.dat"), "[A]\r\nk=" + value + "\r\n");
        const IniFile ini(pathOf(QStringLiteral("t.dat")));
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()),
                 QString(2047, u'a'));
    }

    // ---- Writing -----------------------------------------------------------

    void writeToMissingFile_createsIt_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("expected");
        // clang-format off
        QTest::newRow("integer") << 0 << 365 << QByteArray("[A]\r\nk=365\r\n");
        QTest::newRow("negative integer") << 0 << -5 << QByteArray("[A]\r\nk=-5\r\n");
        QTest::newRow("smallest integer") << 0 << INT_MIN << QByteArray("[A]\r\nk=-2147483648\r\n");
        QTest::newRow("bool true") << 1 << 1 << QByteArray("[A]\r\nk=1\r\n");
        QTest::newRow("bool false") << 1 << 0 << QByteArray("[A]\r\nk=0\r\n");
        // clang-format on
    }
    void writeToMissingFile_createsIt() {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QByteArray, expected);
        IniFile ini(pathOf(QStringLiteral("t.dat")));
        // kind 0 writes through WriteInteger. Otherwise the number picks the bool: 1 gives true
        // and 0 gives false.
        if (kind == 0)
            ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), number);
        else
            ini.WriteBool(QStringLiteral("A"), QStringLiteral("k"), number != 0);
        // Writing into a missing file creates the header and the key, each ended by CR LF. INT_MIN
        // is written in full, without overflow.
        QCOMPARE(readFile(QStringLiteral("t.dat")), expected);
    }

    void write_czechTextAsWindows1250WithCrLf() {
        IniFile ini(pathOf(QStringLiteral("Krátký-2024.dat")));
        ini.WriteString(QStringLiteral("Pracovní doba"), QStringLiteral("Poznámka"),
                        QStringLiteral("Šachta žlutá"));
        // This second write spells the section in upper case but must land in the section the
        // first write created. The result has to equal, byte for byte, the fixture the reading
        // case parses.
        ini.WriteInteger(QStringLiteral("PRACOVNÍ DOBA"), QStringLiteral("Délka směny"), 12);
        QCOMPARE(readFile(QStringLiteral("Krátký-2024.dat")),
                 fixture(QStringLiteral("ini/working-hours.dat")));
    }

    void write_allCodePageCharactersReadBack() {
        QString value;
        for (char16_t c : {u'€', u'‚', u'„', u'…', u'Š', u'Ť', u'Ž', u'ť', u'ž', u'ˇ',
                           u'Ł', u'Ą', u'§', u'ß', u'Ő', u'ő', u'Ű', u'ű', u'˙', u'\u0081'})
            value += QChar(c);
        IniFile ini(pathOf(QStringLiteral("t.dat")));
        ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), value);
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), value);
        const QByteArray written = readFile(QStringLiteral("t.dat"));
        // 5 bytes of "[A]\r\n", 2 of "k=", one byte per character and 2 for CR LF: 29 bytes for
        // these 20 characters. No '?' also shows that no character failed to map.
        QCOMPARE(written.size(), 5 + 2 + value.size() + 2);
        QVERIFY(!written.contains('?'));
    }

    void write_keepsEveryOtherLine_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");

        // Comments, blank lines, a line without "=", an indented key, Czech
        // letters and spaces around "=" that no write may change.
        const QByteArray file = fixture(QStringLiteral("ini/other-lines.dat"));
        // The literal is split because a hex escape takes every following hex digit; without the
        // split, "\xF8ed..." would be read as one longer escape.
        const QByteArray preset = "  P\xF8"
                                  "edvolen\xFD=0\r\n"; // "Předvolený", indented
        // Guards the rows below, which all build on replacing this exact line of the fixture.
        QVERIFY(file.contains(preset));
        const auto replaced = [&](const QByteArray& lines) {
            // The copy matters because replace changes its own array, and file must stay intact
            // for the other rows.
            return QByteArray(file).replace(preset, lines);
        };
        // Bytes that are no text of the code page, NUL among them.
        const QByteArray oddBytes = fixture(QStringLiteral("ini/odd-bytes.dat"));

        // clang-format off
        QTest::newRow("existing key keeps its place and spelling")
            << file << QStringLiteral("KALENDÁŘ") << QStringLiteral("předvolený") << "3"
            << replaced("P\xF8" "edvolen\xFD=3\r\n");
        QTest::newRow("new key after the section's last entry")
            << file << QStringLiteral("Kalendář") << QStringLiteral("Nový") << "x"
            << replaced(preset + "Nov\xFD=x\r\n");
        QTest::newRow("new key in the last section")
            << file << QStringLiteral("zprávy") << "XLS" << "0"
            << QByteArray(file + "XLS=0\r\n");
        QTest::newRow("new section at the end")
            << file << "Barvy" << "Barva1" << "clRed"
            << QByteArray(file + "[Barvy]\r\nBarva1=clRed\r\n");
        // A new key in an empty section goes straight after the header, ahead of the blank line.
        QTest::newRow("key of an empty section")
            << QByteArray("[A]\r\n\r\n[B]\r\n") << "A" << "k" << "1"
            << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\n");
        // The write goes into the first section matching A, even though the later [a] already
        // holds k.
        QTest::newRow("first of two same sections")
            << QByteArray("[A]\r\nj=1\r\n[a]\r\nk=2\r\n") << "A" << "k" << "3"
            << QByteArray("[A]\r\nj=1\r\nk=3\r\n[a]\r\nk=2\r\n");
        // Writing rewrites every line with CR LF ends, the comment included.
        QTest::newRow("LF line ends become CR LF")
            << QByteArray("[A]\nk=1\n; c\n") << "A" << "k" << "2"
            << QByteArray("[A]\r\nk=2\r\n; c\r\n");
        // The last line gets its missing line end before the new key is appended.
        QTest::newRow("last line without end")
            << QByteArray("[A]\r\nk=1") << "A" << "j" << "2"
            << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
        QTest::newRow("every byte of another line kept")
            << oddBytes << "B" << "k" << "v"
            << QByteArray(oddBytes + "[B]\r\nk=v\r\n");
        // clang-format on
    }
    void write_keepsEveryOtherLine() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        writeFile(QStringLiteral("t.dat"), file);
        IniFile ini(pathOf(QStringLiteral("t.dat")));
        ini.WriteString(section, key, value);
        QCOMPARE(readFile(QStringLiteral("t.dat")), expected);
        // Reading back through the same object must see the new value right after the write.
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("def")), value);
    }

    void write_goesToTheFileWhoseNameDiffersInCase() {
        writeFile(QStringLiteral("nastaveni.dat"), "[A]\r\nk=1\r\n");
        // dataFilePath resolves to the lower-case file that already exists, so the write must
        // update it and not create a second file under the asked spelling.
        IniFile ini(velorim::dataFilePath(QStringLiteral("Nastaveni.dat")));
        QCOMPARE(ini.ReadString(QStringLiteral("a"), QStringLiteral("K"), QString()),
                 QStringLiteral("1"));
        ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"nastaveni.dat"});
        QCOMPARE(readFile(QStringLiteral("nastaveni.dat")), QByteArray("[A]\r\nk=2\r\n"));
    }

    // Every section of that name, in any case, is removed together with all its lines, including
    // the comment inside [A]. The comment before the first header stays.
    void eraseSection_removesEverySectionOfTheName() {
        writeFile(QStringLiteral("t.dat"), "; top\r\n"
                                           "[A]\r\n"
                                           "a=1\r\n"
                                           "; c\r\n"
                                           "[B]\r\n"
                                           "b=2\r\n"
                                           "[a]\r\n"
                                           "x=3\r\n");
        IniFile ini(pathOf(QStringLiteral("t.dat")));
        ini.EraseSection(QStringLiteral("A"));
        QCOMPARE(readFile(QStringLiteral("t.dat")), QByteArray("; top\r\n[B]\r\nb=2\r\n"));
        QVERIFY(!ini.SectionExists(QStringLiteral("a")));
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void write_cannotSplitALine_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("readBack");
        // Each row tries to smuggle a line break, header or comment into the file. Expected output
        // shows CR and LF each becoming a space, '=' inside a key becoming '-', a leading '[' or
        // ';' of a key becoming '(' or '_', and brackets in a section name becoming parentheses.
        const QString evil = QStringLiteral("\r\n[Evil]\r\nx=1");
        // clang-format off
        QTest::newRow("value") << "S" << "k" << QString(u"a" + evil)
                               << QByteArray("[S]\r\nk=a  [Evil]  x=1\r\n") << "a  [Evil]  x=1";
        QTest::newRow("value with LF only") << "S" << "k" << "a\n[Evil]"
                                            << QByteArray("[S]\r\nk=a [Evil]\r\n") << "a [Evil]";
        QTest::newRow("key") << "S" << QString(u"k" + evil) << "v"
                             << QByteArray("[S]\r\nk  [Evil]  x-1=v\r\n") << "v";
        QTest::newRow("key starting a header") << "S" << "[Evil]" << "v"
                                               << QByteArray("[S]\r\n(Evil]=v\r\n") << "v";
        // The result equals that of the plain "[Evil]" key, so a leading line break does not keep
        // the bracket from being replaced.
        QTest::newRow("key after a line break") << "S" << "\n[Evil]" << "v"
                                                << QByteArray("[S]\r\n(Evil]=v\r\n") << "v";
        QTest::newRow("key starting a comment") << "S" << ";k" << "v"
                                                << QByteArray("[S]\r\n_k=v\r\n") << "v";
        QTest::newRow("section") << QString(u"S]" + evil) << "k" << "v"
                                 << QByteArray("[S)  (Evil)  x=1]\r\nk=v\r\n") << "v";
        // clang-format on
    }
    void write_cannotSplitALine() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        QFETCH(QString, readBack);
        IniFile ini(pathOf(QStringLiteral("t.dat")));
        ini.WriteString(section, key, value);
        QCOMPARE(readFile(QStringLiteral("t.dat")), expected);
        QVERIFY(!ini.SectionExists(QStringLiteral("Evil")));
        // Reading with the original unsafe section and key still finds the value, so lookup cleans
        // names the same way the write does.
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("def")), readBack);
        QCOMPARE(ini.ReadString(QStringLiteral("Evil"), QStringLiteral("x"), QStringLiteral("def")),
                 QStringLiteral("def"));
    }

    void badFile_readsDefaultsAndTakesAWrite_data() {
        QTest::addColumn<QByteArray>("file");
        QByteArray noise;
        // Each step multiplies and adds modulo 2^32 and keeps the top byte. The fixed seed gives
        // the same 4096 bytes on every run.
        quint32 state = 12345;
        for (int i = 0; i < 4096; ++i) {
            state = state * 1103515245u + 12345u;
            noise.append(char(state >> 24));
        }
        QTest::newRow("random bytes") << noise;
        QTest::newRow("NUL bytes") << QByteArray(300, '\0');
        QTest::newRow("no sections") << QByteArray("k=1\r\nS=2\r\n");
        QTest::newRow("unclosed header") << QByteArray("[S\r\nk=1\r\n");
        QTest::newRow("brackets only") << QByteArray("[\r\n]\r\n[]\r\n][\r\n=\r\n");
    }
    void badFile_readsDefaultsAndTakesAWrite() {
        QFETCH(QByteArray, file);
        writeFile(QStringLiteral("t.dat"), file);
        IniFile ini(pathOf(QStringLiteral("t.dat")));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 4), 4);
        ini.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("v"));
        // None of these rows holds a header that reads as S, so the write appends a new [S]
        // section at the end.
        QVERIFY(readFile(QStringLiteral("t.dat")).endsWith("[S]\r\nk=v\r\n"));
    }

    // ---- Refused writes ----------------------------------------------------

    void readOnlyFile_refusesWritesAndStaysUnchanged_data() {
        QTest::addColumn<int>("operation");
        QTest::newRow("WriteString") << 0;
        QTest::newRow("WriteInteger") << 1;
        QTest::newRow("WriteBool") << 2;
        QTest::newRow("EraseSection") << 3;
    }
    void readOnlyFile_refusesWritesAndStaysUnchanged() {
        QFETCH(int, operation);
        const QByteArray original = "[A]\nk=1\n";
        writeFile(QStringLiteral("ro.dat"), original);
        const QString path = pathOf(QStringLiteral("ro.dat"));
        // Only read permission is kept, so the writes below must fail.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        IniFile ini(path);
        const QString error = errorOf([&] {
            switch (operation) {
            case 0:
                ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
                break;
            case 1:
                ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 2);
                break;
            case 2:
                ini.WriteBool(QStringLiteral("A"), QStringLiteral("k"), false);
                break;
            default:
                ini.EraseSection(QStringLiteral("A"));
                break;
            }
        });
        // Write permission is restored before any check, because a failing QCOMPARE leaves the
        // function at once and would otherwise keep the file locked.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The message names the full path followed by the reason.
        QCOMPARE(error, QString(u"Soubor " + path + u" nelze uložit: Přístup odepřen"));
        QCOMPARE(readFile(QStringLiteral("ro.dat")), original);
        // Besides the file staying unchanged, a refused write must leave no other entry in the
        // directory.
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"ro.dat"});
    }

    void missingFolder_refusesWrite() {
        const QString path = pathOf(QStringLiteral("chybi/t.dat"));
        IniFile ini(path);
        QCOMPARE(errorOf([&] { ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 1); }),
                 QString(u"Soubor " + path + u" nelze uložit: Složka neexistuje"));
        // The refused write must not create the missing folder.
        QVERIFY(!QFileInfo::exists(pathOf(QStringLiteral("chybi"))));
    }
};

VELORIM_TEST_MAIN_CORE(TestIniFile)
#include "tst_inifile.moc"
