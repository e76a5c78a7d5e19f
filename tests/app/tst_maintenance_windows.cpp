// SPDX-License-Identifier: GPL-3.0-or-later
// The delete window (DeleteDataDialog), what it shares with the backup and
// restore window (the year filter of the list, the names read to assistive
// technology), and the main window's commands that open them.

#include "MaintenanceFixture.h"
#include "WindowFixture.h"

#include "MainWindowFixture.h"
#include "maintenancedialogs/BackupRestoreDialog.h"
#include "maintenancedialogs/DeleteDataDialog.h"
#include "maintenancedialogs/MaintenanceCommands.h"
#include "widgets/RadioGroup.h"

#include <QAccessible>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QUrl>
#include <QtTest>
#include <memory>

using namespace velorim;
using namespace velorim::test;

class TestMaintenanceWindows : public MaintenanceTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { installMaintenanceHooks(); }
    void cleanupTestCase() { removeMaintenanceHooks(); }
    void init() { setUpFolders(); }

    // ---- what the lists offer -----------------------------------------------

    void yearFilter_listsTheChosenYear_andAllAgain_data() {
        QTest::addColumn<bool>("deleteWindow");
        QTest::newRow("backup window") << false;
        QTest::newRow("delete window") << true;
    }
    void yearFilter_listsTheChosenYear_andAllAgain() {
        QFETCH(bool, deleteWindow);
        std::unique_ptr<QDialog> w;
        RadioGroup* choice;
        QGroupBox* yearGroup;
        QSpinBox* year;
        FolderFileList* list;
        if (deleteWindow) {
            auto* f = new DeleteDataDialog(work);
            w.reset(f);
            choice = f->filterChoice;
            yearGroup = f->yearGroup;
            year = f->yearBox;
            list = f->dataFileList;
        } else {
            auto* f = new BackupRestoreDialog(BackupMode::Backup, work);
            w.reset(f);
            choice = f->filterChoice;
            yearGroup = f->yearGroup;
            year = f->yearBox;
            list = f->dataFileList;
        }
        w->show();
        const QStringList all = dataFolderFiles();
        QCOMPARE(list->fileNames(), all);

        choice->button(1)->click(); // "Pouze vybraný rok", the year 2026 has no files
        QVERIFY(yearGroup->isEnabled());
        QCOMPARE(list->fileNames(), QStringList());
        year->setValue(2021);
        QCOMPARE(list->fileNames(), (QStringList{"Norvata-2021.dat", "zachranka2021.dat"}));

        choice->button(0)->click(); // "Všechny datové soubory"
        QVERIFY(!yearGroup->isEnabled());
        QCOMPARE(list->fileNames(), all);
    }

    // ---- delete ------------------------------------------------------------

    void delete_removesTheFile_andRefreshesTheList() {
        DeleteDataDialog w(work);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Odstranit data"));
        QCOMPARE(w.size(), QSize(DeleteDataDialog::DesignWidth, DeleteDataDialog::DesignHeight));
        QCOMPARE(w.filterChoice->title(), QStringLiteral("  Zobrazit "));
        clickFile(w.dataFileList, QStringLiteral("zachranka2021.dat"));
        QCOMPARE(w.chosenFileEdit->text(), QStringLiteral("zachranka2021.dat"));
        QTest::mouseClick(w.deleteButton, Qt::LeftButton); // "Smazat"
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/zachranka2021.dat")));
        QCOMPARE(w.dataFileList->fileNames(), (QStringList{"Nastaveni.dat", "Norvata-2021.dat",
                                                           "Norvata-2022.dat", "unins000.dat"}));
        QCOMPARE(w.chosenFileEdit->text(), QString());
        QCOMPARE(messages, QStringList());
        // In the desktop's trash, whole, to be brought back from there.
        QCOMPARE(readFile(qEnvironmentVariable("XDG_DATA_HOME") +
                          QStringLiteral("/Trash/files/zachranka2021.dat")),
                 fixture(QStringLiteral("data-folder/zachranka2021.dat")));
    }

    // On a fresh account the desktop's data folder, and with it the trash, may
    // not exist yet: the trash is made where the desktop looks for it, and
    // the data folder gains nothing. Without any trash the file goes for good.
    void delete_makesTheTrashOnAFreshAccount_data() {
        QTest::addColumn<QString>("dataHome"); // XDG_DATA_HOME under the new home; "" unset
        QTest::addColumn<bool>("trash");
        QTest::newRow("no ~/.local/share") << "" << true;
        QTest::newRow("XDG_DATA_HOME missing") << "data/home" << true;
        QTest::newRow("XDG_DATA_HOME below a file") << "file/share" << false;
    }
    void delete_makesTheTrashOnAFreshAccount() {
        QFETCH(QString, dataHome);
        QFETCH(bool, trash);
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldDataHome);
        });
        const QString home = QFileInfo(work).path() + QStringLiteral("/fresh-home");
        QVERIFY(QDir().mkpath(home));
        writeFileAt(home + QStringLiteral("/file"), "not a folder");
        qputenv("HOME", home.toLocal8Bit());
        if (dataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", (home + u'/' + dataHome).toLocal8Bit());
        const QString trashDir = home + u'/' +
                                 (dataHome.isEmpty() ? QStringLiteral(".local/share") : dataHome) +
                                 QStringLiteral("/Trash");
        // The program runs in its data folder.
        QDir::setCurrent(work);

        DeleteDataDialog w(work);
        w.show();
        clickFile(w.dataFileList, QStringLiteral("Norvata-2022.dat"));
        QTest::mouseClick(w.deleteButton, Qt::LeftButton); // "Smazat"

        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/Norvata-2022.dat")));
        QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"Nastaveni.dat", "Norvata-2021.dat", "readme.txt", "unins000.dat",
                              "zachranka2021.dat"}));
        QCOMPARE(w.dataFileList->fileNames(), (QStringList{"Nastaveni.dat", "Norvata-2021.dat",
                                                           "unins000.dat", "zachranka2021.dat"}));
        QCOMPARE(messages, QStringList());
        const QString inTrash = trashDir + QStringLiteral("/files/Norvata-2022.dat");
        const QString note = trashDir + QStringLiteral("/info/Norvata-2022.dat.trashinfo");
        if (!trash) {
            QVERIFY(!QFileInfo::exists(trashDir));
            QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{"file"});
            return;
        }
        QCOMPARE(readFile(inTrash), fixture(QStringLiteral("data-folder/Norvata-2022.dat")));
        // The note that lets the desktop put it back where it was.
        const QByteArray info = readFile(note);
        QVERIFY2(info.startsWith("[Trash Info]\n"), info.constData());
        const QByteArray path =
            "\nPath=" + QUrl::toPercentEncoding(work, "/") + "/Norvata-2022.dat\n";
        QVERIFY2(info.contains(path), info.constData());
        // The trash is the user's alone.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(trashDir).permissions() & others, QFile::Permissions());
    }

    // Tab into the list makes an item current without highlighting it: that
    // chooses nothing, and Enter (there, in the year box or on the button)
    // deletes nothing.
    void delete_tabIntoTheListAndEnter_choosesAndDeletesNothing() {
        DeleteDataDialog w(work);
        QVERIFY(showActiveWindow(w));
        const QStringList before = QDir(work).entryList(QDir::Files);
        w.filterChoice->setFocus();
        for (int tab = 0; tab < 8 && !w.dataFileList->hasFocus(); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.dataFileList->hasFocus());
        QCOMPARE(w.chosenFileEdit->text(), QString());
        QTest::keyClick(w.dataFileList, Qt::Key_Return);
        QCOMPARE(QDir(work).entryList(QDir::Files), before);

        // A move with the keys highlights a file and names it; Enter still
        // deletes nothing, wherever the focus is.
        QTest::keyClick(w.dataFileList, Qt::Key_Down);
        QCOMPARE(w.chosenFileEdit->text(), w.dataFileList->selectedItems().value(0)->text());
        QVERIFY(!w.chosenFileEdit->text().isEmpty());
        QTest::keyClick(w.dataFileList, Qt::Key_Return);
        QCOMPARE(QDir(work).entryList(QDir::Files), before);
        // A file of the year typed into the year box, clicked; Enter in the box.
        QTest::mouseClick(w.filterChoice->button(1), Qt::LeftButton);
        w.yearBox->setFocus();
        QTest::keyClick(w.yearBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.yearBox, QStringLiteral("2021"));
        clickFile(w.dataFileList, QStringLiteral("Norvata-2021.dat"));
        QCOMPARE(w.chosenFileEdit->text(), QStringLiteral("Norvata-2021.dat"));
        w.yearBox->setFocus();
        QTest::keyClick(w.yearBox, Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_Enter);
        QCOMPARE(w.chosenFileEdit->text(), QStringLiteral("Norvata-2021.dat"));
        QCOMPARE(QDir(work).entryList(QDir::Files), before);
        QVERIFY(!w.deleteButton->isDefault());
        QVERIFY(!w.deleteButton->autoDefault());
        QCOMPARE(messages, QStringList());
    }

    void delete_leavesTheUninstallersFile_andAnEmptyChoice() {
        DeleteDataDialog w(work);
        w.show();
        w.deleteButton->click(); // nothing chosen
        clickFile(w.dataFileList, QStringLiteral("unins000.dat"));
        QCOMPARE(w.chosenFileEdit->text(), QString());
        w.deleteButton->click();
        QCOMPARE(QDir(work).entryList(QDir::Files).size(), 6);
        QCOMPARE(messages, QStringList());
    }

    // Assistive technology reads the fields by their labels.
    void accessibleNames_followTheLabels() {
        BackupRestoreDialog backup(BackupMode::Backup, work);
        DeleteDataDialog del(work);
        const QList<std::pair<QWidget*, QString>> named{
            {backup.folderEdit, QStringLiteral("Adresář")},
            {backup.subfolderEdit, QStringLiteral("Podadresář")},
            {backup.chosenDataFileEdit, QStringLiteral("Vybraný soubor")},
            {backup.chosenBackupFileEdit, QStringLiteral("Vybraný soubor")},
            {backup.yearBox, QStringLiteral("Zvolený rok")},
            {backup.backUpButton, QStringLiteral("Kopírovat")},
            {backup.dataGroup, QStringLiteral("Data k zálohování")},
            {del.chosenFileEdit, QStringLiteral("Vybraný soubor")},
            {del.yearBox, QStringLiteral("Zvolený rok")},
            {del.deleteButton, QStringLiteral("Smazat")}};
        for (const auto& [widget, name] : named) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name).trimmed(), name);
        }
    }

    // ---- the main window's commands ------------------------------------------

    // The items of the menu "Údržba" open each window over the main window
    // and its working directory at the last start, in its mode and caption.
    void commands_openTheWindowsInTheirModeAndCaptionThem() {
        QDir::setCurrent(work);
        MainWindow mainWindow;
        const MainMenu menu = mainMenu(mainWindow);
        QDir::setCurrent(QDir::tempPath()); // the window keeps the folder it started in
        const QString workingDir = mainWindow.document().workingDir();
        QCOMPARE(QFileInfo(workingDir).canonicalFilePath(), QFileInfo(work).canonicalFilePath());

        QVERIFY(inModalWindow<BackupRestoreDialog>(
            [&] { menu.restoreAction->trigger(); },
            [&](BackupRestoreDialog& restore) {
                QCOMPARE(restore.mode, BackupMode::Restore);
                QCOMPARE(restore.windowTitle(), QStringLiteral("Obnova dat"));
                QCOMPARE(restore.dataFileList->directory(), workingDir);
                QCOMPARE(restore.parentWidget(), &mainWindow);
            }));
        QVERIFY(inModalWindow<BackupRestoreDialog>([&] { menu.backupAction->trigger(); },
                                                   [&](BackupRestoreDialog& backup) {
                                                       QCOMPARE(backup.mode, BackupMode::Backup);
                                                       QCOMPARE(backup.windowTitle(),
                                                                QStringLiteral("Záloha dat"));
                                                   }));
        QVERIFY(inModalWindow<DeleteDataDialog>([&] { menu.deleteDataAction->trigger(); },
                                                [&](DeleteDataDialog& del) {
                                                    QCOMPARE(del.windowTitle(),
                                                             QStringLiteral("Odstranit data"));
                                                    QCOMPARE(del.workingDir, workingDir);
                                                }));
    }
};

VELORIM_TEST_MAIN_GUI(TestMaintenanceWindows)
#include "tst_maintenance_windows.moc"
