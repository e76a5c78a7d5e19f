// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenu>

namespace velorim {

// A drop-down menu with a band along its left edge: an orange gradient with a
// white caption reading from bottom to top. All drop-downs of the main menu
// share one caption, which the main window sets after each recomputation.
class SideBarMenu : public QMenu {
    Q_OBJECT
public:
    explicit SideBarMenu(const QString& title, QWidget* parent = nullptr);

    static void setCaption(const QString& caption);
    static QString caption();

    static constexpr int BandWidth = 22;
    static QColor bandTopColor() { return QColor(0xFB, 0xD5, 0x86); }
    static QColor bandBottomColor() { return QColor(0xE6, 0x73, 0x00); }
    static QColor captionColor() { return QColor(0xFF, 0xFF, 0xFF); }

    // The band's rectangle inside the menu's frame.
    QRect bandRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velorim
