// The settings files: names, defaults, the colour picker file and the year copy.
#include "TestEnvironment.h"
#include "UserError.h"
#include "UserErrorText.h"
#include "settings/AtomicFile.h"
#include "settings/ColorSlotsFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Startup.h"

#include <QtTest>

using velorim::test::errorOf;
using namespace velorim;
using namespace velorim::settings;

class SettingsFilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::freshWorkingDirectory(); }

    void noFiles_startupDefaults() {
        const StartupSettings s = readStartupSettings(2024);
        QCOMPARE(s.calendarType, QStringLiteral("Norvata"));
        QCOMPARE(s.rules.crew, QStringLiteral("Ranní"));
        QCOMPARE(s.rules.computeSlidingDaysFlag, 1);
        QCOMPARE(s.rules.computeVacationFundFlag, 1);
        QCOMPARE(s.rules.colorQuartersFlag, 1);
        QVERIFY(s.rules.settingsFirmName.isEmpty());
        const IniFile ini(calendarFilePath(s.calendarType, 2024));
        QCOMPARE(cal::morningHours.read(ini), 8.0);
        QCOMPARE(cal::dayHours.read(ini), 12.0);
        QCOMPARE(cal::allDayHours.read(ini), 24.0);
        QCOMPARE(cal::vacationWeeks.read(ini), 6);
        QCOMPARE(cal::vacationFund(QStringLiteral("Směna C")).read(ini), 225);
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty()); // reading created nothing
    }

    void startup_readsTypeFromGlobalFileAndRulesFromItsYear() {
        test::writeFile(QStringLiteral("nastaveni.dat"),
                        "[Kalend\xe1\xf8]\r\nPro podnik=Cyklonky II\r\n");
        test::writeFile(QStringLiteral("Cyklonky II-2030.dat"),
                        "[Nastaven\xe1 Sm\xecna]\r\nSm\xecna=Sm\xecna D\r\n[Podnik]\r\nCyklonky "
                        "II=Hut\xec a.s.\r\n"
                        "[Kvartal]\r\nBarva=0\r\n[Dovolen\xe1]\r\nVypo\xe8ti=0\r\n");
        const StartupSettings s = readStartupSettings(2030);
        QCOMPARE(s.calendarType, QStringLiteral("Cyklonky II"));
        QCOMPARE(s.rules.crew, QStringLiteral("Směna D"));
        QCOMPARE(s.rules.settingsFirmName, QStringLiteral("Hutě a.s."));
        QCOMPARE(s.rules.colorQuartersFlag, 0);
        QCOMPARE(s.rules.computeVacationFundFlag, 0);
        QCOMPARE(s.rules.computeSlidingDaysFlag, 1);
    }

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
        QCOMPARE(QFileInfo(calendarFilePath(type, year)).absolutePath(), QDir::currentPath());
    }

    void hours_halfHoursCountAsTheirValue_data() {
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
        test::writeFile(QStringLiteral("x.dat"),
                        "[Pracovn\xed doba]\r\nDenn\xed=" + stored + "\r\n");
        QCOMPARE(cal::dayHours.read(IniFile(QDir::current().filePath(QStringLiteral("x.dat")))),
                 hours);
    }

    void colorSlots_defaultsAndFileText() {
        const ColorSlots defaults = defaultColorSlots();
        QCOMPARE(defaults[0], std::optional<Color>(Color::hex(0xE5FFFF)));
        QCOMPARE(defaults[3], std::optional<Color>(Color::hex(0xDFD184)));
        QVERIFY(!defaults[4].has_value());
        QCOMPARE(readColorSlots(), defaults); // no file yet

        writeColorSlots(defaults);
        const QByteArray text = test::readFile(QStringLiteral("Barvy.dat"));
        QByteArray expected =
            "ColorA=FFFFE5\r\nColorB=A8FFB9\r\nColorC=80FFFF\r\nColorD=84D1DF\r\n";
        for (char slot = 'E'; slot <= 'P'; ++slot)
            expected += QByteArray("Color") + slot + "=FFFFFFFF\r\n";
        QCOMPARE(text, expected);
        QCOMPARE(readColorSlots(), defaults);
    }

    void colorSlots_readIgnoresCaseAndBadLines() {
        test::writeFile(QStringLiteral("barvy.dat"),
                        "colorb=0000ff\nCOLORP=00FF00\r\nColorC=\r\nColorD="
                        "xyz\r\nnonsense\r\nColorZ=123456\r\n");
        const ColorSlots s = readColorSlots();
        QCOMPARE(s[1], std::optional<Color>(Color::fromBgr(0x0000FF)));
        QCOMPARE(s[15], std::optional<Color>(Color::fromBgr(0x00FF00)));
        QVERIFY(!s[0].has_value()); // the file replaces the defaults
        QVERIFY(!s[2].has_value());
        QVERIFY(!s[3].has_value());
    }

    void copy_replacesTargetByteForByte() {
        const QByteArray source = "[Nastaven\xed]\r\nKop\xedruj=0\r\n\xff\x00\x81 raw\n";
        test::writeFile(QStringLiteral("a.dat"), source);
        test::writeFile(QStringLiteral("b.dat"),
                        "old contents that are longer than the source file");
        copyFileReplacing(QStringLiteral("a.dat"), QStringLiteral("b.dat"));
        QCOMPARE(test::readFile(QStringLiteral("b.dat")), source);
        copyFileReplacing(QStringLiteral("a.dat"), QStringLiteral("c.dat"));
        QCOMPARE(test::readFile(QStringLiteral("c.dat")), source);
    }

    void copy_refusedLeavesTargetAsItWas() {
        test::writeFile(QStringLiteral("a.dat"), "new");
        test::writeFile(QStringLiteral("b.dat"), "old");
        QFile::setPermissions(QStringLiteral("b.dat"),
                              QFileDevice::ReadOwner | QFileDevice::ReadUser);
        const QString target = QDir::current().filePath(QStringLiteral("b.dat"));
        QCOMPARE(errorOf([&] { copyFileReplacing(QStringLiteral("a.dat"), target); }),
                 QStringLiteral("Soubor %1 nelze uložit: Přístup odepřen").arg(target));
        QCOMPARE(test::readFile(QStringLiteral("b.dat")), QByteArray("old"));

        QFile::setPermissions(QStringLiteral("b.dat"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(
            !errorOf([&] { copyFileReplacing(QStringLiteral("missing.dat"), target); }).isEmpty());
        QCOMPARE(test::readFile(QStringLiteral("b.dat")), QByteArray("old"));
    }
};

VELORIM_TEST_MAIN_CORE(SettingsFilesTest)
#include "tst_settingsfiles.moc"
