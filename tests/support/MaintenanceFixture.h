// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests of the maintenance windows share: a working directory that
// holds the data files of the fixture folder data-folder, a USB stick and a
// CD in the drive table, a fixed clock, and clicks on the files of a list.

#include "DataFiles.h"
#include "TestEnvironment.h"
#include "WindowTestBase.h"

#include "MountedDrives.h"
#include "maintenancedialogs/FolderFileList.h"
#include "widgets/FolderEdit.h"

#include <QDir>
#include <QtTest>

namespace velorim::test {

// The data files of the fixture folder, as the lists show them; beside them
// lies readme.txt, no data file.
inline QStringList dataFolderFiles() {
    return {"Nastaveni.dat", "Norvata-2021.dat", "Norvata-2022.dat", "unins000.dat",
            "zachranka2021.dat"};
}

// A click on the item of a file, as the mouse gives it.
inline void clickFile(FolderFileList* list, const QString& name) {
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    QVERIFY2(items.size() == 1, qPrintable(name));
    list->scrollToItem(items[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items[0]).center());
}

class MaintenanceTestBase : public WindowTestBase {
protected:
    QString work;  // the working directory of the test
    QString drive; // the mount point of the USB stick in the drive table

    // From initTestCase.
    void installMaintenanceHooks() {
        installRecorders(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        setMountSource([this] {
            return QList<maintenance::MountEntry>{
                {drive, QStringLiteral("/dev/sdb1"), QStringLiteral("vfat"), true},
                {QStringLiteral("/media/cd"), QStringLiteral("/dev/sr0"), QStringLiteral("iso9660"),
                 true},
                {QStringLiteral("/proc"), QStringLiteral("proc"), QStringLiteral("proc"), false}};
        });
    }
    // From init: the data files in a new working directory, an empty stick.
    void setUpFolders() {
        clearRecords();
        const QString root = freshWorkingDirectory();
        work = root + QStringLiteral("/work");
        drive = root + QStringLiteral("/usb");
        copyFixtureFolder(QStringLiteral("data-folder"), work);
        QDir().mkpath(drive);
    }
    // From cleanupTestCase.
    void removeMaintenanceHooks() {
        removeRecorders();
        setMountSource({});
        FolderEdit::setPicker({});
    }
};

} // namespace velorim::test
