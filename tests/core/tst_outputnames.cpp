// SPDX-License-Identifier: GPL-3.0-or-later
// What decides the names, texts and document information of the exports.
#include "ErrorTexts.h"
#include "OutputReaders.h"
#include "TestEnvironment.h"
#include "output/OutputNames.h"
#include "output/PdfDocumentInfo.h"
#include "vacation/PlanFile.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <stdexcept>

using namespace velorim;
using namespace velorim::output;

namespace {

// A one-page PDF written object by object, its cross-reference table counted
// as it is built; with or without a document information dictionary.
QByteArray handMadePdf(bool withInfo) {
    // Objects are numbered from 1 in the order object() is called: the catalog is 1, the page tree
    // 2, the page 3 and the information dictionary 4. These numbers must match the fixed
    // references 2 0 R, 3 0 R and 4 0 R in the bodies and the trailer, so the calls must stay in
    // this order.
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray& body) {
        // The offset is taken before the object is appended, so each entry is the byte position
        // where "N 0 obj" starts. For example, the catalog starts at 9, just after the 9-byte
        // "%PDF-1.4\n" header.
        offsets << pdf.size();
        // offsets.size() is read after the append, so it is the object's own number: the first
        // call writes "1 0 obj", the fourth writes "4 0 obj".
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>");
    if (withInfo) object("<< /Title (Old title) /Producer (by hand) >>");
    // This is taken before the table is written, so startxref points at the "xref" keyword itself.
    const qsizetype xref = pdf.size();
    // The table covers object 0 and every written object: 4 entries without the information
    // dictionary, 5 with it. Entry 0 is the fixed free entry that heads the table.
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes: a ten-digit zero-padded offset, the generation, "n", a
    // space and a newline. Offset 9 becomes "0000000009 00000 n \n".
    for (const qsizetype o : offsets)
        pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    // /Size repeats the table's count, and /Info is named only when object 4 was written. A reader
    // therefore sees either no information or the old title and producer, which is what the two
    // rows of the document-information test rely on.
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R" +
           (withInfo ? " /Info 4 0 R" : "") + " >>\nstartxref\n" + QByteArray::number(xref) +
           "\n%%EOF\n";
    return pdf;
}

// What pdfinfo reads from `pdf`, its exit status under "exit".
QMap<QString, QString> pdfinfo(const QByteArray& pdf) {
    // The folder is removed when dir goes out of scope, which happens after the helper has read
    // the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf"));
    test::writeFileAt(path, pdf);
    // If the helper leaves the status untouched, the reported exit is -1, and a test expecting "0"
    // fails.
    int status = -1;
    QMap<QString, QString> out = test::pdfInfo(path, &status);
    // The status is stored as text beside the fields that were read, so a test compares it like
    // any other field.
    out.insert(QStringLiteral("exit"), QString::number(status));
    return out;
}

} // namespace

class OutputNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a year, a crew and whether vacation is shown, together with the exact PDF and
    // workbook names expected.
    void yearSheetNames_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<bool>("vacation");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("workbook");
        // The PDF name joins the year and crew with a space, while the workbook name puts " - "
        // between them.
        QTest::newRow("crew A") << 2021 << QStringLiteral("Směna A") << false
                                << QStringLiteral("Velorim 2021 Směna A.pdf")
                                << QStringLiteral("Velorim 2021 - Směna A.xlsx");
        // Showing vacation changes only the PDF name; the workbook name stays the same.
        QTest::newRow("vacation shown") << 2021 << QStringLiteral("Směna A") << true
                                        << QStringLiteral("Velorim 2021 a dovolená Směna A.pdf")
                                        << QStringLiteral("Velorim 2021 - Směna A.xlsx");
        // The year is written as a plain number, so 812 keeps its three digits.
        QTest::newRow("year without leading zeros")
            << 812 << QStringLiteral("Ranní") << false << QStringLiteral("Velorim 812 Ranní.pdf")
            << QStringLiteral("Velorim 812 - Ranní.xlsx");
        // a name cannot lead out of the folder
        QTest::newRow("separators") << 2021 << QStringLiteral("../x\\y") << false
                                    << QStringLiteral("Velorim 2021 ___x_y.pdf")
                                    << QStringLiteral("Velorim 2021 - ___x_y.xlsx");
    }
    // Three names are checked from one year and crew. In the separators row, "../x\\y" comes out
    // as "___x_y": both dots and both slashes become underscores.
    void yearSheetNames() {
        QFETCH(int, year);
        QFETCH(QString, crew);
        QFETCH(bool, vacation);
        QFETCH(QString, pdf);
        QFETCH(QString, workbook);
        QCOMPARE(yearSheetPdfName(year, crew, vacation), pdf);
        QCOMPARE(yearSheetWorkbookName(year, crew), workbook);
        // the calendar takes the workbook's name with its own ending
        QCOMPARE(yearSheetCalendarName(year, year, crew),
                 workbook.chopped(4) + QStringLiteral("ics"));
    }

    // When the first and last years differ they are joined by a hyphen. When they are equal, as in
    // the name table, only one year appears.
    void calendarOfSeveralYears_namesTheRange() {
        QCOMPARE(yearSheetCalendarName(2021, 2023, QStringLiteral("Směna A")),
                 QStringLiteral("Velorim 2021-2023 - Směna A.ics"));
    }

    void yearSheetTexts_asTheUserReadsThem() {
        // The two lines of the header are separated by a carriage return, not a newline.
        QCOMPARE(yearSheetPdfHeader(QStringLiteral("PKS Norvata s. p.   Zbrodov"), 2021,
                                    QStringLiteral("Směna A")),
                 QStringLiteral("PKS Norvata s. p.   Zbrodov\rVelorim 2021 Směna A"));
        // Each message is compared whole, so differences between formats are part of what is
        // expected. Only the PDF message has a comma before "do adresáře", and it omits "na rok".
        QCOMPARE(yearSheetPdfMessage(2021, QStringLiteral("Směna A"),
                                     QStringLiteral("/home/jan/Plocha/Velorim 2021 Směna A.pdf")),
                 QStringLiteral("Velorim 2021, pro Směna A.\n"
                                "Byl vyexportován ve formátu PDF, do adresáře: \n\n"
                                "/home/jan/Plocha/Velorim 2021 Směna A.pdf"));
        QCOMPARE(yearSheetWorkbookMessage(2021, QStringLiteral("Směna A"),
                                          QStringLiteral("/d/Velorim 2021 - Směna A.xlsx")),
                 QStringLiteral("Velorim na rok 2021, pro Směna A.\n"
                                "Byl vyexportován ve formátu XLS do adresáře: \n\n"
                                "/d/Velorim 2021 - Směna A.xlsx"));
        QCOMPARE(yearSheetCalendarMessage(2021, QStringLiteral("Směna A"),
                                          QStringLiteral("/d/Velorim 2021 - Směna A.ics")),
                 QStringLiteral("Velorim na rok 2021, pro Směna A.\n"
                                "Byl vyexportován ve formátu ICS do adresáře: \n\n"
                                "/d/Velorim 2021 - Směna A.ics"));
        // With equal years the text uses "v roce" and a single year. The next check shows that
        // different years switch it to "v letech" with the range.
        QCOMPARE(yearSheetCalendarEmptyMessage(2021, 2021, QStringLiteral("Směna E")),
                 QStringLiteral("Pro Směna E není v roce 2021 žádná směna.\n"
                                "Kalendář ICS nebyl vytvořen."));
        QCOMPARE(yearSheetCalendarEmptyMessage(2021, 2022, QStringLiteral("Směna E")),
                 QStringLiteral("Pro Směna E není v letech 2021-2022 žádná směna.\n"
                                "Kalendář ICS nebyl vytvořen."));
        // The print message has no path; it only says the sheet went to the printer.
        QCOMPARE(yearSheetPrintMessage(2021, QStringLiteral("Směna A")),
                 QStringLiteral("Velorim na rok 2021, pro Směna A.\n\nByl odeslán na tiskárnu"));
    }

    // A name, path or text holding "%1" or "%2" reaches each message as it is:
    // the placeholders of a message are filled once, all together.
    void messages_keepPercentSignsOfNamesAndPaths_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // Both the crew and the path contain placeholders. If a message filled its placeholders
        // one call at a time, a "%2" inside the crew inserted for "%1" would be replaced by the
        // next call.
        const QString crew = QStringLiteral("Směna %2");
        const QString path = QStringLiteral("/home/%1/Plocha/dovolena-2025-%1 %2.pdf");
        QTest::newRow("not an integer") << notAnIntegerText(QStringLiteral("%1%2"))
                                        << QStringLiteral("„%1%2“ není platné celé číslo.");
        QTest::newRow("not a number") << notANumberText(QStringLiteral("%2,%1"))
                                      << QStringLiteral("„%2,%1“ není platné číslo.");
        QTest::newRow("not a date") << notADateText(QStringLiteral("%1. %2."))
                                    << QStringLiteral("„%1. %2.“ není platné datum.");
        // ENOSPC makes the reason come from the error number. The next row passes no number, and
        // for a path under a folder that does not exist it expects "Složka neexistuje".
        QTest::newRow("write refused with its reason")
            << writeRefusedText(path, ENOSPC)
            << QStringLiteral("Soubor ") + path +
                   QStringLiteral(" nelze uložit: Na disku není místo");
        QTest::newRow("write refused, reason read off the path")
            << writeRefusedText(QStringLiteral("/nonexistent-%1/%2/a.pdf"))
            << QStringLiteral("Soubor /nonexistent-%1/%2/a.pdf nelze uložit: Složka neexistuje");
        QTest::newRow("year sheet PDF")
            << yearSheetPdfMessage(2021, crew, path)
            << QStringLiteral("Velorim 2021, pro Směna %2.\nByl vyexportován ve formátu PDF, do "
                              "adresáře: \n\n") +
                   path;
        QTest::newRow("year sheet workbook")
            << yearSheetWorkbookMessage(2021, crew, path)
            << QStringLiteral("Velorim na rok 2021, pro Směna %2.\nByl vyexportován ve formátu XLS "
                              "do adresáře: \n\n") +
                   path;
        QTest::newRow("year sheet calendar")
            << yearSheetCalendarMessage(2021, crew, path)
            << QStringLiteral("Velorim na rok 2021, pro Směna %2.\nByl vyexportován ve formátu ICS "
                              "do adresáře: \n\n") +
                   path;
        QTest::newRow("empty calendar")
            << yearSheetCalendarEmptyMessage(2021, 2022, crew)
            << QStringLiteral("Pro Směna %2 není v letech 2021-2022 žádná směna.\n"
                              "Kalendář ICS nebyl vytvořen.");
        QTest::newRow("year sheet print")
            << yearSheetPrintMessage(2021, crew)
            << QStringLiteral("Velorim na rok 2021, pro Směna %2.\n\nByl odeslán na tiskárnu");
        QTest::newRow("planner PDF")
            << plannerPdfMessage(2025, crew, path)
            << QStringLiteral("Dovolená na rok 2025, pro Směna %2.\nByla vyexportován ve formátu "
                              "PDF, do adresáře: \n\n") +
                   path;
        QTest::newRow("planner workbook")
            << plannerWorkbookMessage(2025, crew, path)
            << QStringLiteral("Dovolená na rok 2025, pro Směna %2.\nByl vyexportován ve formátu "
                              "XLS do adresáře: \n\n") +
                   path;
        QTest::newRow("vacation export")
            << vacationExportMessage(QStringLiteral("Dovolená 2025 %1 %2.pdf"))
            << QStringLiteral(
                   "Dovolená byla uložena na plochu,\npod názvev Dovolená 2025 %1 %2.pdf");
        // The first six characters become "05.03. %1". The next six do not start with a day and
        // month in digits, and they appear unchanged after the comma.
        QTest::newRow("entries kept in the plan file")
            << vacation::keptEntriesMessage(QStringLiteral("0503%1%1%2%2"))
            << QStringLiteral("Tyto dny plánu nejsou v plánovači mezi dny k plánování, a proto se "
                              "nezobrazí:\n05.03. %1, %1%2%2\n\nPři uložení zůstanou v souboru "
                              "dovolené beze změny.");
    }
    void messages_keepPercentSignsOfNamesAndPaths() {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QCOMPARE(message, expected);
    }

    // Of the numbers tried, only 5 selects Documents; 0, 16 and -1 fall back to the desktop.
    void folderNumbers_fiveIsDocumentsElseDesktop_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("documents");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("5") << 5 << true;
        QTest::newRow("16 (another shell folder)") << 16 << false;
        QTest::newRow("-1") << -1 << false;
    }
    void folderNumbers_fiveIsDocumentsElseDesktop() {
        QFETCH(int, number);
        QFETCH(bool, documents);
        QCOMPARE(specialFolderFromNumber(number) == SpecialFolder::Documents, documents);
        // The folder and the name are joined with a single slash.
        QCOMPARE(pathInFolder(QStringLiteral("/home/jan/Plocha"), QStringLiteral("a.pdf")),
                 QStringLiteral("/home/jan/Plocha/a.pdf"));
    }

    // One row gives the original file an old information dictionary to replace; the other gives it
    // none, so a dictionary must be added.
    void documentInfo_readersSeeEveryField_data() {
        QTest::addColumn<bool>("withInfo");
        QTest::newRow("replaces the dictionary") << true;
        QTest::newRow("adds a dictionary") << false;
    }
    void documentInfo_readersSeeEveryField() {
        QFETCH(bool, withInfo);
        const QByteArray original = handMadePdf(withInfo);
        PdfDocumentInfo info;
        info.title = QStringLiteral("Velorim");
        // The subject and author contain letters outside ASCII, so the check also shows that their
        // encoding reads back unchanged.
        info.subject = QStringLiteral("Směny Ʃ");
        info.author = QStringLiteral("Jiří Ševčík");
        info.creator = QStringLiteral("program Velorim v.3");
        info.producer = QStringLiteral("Velorim");
        // The creation time is given in UTC, but only its year is checked against what the reader
        // reports.
        info.created = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
        const QByteArray updated = withDocumentInfo(original, info);

        QVERIFY(updated.startsWith(original)); // an update only adds
        const QMap<QString, QString> read = pdfinfo(updated);
        // Exit status 0 means the reader accepted the file with the added section.
        QCOMPARE(read.value(QStringLiteral("exit")), QStringLiteral("0"));
        QCOMPARE(read.value(QStringLiteral("Title")), QStringLiteral("Velorim"));
        QCOMPARE(read.value(QStringLiteral("Subject")), QStringLiteral("Směny Ʃ"));
        QCOMPARE(read.value(QStringLiteral("Author")), QStringLiteral("Jiří Ševčík"));
        QCOMPARE(read.value(QStringLiteral("Creator")), QStringLiteral("program Velorim v.3"));
        QCOMPARE(read.value(QStringLiteral("Producer")), QStringLiteral("Velorim"));
        QVERIFY(read.value(QStringLiteral("CreationDate")).contains(QStringLiteral("2021")));
        // The page count and size come from the original page object, which shows the original
        // objects are still reachable after the update.
        QCOMPARE(read.value(QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(read.value(QStringLiteral("Page size")), QStringLiteral("200 x 100 pts"));
    }

    void documentInfo_bytesWithoutTrailerAreRefused() {
        // Bytes without a trailer cannot be extended, so withDocumentInfo throws
        // std::runtime_error instead of returning bytes.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 withDocumentInfo("%PDF-1.4\nnothing else", PdfDocumentInfo{}));
    }
};

VELORIM_TEST_MAIN_CORE(OutputNamesTest)
#include "tst_outputnames.moc"
