// SPDX-License-Identifier: GPL-3.0-or-later
// The least Qt program that shows a window with text: the start-up yardstick
// of bench/ratios.py.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Směnový kalendář"), &window));
    window.resize(959, 693);
    window.show();
    return QApplication::exec();
}
