// SPDX-License-Identifier: GPL-3.0-or-later
// The settings files: names, defaults, the colour picker file and the year copy.
#include "DataFiles.h"
#include "TestEnvironment.h"
#include "UserError.h"
#include "UserErrorText.h"
#include "settings/AtomicFile.h"
#include "settings/ColorSlotsFile.h"
#include "settings/DialogSettings.h"
#include "settings/SettingsKeys.h"
#include "settings/Startup.h"

#include <QtTest>

using velorim::test::errorOf;
using velorim::test::ini;
using namespace velorim;
using namespace velorim::settings;
using namespace Qt::StringLiterals;

// Registers YesNo and SpecialFolder as metatypes so they can serve as QTest data columns and be
// fetched with QFETCH.
Q_DECLARE_METATYPE(velorim::settings::YesNo)
Q_DECLARE_METATYPE(velorim::output::SpecialFolder)

namespace velorim::settings {
// QTest uses this overload to print a YesNo when a comparison fails, and frees the returned string
// with delete[], hence qstrdup. The names are indexed by the enum's int value, so their order must
// follow the enum.
char* toString(const YesNo& answer) {
    const char* names[] = {"Yes", "No", "Neither"};
    return qstrdup(names[int(answer)]);
}
} // namespace velorim::settings

namespace velorim::output {
// Any folder other than Documents prints as Desktop.
char* toString(const SpecialFolder& folder) {
    return qstrdup(folder == SpecialFolder::Documents ? "Documents" : "Desktop");
}
} // namespace velorim::output

namespace {

// A value of a data file of the working directory, "<none>" when missing.
QString valueIn(const QString& file, const QString& section, const QString& key) {
    return IniFile(dataFilePath(file)).readString(section, key, u"<none>"_s);
}

} // namespace

class SettingsFilesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so no test sees files written by another.
    void init() { test::freshWorkingDirectory(); }

    // With no files at all, the calendar type, the crew and the rules take their defaults. Keys
    // read from the absent calendar file give 8, 12 and 24 hours, 6 vacation weeks and a fund of
    // 225 for that crew.
    void noFiles_startupDefaults() {
        const StartupSettings s = readStartupSettings(2024);
        QCOMPARE(s.calendarType, QStringLiteral("Norvata"));
        QCOMPARE(s.rules.crew, QStringLiteral("Ranní"));
        QVERIFY(!s.rules.computeSlidingDays);
        QVERIFY(!s.rules.computeVacationFund);
        QVERIFY(!s.rules.colorQuarters);
        QVERIFY(s.rules.settingsFirmName.isEmpty());
        const IniFile ini(calendarFilePath(s.calendarType, 2024));
        QCOMPARE(cal::morningHours.read(ini), 8.0);
        QCOMPARE(cal::dayHours.read(ini), 12.0);
        QCOMPARE(cal::allDayHours.read(ini), 24.0);
        QCOMPARE(cal::vacationWeeks.read(ini), 6);
        QCOMPARE(cal::vacationFund(QStringLiteral("Směna C")).read(ini), 225);
        // Reading the defaults must not create any file.
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // reading created nothing
    }

    void startup_readsTypeFromGlobalFileAndRulesFromItsYear() {
        // The global file names the calendar type, and that type's file for the requested year,
        // named "<type>-<year>.dat", supplies the crew, the firm name and the rules.
        test::writeFile(QStringLiteral("nastaveni.dat"),
                        ini(u"[Kalendář]\nPro podnik=Cyklonky II\n"_s));
        test::writeFile(QStringLiteral("Cyklonky II-2030.dat"),
                        ini(u"[Nastavená Směna]\nSměna=Směna D\n[Podnik]\nCyklonky II=Hutě a.s.\n"
                            "[Kvartal]\nBarva=0\n[Dovolená]\nVypočti=0\n"_s));
        // Barva=0 and Vypočti=0 turn colour quarters and the vacation fund on. The sliding days
        // key is absent, so it stays off.
        const StartupSettings s = readStartupSettings(2030);
        QCOMPARE(s.calendarType, QStringLiteral("Cyklonky II"));
        QCOMPARE(s.rules.crew, QStringLiteral("Směna D"));
        QCOMPARE(s.rules.settingsFirmName, QStringLiteral("Hutě a.s."));
        QVERIFY(s.rules.colorQuarters);
        QVERIFY(s.rules.computeVacationFund);
        QVERIFY(!s.rules.computeSlidingDays);
    }

    // Each rule is stored as 0 for "Ano"; any other number leaves it off.
    void startup_onlyAStoredZeroTurnsARuleOn_data() {
        // The same stored text goes into all three rule keys, so each row checks every rule at
        // once.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("on");
        QTest::newRow("0") << u"0"_s << true;
        QTest::newRow("1") << u"1"_s << false;
        QTest::newRow("2") << u"2"_s << false;
        QTest::newRow("-1") << u"-1"_s << false;
    }
    void startup_onlyAStoredZeroTurnsARuleOn() {
        QFETCH(QString, stored);
        QFETCH(bool, on);
        test::writeFile(QStringLiteral("Norvata-2024.dat"),
                        ini(u"[Dovolená]\nVypočti=%1\n[Klouzavé Volno]\nVypočti=%1\n"
                            "[Kvartal]\nBarva=%1\n"_s.arg(stored)));
        const CalendarRules r = readCalendarRules(u"Norvata"_s, 2024);
        QCOMPARE(r.computeVacationFund, on);
        QCOMPARE(r.computeSlidingDays, on);
        QCOMPARE(r.colorQuarters, on);
    }

    // The name is the type, "-", the year and ".dat", with the year unpadded. Spaces and "+" are
    // kept. Each "." and "/" becomes "_", so "../../etc/x" gives "______etc_x".
    void calendarFileName_keepsTheTypeNameAndStaysInTheFolder_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("name");
        QTest::newRow("default") << QStringLiteral("Norvata") << 2021
                                 << QStringLiteral("Norvata-2021.dat");
        QTest::newRow("spaces and plus") << QStringLiteral("Krátký - Dlouhý 14+14 I") << 2021
                                         << QStringLiteral("Krátký - Dlouhý 14+14 I-2021.dat");
        QTest::newRow("separators")
            << QStringLiteral("../../etc/x") << 7 << QStringLiteral("______etc_x-7.dat");
    }
    void calendarFileName_keepsTheTypeNameAndStaysInTheFolder() {
        QFETCH(QString, type);
        QFETCH(int, year);
        QFETCH(QString, name);
        QCOMPARE(calendarFileName(type, year), name);
        // The resolved path must lie in the current directory, so a type name cannot lead out of
        // it.
        QCOMPARE(QFileInfo(calendarFilePath(type, year)).absolutePath(), QDir::currentPath());
    }

    void hours_halfHoursCountAsTheirValue_data() {
        // A decimal comma and a decimal point both read as the number. An empty value, letters, or
        // a number followed by letters fall back to 12, the same value dayHours reads when the key
        // is missing.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("hours");
        QTest::newRow("whole") << QByteArray("11") << 11.0;
        QTest::newRow("comma") << QByteArray("11,5") << 11.5;
        QTest::newRow("point") << QByteArray("7.5") << 7.5;
        QTest::newRow("empty") << QByteArray("") << 12.0;
        QTest::newRow("letters") << QByteArray("dvanact") << 12.0;
        QTest::newRow("number then letters") << QByteArray("12h") << 12.0;
    }
    void hours_halfHoursCountAsTheirValue() {
        QFETCH(QByteArray, stored);
        QFETCH(double, hours);
        // The stored bytes are appended raw after the converted header and closed with CRLF, so
        // the value reaches the file exactly as given.
        test::writeFile(QStringLiteral("x.dat"),
                        ini(u"[Pracovní doba]\nDenní="_s) + stored + "\r\n");
        QCOMPARE(cal::dayHours.read(IniFile(QDir::current().filePath(QStringLiteral("x.dat")))),
                 hours);
    }

    // The options of "Nastaveni.dat" as the dialog holds them: a folder other
    // than 5 is the desktop, a flag other than 0 is on, a position no type has
    // is the first type; they are stored back as 0 or 5, 0 or 1 and the position.
    void programOptions_readAndStoreTheirNumbers_data() {
        QTest::addColumn<QByteArray>("stored"); // in every key
        QTest::addColumn<output::SpecialFolder>("folder");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("written"); // folder, flag, position
        using output::SpecialFolder;
        // Positions 0 to 40 pick a type. "41" and "-1" fall outside, so they read as position 0
        // and are written back as 0. "5" is the only folder value read as Documents. Text that is
        // no number reads as 0 in every key.
        QTest::newRow("0") << QByteArray("0") << SpecialFolder::Desktop << false << u"Norvata"_s
                           << QStringList{"0", "0", "0"};
        QTest::newRow("1") << QByteArray("1") << SpecialFolder::Desktop << true
                           << u"Zidoz ever AR"_s << QStringList{"0", "1", "1"};
        QTest::newRow("5") << QByteArray("5") << SpecialFolder::Documents << true
                           << u"Cyklonky II"_s << QStringList{"5", "1", "5"};
        QTest::newRow("3") << QByteArray("3") << SpecialFolder::Desktop << true << u"Celodenní"_s
                           << QStringList{"0", "1", "3"};
        QTest::newRow("40") << QByteArray("40") << SpecialFolder::Desktop << true
                            << u"Třísměnný semitský"_s << QStringList{"0", "1", "40"};
        QTest::newRow("41") << QByteArray("41") << SpecialFolder::Desktop << true << u"Norvata"_s
                            << QStringList{"0", "1", "0"};
        QTest::newRow("-1") << QByteArray("-1") << SpecialFolder::Desktop << true << u"Norvata"_s
                            << QStringList{"0", "1", "0"};
        QTest::newRow("text") << QByteArray("abc") << SpecialFolder::Desktop << false
                              << u"Norvata"_s << QStringList{"0", "0", "0"};
    }
    void programOptions_readAndStoreTheirNumbers() {
        QFETCH(QByteArray, stored);
        QFETCH(output::SpecialFolder, folder);
        QFETCH(bool, flag);
        QFETCH(QString, type);
        QFETCH(QStringList, written);
        // %1 fills both folder keys, %2 every flag, %3 the firm key and %4 the type's position.
        const QString layout = u"[Ulož PDF]\ncesta=%1\n[Ulož XLS]\ncesta=%1\n"
                               "[Zobraz PDF-XLS]\nzobrazPDF=%2\nzobrazXLS=%2\n"
                               "[Zprávy]\nzprava-pdf=%2\nzprava-xls=%2\nzprava-tisk=%2\n"
                               "[Kalendář]\nPro podnik=%3\nPředvolený=%4\n"_s;
        // The stored bytes are plain ASCII digits or letters, so Latin-1 gives the same text.
        const QString number = QString::fromLatin1(stored);
        test::writeFile(u"Nastaveni.dat"_s, ini(layout.arg(number, number, u"Obdenky"_s, number)));
        const ProgramOptions o = readProgramOptions();
        QCOMPARE(o.exports.pdfFolder, folder);
        QCOMPARE(o.exports.xlsFolder, folder);
        for (bool on : {o.exports.openPdf, o.exports.openXls, o.exports.pdfMessage,
                        o.exports.xlsMessage, o.exports.printMessage})
            QCOMPARE(on, flag);
        QCOMPARE(o.calendarType, type);

        // When the options are written back, the firm key receives the type chosen by position
        // instead of the value read from the file. Folders come back as 0 or 5, flags as 0 or 1,
        // and the position normalised.
        writeProgramOptions(o);
        QCOMPARE(test::readFile(u"Nastaveni.dat"_s),
                 ini(layout.arg(written[0], written[1], type, written[2])));
    }

    // The "Ano" / "Ne" options of a calendar settings file: 0 "Ano", 1 "Ne",
    // any other number neither, stored back as -1; text that is no number
    // reads as the key's default, "Ne". The default colour flags are on for
    // any number but 0.
    void calendarOptions_answersAndFlags_data() {
        QTest::addColumn<QByteArray>("stored"); // in every key
        QTest::addColumn<YesNo>("answer");
        QTest::addColumn<bool>("defaultColor");
        QTest::addColumn<QString>("writtenAnswer");
        QTest::addColumn<QString>("writtenFlag");
        // Worked cases: "2" reads as Neither and is written as -1. "ano" is no number, so it reads
        // as the default No and is written as 1. Every value but "0" leaves the default colour
        // flags on, so they are written as 1.
        QTest::newRow("0") << QByteArray("0") << YesNo::Yes << false << u"0"_s << u"0"_s;
        QTest::newRow("1") << QByteArray("1") << YesNo::No << true << u"1"_s << u"1"_s;
        QTest::newRow("2") << QByteArray("2") << YesNo::Neither << true << u"-1"_s << u"1"_s;
        QTest::newRow("-1") << QByteArray("-1") << YesNo::Neither << true << u"-1"_s << u"1"_s;
        QTest::newRow("text") << QByteArray("ano") << YesNo::No << true << u"1"_s << u"1"_s;
    }
    void calendarOptions_answersAndFlags() {
        QFETCH(QByteArray, stored);
        QFETCH(YesNo, answer);
        QFETCH(bool, defaultColor);
        QFETCH(QString, writtenAnswer);
        QFETCH(QString, writtenFlag);
        // The same stored text goes into every answer key and all four quarter colour flags.
        test::writeFile(u"Norvata-2024.dat"_s,
                        ini(u"[Pracovní doba]\nPřestávka-placená=%1\n[Dovolená]\nVypočti=%1\n"
                            "[Klouzavé Volno]\nVypočti=%1\nPoužij=%1\n"
                            "[Kvartal]\nBarva=%1\nBarva1=%1\nBarva2=%1\nBarva3=%1\nBarva4=%1\n"
                            "[Nastavení]\nKopíruj=%1\n"_s.arg(QString::fromLatin1(stored))));
        const CalendarOptions o = readCalendarOptions(u"Norvata"_s, 2024);
        // Every answer key must read the same value, whichever section it lives in.
        for (YesNo read : {o.paidBreaks, o.computeVacation, o.computeSliding, o.useSliding,
                           o.highlightQuarters, o.copyToNewYear})
            QCOMPARE(read, answer);
        QCOMPARE(o.defaultQuarterColor,
                 (std::array<bool, 4>{defaultColor, defaultColor, defaultColor, defaultColor}));

        writeCalendarOptions(u"Norvata"_s, 2024, o, u"Norvata"_s, QString());
        const QString file = u"Norvata-2024.dat"_s;
        QCOMPARE(valueIn(file, u"Pracovní doba"_s, u"Přestávka-placená"_s), writtenAnswer);
        QCOMPARE(valueIn(file, u"Dovolená"_s, u"Vypočti"_s), writtenAnswer);
        QCOMPARE(valueIn(file, u"Klouzavé Volno"_s, u"Vypočti"_s), writtenAnswer);
        QCOMPARE(valueIn(file, u"Klouzavé Volno"_s, u"Použij"_s), writtenAnswer);
        QCOMPARE(valueIn(file, u"Kvartal"_s, u"Barva"_s), writtenAnswer);
        QCOMPARE(valueIn(file, u"Nastavení"_s, u"Kopíruj"_s), writtenAnswer);
        // The four quarter flags Barva1 to Barva4 are written as 0 or 1, unlike the answer keys,
        // which can hold -1.
        for (int q = 1; q <= 4; ++q)
            QCOMPARE(valueIn(file, u"Kvartal"_s, u"Barva%1"_s.arg(q)), writtenFlag);
    }

    void colorSlots_defaultsAndFileText() {
        // The first four slots have default colours and slot 4 has none. With no colour file,
        // reading gives exactly these defaults.
        const ColorSlots defaults = defaultColorSlots();
        QCOMPARE(defaults[0], std::optional<Color>(Color::hex(0xE5FFFF)));
        QCOMPARE(defaults[3], std::optional<Color>(Color::hex(0xDFD184)));
        QVERIFY(!defaults[4].has_value());
        QCOMPARE(readColorSlots(), defaults); // no file yet

        writeColorSlots(defaults);
        const QByteArray text = test::readFile(QStringLiteral("Barvy.dat"));
        // Slots are written in the reverse byte order of Color::hex, so 0xE5FFFF is stored as
        // FFFFE5. Slots A to D hold colours, and E to P, which have no colour, hold FFFFFFFF. Each
        // line ends in CRLF.
        QByteArray expected =
            "ColorA=FFFFE5\r\nColorB=A8FFB9\r\nColorC=80FFFF\r\nColorD=84D1DF\r\n";
        for (char slot = 'E'; slot <= 'P'; ++slot)
            expected += QByteArray("Color") + slot + "=FFFFFFFF\r\n";
        QCOMPARE(text, expected);
        // Reading the written file must give back the same slots.
        QCOMPARE(readColorSlots(), defaults);
    }

    void colorSlots_readIgnoresCaseAndBadLines() {
        // The file name and the key letters are matched in any case, and LF or CRLF line ends both
        // work. An empty value, a value that is no hex number, a line without "=" and the unknown
        // slot Z are skipped.
        test::writeFile(QStringLiteral("barvy.dat"),
                        "colorb=0000ff\nCOLORP=00FF00\r\nColorC=\r\nColorD="
                        "xyz\r\nnonsense\r\nColorZ=123456\r\n");
        const ColorSlots s = readColorSlots();
        QCOMPARE(s[1], std::optional<Color>(Color::fromBgr(0x0000FF)));
        QCOMPARE(s[15], std::optional<Color>(Color::fromBgr(0x00FF00)));
        // Once a file exists, a slot missing from it or unreadable in it has no colour, rather
        // than its default.
        QVERIFY(!s[0].has_value()); // the file replaces the defaults
        QVERIFY(!s[2].has_value());
        QVERIFY(!s[3].has_value());
    }

    void copy_replacesTargetByteForByte() {
        // Bytes that are no text of the code page, a NUL among them, after the text.
        const QByteArray source =
            ini(u"[Nastavení]\nKopíruj=0\n"_s) + QByteArray("\xff\x00\x81 raw\n", 9);
        test::writeFile(QStringLiteral("a.dat"), source);
        test::writeFile(QStringLiteral("b.dat"),
                        "old contents that are longer than the source file");
        // Replacing a longer target must leave exactly the source bytes, with nothing of the old
        // tail. Copying to a missing target creates it.
        copyFileReplacing(QStringLiteral("a.dat"), QStringLiteral("b.dat"));
        QCOMPARE(test::readFile(QStringLiteral("b.dat")), source);
        copyFileReplacing(QStringLiteral("a.dat"), QStringLiteral("c.dat"));
        QCOMPARE(test::readFile(QStringLiteral("c.dat")), source);
    }

    void copy_refusedLeavesTargetAsItWas() {
        test::writeFile(QStringLiteral("a.dat"), "new");
        test::writeFile(QStringLiteral("b.dat"), "old");
        // The target is made read-only, so the copy is refused. The error names the target path
        // and the system's reason, and the old contents stay.
        QFile::setPermissions(QStringLiteral("b.dat"),
                              QFileDevice::ReadOwner | QFileDevice::ReadUser);
        const QString target = QDir::current().filePath(QStringLiteral("b.dat"));
        QCOMPARE(errorOf([&] { copyFileReplacing(QStringLiteral("a.dat"), target); }),
                 QStringLiteral("Soubor %1 nelze uložit: Přístup odepřen").arg(target));
        QCOMPARE(test::readFile(QStringLiteral("b.dat")), QByteArray("old"));

        // Write permission is restored, so the next failure can come only from the missing source,
        // and the target must still hold its old contents.
        QFile::setPermissions(QStringLiteral("b.dat"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(
            !errorOf([&] { copyFileReplacing(QStringLiteral("missing.dat"), target); }).isEmpty());
        QCOMPARE(test::readFile(QStringLiteral("b.dat")), QByteArray("old"));
    }
};

VELORIM_TEST_MAIN_CORE(SettingsFilesTest)
#include "tst_settingsfiles.moc"
