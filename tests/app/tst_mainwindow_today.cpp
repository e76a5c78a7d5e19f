// SPDX-License-Identifier: GPL-3.0-or-later
// Today on the main window: the frame around today's cells, read through
// their accessible text, the status bar's "Dnes ... zítra ...", and both
// moving at midnight while the window stays on the year the user chose.
#include "MainWindowFixture.h"
#include "OutputTestBase.h"
#include "ProgramRun.h"

#include "output/SheetOutput.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace velorim;
using namespace velorim::test;

namespace {

const QString DayShift = QStringLiteral("Směna A");

// Norvata "Směna A" (hand-worked in tst_dayshift): nights on 30 and 31
// December 2024, free on 1 and 2 January 2025. December 2024 starts on a
// Sunday, so its day d is in column 6 + d; January 2025 starts on a
// Wednesday: 1 January is column 3.
std::unique_ptr<MainWindow> crewAWindow(const Files& more = {}) {
    return makeWindow(Files{{QStringLiteral("Norvata-2024.dat"),
                             ini(QStringLiteral("[Nastavená Směna]\nSměna=Směna A\n"))}} +
                      more);
}

QString statusRight(const MainWindow& w) {
    const auto* label = w.findChild<QLabel*>(QStringLiteral("todayLabel"));
    return label ? label->text() : QStringLiteral("<no label>");
}

// The cells whose accessible text speaks of today, as "col,row: text".
QStringList todayCells(MainWindow& w) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(sheetView(w));
    QStringList out;
    if (!table || !table->tableInterface()) return {QStringLiteral("<no table>")};
    QAccessibleTableInterface* cells = table->tableInterface();
    // With a screen reader running, the view tells its accessible table of each
    // recomputation; the offscreen platform runs none, so the test does.
    QAccessibleTableModelChangeEvent reset(sheetView(w),
                                           QAccessibleTableModelChangeEvent::ModelReset);
    cells->modelChange(&reset);
    for (int row = 0; row < cells->rowCount(); ++row)
        for (int col = 0; col < cells->columnCount(); ++col)
            if (QAccessibleInterface* cell = cells->cellAt(row, col)) {
                const QString text = cell->text(QAccessible::Name);
                if (text.contains(QStringLiteral("dnes")))
                    out << QStringLiteral("%1,%2: %3").arg(col).arg(row).arg(text);
            }
    return out;
}

// The timer moved to just before midnight, as the window arms it after the
// user's "Vypočítat"; then the clock passes midnight and the timer fires.
void passMidnight(MainWindow& w, const QDate& lastDay) {
    setFixedDateTime(QDateTime(lastDay, QTime(23, 59, 59, 950)));
    computeButton(w)->click();
    auto* timer = w.findChild<QTimer*>(QStringLiteral("midnightTimer"));
    QVERIFY(timer && timer->isActive() && timer->interval() == 50);
    setFixedDateTime(QDateTime(lastDay.addDays(1), QTime(0, 0, 0, 10)));
    QVERIFY(QTest::qWaitFor([timer] { return timer->interval() > 50; }, 2000));
}

QImage rasterised(const QString& pdf) {
    const QString png = pdf + QStringLiteral(".png");
    const ProgramRun r =
        runProgram(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, pdf});
    return r.status == 0 ? QImage(png) : QImage();
}

} // namespace

class TestMainWindowToday : public OutputTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { installOutputHooks(); }
    void init() {
        resetOutputHooks();
        setFixedDateTime(QDateTime(QDate(2024, 12, 30), QTime(12, 0)));
    }
    void cleanupTestCase() { removeOutputHooks(); }

    void today_isFramedAndToldUntilNewYear() {
        const auto w = crewAWindow();
        QCOMPARE(w->document().crew(), DayShift);
        QCOMPARE(todayCells(*w), (QStringList{"36,23: dnes, 30", "36,24: dnes, N"}));
        QCOMPARE(statusRight(*w), QStringLiteral("Dnes: Noční (N) · zítra: Noční (N)"));
        // Set to the next midnight of the clock: 12 hours from noon.
        auto* timer = w->findChild<QTimer*>(QStringLiteral("midnightTimer"));
        QVERIFY(timer && timer->isActive() && timer->isSingleShot());
        QCOMPARE(timer->interval(), 12 * 3600 * 1000);

        passMidnight(*w, QDate(2024, 12, 30));
        QCOMPARE(todayCells(*w), (QStringList{"37,23: dnes, 31", "37,24: dnes, N"}));
        // Tomorrow is on the sheet of 2025, computed for it.
        QCOMPARE(statusRight(*w), QStringLiteral("Dnes: Noční (N) · zítra: volno"));

        passMidnight(*w, QDate(2024, 12, 31));
        QCOMPARE(todayCells(*w), QStringList()); // 2024 is still shown, without today
        QCOMPARE(yearBox(*w)->value(), 2024);
        QCOMPARE(w->document().year(), 2024);
        QCOMPARE(statusRight(*w), QStringLiteral("Dnes: volno · zítra: volno"));

        yearBox(*w)->setValue(2025);
        computeButton(*w)->click();
        QCOMPARE(todayCells(*w), (QStringList{"3,1: dnes, 1", "3,2: dnes"}));
        QVERIFY(messages.isEmpty());
    }

    // The status bar reads the sheet as shown: a vacation day drawn from the
    // saved plan ("Dovolená" > "Načíst") is what today brings.
    void vacationOverlay_isWhatTodayBrings() {
        const auto w = crewAWindow(
            {{QStringLiteral("Norvata-dovolena-2024.dat"), "[Sm\xecna A]\r\ndny=3012DO\r\n"}});
        mainMenu(*w).loadVacationAction->trigger();
        QVERIFY(messages.isEmpty());
        QCOMPARE(statusRight(*w), QStringLiteral("Dnes: Dovolená (DO) · zítra: Noční (N)"));
        QCOMPARE(todayCells(*w), (QStringList{"36,23: dnes, 30", "36,24: dnes, DO"}));
    }

    // The frame is the screen's alone: the print and the PDF of the sheet
    // with today framed are those of the same sheet without it.
    void printAndPdf_doNotShowTheFrame() {
        const auto w = crewAWindow();
        QVERIFY(showWindow(*w));
        const QImage framed = sheetView(*w)->grab().toImage();
        const QString pdf = desktop() + QStringLiteral("/Velorim 2024 Směna A.pdf");
        mainMenu(*w).printAction->trigger();
        mainMenu(*w).exportPdfAction->trigger();
        const QImage printedFramed = rasterised(printed);
        const QImage pdfFramed = rasterised(pdf);

        setFixedDateTime(QDateTime(QDate(2025, 3, 1), QTime(12, 0))); // 2024 no longer today's year
        computeButton(*w)->click();
        QCOMPARE(todayCells(*w), QStringList());
        QVERIFY(sheetView(*w)->grab().toImage() != framed); // the screen loses the frame
        mainMenu(*w).printAction->trigger();
        mainMenu(*w).exportPdfAction->trigger();
        QVERIFY(!printedFramed.isNull() && !pdfFramed.isNull());
        QCOMPARE(rasterised(printed), printedFramed);
        QCOMPARE(rasterised(pdf), pdfFramed);
    }
};

VELORIM_TEST_MAIN_GUI(TestMainWindowToday)
#include "tst_mainwindow_today.moc"
