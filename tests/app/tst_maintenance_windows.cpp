// The backup and restore window (BackupRestoreDialog) and the delete window (DeleteDataDialog),
// driven as the user drives them: a drive table and a folder picker stand in
// for the machine's, the clock is fixed, messages are recorded.

#include "TestEnvironment.h"

#include "Clock.h"
#include "Drives.h"
#include "Messages.h"
#include "maintenance/BackupRestoreDialog.h"
#include "maintenance/DeleteDataDialog.h"
#include "maintenance/DirectoryEdit.h"
#include "maintenance/FileListBox.h"
#include "maintenance/MaintenanceCommands.h"
#include "mainwindow/MainWindow.h"
#include "settings/RadioGroup.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace velorim;
using maintenance::MountEntry;

namespace {

// A click on the item of a file, as the mouse gives it.
void clickFile(FileListBox* list, const QString& name) {
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(name));
    list->scrollToItem(items[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
}

} // namespace

class TestMaintenanceWindows : public QObject {
    Q_OBJECT

    QStringList messages;
    QString work;  // the working directory of the test
    QString drive; // the mount point of the USB stick in the drive table

    // A backup or restore window over `work`, shown, with the drive table
    // holding the stick and a CD.
    std::unique_ptr<BackupRestoreDialog> openBackupRestoreDialog(int obnovaDat) {
        auto w = std::make_unique<BackupRestoreDialog>(obnovaDat, work);
        w->show();
        return w;
    }

    static void chooseDrive(BackupRestoreDialog& w, int index) {
        w.AdvOfficeRadioGroup2->button(index)->click();
    }

private slots:
    void initTestCase() {
        setMessageRecorder([this](const QString& t) { messages << t; });
        setFixedDateTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        setMountSource([this] {
            return QList<MountEntry>{
                {drive, QStringLiteral("/dev/sdb1"), QStringLiteral("vfat"), true},
                {QStringLiteral("/media/cd"), QStringLiteral("/dev/sr0"), QStringLiteral("iso9660"),
                 true},
                {QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc"), false}};
        });
    }
    void cleanupTestCase() {
        setMessageRecorder({});
        setMountSource({});
        DirectoryEdit::setPicker({});
        setFixedDateTime(QDateTime());
    }
    void init() {
        messages.clear();
        const QString root = test::freshWorkingDirectory();
        work = root + QStringLiteral("/work");
        drive = root + QStringLiteral("/usb");
        QDir().mkpath(work);
        QDir().mkpath(drive);
        for (const char* name : {"Nastaveni.dat", "Norvata-2021.dat", "zachranka2021.dat",
                                 "Norvata-2022.dat", "unins000.dat"})
            velorim::test::writeFileAt(work + u'/' + QLatin1String(name),
                                       QByteArray("[") + name + "]\r\n");
        velorim::test::writeFileAt(work + QStringLiteral("/readme.txt"), "not data");
    }

    // ---- backup ------------------------------------------------------------

    void opening_offersTheDrivesAndWaitsForOne() {
        const auto w = openBackupRestoreDialog(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("Záloha dat"));
        QCOMPARE(w->size(),
                 QSize(BackupRestoreDialog::DesignWidth, BackupRestoreDialog::DesignHeight));
        QCOMPARE(w->AdvOfficeRadioGroup2->title(), QStringLiteral(" Vyberte disk k zálohování "));
        QCOMPARE(w->AdvOfficeRadioGroup2->count(), 1); // the CD and /proc are left out
        QCOMPARE(w->AdvOfficeRadioGroup2->button(0)->text(), drive + QStringLiteral(" USB Disk"));
        QCOMPARE(w->AdvOfficeRadioGroup2->ItemIndex(), -1);
        QCOMPARE(w->AdvEdit1->text(), QStringLiteral("Orvik"));
        QCOMPARE(w->AdvEdit2->text(), QStringLiteral("Zaloha-14.12.2026"));
        QCOMPARE(w->AdvSpinEdit1->value(), 2026);
        QVERIFY(!w->AdvGroupBox3->isEnabled());
        QVERIFY(!w->Button1->isEnabled());
        QVERIFY(!w->AdvOfficeCheckGroup1->isEnabled());
        QCOMPARE(w->FileListBoxEx1->Directory(), work);
        QCOMPARE(w->FileListBoxEx1->fileNames(),
                 (QStringList{"Nastaveni.dat", "Norvata-2021.dat", "Norvata-2022.dat",
                              "unins000.dat", "zachranka2021.dat"}));
        // Before a drive is chosen the backup list shows folders only.
        QCOMPARE(w->FileListBoxEx2->fileNames(), QStringList());
    }

    void backup_withFolderAndSubfolder_writesIntoTheDatedSubfolder() {
        const auto w = openBackupRestoreDialog(0);
        chooseDrive(*w, 0);
        QVERIFY(w->Button1->isEnabled());
        QVERIFY(w->AdvOfficeCheckGroup1->isEnabled());
        QCOMPARE(w->FileListBoxEx2->Directory(), drive);

        w->AdvOfficeCheckGroup1->box(0)->click(); // "Adresář"
        QCOMPARE(w->FileListBoxEx2->Directory(), drive + QStringLiteral("/Orvik"));
        w->AdvOfficeCheckGroup1->box(1)->click(); // "Podadresář"
        const QString target = drive + QStringLiteral("/Orvik/Zaloha-14.12.2026");
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(w->FileListBoxEx2->Directory(), target);

        clickFile(w->FileListBoxEx1, QStringLiteral("Nastaveni.dat"));
        QCOMPARE(w->AdvEdit3->text(), QStringLiteral("Nastaveni.dat"));
        w->Button1->click();
        QCOMPARE(velorim::test::fileContents(target + QStringLiteral("/Nastaveni.dat")),
                 "[Nastaveni.dat]\r\n");
        QCOMPARE(w->FileListBoxEx2->fileNames(), QStringList{"Nastaveni.dat"});
        QCOMPARE(messages, QStringList());
    }

    void backup_ofTheSameFileTwice_replacesTheFirstCopy() {
        const auto w = openBackupRestoreDialog(0);
        chooseDrive(*w, 0);
        w->AdvOfficeCheckGroup1->box(0)->click();
        clickFile(w->FileListBoxEx1, QStringLiteral("Norvata-2021.dat"));
        w->Button1->click();
        velorim::test::writeFileAt(work + QStringLiteral("/Norvata-2021.dat"), "changed since");
        w->Button1->click();
        QCOMPARE(velorim::test::fileContents(drive + QStringLiteral("/Orvik/Norvata-2021.dat")),
                 "changed since");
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
        const auto w = openBackupRestoreDialog(0);
        chooseDrive(*w, 0);
        if (folder) w->AdvOfficeCheckGroup1->box(0)->click();
        if (subfolder) w->AdvOfficeCheckGroup1->box(1)->click();
        QCOMPARE(w->FileListBoxEx2->Directory(), drive + shown);
        if (!renamedFolder.isEmpty()) w->AdvEdit1->setText(renamedFolder);
        clickFile(w->FileListBoxEx1, QStringLiteral("zachranka2021.dat"));
        w->Button1->click();
        QCOMPARE(messages, QStringList());
        QCOMPARE(
            velorim::test::fileContents(drive + copiedTo + QStringLiteral("/zachranka2021.dat")),
            "[zachranka2021.dat]\r\n");
        QCOMPARE(w->FileListBoxEx2->Directory(), drive + copiedTo);
        QVERIFY(!QFileInfo::exists(drive + QStringLiteral("/Orvik/Zaloha-14.12.2026")));
    }

    void backup_thatFails_showsTheErrorAndKeepsTheOldCopy() {
        const QString old = drive + QStringLiteral("/Nastaveni.dat");
        velorim::test::writeFileAt(old, "old copy");
        QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        const auto w = openBackupRestoreDialog(0);
        chooseDrive(*w, 0);
        clickFile(w->FileListBoxEx1, QStringLiteral("Nastaveni.dat"));
        w->Button1->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor ") + old +
                                       QStringLiteral(" nelze uložit: Přístup odepřen")});
        QCOMPARE(velorim::test::fileContents(old), "old copy");
    }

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
        FileListBox* list;
        if (deleteWindow) {
            auto* f = new DeleteDataDialog(work);
            w.reset(f);
            choice = f->AdvOfficeRadioGroup1;
            yearGroup = f->AdvGroupBox1;
            year = f->AdvSpinEdit1;
            list = f->FileListBoxEx1;
        } else {
            auto* f = new BackupRestoreDialog(0, work);
            w.reset(f);
            choice = f->AdvOfficeRadioGroup1;
            yearGroup = f->AdvGroupBox3;
            year = f->AdvSpinEdit1;
            list = f->FileListBoxEx1;
        }
        w->show();
        const QStringList all{"Nastaveni.dat", "Norvata-2021.dat", "Norvata-2022.dat",
                              "unins000.dat", "zachranka2021.dat"};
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

    void uninstallersFile_isNeverChosen_soNothingIsCopied() {
        const auto w = openBackupRestoreDialog(0);
        chooseDrive(*w, 0);
        clickFile(w->FileListBoxEx1, QStringLiteral("Nastaveni.dat"));
        clickFile(w->FileListBoxEx1, QStringLiteral("unins000.dat"));
        QCOMPARE(w->AdvEdit3->text(), QString());
        w->Button1->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor není vybrán")});
        QCOMPARE(QDir(drive).entryList(QDir::Files), QStringList());
    }

    // ---- restore -----------------------------------------------------------

    void modes_showTheirOwnWidgets_data() {
        QTest::addColumn<int>("obnovaDat");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dataSide");
        QTest::addColumn<QString>("driveChoice");
        QTest::newRow("backup") << 0 << "Záloha dat"
                                << " Data k zálohování "
                                << " Vyberte disk k zálohování ";
        QTest::newRow("restore") << 1 << "Obnova dat"
                                 << "Data programu"
                                 << "Vyberte disk se zálohami";
    }
    void modes_showTheirOwnWidgets() {
        QFETCH(int, obnovaDat);
        QFETCH(QString, caption);
        QFETCH(QString, dataSide);
        QFETCH(QString, driveChoice);
        const auto w = openBackupRestoreDialog(obnovaDat);
        const bool backup = obnovaDat == 0;
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->AdvGroupBox1->title(), dataSide);
        QCOMPARE(w->AdvGroupBox2->title(), QStringLiteral(" Zazálohovaná data "));
        QCOMPARE(w->AdvOfficeRadioGroup2->title(), driveChoice);
        const QList<std::pair<QWidget*, bool>> shown{{w->AdvOfficeRadioGroup1, backup},
                                                     {w->AdvGroupBox3, backup},
                                                     {w->AdvEdit3, backup},
                                                     {w->Button1, backup},
                                                     {w->AdvOfficeCheckGroup1, backup},
                                                     {w->AdvEdit1, backup},
                                                     {w->AdvEdit2, backup},
                                                     {w->AdvDirectoryEdit1, !backup},
                                                     {w->AdvEdit4, !backup},
                                                     {w->Button2, !backup},
                                                     {w->FileListBoxEx1, true},
                                                     {w->FileListBoxEx2, true},
                                                     {w->AdvOfficeRadioGroup2, true}};
        for (const auto& [widget, visible] : shown)
            QVERIFY2(widget->isVisible() == visible, qPrintable(widget->objectName()));
        // Alone on its side, the list of the program's data takes its height.
        if (backup)
            QVERIFY(w->FileListBoxEx1->height() < 400);
        else
            QVERIFY(w->FileListBoxEx1->height() >= 540);
    }

    void restore_copiesTheBackupIntoTheWorkingDirectory() {
        const QString backups = drive + QStringLiteral("/Orvik/Zaloha-01.03.2025");
        velorim::test::writeFileAt(backups + QStringLiteral("/nastaveni.dat"), "from the backup");
        velorim::test::writeFileAt(backups + QStringLiteral("/notes.txt"), "not data");
        const auto w = openBackupRestoreDialog(1);
        chooseDrive(*w, 0);
        QCOMPARE(w->AdvDirectoryEdit1->Text(), drive);
        QCOMPARE(w->FileListBoxEx2->Directory(), drive);

        DirectoryEdit::setPicker(
            [&](QWidget*, const QString& start) { return start == drive ? backups : QString(); });
        w->AdvDirectoryEdit1->button()->click();
        QCOMPARE(w->AdvDirectoryEdit1->Text(), backups);
        QCOMPARE(w->FileListBoxEx2->fileNames(), QStringList{"nastaveni.dat"});

        clickFile(w->FileListBoxEx2, QStringLiteral("nastaveni.dat"));
        QCOMPARE(w->AdvEdit4->text(), QStringLiteral("nastaveni.dat"));
        w->Button2->click();
        QCOMPARE(messages, QStringList());
        // The working directory's file of that name, whatever its case, is replaced.
        QCOMPARE(velorim::test::fileContents(work + QStringLiteral("/Nastaveni.dat")),
                 "from the backup");
        QVERIFY(!QDir(work).entryList(QDir::Files).contains(QStringLiteral("nastaveni.dat")));
        QVERIFY(w->FileListBoxEx1->fileNames().contains(QStringLiteral("Nastaveni.dat")));
    }

    void restore_reachesBackupsThroughTheFolderList() {
        velorim::test::writeFileAt(
            drive + QStringLiteral("/Orvik/Zaloha-01.03.2025/zachranka2030.dat"), "turns");
        const auto w = openBackupRestoreDialog(1);
        chooseDrive(*w, 0);
        QCOMPARE(w->FileListBoxEx2->folderNames(), QStringList({"..", "Orvik"}));
        for (const char* folder : {"Orvik", "Zaloha-01.03.2025"}) {
            const auto items =
                w->FileListBoxEx2->findItems(QLatin1String(folder), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            emit w->FileListBoxEx2->itemActivated(items[0]);
        }
        clickFile(w->FileListBoxEx2, QStringLiteral("zachranka2030.dat"));
        w->Button2->click();
        QCOMPARE(velorim::test::fileContents(work + QStringLiteral("/zachranka2030.dat")), "turns");
        QCOMPARE(w->FileListBoxEx1->fileNames().last(), QStringLiteral("zachranka2030.dat"));
    }

    void restore_withoutAFile_saysSo() {
        const auto w = openBackupRestoreDialog(1);
        chooseDrive(*w, 0);
        w->Button2->click();
        QCOMPARE(messages, QStringList{QStringLiteral("Soubor není vybrán")});
    }

    // ---- delete ------------------------------------------------------------

    void delete_removesTheFile_andRefreshesTheList() {
        DeleteDataDialog w(work);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Odstranit data"));
        QCOMPARE(w.size(), QSize(DeleteDataDialog::DesignWidth, DeleteDataDialog::DesignHeight));
        QCOMPARE(w.AdvOfficeRadioGroup1->title(), QStringLiteral("  Zobrazit "));
        clickFile(w.FileListBoxEx1, QStringLiteral("zachranka2021.dat"));
        QCOMPARE(w.AdvEdit1->text(), QStringLiteral("zachranka2021.dat"));
        QTest::mouseClick(w.Button1, Qt::LeftButton); // "Smazat"
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/zachranka2021.dat")));
        QCOMPARE(w.FileListBoxEx1->fileNames(), (QStringList{"Nastaveni.dat", "Norvata-2021.dat",
                                                             "Norvata-2022.dat", "unins000.dat"}));
        QCOMPARE(w.AdvEdit1->text(), QString());
        QCOMPARE(messages, QStringList());
        // In the desktop's trash, whole, to be brought back from there.
        QCOMPARE(velorim::test::readFile(qEnvironmentVariable("XDG_DATA_HOME") +
                                         QStringLiteral("/Trash/files/zachranka2021.dat")),
                 QByteArray("[zachranka2021.dat]\r\n"));
    }

    // Tab into the list makes an item current without highlighting it: that
    // chooses nothing, and Enter (there, in the year box or on the button)
    // deletes nothing.
    void delete_tabIntoTheListAndEnter_choosesAndDeletesNothing() {
        DeleteDataDialog w(work);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QStringList before = QDir(work).entryList(QDir::Files);
        w.AdvOfficeRadioGroup1->setFocus();
        for (int tab = 0; tab < 8 && !w.FileListBoxEx1->hasFocus(); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(w.FileListBoxEx1->hasFocus());
        QCOMPARE(w.AdvEdit1->text(), QString());
        QTest::keyClick(w.FileListBoxEx1, Qt::Key_Return);
        QCOMPARE(QDir(work).entryList(QDir::Files), before);

        // A move with the keys highlights a file and names it; Enter still
        // deletes nothing, wherever the focus is.
        QTest::keyClick(w.FileListBoxEx1, Qt::Key_Down);
        QCOMPARE(w.AdvEdit1->text(), w.FileListBoxEx1->selectedItems().value(0)->text());
        QVERIFY(!w.AdvEdit1->text().isEmpty());
        QTest::keyClick(w.FileListBoxEx1, Qt::Key_Return);
        QCOMPARE(QDir(work).entryList(QDir::Files), before);
        // A file of the year typed into the year box, clicked; Enter in the box.
        QTest::mouseClick(w.AdvOfficeRadioGroup1->button(1), Qt::LeftButton);
        w.AdvSpinEdit1->setFocus();
        QTest::keyClick(w.AdvSpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.AdvSpinEdit1, QStringLiteral("2021"));
        clickFile(w.FileListBoxEx1, QStringLiteral("Norvata-2021.dat"));
        QCOMPARE(w.AdvEdit1->text(), QStringLiteral("Norvata-2021.dat"));
        w.AdvSpinEdit1->setFocus();
        QTest::keyClick(w.AdvSpinEdit1, Qt::Key_Return);
        QTest::keyClick(&w, Qt::Key_Enter);
        QCOMPARE(w.AdvEdit1->text(), QStringLiteral("Norvata-2021.dat"));
        QCOMPARE(QDir(work).entryList(QDir::Files), before);
        QVERIFY(!w.Button1->isDefault());
        QVERIFY(!w.Button1->autoDefault());
        QCOMPARE(messages, QStringList());
    }

    // The same list in the backup and restore windows: Tab chooses nothing,
    // and Enter never copies.
    void backupAndRestore_tabAndEnter_copyNothing() {
        const auto backup = openBackupRestoreDialog(0);
        QVERIFY(QTest::qWaitForWindowActive(backup.get()));
        chooseDrive(*backup, 0);
        backup->FileListBoxEx1->setFocus(Qt::TabFocusReason);
        QCOMPARE(backup->AdvEdit3->text(), QString());
        QTest::keyClick(backup->FileListBoxEx1, Qt::Key_Down);
        QVERIFY(!backup->AdvEdit3->text().isEmpty());
        QTest::keyClick(backup->FileListBoxEx1, Qt::Key_Return);
        QTest::keyClick(backup.get(), Qt::Key_Enter);
        QVERIFY(!QDirIterator(drive, QDir::Files, QDirIterator::Subdirectories).hasNext());

        velorim::test::writeFileAt(drive + QStringLiteral("/Norvata-2021.dat"), "zaloha");
        const auto restore = openBackupRestoreDialog(1);
        QVERIFY(QTest::qWaitForWindowActive(restore.get()));
        chooseDrive(*restore, 0);
        restore->FileListBoxEx2->setFocus(Qt::TabFocusReason);
        QCOMPARE(restore->AdvEdit4->text(), QString());
        clickFile(restore->FileListBoxEx2, QStringLiteral("Norvata-2021.dat"));
        QCOMPARE(restore->AdvEdit4->text(), QStringLiteral("Norvata-2021.dat"));
        QTest::keyClick(restore->FileListBoxEx2, Qt::Key_Return);
        QTest::keyClick(restore.get(), Qt::Key_Enter);
        QCOMPARE(velorim::test::readFile(work + QStringLiteral("/Norvata-2021.dat")),
                 QByteArray("[Norvata-2021.dat]\r\n"));
        for (const QPushButton* b : {backup->Button1, backup->Button2})
            QVERIFY(!b->isDefault() && !b->autoDefault());
        QCOMPARE(messages, QStringList());
    }

    void delete_leavesTheUninstallersFile_andAnEmptyChoice() {
        DeleteDataDialog w(work);
        w.show();
        w.Button1->click(); // nothing chosen
        clickFile(w.FileListBoxEx1, QStringLiteral("unins000.dat"));
        QCOMPARE(w.AdvEdit1->text(), QString());
        w.Button1->click();
        QCOMPARE(QDir(work).entryList(QDir::Files).size(), 6);
        QCOMPARE(messages, QStringList());
    }

    // Assistive technology reads the fields by their labels.
    void accessibleNames_followTheLabels() {
        BackupRestoreDialog backup(0, work);
        DeleteDataDialog del(work);
        const QList<std::pair<QWidget*, QString>> named{
            {backup.AdvEdit1, QStringLiteral("Adresář")},
            {backup.AdvEdit2, QStringLiteral("Podadresář")},
            {backup.AdvEdit3, QStringLiteral("Vybraný soubor")},
            {backup.AdvEdit4, QStringLiteral("Vybraný soubor")},
            {backup.AdvSpinEdit1, QStringLiteral("Zvolený rok")},
            {backup.Button1, QStringLiteral("Kopírovat")},
            {backup.AdvGroupBox1, QStringLiteral("Data k zálohování")},
            {del.AdvEdit1, QStringLiteral("Vybraný soubor")},
            {del.AdvSpinEdit1, QStringLiteral("Zvolený rok")},
            {del.Button1, QStringLiteral("Smazat")}};
        for (const auto& [widget, name] : named) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name).trimmed(), name);
        }
    }

    // ---- the main window's commands ------------------------------------------

    void commands_setTheModeBeforeCreating_andCaptionTheWindows() {
        QDir::setCurrent(work);
        MainWindow mainWindow;
        const auto restore = createBackupRestoreDialog(mainWindow, 1);
        QCOMPARE(mainWindow.ObnovaDat, 1);
        QCOMPARE(restore->ObnovaDat, 1);
        QCOMPARE(restore->windowTitle(), QStringLiteral("Obnova dat"));
        QCOMPARE(restore->FileListBoxEx1->Directory(), mainWindow.Cesta);
        QCOMPARE(restore->parentWidget(), &mainWindow);

        const auto backup = createBackupRestoreDialog(mainWindow, 0);
        QCOMPARE(mainWindow.ObnovaDat, 0);
        QCOMPARE(backup->ObnovaDat, 0);
        QCOMPARE(backup->windowTitle(), QStringLiteral("Záloha dat"));

        const auto del = createDeleteDataDialog(mainWindow);
        QCOMPARE(del->windowTitle(), QStringLiteral("Odstranit data"));
        QCOMPARE(del->Cesta, mainWindow.Cesta);
    }
};

VELORIM_TEST_MAIN_GUI(TestMaintenanceWindows)
#include "tst_maintenance_windows.moc"
