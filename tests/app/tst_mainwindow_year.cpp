// SPDX-License-Identifier: GPL-3.0-or-later
// "Vypočítat" of the main window: the year of the sheet, a year that is no
// year, the copy of the calendar settings into a new year, and what it leaves
// alone.

#include "MainWindowFixture.h"
#include "WindowTestBase.h"
#include "calendar/YearSheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <unistd.h>

using namespace velorim;
using namespace velorim::test;

namespace {

// Moves the main window to a year with "Vypočítat".
void computeYear(MainWindow& w, int year) {
    // Setting the spin box alone does not change the sheet; only the click recomputes, so each
    // call is one "Vypočítat" for the year given.
    yearBox(w)->setValue(year);
    computeButton(w)->click();
}

// The rows below show that "Kopíruj" 0 is the value that copies this file into the following year.
// The copy carries the same key, so it copies on again, and its firm name and week count make a
// copied file recognisable byte for byte.
const QByteArray Copy2021 =
    ini("[Nastavení]\nKopíruj=0\n[Podnik]\nNorvata=Důl Jih\n[Dovolená]\nTýdnů=5\n");

} // namespace

class TestMainWindowYear : public WindowTestBase {
    Q_OBJECT

private slots:
    // The fixed clock sits in 2024, so each fresh window opens on 2024, and that is the year every
    // test moves from.
    void initTestCase() { installRecorders(QDateTime(QDate(2024, 6, 1), QTime(12, 0))); }
    // Clears the messages recorded by the previous test, so each test compares only its own.
    void init() { clearRecords(); }
    void cleanupTestCase() { removeRecorders(); }

    void yearButton_recomputesForTheYearInTheBox() {
        const auto w = makeWindow();
        yearBox(*w)->setValue(2025);
        // The flag is set before the click to show that a successful recomputation clears it along
        // with the overlay.
        w->document().setVacationShown(true);
        computeButton(*w)->click();
        QCOMPARE(w->document().year(), 2025);
        QCOMPARE(w->document().vacationShown(), false);
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2025</P>"));
        // 1 January 2025 is a Wednesday: column 3.
        QCOMPARE(w->document().grid().text(3, 1), QStringLiteral("1"));
        QVERIFY(messages.isEmpty());
    }

    // Three rows fail the integer parse, and their message quotes the text as typed, the empty
    // text included. Two rows parse but lie outside 1 to 9999, the range their message gives.
    void yearButton_badYearLeavesTheSheetAndShowsTheMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "20x4"
                                 << "„20x4“ není platné celé číslo.";
        QTest::newRow("empty") << ""
                               << "„“ není platné celé číslo.";
        QTest::newRow("decimal") << "2024,5"
                                 << "„2024,5“ není platné celé číslo.";
        QTest::newRow("year 0") << "0"
                                << "Rok 0 nelze zobrazit. Zadejte rok od 1 do 9999.";
        QTest::newRow("year 10000") << "10000"
                                    << "Rok 10000 nelze zobrazit. Zadejte rok od 1 do 9999.";
    }
    void yearButton_badYearLeavesTheSheetAndShowsTheMessage() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // "Kopíruj" 0: a year that is no year must not get a file either.
        const auto w = makeWindow({{"Norvata-2024.dat", ini("[Nastavení]\nKopíruj=0\n")}});
        // The listing is taken after aging and compared once the click is done, to show that the
        // bad year left the folder as it was.
        ageFiles();
        const QStringList files = directoryListing();
        // g refers to the document's grid and stays in use below. A recomputation would overwrite
        // the marker, so finding it still there proves the sheet was left alone.
        w->document().editGrid([](Grid& g) { g.text(10, 2) = QStringLiteral("marker"); });
        const Grid& g = w->document().grid();
        w->document().setVacationShown(true);

        // Writing into the line edit goes around the spin box's own value, so the window has to
        // parse the raw text itself.
        yearBox(*w)->findChild<QLineEdit*>()->setText(text);
        computeButton(*w)->click();
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(w->document().year(), 2024);
        QCOMPARE(g.text(1, 1), QStringLiteral("1"));
        QCOMPARE(g.text(10, 2), QStringLiteral("marker"));
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2024</P>"));
        // The sheet keeps its overlay, so the flag stays.
        QCOMPARE(w->document().vacationShown(), true);
        QCOMPARE(directoryListing(), files);

        // Every recomputation stops the same way: here a crew tab.
        messages.clear();
        // The year box still holds the bad text. A tab change also recomputes, so it stops with
        // the same message and keeps the marker.
        crewTabs(*w)->setCurrentIndex(3);
        QCOMPARE(messages, QStringList{message});
        QCOMPARE(g.text(10, 2), QStringLiteral("marker"));
    }

    void unchangedYear_recomputesWithoutTouchingAnyFile() {
        // "Kopíruj" 0 in this year's file: a copy onto itself would show.
        const auto w = makeWindow({{"Nastaveni.dat", ini("[Kalendář]\nPro podnik=Norvata\n")},
                                   {"Norvata-2024.dat", ini("[Nastavení]\nKopíruj=0\n")}});
        ageFiles();
        const QStringList before = directoryListing();
        // Only the two files given exist, so any write of this year's file, such as a copy onto
        // itself, would change the listing.
        QCOMPARE(before.size(), 2);
        w->document().editGrid([&](Grid& g) { g.text(10, 2) = QStringLiteral("marker"); });
        w->document().setVacationShown(true);

        computeButton(*w)->click();
        QCOMPARE(directoryListing(), before);
        // Recomputed: Wednesday 10 January is a morning shift again.
        QCOMPARE(w->document().grid().text(10, 2), QStringLiteral("R"));
        // The same year still counts as a recomputation: the overlay flag is cleared and the
        // marker is replaced.
        QCOMPARE(w->document().vacationShown(), false);
        QCOMPARE(w->document().year(), 2024);
        QVERIFY(messages.isEmpty());
    }

    // Only "Kopíruj" 0 copies. It replaces any 2022 file, including one whose name differs only in
    // letter case. A value of 1, a missing key, text that is no number and a missing 2021 file all
    // leave the 2022 file as it was, or absent.
    void newYear_copyRule_data() {
        QTest::addColumn<QByteArray>("from2021"); // empty: no file
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<QByteArray>("targetBefore"); // empty: no file
        QTest::addColumn<QByteArray>("targetAfter");  // empty: no file
        const QByteArray old = ini("[Nastavená Směna]\nSměna=Směna C\n");
        const QByteArray keep = ini("[Nastavení]\nKopíruj=1\n[Podnik]\nNorvata=Důl Jih\n");
        const QByteArray noKey = ini("[Podnik]\nNorvata=Důl Jih\n");
        const QByteArray notANumber = ini("[Nastavení]\nKopíruj=ne\n");
        QTest::newRow("Kopíruj 0, no 2022 file")
            << Copy2021 << "Norvata-2022.dat" << QByteArray() << Copy2021;
        QTest::newRow("Kopíruj 0 replaces the 2022 file")
            << Copy2021 << "Norvata-2022.dat" << old << Copy2021;
        // The expected listing keeps the single existing "NORVATA" entry, so the copy must
        // overwrite that file rather than add a second one.
        QTest::newRow("Kopíruj 0, 2022 file named in other letter case")
            << Copy2021 << "NORVATA-2022.dat" << old << Copy2021;
        QTest::newRow("Kopíruj 1 keeps the 2022 file") << keep << "Norvata-2022.dat" << old << old;
        QTest::newRow("Kopíruj 1, no 2022 file")
            << keep << "Norvata-2022.dat" << QByteArray() << QByteArray();
        QTest::newRow("no Kopíruj key reads 1")
            << noKey << "Norvata-2022.dat" << QByteArray() << QByteArray();
        QTest::newRow("Kopíruj not a number reads 1")
            << notANumber << "Norvata-2022.dat" << old << old;
        QTest::newRow("no 2021 file") << QByteArray() << "Norvata-2022.dat" << old << old;
    }
    void newYear_copyRule() {
        QFETCH(QByteArray, from2021);
        QFETCH(QString, targetName);
        QFETCH(QByteArray, targetBefore);
        QFETCH(QByteArray, targetAfter);
        const auto w = makeWindow();
        // 2024 has no file, so this first move copies nothing; the 2021 file is written only
        // afterwards.
        computeYear(*w, 2021); // from 2024, which has no file
        QCOMPARE(w->document().year(), 2021);
        if (!from2021.isEmpty()) writeFile(QStringLiteral("Norvata-2021.dat"), from2021);
        if (!targetBefore.isEmpty()) writeFile(targetName, targetBefore);
        // The expected listing is the folder as it is now, plus the target when the row expects
        // that file afterwards; a copy over an existing file adds no entry.
        QStringList expectedFiles = QDir::current().entryList(QDir::Files, QDir::Name);
        if (!targetAfter.isEmpty() && !expectedFiles.contains(targetName))
            expectedFiles << targetName;
        expectedFiles.sort();

        computeYear(*w, 2022);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'|')));
        QCOMPARE(w->document().year(), 2022);
        QCOMPARE(QDir::current().entryList(QDir::Files, QDir::Name), expectedFiles);
        if (!targetAfter.isEmpty()) QCOMPARE(readFile(targetName), targetAfter);
        // The source is read back too, to show that copying leaves it untouched.
        if (!from2021.isEmpty()) QCOMPARE(readFile(QStringLiteral("Norvata-2021.dat")), from2021);
        // 1 January 2022 is a Saturday: column 6.
        QCOMPARE(w->document().grid().text(6, 1), QStringLiteral("1"));
    }

    void newYear_copyRuleCarriesOnIntoTheNextYear() {
        const auto w = makeWindow();
        computeYear(*w, 2021);
        writeFile(QStringLiteral("Norvata-2021.dat"), Copy2021);
        computeYear(*w, 2022);
        // The 2022 copy holds "Kopíruj" 0 itself, so moving on to 2023 copies it once more.
        computeYear(*w, 2023);
        QCOMPARE(readFile(QStringLiteral("Norvata-2022.dat")), Copy2021);
        QCOMPARE(readFile(QStringLiteral("Norvata-2023.dat")), Copy2021);
        QCOMPARE(w->document().year(), 2023);
        // The settings read at start-up are not read again for the new year.
        QCOMPARE(w->document().settingsFirmName(), QString());
        QVERIFY(messages.isEmpty());
    }

    void newYear_copyRuleUsesTheTypeShown() {
        const auto w = makeWindow();
        // The type shown is changed before the moves, so any copy has to follow "Cyklonky I" and
        // not the type saved at start-up.
        pickType(*w, QStringLiteral("Cyklonky I"));
        computeYear(*w, 2021);
        writeFile(QStringLiteral("Cyklonky I-2021.dat"), Copy2021);
        // The Norvata file says 1 and would not copy anyway; what matters is that no Norvata-2022
        // file appears at all.
        writeFile(QStringLiteral("Norvata-2021.dat"), ini("[Nastavení]\nKopíruj=1\n"));
        computeYear(*w, 2022);
        QCOMPARE(readFile(QStringLiteral("Cyklonky I-2022.dat")), Copy2021);
        QVERIFY(!QFileInfo::exists(QStringLiteral("Norvata-2022.dat")));
    }

    void newYear_refusedCopyStopsTheChangeOfYear() {
        const auto w = makeWindow();
        computeYear(*w, 2021);
        writeFile(QStringLiteral("Norvata-2021.dat"), Copy2021);
        const QByteArray old = ini("[Nastavená Směna]\nSměna=Směna C\n");
        writeFile(QStringLiteral("Norvata-2022.dat"), old);
        const QString target = QDir::current().absoluteFilePath(QStringLiteral("Norvata-2022.dat"));
        // With the target read-only, the copy into 2022 fails and stops the change of year.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
        w->document().setVacationShown(true);

        computeYear(*w, 2022);
        // Write permission is restored right after the click, before any check, so a failing
        // QCOMPARE, which returns from the test, does not leave the file unwritable.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor ") + target +
                                       QStringLiteral(" nelze uložit: Přístup odepřen")});
        QCOMPARE(readFile(QStringLiteral("Norvata-2022.dat")), old);
        // The sheet still shows 2021, whose 1 January is a Friday: column 5.
        QCOMPARE(w->document().year(), 2021);
        QCOMPARE(w->document().grid().text(5, 1), QStringLiteral("1"));
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2021</P>"));
        // The sheet was not recomputed, so it keeps its overlay and the flag stays set.
        QCOMPARE(w->document().vacationShown(), true);
    }

    // A folder the program cannot write to still shows the sheet; only funds
    // the settings ask to store stop the recomputation, with the usual
    // message, and leave the sheet as it was. The calendar file of the new
    // year is blocked by a folder of its name, which holds for root too, or
    // the working folder is made read-only, which root writes to anyway.
    void unwritableFolder_showsTheSheetUnlessFundsAreStored_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("storeVacationFund");
        QTest::addColumn<QString>("reason");
        // The first two rows block the file with a folder of its name and hold for root too. The
        // last two make the whole working folder read-only. Only rows that store the fund expect a
        // message, with the reason the write gives.
        QTest::newRow("folder in place of the file") << false << false << QString();
        QTest::newRow("folder in place of the file, fund stored")
            << false << true << QStringLiteral("Na místě souboru je složka");
        QTest::newRow("read-only folder") << true << false << QString();
        QTest::newRow("read-only folder, fund stored")
            << true << true << QStringLiteral("Přístup odepřen");
    }
    void unwritableFolder_showsTheSheetUnlessFundsAreStored() {
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, storeVacationFund);
        QFETCH(QString, reason);
        if (readOnlyFolder && ::geteuid() == 0)
            QSKIP("Root writes into a read-only folder; the folder rows hold for root.");
        // "Vypočti" 0: the vacation fund is computed and stored.
        const Files files = storeVacationFund
                                ? Files{{"Norvata-2024.dat", ini("[Dovolená]\nVypočti=0\n")}}
                                : Files{};
        // Without "Vypočti" 0 nothing asks for the 2025 file to be written, so a write failure
        // cannot show.
        const auto w = makeWindow(files);
        const QString target = QDir::current().absoluteFilePath(QStringLiteral("Norvata-2025.dat"));
        const QString folder = QDir::currentPath();
        if (readOnlyFolder)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        else
            QVERIFY(QDir().mkdir(target));
        // The guard gives the folder back its permissions on every exit from the test, including
        // an early return from a failed check.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        const QStringList before = directoryListing();

        computeYear(*w, 2025);
        // In every row the listing stays the same, because the blocked file is never created.
        QCOMPARE(directoryListing(), before);
        if (!storeVacationFund) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'|')));
            QCOMPARE(w->document().year(), 2025);
            // 1 January 2025 is a Wednesday: column 3.
            QCOMPARE(w->document().grid().text(3, 1), QStringLiteral("1"));
            QCOMPARE(headingLabel(*w)->text(),
                     QStringLiteral("<P align=\"center\">Ranní, rok - 2025</P>"));
            // The overview row is also filled for 2025, so the sheet is complete even though its
            // file could not be made.
            QVERIFY(w->document()
                        .grid()
                        .text(0, calendar::OverviewRow)
                        .startsWith(QStringLiteral("251 - směn")));
            return;
        }
        // Storing the fund needs the 2025 file. The write fails with the row's reason, and the
        // recomputation stops before the sheet changes year.
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor ") + target +
                                       QStringLiteral(" nelze uložit: ") + reason});
        // The sheet still shows 2024, whose 1 January is a Monday: column 1.
        QCOMPARE(w->document().grid().text(1, 1), QStringLiteral("1"));
        QCOMPARE(headingLabel(*w)->text(),
                 QStringLiteral("<P align=\"center\">Ranní, rok - 2024</P>"));
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindowYear)
#include "tst_mainwindow_year.moc"
