// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace velorim::maintenance {

// One line of the system's table of mounts, as the backup window needs it.
struct MountEntry {
    QString mountPoint;     // "/media/jana/KINGSTON"
    QString device;         // "/dev/sdb1", "server:/export", "tmpfs"
    QString fsType;         // "vfat", "ext4", "nfs4", ...
    bool removable = false; // the disk says it can be taken out, or hangs on USB
};

enum class DriveKind { None, Removable, Fixed, Network };

// What kind of drive a mount is, for offering it as a backup target.
// Optical discs, memory file systems, the kernel's and the system's own
// mounts (/proc, /sys, /dev, /run, /boot, /snap, ...), loop images and
// anything else that is no place for a backup give None.
DriveKind classifyMount(const MountEntry& mount);

// The item text of a drive: its mount point and " USB Disk", " Pevný disk"
// or " Síťový disk".
QString driveItemText(const QString& mountPoint, DriveKind kind);

// One choice of the drive list: the text shown and the mount point it stands
// for (the item keeps its mount point, which may hold spaces).
struct DriveItem {
    QString text;
    QString root;
    friend bool operator==(const DriveItem&, const DriveItem&) = default;
};

// The drive list for a table of mounts: one item per mount point that can
// take a backup, in order of the mount points. A mount point listed twice
// counts once, as its last mount (which hides the earlier ones).
QList<DriveItem> driveItems(const QList<MountEntry>& mounts);

} // namespace velorim::maintenance
