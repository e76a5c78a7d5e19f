// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderFileList.h"

#include "maintenance/DataFiles.h"

#include <QDir>
#include <QStyle>

namespace velorim {

namespace {

// The kind of each item lives under KindRole, so a file named like a folder is still treated as a
// file.
enum ItemKind { FileItem, FolderItem, ParentItem };
constexpr int KindRole = Qt::UserRole;

} // namespace

FolderFileList::FolderFileList(bool showFolders, QWidget* parent)
    : QListWidget(parent), showFolders_(showFolders) {
    // Single selection means selectedItems holds at most one item.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click or a move with the keys highlights an item: the field beside
    // the list always names the highlighted item, or nothing. Focus coming
    // in by Tab makes an item current without highlighting it, and chooses
    // nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // filling_ silences the selection changes caused by refills and selectFile, so fileChosen
        // reports only the user's choices.
        if (!filling_) emit fileChosen();
    });
    // itemActivated, a double-click or Enter, walks into a folder or up through "..".
    connect(this, &QListWidget::itemActivated, this, &FolderFileList::open);
}

void FolderFileList::setDirectory(const QString& directory) {
    directory_ = directory;
    // Moving to another directory never keeps a highlight.
    fill(QString());
}

void FolderFileList::setMask(const QString& mask) {
    mask_ = mask;
    // The highlighted file stays highlighted if the new mask still lists it.
    fill(fileName());
}

void FolderFileList::reread() {
    fill(fileName());
}

QString FolderFileList::fileName() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    const QListWidgetItem* item = chosen.isEmpty() ? nullptr : chosen.first();
    // An empty string means nothing is highlighted, or a folder or ".." is.
    return item && item->data(KindRole).toInt() == FileItem ? item->text() : QString();
}

// Selects the first file item with this exact text, silently. Returns false when the name is not
// listed, for example because it was filtered out.
bool FolderFileList::selectFile(const QString& name) {
    for (int i = 0; i < count(); ++i) {
        if (item(i)->data(KindRole).toInt() == FileItem && item(i)->text() == name) {
            filling_ = true;
            setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
            filling_ = false;
            return true;
        }
    }
    return false;
}

QStringList FolderFileList::fileNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(KindRole).toInt() == FileItem) out << item(i)->text();
    return out;
}

QStringList FolderFileList::folderNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(KindRole).toInt() != FileItem) out << item(i)->text();
    return out;
}

// The list is rebuilt in this order: "..", folders, then files matching mask_. Nothing is listed
// while directory_ is empty.
void FolderFileList::fill(const QString& keep) {
    filling_ = true;
    clear();
    if (!directory_.isEmpty()) {
        if (showFolders_) {
            QDir here(directory_);
            // ".." is offered only when cdUp succeeds and actually moves to another path, so not
            // at a root.
            if (here.cdUp() && QDir(directory_) != here) {
                auto* up = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogToParent),
                                               QStringLiteral(".."), this);
                up->setData(KindRole, ParentItem);
            }
            for (const QString& name : maintenance::listFolders(directory_)) {
                auto* folder =
                    new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), name, this);
                folder->setData(KindRole, FolderItem);
            }
        }
        for (const QString& name : maintenance::listFiles(directory_, mask_)) {
            auto* file = new QListWidgetItem(name, this);
            file->setData(KindRole, FileItem);
        }
    }
    // The refilled list starts with no current item.
    setCurrentRow(-1);
    filling_ = false;
    // Called after filling_ is cleared, since selectFile handles the flag on its own.
    if (!keep.isEmpty()) selectFile(keep);
}

void FolderFileList::open(QListWidgetItem* item) {
    const int kind = item->data(KindRole).toInt();
    // A file item does nothing. A failing cd or cdUp leaves the list unchanged.
    if (kind == FileItem) return;
    QDir dir(directory_);
    if (kind == ParentItem ? !dir.cdUp() : !dir.cd(item->text())) return;
    setDirectory(dir.absolutePath());
    // Only a walk by the user emits directoryChanged; setDirectory called from code does not.
    emit directoryChanged();
}

} // namespace velorim
