// SPDX-License-Identifier: GPL-3.0-or-later
// Which data files the backup and delete windows list, where a backup goes,
// what may be deleted, which mounts are offered as drives, and where the help
// is looked for: the decisions of the maintenance windows, without a display.

#include "TestEnvironment.h"

#include "UserError.h"
#include "maintenance/BackupPaths.h"
#include "maintenance/DataFiles.h"
#include "maintenance/DriveKinds.h"
#include "maintenance/HelpFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

using namespace velorim;
using namespace velorim::maintenance;

// Lets the enum sit in a test column: QTest::addColumn<DriveKind> and QFETCH store row values as
// QVariant, which needs the type registered with the meta-type system.
Q_DECLARE_METATYPE(velorim::maintenance::DriveKind)

namespace {

// Writes `bytes` to `path` through the shared test helper, making a non-empty file by default. The
// tests count on it making missing parent folders too, as for "sub/inner.dat",
// "backup/nastaveni.dat" and "work/Velorim.pdf/x".
void touch(const QString& path, const QByteArray& bytes = "x") {
    velorim::test::writeFileAt(path, bytes);
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the table of rows that the
// slot of the same name then runs once per row. Most tests start in a fresh folder from
// test::freshWorkingDirectory(), so no test sees another's files.
class TestMaintenance : public QObject {
    Q_OBJECT

private slots:
    // ---- file lists --------------------------------------------------------

    void yearMask_isStarYearDat_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("mask");
        QTest::newRow("2021") << 2021 << "*2021.dat";
        // The year goes into the mask as the plain number, with no padding to four digits: 987
        // gives "*987.dat", not "*0987.dat".
        QTest::newRow("no leading zeros") << 987 << "*987.dat";
    }
    void yearMask_isStarYearDat() {
        QFETCH(int, year);
        QFETCH(QString, mask);
        QCOMPARE(yearMask(year), mask);
    }

    // The expected names are sorted ignoring case: "Norvata-dovolena-2021.dat" comes before
    // "NOTES2021.DAT" because 'r' < 't'. A case-sensitive sort would put "NOTES" first, since 'O'
    // < 'o'. The uninstaller's "unins000.dat" is still listed here; only selecting and deleting
    // leave it out.
    void listFiles_matchesMaskIgnoringCase_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all data files") << "*.dat"
                                        << QStringList{"Barvy.dat",
                                                       "Nastaveni.dat",
                                                       "Norvata-2021.dat",
                                                       "Norvata-2022.dat",
                                                       "Norvata-dovolena-2021.dat",
                                                       "NOTES2021.DAT",
                                                       "unins000.dat",
                                                       "zachranka2021.dat"};
        // The mask must match the whole name, so "Norvata-2021.dat.bak" stays out although it
        // contains "2021.dat", while the upper-case "NOTES2021.DAT" is in.
        QTest::newRow("one year") << "*2021.dat"
                                  << QStringList{"Norvata-2021.dat", "Norvata-dovolena-2021.dat",
                                                 "NOTES2021.DAT", "zachranka2021.dat"};
        // A year with no files gives an empty list, not an error.
        QTest::newRow("a year without files") << "*1999.dat" << QStringList{};
        QTest::newRow("folders only") << "*.xxx" << QStringList{};
    }
    void listFiles_matchesMaskIgnoringCase() {
        QFETCH(QString, mask);
        QFETCH(QStringList, names);
        const QString dir = test::freshWorkingDirectory();
        // The files are made in an order unlike the expected one, so the compare checks the
        // sorting done by listFiles itself.
        for (const char* n : {"Nastaveni.dat", "Barvy.dat", "Norvata-2021.dat", "Norvata-2022.dat",
                              "Norvata-dovolena-2021.dat", "zachranka2021.dat", "NOTES2021.DAT",
                              "unins000.dat", "readme.txt", "Norvata-2021.dat.bak"})
            touch(dir + u'/' + QLatin1String(n));
        QDir(dir).mkdir(QStringLiteral("stare2021.dat")); // a folder is no file
        QCOMPARE(listFiles(dir, mask), names);
    }

    // Only the folders directly inside are listed, sorted ignoring case: "archiv" comes before
    // "Orvik". The nested "Zaloha-01.02.2024" and the file "Nastaveni.dat" stay out.
    void listFolders_listsSubfoldersOnly() {
        const QString dir = test::freshWorkingDirectory();
        QDir(dir).mkpath(QStringLiteral("Orvik/Zaloha-01.02.2024"));
        QDir(dir).mkdir(QStringLiteral("archiv"));
        touch(dir + QStringLiteral("/Nastaveni.dat"));
        QCOMPARE(listFolders(dir), (QStringList{"archiv", "Orvik"}));
    }

    void selectableFileName_leavesOutTheUninstallersFile_data() {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("field");
        QTest::newRow("data file") << "Nastaveni.dat"
                                   << "Nastaveni.dat";
        // Clicking the uninstaller's file leaves the name field empty, so it cannot be picked for
        // a backup or delete.
        QTest::newRow("uninstaller") << "unins000.dat"
                                     << "";
        // The uninstaller's name is matched ignoring case.
        QTest::newRow("uninstaller in capitals") << "UNINS000.DAT"
                                                 << "";
        // Only the exact name is refused: one more digit makes an ordinary data file.
        QTest::newRow("a name like it") << "unins0001.dat"
                                        << "unins0001.dat";
    }
    void selectableFileName_leavesOutTheUninstallersFile() {
        QFETCH(QString, clicked);
        QFETCH(QString, field);
        QCOMPARE(selectableFileName(clicked), field);
    }

    // ---- deleting ----------------------------------------------------------

    void deleteDataFile_deletesOnlyDataFilesOfTheFolder_data() {
        // Only a plain ".dat" file lying directly in the folder may go. Names that climb out
        // ("../") or reach down ("sub/"), folders, missing files and the empty name all give
        // false.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("calendar settings") << "Norvata-2021.dat" << true;
        // On a case-sensitive file system this row deletes "Norvata-2021.dat", so the function has
        // to find the file under its real spelling.
        QTest::newRow("name in other case") << "NORVATA-2021.DAT" << true;
        QTest::newRow("uninstaller's file") << "unins000.dat" << false;
        QTest::newRow("not a data file") << "readme.txt" << false;
        QTest::newRow("outside the folder") << "../outside.dat" << false;
        QTest::newRow("in a subfolder") << "sub/inner.dat" << false;
        QTest::newRow("a folder named like a file") << "folder.dat" << false;
        QTest::newRow("missing") << "gone.dat" << false;
        QTest::newRow("empty") << "" << false;
    }
    void deleteDataFile_deletesOnlyDataFilesOfTheFolder() {
        QFETCH(QString, name);
        QFETCH(bool, deleted);
        // The data live in a subfolder "data" so that "../outside.dat" points at a real file
        // beside them; the test then proves that file is left alone.
        const QString parent = test::freshWorkingDirectory();
        const QString dir = parent + QStringLiteral("/data");
        const QStringList files{"Norvata-2021.dat", "unins000.dat", "readme.txt", "sub/inner.dat"};
        for (const QString& f : files)
            touch(dir + u'/' + f);
        touch(parent + QStringLiteral("/outside.dat"));
        QDir(dir).mkdir(QStringLiteral("folder.dat"));

        QCOMPARE(deleteDataFile(dir, name), deleted);
        // Ties the return value to what happened on disk: true only when the one deletable file is
        // really gone, false only when it is still there.
        QCOMPARE(QFile::exists(dir + QStringLiteral("/Norvata-2021.dat")), !deleted);
        // Every other entry survives in every row, whatever name was passed.
        QVERIFY(QFile::exists(dir + QStringLiteral("/unins000.dat")));
        QVERIFY(QFile::exists(dir + QStringLiteral("/readme.txt")));
        QVERIFY(QFile::exists(dir + QStringLiteral("/sub/inner.dat")));
        QVERIFY(QFile::exists(parent + QStringLiteral("/outside.dat")));
        QVERIFY(QFileInfo(dir + QStringLiteral("/folder.dat")).isDir());
    }

    // A deleted file waits in the trash; with no trash to move it to (here
    // its folder cannot be made) it goes for good.
    void deleteDataFile_usesTheTrashWhereThereIsOne_data() {
        QTest::addColumn<bool>("trash");
        QTest::newRow("trash") << true;
        QTest::newRow("no trash") << false;
    }
    void deleteDataFile_usesTheTrashWhereThereIsOne() {
        QFETCH(bool, trash);
        const QString parent = test::freshWorkingDirectory();
        // Each row uses its own file name, so a file that one row put in the shared trash cannot
        // be mistaken for the other row's.
        const QString name =
            trash ? QStringLiteral("kos-2021.dat") : QStringLiteral("bez-2021.dat");
        // XDG_DATA_HOME is saved and put back by the scope guard, which also runs when a failing
        // QVERIFY returns early.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        // An ordinary file is made and, in the "no trash" row, XDG_DATA_HOME is pointed below it.
        // Then the trash folder would have to be made inside a file, which cannot be done.
        const QString blocked = parent + QStringLiteral("/file");
        touch(blocked);
        if (!trash) qputenv("XDG_DATA_HOME", (blocked + QStringLiteral("/share")).toLocal8Bit());
        touch(parent + QStringLiteral("/data/") + name, "kept");

        QVERIFY(deleteDataFile(parent + QStringLiteral("/data"), name));
        QVERIFY(!QFile::exists(parent + QStringLiteral("/data/") + name));
        // The trash is expected under the saved XDG_DATA_HOME, the value the "trash" row leaves in
        // place.
        const QString inTrash =
            QString::fromLocal8Bit(dataHome) + QStringLiteral("/Trash/files/") + name;
        // The file is in the trash only in the "trash" row; with no trash it is gone for good, yet
        // deleteDataFile still returns true.
        QCOMPARE(QFile::exists(inTrash), trash);
        if (trash) QCOMPARE(test::readFile(inTrash), QByteArray("kept"));
        // Nothing is left beside the data, nor in the working directory.
        QCOMPARE(QDir(parent + QStringLiteral("/data"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        // "data" and the blocking "file" are all the parent holds, so a failed trash attempt
        // leaves no stray folders behind.
        QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"data", "file"}));
    }

    // A move that ends in no trash (Qt puts the file into folders "files" and
    // "info" of the working directory where it finds none) is undone: the
    // file goes for good, and what the move made in the data folder goes too.
    void deleteDataFile_undoesAMoveThatEndsInNoTrash_data() {
        // With this set, a folder "files" holding notes.txt already exists in the data folder
        // before the move; it must survive the cleanup.
        QTest::addColumn<bool>("userFolder"); // the data folder has a folder "files" of its own
        QTest::addColumn<bool>("moved");      // the move says it moved the file
        QTest::newRow("into the working directory") << false << true;
        QTest::newRow("beside the user's folder") << true << true;
        // The fake move makes its folders and then reports failure, leaving them half-done.
        QTest::newRow("a move that fails half-way") << false << false;
    }
    void deleteDataFile_undoesAMoveThatEndsInNoTrash() {
        QFETCH(bool, userFolder);
        QFETCH(bool, moved);
        const QString dir = test::freshWorkingDirectory();
        touch(dir + QStringLiteral("/Norvata-2021.dat"));
        touch(dir + QStringLiteral("/readme.txt"));
        if (userFolder) touch(dir + QStringLiteral("/files/notes.txt"));
        // Puts back the default move (an empty function) when the test ends, so later tests use
        // the real trash.
        const auto restore = qScopeGuard([] { setTrashMove({}); });
        // The fake stands in for the trash move. It makes "files" and "info" under relative paths,
        // which land in the current directory, and moves the file into "./files" instead of a
        // trash folder.
        setTrashMove([moved](const QString& path, QString* where) {
            QDir().mkpath(QStringLiteral("files"));
            QDir().mkpath(QStringLiteral("info"));
            if (!moved) return false;
            const QString name = QFileInfo(path).fileName();
            touch(QStringLiteral("info/") + name + QStringLiteral(".trashinfo"), "[Trash Info]\n");
            *where = QStringLiteral("./files/") + name;
            return QFile::rename(path, *where);
        });
        // Any copy left in the real trash by an earlier run is removed first, so the final check
        // proves this run put nothing there.
        const QString inTrash =
            qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files/Norvata-2021.dat");
        QFile::remove(inTrash);

        // Still true in every row: the file is meant to go whether or not a trash took it.
        QVERIFY(deleteDataFile(dir, QStringLiteral("Norvata-2021.dat")));
        // The "files" and "info" made by the move are removed, together with the moved file and
        // its ".trashinfo". A "files" folder that was there before is kept.
        const QStringList left =
            userFolder ? QStringList{"files", "readme.txt"} : QStringList{"readme.txt"};
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), left);
        // The user's own file in that folder is untouched.
        if (userFolder)
            QCOMPARE(QDir(dir + QStringLiteral("/files")).entryList(QDir::Files),
                     QStringList{"notes.txt"});
        QVERIFY(!QFileInfo::exists(inTrash));
    }

    // ---- backup folder -----------------------------------------------------

    void backupSubfolderName_isBackupAndTheDate_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("14 December 2026") << QDate(2026, 12, 14) << "Zaloha-14.12.2026";
        // Day and month are padded to two digits: 5 January 2021 gives "Zaloha-05.01.2021".
        QTest::newRow("leading zeros") << QDate(2021, 1, 5) << "Zaloha-05.01.2021";
    }
    void backupSubfolderName_isBackupAndTheDate() {
        QFETCH(QDate, day);
        QFETCH(QString, name);
        QCOMPARE(backupSubfolderName(day), name);
    }

    void backupTarget_path_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("subfolder");
        QTest::addColumn<bool>("useFolder");
        QTest::addColumn<bool>("useSubfolder");
        QTest::addColumn<QString>("path");
        // With both levels switched off, the backup goes straight onto the drive's mount point.
        QTest::newRow("the drive itself") << "Orvik"
                                          << "Zaloha-14.12.2026" << false << false << "/media/usb";
        QTest::newRow("folder") << "Orvik"
                                << "Zaloha-14.12.2026" << true << false << "/media/usb/Orvik";
        QTest::newRow("folder and subfolder")
            << "Orvik"
            << "Zaloha-14.12.2026" << true << true << "/media/usb/Orvik/Zaloha-14.12.2026";
        // The subfolder alone lies directly on the drive.
        QTest::newRow("subfolder alone")
            << "Orvik"
            << "Zaloha-14.12.2026" << false << true << "/media/usb/Zaloha-14.12.2026";
        // Each '.' and '/' becomes '_': "../../etc" is six such characters then "etc", giving
        // "______etc", and "a/b" gives "a_b". The path can therefore never leave the drive.
        QTest::newRow("names cannot climb out")
            << "../../etc"
            << "a/b" << true << true << "/media/usb/______etc/a_b";
        // A name of blanks only adds no folder level, so the path goes straight on to the
        // subfolder.
        QTest::newRow("an empty name adds no level")
            << "  "
            << "Zaloha" << true << true << "/media/usb/Zaloha";
    }
    void backupTarget_path() {
        QFETCH(QString, folder);
        QFETCH(QString, subfolder);
        QFETCH(bool, useFolder);
        QFETCH(bool, useSubfolder);
        QFETCH(QString, path);
        // The fields follow the order drive, folder, subfolder, use folder, use subfolder.
        const BackupTarget target{QStringLiteral("/media/usb"), folder, subfolder, useFolder,
                                  useSubfolder};
        QCOMPARE(target.path(), path);
    }

    void makeBackupFolder_createsBothLevels_butNeverTheDrive() {
        const QString dir = test::freshWorkingDirectory();
        const QString drive = dir + QStringLiteral("/usb");
        QDir().mkdir(drive);
        const BackupTarget both{drive, QStringLiteral("Orvik"), QStringLiteral("Zaloha-14.12.2026"),
                                true, true};
        // Both missing levels are made below an existing drive, and the full path made is
        // returned.
        QCOMPARE(makeBackupFolder(both), drive + QStringLiteral("/Orvik/Zaloha-14.12.2026"));
        QVERIFY(QFileInfo(drive + QStringLiteral("/Orvik/Zaloha-14.12.2026")).isDir());

        // A drive that has gone is not made again as an ordinary folder.
        const BackupTarget gone{dir + QStringLiteral("/unplugged"), QStringLiteral("Orvik"),
                                QString(), true, false};
        makeBackupFolder(gone);
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/unplugged")));
    }

    // Copying over an existing copy replaces it. The longer second content shows the new file is
    // written whole, not merged into the old bytes.
    void copyDataFile_replacesTheEarlierCopy() {
        const QString dir = test::freshWorkingDirectory();
        touch(dir + QStringLiteral("/Nastaveni.dat"), "first");
        QDir().mkdir(dir + QStringLiteral("/backup"));
        copyDataFile(dir + QStringLiteral("/Nastaveni.dat"), dir + QStringLiteral("/backup"),
                     QStringLiteral("Nastaveni.dat"));
        touch(dir + QStringLiteral("/Nastaveni.dat"), "second, longer");
        copyDataFile(dir + QStringLiteral("/Nastaveni.dat"), dir + QStringLiteral("/backup"),
                     QStringLiteral("Nastaveni.dat"));
        QCOMPARE(velorim::test::fileContents(dir + QStringLiteral("/backup/Nastaveni.dat")),
                 "second, longer");
        // QDir::Hidden is included so that a hidden temporary file left by the copy would show up
        // and fail the compare.
        QCOMPARE(QDir(dir + QStringLiteral("/backup")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Nastaveni.dat"});
    }

    // The target already holds "Nastaveni.dat" while the copy is named "nastaveni.dat". The
    // existing spelling is kept and only its content is replaced, so no second file of the same
    // name in another case appears.
    void copyDataFile_replacesTheFileOfTheSameNameInAnyCase() {
        const QString dir = test::freshWorkingDirectory();
        touch(dir + QStringLiteral("/backup/nastaveni.dat"), "restored");
        touch(dir + QStringLiteral("/work/Nastaveni.dat"), "old");
        copyDataFile(dir + QStringLiteral("/backup/nastaveni.dat"), dir + QStringLiteral("/work"),
                     QStringLiteral("nastaveni.dat"));
        QCOMPARE(QDir(dir + QStringLiteral("/work")).entryList(QDir::Files),
                 QStringList{"Nastaveni.dat"});
        QCOMPARE(velorim::test::fileContents(dir + QStringLiteral("/work/Nastaveni.dat")),
                 "restored");
    }

    void copyDataFile_thatFails_leavesTheOldFileWhole() {
        const QString dir = test::freshWorkingDirectory();
        touch(dir + QStringLiteral("/Nastaveni.dat"), "new settings");
        const QString old = dir + QStringLiteral("/backup/Nastaveni.dat");
        touch(old, "old settings");
        // Making the old copy read-only forces the write to fail.
        QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QVERIFY_THROWS_EXCEPTION(UserError, copyDataFile(dir + QStringLiteral("/Nastaveni.dat"),
                                                         dir + QStringLiteral("/backup"),
                                                         QStringLiteral("Nastaveni.dat")));
        // After the failed copy the old content is intact and no temporary file is left beside it,
        // so a failure never leaves the backup half-written.
        QCOMPARE(velorim::test::fileContents(old), "old settings");
        QCOMPARE(QDir(dir + QStringLiteral("/backup")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Nastaveni.dat"});
    }

    // A missing target folder is not made: the copy throws UserError, whose message names the full
    // target path and the cause.
    void copyDataFile_intoAMissingFolder_raisesTheWriteError() {
        const QString dir = test::freshWorkingDirectory();
        touch(dir + QStringLiteral("/Nastaveni.dat"));
        try {
            copyDataFile(dir + QStringLiteral("/Nastaveni.dat"), dir + QStringLiteral("/none"),
                         QStringLiteral("Nastaveni.dat"));
            // Reached only if no exception was thrown.
            QFAIL("the copy did not fail");
        } catch (const UserError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Soubor ") + dir +
                         QStringLiteral("/none/Nastaveni.dat nelze uložit: Složka neexistuje"));
        }
    }

    // ---- drives ------------------------------------------------------------

    void classifyMount_sortsMountsIntoKinds_data() {
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("fsType");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<DriveKind>("kind");
        // Each row is one call, with text given as UTF-8 so mount points such as "Záloha" keep
        // their accents.
        const auto row = [](const char* name, const char* mp, const char* dev, const char* fs,
                            bool removable, DriveKind kind) {
            QTest::newRow(name) << QString::fromUtf8(mp) << QString::fromUtf8(dev)
                                << QString::fromUtf8(fs) << removable << kind;
        };
        using K = DriveKind;
        row("system disk", "/", "/dev/nvme0n1p2", "ext4", false, K::Fixed);
        row("home partition", "/home", "/dev/sda3", "btrfs", false, K::Fixed);
        // The kind comes from more than the file system type: vfat on a removable device is a USB
        // disk, while the fixed vfat boot partition below is left out.
        row("USB stick", "/media/jana/KINGSTON", "/dev/sdb1", "vfat", true, K::Removable);
        row("USB disk under /run/media", "/run/media/jana/Záloha", "/dev/sdc1", "exfat", true,
            K::Removable);
        // A FUSE block device ("fuseblk") on a removable device counts as USB. Among the "fuse."
        // types only sshfs counts, as a network drive; gvfsd-fuse and gocryptfs are left out.
        row("NTFS disk through FUSE", "/media/jana/Data", "/dev/sdb2", "fuseblk", true,
            K::Removable);
        row("NFS share", "/mnt/nas", "nas:/export/home", "nfs4", false, K::Network);
        row("Samba share", "/mnt/firma", "//server/sdilene", "cifs", false, K::Network);
        row("SSH folder", "/home/jana/vzdalene", "jana@server:", "fuse.sshfs", false, K::Network);
        // Optical media are left out even though removable, whether iso9660 or udf.
        row("CD", "/media/jana/CDROM", "/dev/sr0", "iso9660", true, K::None);
        row("DVD in UDF", "/media/jana/DVD", "/dev/sr0", "udf", true, K::None);
        row("memory", "/mnt/ram", "tmpfs", "tmpfs", false, K::None);
        // An ordinary ext4 file system is still left out on a zram or loop device; the device
        // decides, not only the type.
        row("compressed memory", "/var/cache/z", "/dev/zram0", "ext4", false, K::None);
        row("kernel", "/proc", "proc", "proc", false, K::None);
        row("devices", "/dev/shm", "tmpfs", "tmpfs", false, K::None);
        row("boot", "/boot/efi", "/dev/nvme0n1p1", "vfat", false, K::None);
        row("user runtime", "/run/user/1000", "tmpfs", "tmpfs", false, K::None);
        row("desktop bridge", "/run/user/1000/gvfs", "gvfsd-fuse", "fuse.gvfsd-fuse", false,
            K::None);
        row("snap image", "/snap/core22/1033", "/dev/loop3", "squashfs", false, K::None);
        row("disk image", "/mnt/obraz", "/dev/loop0", "ext4", false, K::None);
        // The overlay root of a container counts as fixed, while overlay layers mounted elsewhere
        // are left out.
        row("container root", "/", "overlay", "overlay", false, K::Fixed);
        row("container layer", "/var/lib/docker/overlay2/x/merged", "overlay", "overlay", false,
            K::None);
        row("encrypted folder", "/home/jana/Trezor", "gocryptfs", "fuse.gocryptfs", false, K::None);
    }
    void classifyMount_sortsMountsIntoKinds() {
        QFETCH(QString, mountPoint);
        QFETCH(QString, device);
        QFETCH(QString, fsType);
        QFETCH(bool, removable);
        QFETCH(DriveKind, kind);
        QCOMPARE(classifyMount(MountEntry{mountPoint, device, fsType, removable}), kind);
    }

    void driveItems_fromATableOfMounts() {
        // Entries are given out of order and include kinds to leave out (proc, tmpfs, CD), so the
        // test checks filtering, ordering and repeated mount points together.
        const QList<MountEntry> mounts{
            {"/proc", "proc", "proc", false},
            {"/media/jana/KINGSTON", "/dev/sdb1", "vfat", true},
            {"/", "/dev/sda2", "ext4", false},
            {"/mnt/nas", "nas:/export", "nfs4", false},
            {"/media/jana/CDROM", "/dev/sr0", "iso9660", true},
            {"/dev/shm", "tmpfs", "tmpfs", false},
            {"/home", "/dev/sda3", "ext4", false},
            // Mounted again over the same point: the later mount is the one seen.
            {"/mnt/nas", "/dev/sdd1", "ext4", true},
        };
        // The expected list runs in mount-point order, not the table's order. "/mnt/nas" appears
        // once, as "USB Disk" from its later ext4 removable entry, not as the earlier network
        // share.
        const QList<DriveItem> expected{
            {QStringLiteral("/ Pevný disk"), QStringLiteral("/")},
            {QStringLiteral("/home Pevný disk"), QStringLiteral("/home")},
            {QStringLiteral("/media/jana/KINGSTON USB Disk"),
             QStringLiteral("/media/jana/KINGSTON")},
            {QStringLiteral("/mnt/nas USB Disk"), QStringLiteral("/mnt/nas")},
        };
        QCOMPARE(driveItems(mounts), expected);
    }

    void driveItems_onlyACdBesideTheSystemDisk_offersTheSystemDisk() {
        const QList<MountEntry> mounts{{"/", "/dev/sda1", "ext4", false},
                                       {"/media/jana/CD", "/dev/sr0", "iso9660", true}};
        // The CD is dropped as kind None, so the system disk is the only drive offered.
        const QList<DriveItem> expected{{QStringLiteral("/ Pevný disk"), QStringLiteral("/")}};
        QCOMPARE(driveItems(mounts), expected);
    }

    void driveItemText_namesTheKind_data() {
        QTest::addColumn<DriveKind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("removable") << DriveKind::Removable << "/media/a b USB Disk";
        QTest::newRow("fixed") << DriveKind::Fixed << "/media/a b Pevný disk";
        // The label is the mount point, a space, then the kind's name, with any space inside the
        // path kept as it is.
        QTest::newRow("network") << DriveKind::Network << "/media/a b Síťový disk";
    }
    void driveItemText_namesTheKind() {
        QFETCH(DriveKind, kind);
        QFETCH(QString, text);
        QCOMPARE(driveItemText(QStringLiteral("/media/a b"), kind), text);
    }

    // ---- help --------------------------------------------------------------

    void findHelpFile_looksInTheWorkingDirectoryFirst_data() {
        // The relative paths are made under the test folder; a path like "work/Velorim.pdf/x"
        // makes Velorim.pdf a folder, not a file.
        QTest::addColumn<QStringList>("present"); // files made, relative to the test folder
        QTest::addColumn<QString>("found");
        QTest::newRow("working directory only")
            << QStringList{"work/Velorim.pdf"} << "work/Velorim.pdf";
        QTest::newRow("installed only")
            << QStringList{"installed/Velorim.pdf"} << "installed/Velorim.pdf";
        QTest::newRow("both: the working directory wins")
            << QStringList{"work/Velorim.pdf", "installed/Velorim.pdf", "data/Velorim.pdf"}
            << "work/Velorim.pdf";
        // Installed folders are searched in the order given, so the first one holding the file
        // wins over later ones.
        QTest::newRow("first installed folder wins")
            << QStringList{"installed/Velorim.pdf", "data/Velorim.pdf"} << "installed/Velorim.pdf";
        QTest::newRow("second installed folder")
            << QStringList{"data/Velorim.pdf"} << "data/Velorim.pdf";
        // The name is matched ignoring case, and the found path keeps the file's own spelling.
        QTest::newRow("name in other case")
            << QStringList{"work/velorim.PDF"} << "work/velorim.PDF";
        QTest::newRow("a folder is no help file") << QStringList{"work/Velorim.pdf/x"} << "";
        // A file with another extension is not a match; nothing found gives an empty string.
        QTest::newRow("nowhere") << QStringList{"work/Velorim.html"} << "";
    }
    void findHelpFile_looksInTheWorkingDirectoryFirst() {
        QFETCH(QStringList, present);
        QFETCH(QString, found);
        const QString dir = test::freshWorkingDirectory();
        // The three searched folders exist in every row; "missing", first in the list of installed
        // folders, is never made, so a folder that is not there must be skipped without ending the
        // search.
        for (const char* sub : {"work", "installed", "data"})
            QDir(dir).mkdir(QLatin1String(sub));
        for (const QString& p : present)
            touch(dir + u'/' + p);
        const QString result =
            findHelpFile(QStringLiteral("Velorim.pdf"), dir + QStringLiteral("/work"),
                         {dir + QStringLiteral("/missing"), dir + QStringLiteral("/installed"),
                          dir + QStringLiteral("/data")});
        // A found file comes back as a full path; nothing found must be a null QString, not just
        // an empty path.
        QCOMPARE(result, found.isEmpty() ? QString() : dir + u'/' + found);
    }
};

VELORIM_TEST_MAIN_CORE(TestMaintenance)
#include "tst_maintenance.moc"
