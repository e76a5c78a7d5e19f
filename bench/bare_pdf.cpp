// SPDX-License-Identifier: GPL-3.0-or-later
// The least Qt program that writes a one-page PDF with the fonts of the year
// sheet: the PDF yardstick of bench/ratios.py. Writes the file named by its
// argument.
#include "Fonts.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    velorim::registerSheetFonts();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    QPdfWriter writer(&file);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::EnvelopeC4));
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("Arial"), 13));
    p.drawText(QRectF(0, 0, 800, 60), Qt::AlignHCenter, QStringLiteral("Směna A 2024"));
    QFont cells(QStringLiteral("Tahoma"));
    cells.setPixelSize(11);
    p.setFont(cells);
    p.drawText(QPointF(10, 100), QStringLiteral("Leden Únor Březen 1 2 3 R O N"));
    cells.setBold(true);
    p.setFont(cells);
    p.drawText(QPointF(10, 120), QStringLiteral("Celkem hodin"));
    return p.end() ? 0 : 1;
}
