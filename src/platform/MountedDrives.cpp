// SPDX-License-Identifier: GPL-3.0-or-later
#include "MountedDrives.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace velorim {

namespace {

MountSource& mountSource() {
    static MountSource source;
    return source;
}

QByteArray readSysFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// A partition's disk is the folder above it in sysfs; the disk tells whether
// it is removable, and its device path whether it hangs on the USB bus (USB
// hard disks do not call themselves removable).
bool isRemovableDevice(const QString& device) {
    if (!device.startsWith(QStringLiteral("/dev/"))) return false;
    const QString node = QFileInfo(device).canonicalFilePath();
    if (node.isEmpty()) return false;
    QString disk = QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(node).fileName())
                       .canonicalFilePath();
    if (disk.isEmpty()) return false;
    if (QFileInfo::exists(disk + QStringLiteral("/partition")))
        disk = disk.left(disk.lastIndexOf(u'/'));
    return readSysFile(disk + QStringLiteral("/removable")) == "1" ||
           disk.contains(QStringLiteral("/usb"));
}

} // namespace

QList<maintenance::MountEntry> mountedVolumes() {
    QList<maintenance::MountEntry> mounts;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        const QString device = QString::fromLocal8Bit(volume.device());
        mounts << maintenance::MountEntry{volume.rootPath(), device,
                                          QString::fromLatin1(volume.fileSystemType()),
                                          isRemovableDevice(device)};
    }
    return mounts;
}

QList<maintenance::DriveItem> backupDrives() {
    return maintenance::driveItems(mountSource() ? mountSource()() : mountedVolumes());
}

void setMountSource(MountSource source) {
    mountSource() = std::move(source);
}

} // namespace velorim
