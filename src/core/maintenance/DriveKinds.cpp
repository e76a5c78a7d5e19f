// SPDX-License-Identifier: GPL-3.0-or-later
#include "DriveKinds.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace velorim::maintenance {

namespace {

// Network file system types, matched against the lower-cased fsType; a match gives Network before
// the device-node test, since such mounts name a server path such as "server:/export" in place of
// a /dev node.
const QSet<QString>& networkFileSystems() {
    static const QSet<QString> types{
        QStringLiteral("nfs"),         QStringLiteral("nfs4"),        QStringLiteral("cifs"),
        QStringLiteral("smb3"),        QStringLiteral("smbfs"),       QStringLiteral("ncpfs"),
        QStringLiteral("afs"),         QStringLiteral("ceph"),        QStringLiteral("glusterfs"),
        QStringLiteral("9p"),          QStringLiteral("davfs"),       QStringLiteral("fuse.sshfs"),
        QStringLiteral("fuse.rclone"), QStringLiteral("fuse.davfs2"), QStringLiteral("fuse.s3fs")};
    return types;
}

// Memory-backed types; with /dev/zram devices they give None ahead of the root rule, so a tmpfs
// mounted on "/" is not offered as Fixed.
const QSet<QString>& memoryFileSystems() {
    static const QSet<QString> types{QStringLiteral("tmpfs"), QStringLiteral("ramfs"),
                                     QStringLiteral("devtmpfs")};
    return types;
}

// The kernel's and the system's own file systems.
const QSet<QString>& systemFileSystems() {
    static const QSet<QString> types{
        QStringLiteral("proc"),        QStringLiteral("sysfs"),      QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),     QStringLiteral("devpts"),     QStringLiteral("securityfs"),
        QStringLiteral("debugfs"),     QStringLiteral("tracefs"),    QStringLiteral("pstore"),
        QStringLiteral("bpf"),         QStringLiteral("configfs"),   QStringLiteral("mqueue"),
        QStringLiteral("hugetlbfs"),   QStringLiteral("fusectl"),    QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),   QStringLiteral("squashfs"),
        QStringLiteral("nsfs"),        QStringLiteral("rpc_pipefs"), QStringLiteral("overlay"),
        QStringLiteral("rootfs"),      QStringLiteral("selinuxfs")};
    return types;
}

// True for the folder itself and anything below it; testing with the trailing slash keeps
// "/sysroot" from counting as under "/sys".
bool under(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + u'/');
}

// Mount points that belong to the system, not to the user's data. The
// desktop mounts removable disks under /media or /run/media.
bool isSystemMountPoint(const QString& mp) {
    // Below /run only the mounts inside /run/media are the user's: "/run/media/<user>/USB" gives
    // false, while "/run/user/1000" and "/run/media" itself give true.
    if (under(mp, QStringLiteral("/run")))
        return !under(mp, QStringLiteral("/run/media")) || mp == u"/run/media";
    static const char* const folders[] = {"/proc",
                                          "/sys",
                                          "/dev",
                                          "/boot",
                                          "/efi",
                                          "/snap",
                                          "/var/lib/docker",
                                          "/var/lib/containers",
                                          "/var/snap",
                                          "/var/lib/snapd"};
    for (const char* f : folders)
        if (under(mp, QLatin1String(f))) return true;
    return false;
}

} // namespace

DriveKind classifyMount(const MountEntry& mount) {
    const QString& mp = mount.mountPoint;
    // Only the type is lower-cased for the set lookups; the mount point and the device are
    // compared as given.
    const QString fs = mount.fsType.toLower();
    const QString& dev = mount.device;
    // A mount point that is not absolute, an empty one included, is never offered.
    if (!mp.startsWith(u'/') || isSystemMountPoint(mp)) return DriveKind::None;
    if (networkFileSystems().contains(fs)) return DriveKind::Network;
    if (memoryFileSystems().contains(fs) || dev.startsWith(QStringLiteral("/dev/zram")))
        return DriveKind::None;
    // Optical discs: a CD file system anywhere, any file system on an optical drive.
    if (fs == u"iso9660") return DriveKind::None;
    if (dev.startsWith(QStringLiteral("/dev/sr")) || dev.startsWith(QStringLiteral("/dev/scd")))
        return DriveKind::None;
    // The root of a container or a live system may be an overlay: it is the
    // machine's own disk all the same.
    if (mp == u"/" && fs != u"squashfs") return DriveKind::Fixed;
    if (systemFileSystems().contains(fs) || dev.startsWith(QStringLiteral("/dev/loop")))
        return DriveKind::None;
    // A disk has a device node; FUSE file systems without one (encrypted
    // folders, desktop bridges) are views of other folders.
    if (!dev.startsWith(QStringLiteral("/dev/"))) return DriveKind::None;
    return mount.removable ? DriveKind::Removable : DriveKind::Fixed;
}

QString driveItemText(const QString& mountPoint, DriveKind kind) {
    switch (kind) {
    case DriveKind::Removable:
        return mountPoint + QStringLiteral(" USB Disk");
    case DriveKind::Fixed:
        return mountPoint + QStringLiteral(" Pevný disk");
    case DriveKind::Network:
        return mountPoint + QStringLiteral(" Síťový disk");
    case DriveKind::None:
        break;
    }
    // None, or any value the switch has no case for, gives an empty text.
    return QString();
}

QList<DriveItem> driveItems(const QList<MountEntry>& mounts) {
    // A later entry overwrites an earlier one under the same mount point, so each point keeps its
    // last mount.
    QHash<QString, MountEntry> last;
    for (const MountEntry& m : mounts)
        last.insert(m.mountPoint, m);
    QList<DriveItem> items;
    // Hash order is arbitrary, which is why the items are sorted afterwards.
    for (const MountEntry& m : std::as_const(last)) {
        const DriveKind kind = classifyMount(m);
        if (kind != DriveKind::None)
            items << DriveItem{driveItemText(m.mountPoint, kind), m.mountPoint};
    }
    std::sort(items.begin(), items.end(), [](const DriveItem& a, const DriveItem& b) {
        const int c = a.root.compare(b.root, Qt::CaseInsensitive);
        // Case-insensitive order first, with the case-sensitive comparison breaking ties so the
        // order is fixed: "/media/A" sorts before "/media/a" because 'A' is below 'a'.
        return c != 0 ? c < 0 : a.root < b.root;
    });
    return items;
}

} // namespace velorim::maintenance
