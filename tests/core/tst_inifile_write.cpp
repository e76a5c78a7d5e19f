// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the data files: every other line kept byte for byte, no value
// that splits a line, and writes the disk refuses.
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
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using velorim::IniFile;
using velorim::UserError;
using velorim::test::errorOf;
using velorim::test::fixture;
using velorim::test::readFile;
using velorim::test::workPath;
using velorim::test::writeFile;

class TestIniFileWrite : public QObject {
    Q_OBJECT

private slots:
    // Each test starts in a new, empty working directory, so the directory listings below see only
    // the files that test made.
    void init() { velorim::test::freshWorkingDirectory(); }

    // ---- Writing -----------------------------------------------------------

    void writeToMissingFile_createsIt_data() {
        // kind 0 stores number with writeInteger, and kind 1 stores number != 0 with writeBool.
        // Either way, the missing file is created holding only the header and the key line, ended
        // with CR LF.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("expected");
        // clang-format off
        QTest::newRow("integer") << 0 << 365 << QByteArray("[A]\r\nk=365\r\n");
        QTest::newRow("negative integer") << 0 << -5 << QByteArray("[A]\r\nk=-5\r\n");
        QTest::newRow("smallest integer") << 0 << INT_MIN << QByteArray("[A]\r\nk=-2147483648\r\n");
        // A bool is written as 1 or 0.
        QTest::newRow("bool true") << 1 << 1 << QByteArray("[A]\r\nk=1\r\n");
        QTest::newRow("bool false") << 1 << 0 << QByteArray("[A]\r\nk=0\r\n");
        // clang-format on
    }
    void writeToMissingFile_createsIt() {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QByteArray, expected);
        IniFile ini(workPath(QStringLiteral("t.dat")));
        if (kind == 0)
            ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), number);
        else
            ini.writeBool(QStringLiteral("A"), QStringLiteral("k"), number != 0);
        QCOMPARE(readFile(QStringLiteral("t.dat")), expected);
    }

    void write_czechTextAsWindows1250WithCrLf() {
        // The two writes name the same section in different case, and they must produce one
        // section, because the second write finds the header the first one made. The bytes must
        // equal the fixture exactly, which fixes the header's spelling and the Windows-1250
        // encoding of the Czech text.
        IniFile ini(workPath(QStringLiteral("Krátký-2024.dat")));
        ini.writeString(QStringLiteral("Pracovní doba"), QStringLiteral("Poznámka"),
                        QStringLiteral("Šachta žlutá"));
        ini.writeInteger(QStringLiteral("PRACOVNÍ DOBA"), QStringLiteral("Délka směny"), 12);
        QCOMPARE(readFile(QStringLiteral("Krátký-2024.dat")),
                 fixture(QStringLiteral("ini/working-hours.dat")));
    }

    void write_allCodePageCharactersReadBack() {
        QString value;
        // Characters beyond Latin-1 that the code page does hold, plus U+0081, which it maps back
        // to byte 0x81.
        for (char16_t c : {u'€', u'‚', u'„', u'…', u'Š', u'Ť', u'Ž', u'ť', u'ž', u'ˇ',
                           u'Ł', u'Ą', u'§', u'ß', u'Ő', u'ő', u'Ű', u'ű', u'˙', u'\u0081'})
            value += QChar(c);
        IniFile ini(workPath(QStringLiteral("t.dat")));
        ini.writeString(QStringLiteral("A"), QStringLiteral("k"), value);
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k"), QString()), value);
        const QByteArray written = readFile(QStringLiteral("t.dat"));
        // Each character must take one byte. '[A]\r\n' is 5 bytes, 'k=' is 2 and the line end is
        // 2, so the 20 characters give a 29-byte file, with no character fallen back to '?'.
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
        // The fixture's indented key line, in Windows-1250 bytes. Rows that change this key build
        // their expected file by replacing only this line.
        const QByteArray preset = "  P\xF8"
                                  "edvolen\xFD=0\r\n"; // "Předvolený", indented
        QVERIFY(file.contains(preset));
        // The fixture is copied first, because QByteArray::replace changes the array it is called
        // on.
        const auto replaced = [&](const QByteArray& lines) {
            return QByteArray(file).replace(preset, lines);
        };
        // Bytes that are no text of the code page, NUL among them.
        const QByteArray oddBytes = fixture(QStringLiteral("ini/odd-bytes.dat"));

        // clang-format off
        QTest::newRow("existing key keeps its place and spelling")
            << file << QStringLiteral("KALENDÁŘ") << QStringLiteral("předvolený") << "3"
            << replaced("P\xF8" "edvolen\xFD=3\r\n");
        // An existing key is rewritten in place with the file's spelling, losing its indent (row
        // above). A new key goes right after the last entry of its section, here the preset line,
        // not at the end of the file.
        QTest::newRow("new key after the section's last entry")
            << file << QStringLiteral("Kalendář") << QStringLiteral("Nový") << "x"
            << replaced(preset + "Nov\xFD=x\r\n");
        // When its section is the last one, the new key follows the file's last line.
        QTest::newRow("new key in the last section")
            << file << QStringLiteral("zprávy") << "XLS" << "0"
            << QByteArray(file + "XLS=0\r\n");
        // A section that is not found is added at the end, with its header in the asked spelling.
        QTest::newRow("new section at the end")
            << file << "Barvy" << "Barva1" << "clRed"
            << QByteArray(file + "[Barvy]\r\nBarva1=clRed\r\n");
        // The new key lands after the header and before the blank line, so a blank line does not
        // count as an entry of the section.
        QTest::newRow("key of an empty section")
            << QByteArray("[A]\r\n\r\n[B]\r\n") << "A" << "k" << "1"
            << QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\n");
        // Only the first of two sections whose names differ only in case receives the key.
        QTest::newRow("first of two same sections")
            << QByteArray("[A]\r\nj=1\r\n[a]\r\nk=2\r\n") << "A" << "k" << "3"
            << QByteArray("[A]\r\nj=1\r\nk=3\r\n[a]\r\nk=2\r\n");
        // The whole file is written back with CR LF, untouched lines included.
        QTest::newRow("LF line ends become CR LF")
            << QByteArray("[A]\nk=1\n; c\n") << "A" << "k" << "2"
            << QByteArray("[A]\r\nk=2\r\n; c\r\n");
        // A last line without an end gets one before the new line is appended.
        QTest::newRow("last line without end")
            << QByteArray("[A]\r\nk=1") << "A" << "j" << "2"
            << QByteArray("[A]\r\nk=1\r\nj=2\r\n");
        // Untouched lines keep their original bytes, so even bytes that are no text of the code
        // page survive a write.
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
        IniFile ini(workPath(QStringLiteral("t.dat")));
        ini.writeString(section, key, value);
        QCOMPARE(readFile(QStringLiteral("t.dat")), expected);
        // After the write, the same object reads back the new value, so its view matches the file.
        QCOMPARE(ini.readString(section, key, QStringLiteral("def")), value);
    }

    void write_goesToTheFileWhoseNameDiffersInCase() {
        writeFile(QStringLiteral("nastaveni.dat"), "[A]\r\nk=1\r\n");
        // The file on disk is lower case, and the asked name differs only in case.
        IniFile ini(velorim::dataFilePath(QStringLiteral("Nastaveni.dat")));
        QCOMPARE(ini.readString(QStringLiteral("a"), QStringLiteral("K"), QString()),
                 QStringLiteral("1"));
        ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
        // The write goes to the existing lower-case file, and no second file appears.
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"nastaveni.dat"});
        QCOMPARE(readFile(QStringLiteral("nastaveni.dat")), QByteArray("[A]\r\nk=2\r\n"));
    }

    void eraseSection_removesEverySectionOfTheName() {
        writeFile(QStringLiteral("t.dat"), "; top\r\n"
                                           "[A]\r\n"
                                           "a=1\r\n"
                                           "; c\r\n"
                                           "[B]\r\n"
                                           "b=2\r\n"
                                           "[a]\r\n"
                                           "x=3\r\n");
        IniFile ini(workPath(QStringLiteral("t.dat")));
        // Every section named A, in any case, is removed together with its lines up to the next
        // header, the comment among them. The comment before the first header stays.
        ini.eraseSection(QStringLiteral("A"));
        QCOMPARE(readFile(QStringLiteral("t.dat")), QByteArray("; top\r\n[B]\r\nb=2\r\n"));
        QVERIFY(!ini.sectionExists(QStringLiteral("a")));
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void write_cannotSplitALine_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("readBack");
        // A value that would end one line and open a new section of its own.
        const QString evil = QStringLiteral("\r\n[Evil]\r\nx=1");
        // clang-format off
        QTest::newRow("value") << "S" << "k" << QString(u"a" + evil)
                               << QByteArray("[S]\r\nk=a  [Evil]  x=1\r\n") << "a  [Evil]  x=1";
        // Each CR and each LF in a value becomes one space, so the '\r\n' in the row above leaves
        // two spaces.
        QTest::newRow("value with LF only") << "S" << "k" << "a\n[Evil]"
                                            << QByteArray("[S]\r\nk=a [Evil]\r\n") << "a [Evil]";
        // In a key, line breaks also become spaces and '=' becomes '-'. The key therefore cannot
        // end early and push its tail into the value.
        QTest::newRow("key") << "S" << QString(u"k" + evil) << "v"
                             << QByteArray("[S]\r\nk  [Evil]  x-1=v\r\n") << "v";
        // A key that would start a header gets '(' in place of '['. A leading line break is
        // dropped first, so '\n[Evil]' yields the same key.
        QTest::newRow("key starting a header") << "S" << "[Evil]" << "v"
                                               << QByteArray("[S]\r\n(Evil]=v\r\n") << "v";
        QTest::newRow("key after a line break") << "S" << "\n[Evil]" << "v"
                                                << QByteArray("[S]\r\n(Evil]=v\r\n") << "v";
        // A leading ';' would turn the line into a comment, so it becomes '_'.
        QTest::newRow("key starting a comment") << "S" << ";k" << "v"
                                                << QByteArray("[S]\r\n_k=v\r\n") << "v";
        // In a section name, ']' and '[' become ')' and '(', and line breaks become spaces. The
        // header stays a single closed pair of brackets on one line.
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
        IniFile ini(workPath(QStringLiteral("t.dat")));
        ini.writeString(section, key, value);
        QCOMPARE(readFile(QStringLiteral("t.dat")), expected);
        // No Evil section may exist, and reading with the original section and key must find the
        // written value.
        QVERIFY(!ini.sectionExists(QStringLiteral("Evil")));
        QCOMPARE(ini.readString(section, key, QStringLiteral("def")), readBack);
        QCOMPARE(ini.readString(QStringLiteral("Evil"), QStringLiteral("x"), QStringLiteral("def")),
                 QStringLiteral("def"));
    }

    void badFile_readsDefaultsAndTakesAWrite_data() {
        QTest::addColumn<QByteArray>("file");
        QByteArray noise;
        // The noise comes from a linear congruential generator with a fixed seed, taking the top
        // byte of the state each step. Every run therefore gets the same 4096 bytes.
        quint32 state = 12345;
        for (int i = 0; i < 4096; ++i) {
            state = state * 1103515245u + 12345u;
            noise.append(char(state >> 24));
        }
        QTest::newRow("random bytes") << noise;
        QTest::newRow("NUL bytes") << QByteArray(300, '\0');
        QTest::newRow("no sections") << QByteArray("k=1\r\nS=2\r\n");
        QTest::newRow("unclosed header") << QByteArray("[S\r\nk=1\r\n");
        // Malformed headers open no usable section: '[]' has an empty name and '[S' is never
        // closed.
        QTest::newRow("brackets only") << QByteArray("[\r\n]\r\n[]\r\n][\r\n=\r\n");
    }
    void badFile_readsDefaultsAndTakesAWrite() {
        QFETCH(QByteArray, file);
        writeFile(QStringLiteral("t.dat"), file);
        IniFile ini(workPath(QStringLiteral("t.dat")));
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("k"), 4), 4);
        ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("v"));
        // The write appends the section after the old bytes, so only the file's tail is checked.
        QVERIFY(readFile(QStringLiteral("t.dat")).endsWith("[S]\r\nk=v\r\n"));
    }

    // ---- Refused writes ----------------------------------------------------

    void readOnlyFile_refusesWritesAndStaysUnchanged_data() {
        QTest::addColumn<int>("operation");
        // Each row runs one changing operation, and all four must give the same refusal and leave
        // the file untouched.
        QTest::newRow("writeString") << 0;
        QTest::newRow("WriteInteger") << 1;
        QTest::newRow("WriteBool") << 2;
        QTest::newRow("EraseSection") << 3;
    }
    void readOnlyFile_refusesWritesAndStaysUnchanged() {
        QFETCH(int, operation);
        const QByteArray original = "[A]\nk=1\n";
        writeFile(QStringLiteral("ro.dat"), original);
        const QString path = workPath(QStringLiteral("ro.dat"));
        // After this, owner and group may read but nobody may write.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        IniFile ini(path);
        const QString error = errorOf([&] {
            switch (operation) {
            case 0:
                ini.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
                break;
            case 1:
                ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), 2);
                break;
            case 2:
                ini.writeBool(QStringLiteral("A"), QStringLiteral("k"), false);
                break;
            default:
                ini.eraseSection(QStringLiteral("A"));
                break;
            }
        });
        // Write permission is restored before any comparison can return early from the test.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The message names the full path and the refusal reason. The file keeps its original LF
        // bytes, and no lock or temporary file remains beside it.
        QCOMPARE(error, QString(u"Soubor " + path + u" nelze uložit: Přístup odepřen"));
        QCOMPARE(readFile(QStringLiteral("ro.dat")), original);
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"ro.dat"});
    }

    // What is no regular file is not read (a FIFO would keep the reader
    // waiting for ever): it reads as missing, and a write leaves it alone.
    void fifo_readsDefaultsAndRefusesWrites() {
        const QString path = workPath(QStringLiteral("t.dat"));
        // mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        IniFile ini(path);
        QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QCOMPARE(errorOf([&] { ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), 1); }),
                 QString(u"Soubor " + path +
                         u" nelze přečíst: není to obyčejný soubor (je to zařízení, roura nebo "
                         u"soket). Nebyl změněn."));
        // The FIFO is still there, still not a regular file, and the only entry. QDir::System is
        // needed for the listing to include it.
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
        QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{"t.dat"});
    }

    // A file far larger than any data file reads as missing, and a write
    // names its size and leaves it alone.
    void tooLargeFile_readsDefaultsAndRefusesWrites() {
        // The content is a valid section followed by more than 5 MiB of comment characters. Even
        // the key in the first line is not read, because the whole file is refused.
        const QByteArray big = "[A]\r\nk=1\r\n" + QByteArray(5 * 1024 * 1024, ';');
        writeFile(QStringLiteral("t.dat"), big);
        const QString path = workPath(QStringLiteral("t.dat"));
        IniFile ini(path);
        QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("k"), 7), 7);
        QCOMPARE(errorOf([&] { ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), 2); }),
                 QString(u"Soubor " + path +
                         u" nelze přečíst: je příliš velký (5,1 MB); datový soubor programu "
                         u"Velorim má nejvýše 4 MB. Nebyl změněn."));
        QCOMPARE(readFile(QStringLiteral("t.dat")), big);
    }

    // A change holds the lock beside the file; one left behind by a program
    // that ended is taken over, and the lock file goes with the change.
    void staleLock_isTakenOver() {
        // A lock file whose modification time is set an hour back, so the writes below treat it as
        // left behind.
        writeFile(QStringLiteral("t.dat.lock"), "12345\nvelorim\nhost\n");
        QFile lock(QStringLiteral("t.dat.lock"));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        lock.close();
        IniFile ini(workPath(QStringLiteral("t.dat")));
        // A single write and a beginUpdate/endUpdate pair both go through despite the old lock.
        // Both changes land, and afterwards only t.dat remains.
        ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), 1);
        ini.beginUpdate();
        ini.writeInteger(QStringLiteral("A"), QStringLiteral("l"), 2);
        ini.endUpdate();
        QCOMPARE(readFile(QStringLiteral("t.dat")), QByteArray("[A]\r\nk=1\r\nl=2\r\n"));
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{"t.dat"});
    }

    void missingFolder_refusesWrite() {
        // The folder chybi does not exist, and the write must fail rather than create it.
        const QString path = workPath(QStringLiteral("chybi/t.dat"));
        IniFile ini(path);
        QCOMPARE(errorOf([&] { ini.writeInteger(QStringLiteral("A"), QStringLiteral("k"), 1); }),
                 QString(u"Soubor " + path + u" nelze uložit: Složka neexistuje"));
        QVERIFY(!QFileInfo::exists(workPath(QStringLiteral("chybi"))));
    }
};

VELORIM_TEST_MAIN_CORE(TestIniFileWrite)
#include "tst_inifile_write.moc"
