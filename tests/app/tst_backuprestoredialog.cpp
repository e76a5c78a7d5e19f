// SPDX-License-Identifier: GPL-3.0-or-later
// The backup and restore window (BackupRestoreDialog), driven as the user
// drives it: a drive table and a folder picker stand in for the machine's,
// the clock is fixed, messages are recorded.

#include "MaintenanceFixture.h"
#include "WindowFixture.h"

#include "calendar/CustomRotas.h"
#include "maintenancedialogs/BackupRestoreDialog.h"
#include "widgets/RadioGroup.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace velorim;
using namespace velorim::test;

// Drives BackupRestoreDialog through its own widgets the way a user would, then checks the files
// on the drive or in the working folder and the messages the dialog recorded. Each test opens a
// window in backup or restore mode over the fixture's working folder `work`. It picks a drive by
// clicking its button, ticks the folder boxes, clicks files in the two lists and presses the
// buttons or keys. The base fixture supplies `work`, `drive` and `messages`, plus helpers such as
// clickFile and fileContents. The hooks are installed once for the whole run, while the folders
// are set up again before every test, so no test sees another's copies.
class TestBackupRestoreDialog : public MaintenanceTestBase {
    Q_OBJECT

    // A backup or restore window over `work`, shown.
    std::unique_ptr<BackupRestoreDialog> openBackupRestoreDialog(BackupMode mode) {
        // Ownership goes to the caller's unique_ptr, so the window is destroyed when the test's
        // scope ends; customRotasFile_isBackedUpAndRestored relies on this to close one window
        // before opening the next.
        auto w = std::make_unique<BackupRestoreDialog>(mode, work);
        // Showing the window is required: isVisible on a child widget is false while its top-level
        // window is hidden, and modes_showTheirOwnWidgets checks visibility.
        w->show();
        return w;
    }

    // Clicks the button rather than setting it checked, so the dialog's click handling runs as it
    // does for a user; in this fixture only index 0 exists, since the drive list holds a single
    // drive.
    static void chooseDrive(BackupRestoreDialog& w, int index) {
        w.driveChoice->button(index)->click();
    }

private slots:
    // The hooks are installed once for the run and removed after the last test.
    void initTestCase() { installMaintenanceHooks(); }
    void cleanupTestCase() { removeMaintenanceHooks(); }
    // Runs before each test function, and before each data row of a data-driven test, so every row
    // starts from freshly made folders.
    void init() { setUpFolders(); }

    // ---- backup ------------------------------------------------------------

    void opening_offersTheDrivesAndWaitsForOne() {
        const auto w = openBackupRestoreDialog(BackupMode::Backup);
        QCOMPARE(w->windowTitle(), QStringLiteral("Záloha dat"));
        QCOMPARE(w->size(),
                 QSize(BackupRestoreDialog::DesignWidth, BackupRestoreDialog::DesignHeight));
        QCOMPARE(w->driveChoice->title(), QStringLiteral(" Vyberte disk k zálohování "));
        QCOMPARE(w->driveChoice->count(), 1); // the CD and /proc are left out
        QCOMPARE(w->driveChoice->button(0)->text(), drive + QStringLiteral(" USB Disk"));
        QCOMPARE(w->driveChoice->checkedIndex(), -1);
        QCOMPARE(w->folderEdit->text(), QStringLiteral("Orvik"));
        // The subfolder name carries the fixed clock's date as day.month.year, and yearBox holds
        // the same year.
        QCOMPARE(w->subfolderEdit->text(), QStringLiteral("Zaloha-14.12.2026"));
        QCOMPARE(w->yearBox->value(), 2026);
        QVERIFY(!w->yearGroup->isEnabled());
        QVERIFY(!w->backUpButton->isEnabled());
        QVERIFY(!w->useFolderChecks->isEnabled());
        // The data side lists the working folder at once, whatever the drive state.
        QCOMPARE(w->dataFileList->directory(), work);
        QCOMPARE(w->dataFileList->fileNames(), dataFolderFiles());
        // Before a drive is chosen the backup list shows folders only.
        QCOMPARE(w->backupFileList->fileNames(), QStringList());
    }

    // Ticking box 0 and then box 1 nests the dated subfolder inside the folder. Ticking creates
    // each folder on the drive right away and moves the backup list into it.
    void backup_withFolderAndSubfolder_writesIntoTheDatedSubfolder() {
        const auto w = openBackupRestoreDialog(BackupMode::Backup);
        chooseDrive(*w, 0);
        QVERIFY(w->backUpButton->isEnabled());
        QVERIFY(w->useFolderChecks->isEnabled());
        QCOMPARE(w->backupFileList->directory(), drive);

        w->useFolderChecks->box(0)->click(); // "Adresář"
        QCOMPARE(w->backupFileList->directory(), drive + QStringLiteral("/Orvik"));
        w->useFolderChecks->box(1)->click(); // "Podadresář"
        const QString target = drive + QStringLiteral("/Orvik/Zaloha-14.12.2026");
        // The target is checked before any copy, which shows the tick alone made it.
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(w->backupFileList->directory(), target);

        // Clicking a data file fills chosenDataFileEdit, and the backup button copies that file
        // into the directory the backup list shows; the list is then refreshed to show the copy.
        clickFile(w->dataFileList, QStringLiteral("Nastaveni.dat"));
        QCOMPARE(w->chosenDataFileEdit->text(), QStringLiteral("Nastaveni.dat"));
        w->backUpButton->click();
        QCOMPARE(fileContents(target + QStringLiteral("/Nastaveni.dat")),
                 fixture(QStringLiteral("data-folder/Nastaveni.dat")));
        QCOMPARE(w->backupFileList->fileNames(), QStringList{"Nastaveni.dat"});
        QCOMPARE(messages, QStringList());
    }

    void backup_ofTheSameFileTwice_replacesTheFirstCopy() {
        const auto w = openBackupRestoreDialog(BackupMode::Backup);
        chooseDrive(*w, 0);
        w->useFolderChecks->box(0)->click();
        clickFile(w->dataFileList, QStringLiteral("Norvata-2021.dat"));
        w->backUpButton->click();
        // The source is changed between the two clicks, so the second copy's contents prove it was
        // read again and written over the first without asking.
        writeFileAt(work + QStringLiteral("/Norvata-2021.dat"), "changed since");
        w->backUpButton->click();
        QCOMPARE(fileContents(drive + QStringLiteral("/Orvik/Norvata-2021.dat")), "changed since");
        // QDir::Hidden is included so that a leftover hidden file beside the copy would also fail
        // the comparison.
        QCOMPARE(QDir(drive + QStringLiteral("/Orvik")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Norvata-2021.dat"});
        QCOMPARE(messages, QStringList());
    }

    // The folder the ticks make and show is the folder the copy goes to, the
    // subfolder alone lying on the drive itself; names changed after ticking
    // are made at the copy.
    void backup_goesWhereTheTicksShow_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("subfolder");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("renamedFolder");
        QTest::addColumn<QString>("copiedTo");
        QTest::newRow("subfolder alone") << false << true << "/Zaloha-14.12.2026"
                                         << ""
                                         << "/Zaloha-14.12.2026";
        QTest::newRow("no folder") << false << false << ""
                                   << ""
                                   << "";
        QTest::newRow("folder renamed after ticking") << true << false << "/Orvik"
                                                      << "Archiv"
                                                      << "/Archiv";
    }
    void backup_goesWhereTheTicksShow() {
        QFETCH(bool, folder);
        QFETCH(bool, subfolder);
        QFETCH(QString, shown);
        QFETCH(QString, renamedFolder);
        QFETCH(QString, copiedTo);
        const auto w = openBackupRestoreDialog(BackupMode::Backup);
        chooseDrive(*w, 0);
        if (folder) w->useFolderChecks->box(0)->click();
        if (subfolder) w->useFolderChecks->box(1)->click();
        // The list follows the ticks before any rename. A rename made afterwards changes nothing
        // until the copy, and at the copy the list moves to the new folder.
        QCOMPARE(w->backupFileList->directory(), drive + shown);
        if (!renamedFolder.isEmpty()) w->folderEdit->setText(renamedFolder);
        clickFile(w->dataFileList, QStringLiteral("zachranka2021.dat"));
        w->backUpButton->click();
        QCOMPARE(messages, QStringList());
        QCOMPARE(fileContents(drive + copiedTo + QStringLiteral("/zachranka2021.dat")),
                 fixture(QStringLiteral("data-folder/zachranka2021.dat")));
        QCOMPARE(w->backupFileList->directory(), drive + copiedTo);
        // This holds for every row: the "subfolder alone" row puts the dated folder at the drive
        // root, so it never appears under /Orvik.
        QVERIFY(!QFileInfo::exists(drive + QStringLiteral("/Orvik/Zaloha-14.12.2026")));
    }

    // The old copy is given only read bits for owner and group, so writing over it fails. The
    // message must name the full path followed by the system's reason, and the old contents must
    // stay as they were.
    void backup_thatFails_showsTheErrorAndKeepsTheOldCopy() {
        const QString old = drive + QStringLiteral("/Nastaveni.dat");
        writeFileAt(old, "old copy");
        QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const auto w = openBackupRestoreDialog(BackupMode::Backup);
        chooseDrive(*w, 0);
        clickFile(w->dataFileList, QStringLiteral("Nastaveni.dat"));
        w->backUpButton->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor ") + old +
                                       QStringLiteral(" nelze uložit: Přístup odepřen")});
        QCOMPARE(fileContents(old), "old copy");
    }

    // A click on unins000.dat after Nastaveni.dat empties the choice instead of keeping the
    // earlier file, so the button reports that no file is chosen and the drive root receives no
    // file.
    void uninstallersFile_isNeverChosen_soNothingIsCopied() {
        const auto w = openBackupRestoreDialog(BackupMode::Backup);
        chooseDrive(*w, 0);
        clickFile(w->dataFileList, QStringLiteral("Nastaveni.dat"));
        clickFile(w->dataFileList, QStringLiteral("unins000.dat"));
        QCOMPARE(w->chosenDataFileEdit->text(), QString());
        w->backUpButton->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor není vybrán")});
        QCOMPARE(QDir(drive).entryList(QDir::Files), QStringList());
    }

    // ---- restore -----------------------------------------------------------

    void modes_showTheirOwnWidgets_data() {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dataSide");
        QTest::addColumn<QString>("driveChoice");
        QTest::newRow("backup") << false << "Záloha dat"
                                << " Data k zálohování "
                                << " Vyberte disk k zálohování ";
        QTest::newRow("restore") << true << "Obnova dat"
                                 << "Data programu"
                                 << "Vyberte disk se zálohami";
    }
    void modes_showTheirOwnWidgets() {
        QFETCH(bool, restore);
        QFETCH(QString, caption);
        QFETCH(QString, dataSide);
        QFETCH(QString, driveChoice);
        const auto w = openBackupRestoreDialog(restore ? BackupMode::Restore : BackupMode::Backup);
        const bool backup = !restore;
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->dataGroup->title(), dataSide);
        QCOMPARE(w->backupGroup->title(), QStringLiteral(" Zazálohovaná data "));
        QCOMPARE(w->driveChoice->title(), driveChoice);
        // Pairs each widget with whether it should be visible in this mode; the lists and the
        // drive choice show in both.
        const QList<std::pair<QWidget*, bool>> shown{{w->filterChoice, backup},
                                                     {w->yearGroup, backup},
                                                     {w->chosenDataFileEdit, backup},
                                                     {w->backUpButton, backup},
                                                     {w->useFolderChecks, backup},
                                                     {w->folderEdit, backup},
                                                     {w->subfolderEdit, backup},
                                                     {w->restoreFolderEdit, !backup},
                                                     {w->chosenBackupFileEdit, !backup},
                                                     {w->restoreButton, !backup},
                                                     {w->dataFileList, true},
                                                     {w->backupFileList, true},
                                                     {w->driveChoice, true}};
        // The widget's objectName goes into the failure text, so a failing row names the widget
        // that broke.
        for (const auto& [widget, visible] : shown)
            QVERIFY2(widget->isVisible() == visible, qPrintable(widget->objectName()));
        // Alone on its side, the list of the program's data takes its height.
        if (backup)
            QVERIFY(w->dataFileList->height() < 400);
        else
            QVERIFY(w->dataFileList->height() >= 540);
    }

    // Choosing a drive points both the restore folder and the backup list at the drive root.
    void restore_copiesTheBackupIntoTheWorkingDirectory() {
        const QString backups = drive + QStringLiteral("/Orvik/Zaloha-01.03.2025");
        writeFileAt(backups + QStringLiteral("/nastaveni.dat"), "from the backup");
        writeFileAt(backups + QStringLiteral("/notes.txt"), "not data");
        const auto w = openBackupRestoreDialog(BackupMode::Restore);
        chooseDrive(*w, 0);
        QCOMPARE(w->restoreFolderEdit->folder(), drive);
        QCOMPARE(w->backupFileList->directory(), drive);

        // Replaces the folder dialog with a picker that answers the backups folder only when asked
        // to start at the drive, and an empty string otherwise. The click below therefore has to
        // open it at the folder already shown.
        FolderEdit::setPicker(
            [&](QWidget*, const QString& start) { return start == drive ? backups : QString(); });
        w->restoreFolderEdit->button()->click();
        QCOMPARE(w->restoreFolderEdit->folder(), backups);
        // Only the .dat file is listed; notes.txt in the same folder is left out.
        QCOMPARE(w->backupFileList->fileNames(), QStringList{"nastaveni.dat"});

        clickFile(w->backupFileList, QStringLiteral("nastaveni.dat"));
        QCOMPARE(w->chosenBackupFileEdit->text(), QStringLiteral("nastaveni.dat"));
        w->restoreButton->click();
        QCOMPARE(messages, QStringList());
        // The working directory's file of that name, whatever its case, is replaced.
        QCOMPARE(fileContents(work + QStringLiteral("/Nastaveni.dat")), "from the backup");
        // The restored file keeps the working folder's existing name, Nastaveni.dat; no second
        // file spelled nastaveni.dat is added, and the data list is refreshed.
        QVERIFY(!QDir(work).entryList(QDir::Files).contains(QStringLiteral("nastaveni.dat")));
        QVERIFY(w->dataFileList->fileNames().contains(QStringLiteral("Nastaveni.dat")));
    }

    // The custom rotas travel with the data: their file is backed up and
    // restored like the others and reads back the same.
    void customRotasFile_isBackedUpAndRestored() {
        // One rota is written with writeCustomRotas and its bytes are kept. Backup and restore
        // each run in their own block, so each window is gone before the next step. The rota read
        // back must equal the one written, with nothing skipped.
        calendar::CustomRota rota;
        rota.name = QStringLiteral("Můj turnus");
        rota.cycle = 4;
        rota.rulesAs = QStringLiteral("Norvata");
        rota.patterns = {{QStringLiteral("Směna A"), QStringLiteral("DN  ")}};
        const QString file = work + QStringLiteral("/Turnusy.dat");
        calendar::writeCustomRotas(file, {rota});
        const QByteArray written = fileContents(file);
        {
            const auto w = openBackupRestoreDialog(BackupMode::Backup);
            chooseDrive(*w, 0);
            clickFile(w->dataFileList, QStringLiteral("Turnusy.dat"));
            w->backUpButton->click();
        }
        QCOMPARE(fileContents(drive + QStringLiteral("/Turnusy.dat")), written);
        // Removing the working copy before restoring makes the restore the only possible source of
        // the file that is read back.
        QVERIFY(QFile::remove(file));
        {
            const auto w = openBackupRestoreDialog(BackupMode::Restore);
            chooseDrive(*w, 0);
            clickFile(w->backupFileList, QStringLiteral("Turnusy.dat"));
            w->restoreButton->click();
        }
        QCOMPARE(messages, QStringList());
        const calendar::LoadedRotas back = calendar::readCustomRotas(file);
        QCOMPARE(back.rotas.size(), 1);
        QVERIFY(back.rotas.front() == rota);
        QVERIFY(back.skipped.isEmpty());
    }

    void restore_reachesBackupsThroughTheFolderList() {
        writeFileAt(drive + QStringLiteral("/Orvik/Zaloha-01.03.2025/zachranka2030.dat"), "turns");
        const auto w = openBackupRestoreDialog(BackupMode::Restore);
        chooseDrive(*w, 0);
        // At the drive root the list shows the parent entry first, then the folder.
        QCOMPARE(w->backupFileList->folderNames(), QStringList({"..", "Orvik"}));
        for (const char* folder : {"Orvik", "Zaloha-01.03.2025"}) {
            const auto items =
                w->backupFileList->findItems(QLatin1String(folder), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            // Emitting itemActivated stands for a double-click or Enter on the folder entry. It
            // descends one level each time: first into Orvik, then into the dated folder.
            emit w->backupFileList->itemActivated(items[0]);
        }
        clickFile(w->backupFileList, QStringLiteral("zachranka2030.dat"));
        w->restoreButton->click();
        QCOMPARE(fileContents(work + QStringLiteral("/zachranka2030.dat")), "turns");
        // The data list is refreshed after a restore, and the restored file appears last in it.
        QCOMPARE(w->dataFileList->fileNames().last(), QStringLiteral("zachranka2030.dat"));
    }

    void restore_withoutAFile_saysSo() {
        const auto w = openBackupRestoreDialog(BackupMode::Restore);
        chooseDrive(*w, 0);
        w->restoreButton->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor není vybrán")});
    }

    // The same list in the backup and restore windows: Tab chooses nothing,
    // and Enter never copies.
    void backupAndRestore_tabAndEnter_copyNothing() {
        const auto backup = openBackupRestoreDialog(BackupMode::Backup);
        // Waiting for the window to become active lets the key clicks reach the focused list.
        QVERIFY(QTest::qWaitForWindowActive(backup.get()));
        chooseDrive(*backup, 0);
        // Focus given by Tab must choose nothing; only the Down arrow moves to a file and fills
        // the chosen field.
        backup->dataFileList->setFocus(Qt::TabFocusReason);
        QCOMPARE(backup->chosenDataFileEdit->text(), QString());
        QTest::keyClick(backup->dataFileList, Qt::Key_Down);
        QVERIFY(!backup->chosenDataFileEdit->text().isEmpty());
        QTest::keyClick(backup->dataFileList, Qt::Key_Return);
        QTest::keyClick(backup.get(), Qt::Key_Enter);
        // Searches the whole drive, subfolders included, so a copy made anywhere would fail the
        // check.
        QVERIFY(!QDirIterator(drive, QDir::Files, QDirIterator::Subdirectories).hasNext());

        writeFileAt(drive + QStringLiteral("/Norvata-2021.dat"), "zaloha");
        const auto restore = openBackupRestoreDialog(BackupMode::Restore);
        QVERIFY(QTest::qWaitForWindowActive(restore.get()));
        chooseDrive(*restore, 0);
        restore->backupFileList->setFocus(Qt::TabFocusReason);
        QCOMPARE(restore->chosenBackupFileEdit->text(), QString());
        clickFile(restore->backupFileList, QStringLiteral("Norvata-2021.dat"));
        QCOMPARE(restore->chosenBackupFileEdit->text(), QStringLiteral("Norvata-2021.dat"));
        QTest::keyClick(restore->backupFileList, Qt::Key_Return);
        QTest::keyClick(restore.get(), Qt::Key_Enter);
        // The working copy must still match the fixture, so Return and Enter did not restore the
        // drive's "zaloha" file over it.
        QCOMPARE(readFile(work + QStringLiteral("/Norvata-2021.dat")),
                 fixture(QStringLiteral("data-folder/Norvata-2021.dat")));
        // Neither button may be default or autoDefault, because either property would let a dialog
        // press it on Enter.
        for (const QPushButton* b : {backup->backUpButton, backup->restoreButton})
            QVERIFY(!b->isDefault() && !b->autoDefault());
        QCOMPARE(messages, QStringList());
    }
};

VELORIM_TEST_MAIN_GUI(TestBackupRestoreDialog)
#include "tst_backuprestoredialog.moc"
