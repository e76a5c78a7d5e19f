// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileListBox.h"

#include "maintenance/DataFiles.h"

#include <QDir>
#include <QStyle>

namespace velorim {

namespace {

// Each item stores its kind under KindRole, so a file, a folder and ".." are told apart even when
// their texts match.
enum ItemKind { FileItem, FolderItem, ParentItem };
constexpr int KindRole = Qt::UserRole;

} // namespace

FileListBox::FileListBox(bool showFolders, QWidget* parent)
    : QListWidget(parent), showFolders_(showFolders) {
    // With single selection, selectedItems holds at most one item.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A click or a move with the keys highlights an item: the field beside
    // the list always names the highlighted item, or nothing. Focus coming
    // in by Tab makes an item current without highlighting it, and chooses
    // nothing.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // filling_ is set while the list is being refilled or reselected in code, so only user
        // changes emit FileClick.
        if (!filling_) emit FileClick();
    });
    // itemActivated, a double-click or Enter, opens folders and "..".
    connect(this, &QListWidget::itemActivated, this, &FileListBox::open);
}

void FileListBox::SetDirectory(const QString& directory) {
    directory_ = directory;
    // A new directory drops the selection: there is nothing to keep.
    fill(QString());
}

void FileListBox::SetMask(const QString& mask) {
    mask_ = mask;
    // Keeps the highlighted file when the new mask still lists it.
    fill(FileName());
}

void FileListBox::Update() {
    fill(FileName());
}

QString FileListBox::FileName() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    const QListWidgetItem* item = chosen.isEmpty() ? nullptr : chosen.first();
    // Only a file item yields a name. A folder or ".." gives an empty string.
    return item && item->data(KindRole).toInt() == FileItem ? item->text() : QString();
}

// Highlights the first file item with this text without emitting FileClick. Returns false when no
// listed file has the name.
bool FileListBox::SelectFile(const QString& name) {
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

QStringList FileListBox::fileNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(KindRole).toInt() == FileItem) out << item(i)->text();
    return out;
}

QStringList FileListBox::folderNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(KindRole).toInt() != FileItem) out << item(i)->text();
    return out;
}

// Items are added in this order: "..", then folders, then files matching mask_. An empty
// directory_ leaves the list empty.
void FileListBox::fill(const QString& keep) {
    filling_ = true;
    clear();
    if (!directory_.isEmpty()) {
        if (showFolders_) {
            QDir here(directory_);
            // cdUp fails at the root, and the comparison skips ".." when going up leaves the path
            // unchanged.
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
    // After a refill nothing is current or highlighted.
    setCurrentRow(-1);
    filling_ = false;
    // SelectFile runs after filling_ is reset, because it sets and resets the flag itself.
    if (!keep.isEmpty()) SelectFile(keep);
}

void FileListBox::open(QListWidgetItem* item) {
    const int kind = item->data(KindRole).toInt();
    // Activating a file does nothing. If cd fails, for example on a vanished folder, the list
    // stays where it is.
    if (kind == FileItem) return;
    QDir dir(directory_);
    if (kind == ParentItem ? !dir.cdUp() : !dir.cd(item->text())) return;
    SetDirectory(dir.absolutePath());
    // Emitted only when the user walks; SetDirectory alone never emits it.
    emit DirectoryChange();
}

} // namespace velorim
