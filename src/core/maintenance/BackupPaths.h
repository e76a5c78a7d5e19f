// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace velorim::maintenance {

// Default names of the backup folder and of its dated subfolder.
QString defaultBackupFolderName();             // "Orvik"
QString backupSubfolderName(const QDate& day); // "Zaloha-14.12.2026"

// Where a backup goes: the chosen drive's root, then the folder when
// "Adresář" is ticked, then the subfolder when "Podadresář" is ticked. The
// folder that is created, shown and copied into is always this one, so a
// subfolder alone lies directly on the drive. The names come from the user:
// a separator or ".." in them cannot lead out of the drive, and an empty
// name adds no level.
struct BackupTarget {
    QString root;
    QString folder;
    QString subfolder;
    bool useFolder = false;
    bool useSubfolder = false;

    QString path() const;
};

// Creates the missing levels of the target below its root (never the root
// itself: a drive that has gone stays gone). Failures are not reported here:
// the copy that follows reports them. Returns target.path().
QString makeBackupFolder(const BackupTarget& target);

// Copies the data file `source` into `folder` under `name`, replacing a file
// of that name (matched ignoring case) in one step: a failed copy leaves the
// old file as it was and raises UserError with the reason.
void copyDataFile(const QString& source, const QString& folder, const QString& name);

} // namespace velorim::maintenance
