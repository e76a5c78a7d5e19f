// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace velorim {

// A folder field with a button that opens the desktop's folder picker.
// folderChanged follows every change of the text, typed, picked or set.
class FolderEdit : public QWidget {
    Q_OBJECT
public:
    explicit FolderEdit(QWidget* parent = nullptr);

    QString folder() const;
    void setFolder(const QString& text);

    QLineEdit* edit() const { return edit_; }
    QToolButton* button() const { return button_; }

    // Tests hand in a picker that answers at once; it gets the folder shown
    // and returns the folder chosen, empty for a cancel. An empty function
    // brings the desktop's picker back.
    using Picker = std::function<QString(QWidget* parent, const QString& start)>;
    static void setPicker(Picker picker);

signals:
    void folderChanged(const QString& text);

private:
    void pick();

    QLineEdit* edit_;
    QToolButton* button_;
};

} // namespace velorim
