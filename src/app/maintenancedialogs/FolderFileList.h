// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>

namespace velorim {

// A list of the files of one folder that match a mask, optionally with the
// folder's subfolders and its parent ("..") above them; activating a folder
// (double click, Enter) opens it. The chosen file is the highlighted one;
// fileChosen comes only from the user highlighting an item or taking the
// highlight away, never from the program filling or changing the list.
class FolderFileList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderFileList(bool showFolders, QWidget* parent = nullptr);

    const QString& directory() const { return directory_; }
    void setDirectory(const QString& directory);
    const QString& mask() const { return mask_; }
    void setMask(const QString& mask);
    // Reads the folder again, keeping the chosen file when it is still there.
    void reread();

    // The name of the highlighted file; empty when a folder or nothing is.
    QString fileName() const;
    // Chooses the file `name`; false when the list does not show it.
    bool selectFile(const QString& name);

    // The names of the files shown, in order.
    QStringList fileNames() const;
    // The names of the folders shown, ".." included.
    QStringList folderNames() const;

signals:
    void fileChosen();
    void directoryChanged();

private:
    void fill(const QString& keep);
    void open(QListWidgetItem* item);

    bool showFolders_;
    bool filling_ = false;
    QString directory_;
    QString mask_;
};

} // namespace velorim
