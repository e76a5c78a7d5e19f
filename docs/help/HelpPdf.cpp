// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the help page into the PDF that "Nápověda PDF" opens:
//   velorim_helppdf Velorim.html Velorim.pdf
// Qt's text layout reads the page's HTML and style sheet, breaks it into A4
// pages with their numbers and embeds the fonts, so the Czech letters stay
// text that can be searched and copied.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: velorim_helppdf PAGE.html OUTPUT.pdf\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    QFile page(source);
    if (!page.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(source).absolutePath() + u'/'));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setHtml(QString::fromUtf8(page.readAll()));

    QPdfWriter pdf(target);
    pdf.setTitle(QStringLiteral("Velorim – nápověda"));
    pdf.setCreator(QStringLiteral("Velorim"));
    pdf.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setResolution(300);
    // Without a page size of its own the document takes the writer's pages,
    // with margins of 2 cm and the page number at the foot of each page.
    document.print(&pdf);
    if (!QFileInfo(target).isFile() || QFileInfo(target).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
