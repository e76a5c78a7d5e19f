// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the data files: the Windows-1250 code page, the names of the files
// in the data folder, and what IniFile reads from good and odd files.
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

using namespace Qt::StringLiterals;
using velorim::IniFile;
using velorim::UserError;
using velorim::test::errorOf;
using velorim::test::fixture;
using velorim::test::readFile;
using velorim::test::workPath;
using velorim::test::writeFile;

class TestIniFileRead : public QObject {
    Q_OBJECT

private slots:
    // Each test starts in a new, empty working directory. Files written by one row or test
    // therefore never reach the next, and the checks that list the directory see only what the
    // test itself made.
    void init() { velorim::test::freshWorkingDirectory(); }

    // ---- Windows-1250 ------------------------------------------------------

    void codePage_mapsBytes_data() {
        // Each row pairs one byte with the UTF-16 code unit it must decode to. In the rows for
        // 0x81 and 0x98, the expected character equals the byte itself, so a byte the code page
        // leaves unassigned still maps to a character of its own.
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("character");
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
        // Both directions are checked with one byte and one character. For example, byte 0x8A must
        // decode to U+0160, and U+0160 must encode back to 0x8A.
        const QByteArray raw(1, char(byte));
        const QString text(1, QChar(char16_t(character)));
        QCOMPARE(velorim::decodeCp1250(raw), text);
        QCOMPARE(velorim::encodeCp1250(text), raw);
    }

    void codePage_everyByteSurvivesDecodeAndEncode() {
        // Collects all 256 byte values in order. Decoding must give exactly one character per
        // byte, and encoding must restore the identical array. That can hold only if no two bytes,
        // the unassigned ones included, share a character.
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
        // dataDirectory is asked after each switch of directory, so it must follow the current
        // directory at call time rather than stay fixed at first use. canonicalPath keeps symlinks
        // in the temporary path from spoiling the comparison.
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
        // When the asked name differs only in case, the name on disk wins. A later write then goes
        // to the existing file instead of creating a second one.
        QTest::newRow("lower case on disk")
            << "nastaveni.dat" << "Nastaveni.dat" << "nastaveni.dat";
        QTest::newRow("upper case asked") << "Nastaveni.dat" << "NASTAVENI.DAT" << "Nastaveni.dat";
        // Case folding covers Czech letters too, so Š and š count as the same letter.
        QTest::newRow("Czech letters") << QStringLiteral("šichty-2024.dat")
                                       << QStringLiteral("Šichty-2024.dat")
                                       << QStringLiteral("šichty-2024.dat");
        // With no match, the asked name comes back unchanged, which is the path a write would
        // create.
        QTest::newRow("missing keeps asked name")
            << "Barvy.dat" << "Nastaveni.dat" << "Nastaveni.dat";
        // The match is on the whole name; a file whose name merely starts with the asked name does
        // not count.
        QTest::newRow("no prefix match")
            << "Nastaveni.dat.bak" << "Nastaveni.dat" << "Nastaveni.dat";
        // clang-format on
    }
    void resolvePath_matchesNameIgnoringCase() {
        QFETCH(QString, onDisk);
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        // Only the file's name matters here, so its content is just a section header.
        writeFile(onDisk, "[A]\r\n");
        const QString dir = QDir::currentPath();
        const QString expectedPath = dir + u'/' + expected;
        // Three entry points must agree: resolvePath with an explicit folder, dataFilePath with
        // the data folder (which follows the working directory), and the IniFile constructor,
        // whose fileName already holds the resolved path.
        QCOMPARE(velorim::resolvePath(dir, asked), expectedPath);
        QCOMPARE(velorim::dataFilePath(asked), expectedPath);
        QCOMPARE(IniFile(dir + u'/' + asked).fileName(), expectedPath);
    }

    // safeFileNamePart turns text such as a calendar type into part of a file name. Letters with
    // accents, spaces and '+' pass through unchanged.
    void safeFileNamePart_cannotLeaveTheFolder_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("calendar type") << QStringLiteral("Krátký - Dlouhý 14+14 I")
                                       << QStringLiteral("Krátký - Dlouhý 14+14 I");
        // Path separators and NUL each become one underscore, so the result stays a single name
        // inside the folder.
        QTest::newRow("slash") << "a/b" << "a_b";
        QTest::newRow("backslash") << "a\\b" << "a_b";
        QTest::newRow("NUL") << QString(u"a" + QString(QChar(0)) + u"b") << "a_b";
        // Each '.' of '..' becomes '_' and the slash becomes '_', so '../x' turns into '___x'. A
        // lone dot, as in a version number, is kept.
        QTest::newRow("parent") << "../x" << "___x";
        QTest::newRow("dots inside") << "a..b" << "a__b";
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
        // The path names a file that does not exist. Every read runs twice, to show the first read
        // leaves nothing behind that changes the second answer.
        const IniFile ini(workPath(QStringLiteral("Nastaveni.dat")));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
                     QStringLiteral("d"));
            QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("k"), -7), -7);
            QCOMPARE(ini.readBool(QStringLiteral("A"), QStringLiteral("k"), true), true);
            QVERIFY(!ini.sectionExists(QStringLiteral("A")));
        }
        // Erasing a section of a missing file raises no error. The directory must still be empty
        // afterwards, so nothing is written at all, not even a lock or a temporary file.
        IniFile(workPath(QStringLiteral("Nastaveni.dat"))).eraseSection(QStringLiteral("A"));
        QVERIFY(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void readString_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The expected value for the NUL row is built in pieces, because a plain string literal
        // would end at the NUL.
        const QString nul = QString(u"x" + QString(QChar(0)) + u"y");
        // clang-format off
        QTest::newRow("plain") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << "v";
        // Section and key names compare without regard to case.
        QTest::newRow("section case")
            << QByteArray("[Zpravy]\r\nk=v\r\n") << "ZPRAVY" << "k" << "v";
        QTest::newRow("key case")
            << QByteArray("[A]\r\nZobrazPDF=1\r\n") << "A" << "zobrazpdf" << "1";
        QTest::newRow("missing section") << QByteArray("[B]\r\nk=v\r\n") << "A" << "k" << "def";
        QTest::newRow("missing key") << QByteArray("[A]\r\nj=v\r\n") << "A" << "k" << "def";
        // A key is looked up only between its own section's header and the next header.
        QTest::newRow("key of the next section")
            << QByteArray("[A]\r\n[B]\r\nk=v\r\n") << "A" << "k" << "def";
        // Lines before the first header belong to no section.
        QTest::newRow("key before any section")
            << QByteArray("k=v\r\n[A]\r\n") << "A" << "k" << "def";
        QTest::newRow("comment") << QByteArray("[A]\r\n;k=v\r\n") << "A" << "k" << "def";
        QTest::newRow("line without equals") << QByteArray("[A]\r\nk\r\n") << "A" << "k" << "def";
        // A key that is present with nothing after '=' reads as an empty string, not as the
        // default.
        QTest::newRow("empty value is no default")
            << QByteArray("[A]\r\nk=\r\n") << "A" << "k" << "";
        // Spaces and tabs are trimmed around the header name, the key and the value, but spaces
        // inside the value stay.
        QTest::newRow("spaces and tabs trimmed")
            << QByteArray("  [ A ]  \r\n \t k \t= \t v w \t\r\n") << "A" << "k" << "v w";
        // Only the first '=' on a line splits key from value.
        QTest::newRow("equals in value") << QByteArray("[A]\r\nk=a=b\r\n") << "A" << "k" << "a=b";
        // One pair of matching quotes around the trimmed value is stripped, and the spaces inside
        // them are kept. Mismatched quotes or a lone quote stay as they are.
        QTest::newRow("double quotes removed")
            << QByteArray("[A]\r\nk=\" v \"\r\n") << "A" << "k" << " v ";
        QTest::newRow("single quotes removed")
            << QByteArray("[A]\r\nk='v'\r\n") << "A" << "k" << "v";
        QTest::newRow("unmatched quotes kept")
            << QByteArray("[A]\r\nk=\"v'\r\n") << "A" << "k" << "\"v'";
        QTest::newRow("lone quote kept") << QByteArray("[A]\r\nk=\"\r\n") << "A" << "k" << "\"";
        // With duplicate keys, or sections whose names differ only in case, the first occurrence
        // is the one read.
        QTest::newRow("first key wins") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A" << "k" << "1";
        QTest::newRow("first section wins")
            << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "A" << "k" << "1";
        // Bare LF line ends are accepted as well as CR LF.
        QTest::newRow("LF line ends") << QByteArray("[B]\nk=1\n[A]\nk=2\n") << "A" << "k" << "2";
        QTest::newRow("no end on last line") << QByteArray("[A]\r\nk=v") << "A" << "k" << "v";
        // A NUL byte ends neither the value nor the line. The _ba literal keeps the embedded NULs
        // that building from a plain char pointer would cut off.
        QTest::newRow("NUL inside a value") << "[A]\r\nk=x\0y\r\n"_ba << "A" << "k" << nul;
        QTest::newRow("NUL line before the key")
            << "[A]\r\n\0\0\0\r\nk=v\r\n"_ba << "A" << "k" << "v";
        QTest::newRow("no sections at all") << QByteArray("k=v\r\nj=w\r\n") << "A" << "k" << "def";
        QTest::newRow("empty file") << QByteArray() << "A" << "k" << "def";
        // clang-format on
    }
    void readString() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Each row stores its raw bytes as t.dat and reads the key with 'def' as the default, so
        // the expected 'def' marks a key the reader must not find.
        writeFile(QStringLiteral("t.dat"), file);
        const IniFile ini(workPath(QStringLiteral("t.dat")));
        QCOMPARE(ini.readString(section, key, QStringLiteral("def")), expected);
    }

    void czechFixture_readsWindows1250() {
        // The file is written under one spelling and opened under an upper-case one with Czech
        // capitals. This exercises case-blind name resolution and Windows-1250 decoding together.
        writeFile(QStringLiteral("Krátký-2024.dat"),
                  fixture(QStringLiteral("ini/working-hours.dat")));
        const IniFile ini(workPath(QStringLiteral("KRÁTKÝ-2024.DAT")));
        // Section and key names with accented letters match regardless of case, and the integer 12
        // is parsed from the decoded text.
        QCOMPARE(ini.readInteger(QStringLiteral("PRACOVNÍ DOBA"), QStringLiteral("DÉLKA SMĚNY"), 0),
                 12);
        QCOMPARE(
            ini.readString(QStringLiteral("pracovní doba"), QStringLiteral("poznámka"), QString()),
            QStringLiteral("Šachta žlutá"));
        QVERIFY(ini.sectionExists(QStringLiteral("Pracovní Doba")));
        // Case folding keeps accents: 'Pracovni' without the acute accent names a different
        // section.
        QVERIFY(!ini.sectionExists(QStringLiteral("Pracovni doba")));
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
        // Hex is accepted only after a '0x', '0X' or '$' prefix, with digits in either case.
        QTest::newRow("0x") << "0x1F" << true << 31;
        QTest::newRow("0X lower digits") << "0X1f" << true << 31;
        // Hex values are taken as 32 bits and then read as signed. So '$FFFFFFFF' gives -1, while
        // '$00FFFFE5' stays positive at 16777189.
        QTest::newRow("dollar colour") << "$00FFFFE5" << true << 16777189;
        QTest::newRow("dollar all bits") << "$FFFFFFFF" << true << -1;
        // Both ends of the int range are accepted. One past either end is rejected rather than
        // wrapped, and so is a hex value wider than 32 bits.
        QTest::newRow("largest") << "2147483647" << true << INT_MAX;
        QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
        // Outer whitespace is trimmed. Any other stray character makes the whole text invalid: an
        // inner space, a decimal separator, trailing letters, or a hex digit without a prefix.
        QTest::newRow("surrounding spaces") << " 12 " << true << 12;
        QTest::newRow("tab before") << "\t12" << true << 12;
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
        QTest::newRow("hex digit without prefix") << "1F" << false << 0;
        // Only ASCII digits count, so Arabic-Indic digits are rejected.
        QTest::newRow("non-ASCII digits") << QStringLiteral("١٢") << false << 0;
        // clang-format on
    }
    void readInteger() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // parseInteger is checked on its own first. Then the same text is stored in a file and
        // read back with readInteger, which must return the parsed value, or its default -99 for
        // invalid text.
        const std::optional<int> parsed = IniFile::parseInteger(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) QCOMPARE(*parsed, value);

        writeFile(QStringLiteral("t.dat"), "[A]\r\nk=" + velorim::encodeCp1250(text) + "\r\n");
        const IniFile ini(workPath(QStringLiteral("t.dat")));
        QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("k"), -99),
                 valid ? value : -99);
    }

    void readBool_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("def");
        QTest::addColumn<bool>("expected");
        // clang-format off
        QTest::newRow("1") << QByteArray("[A]\r\nk=1\r\n") << false << true;
        // readBool is decided by the integer value: zero is false and any other integer is true.
        // Text that is no integer, even 'true', gives the default.
        QTest::newRow("0") << QByteArray("[A]\r\nk=0\r\n") << true << false;
        QTest::newRow("any nonzero") << QByteArray("[A]\r\nk=-3\r\n") << false << true;
        QTest::newRow("text gives default true") << QByteArray("[A]\r\nk=ano\r\n") << true << true;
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
        const IniFile ini(workPath(QStringLiteral("t.dat")));
        QCOMPARE(ini.readBool(QStringLiteral("A"), QStringLiteral("k"), def), expected);
    }

    void longValue_readsFirst2047Characters() {
        // The value is 2100 characters: 2047 'a' followed by 53 'b'. The result shows exactly
        // where the read value is cut, with no 'b' allowed through.
        const QByteArray value = QByteArray(2047, 'a') + QByteArray(53, 'b');
        writeFile(QStringLiteral("t.dat"), "[A]\r\nk=" + value + "\r\n");
        const IniFile ini(workPath(QStringLiteral("t.dat")));
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k"), QString()),
                 QString(2047, u'a'));
    }
};

VELORIM_TEST_MAIN_CORE(TestIniFileRead)
#include "tst_inifile_read.moc"
