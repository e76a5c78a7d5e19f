// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maintenance/DriveKinds.h"

#include <QList>
#include <functional>

namespace velorim {

// The mounted volumes of this machine, each with whether its disk is
// removable (the kernel's flag, or a disk on the USB bus).
QList<maintenance::MountEntry> mountedVolumes();

// The drive list offered for backups: the current table of mounts, sorted
// and classified.
QList<maintenance::DriveItem> backupDrives();

// Tests hand in a table of mounts in place of the machine's own. An empty
// function brings the machine's table back.
using MountSource = std::function<QList<maintenance::MountEntry>()>;
void setMountSource(MountSource source);

} // namespace velorim
