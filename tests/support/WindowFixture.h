// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every window test does: show a window and wait for it, act in a modal
// window a command opens, read and click the menus and tabs as a user sees
// them.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QtTest>

namespace velorim::test {

// Shows `w` as the program does, waits until it is on screen and lets it
// finish what it queued on showing.
[[nodiscard]] inline bool showWindow(QWidget& w) {
    w.show();
    const bool exposed = QTest::qWaitForWindowExposed(&w);
    QCoreApplication::processEvents();
    return exposed;
}

// The same, waiting until the window has the keyboard.
[[nodiscard]] inline bool showActiveWindow(QWidget& w) {
    w.show();
    const bool active = QTest::qWaitForWindowActive(&w);
    QCoreApplication::processEvents();
    return active;
}

// Runs `open`, a command that shows a modal window and waits for it to close,
// and `work` on that window, of type W, from the window's own event loop.
// False when no such window came up. The window is closed after `work` if it
// did not close it, and any other modal window at once, so that the test
// goes on.
template <typename W, typename Open, typename Work> bool inModalWindow(Open open, Work work) {
    bool seen = false;
    QObject call; // when `open` shows nothing, the call goes with it
    QTimer::singleShot(0, &call, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<W*>(modal.data())) {
            seen = true;
            work(*w);
        }
        if (modal && modal->isVisible()) modal->close();
    });
    open();
    return seen;
}

// The texts of a drop-down's visible items, a separator written as "—".
inline QStringList visibleItems(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("—") : a->text());
    return out;
}

inline QList<int> visibleTabs(const QTabBar* tabs) {
    QList<int> out;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) out << i;
    return out;
}

// A click on tab `index`, as the mouse gives it.
inline void clickTab(QTabBar* tabs, int index) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

} // namespace velorim::test
