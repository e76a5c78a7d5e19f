// SPDX-License-Identifier: GPL-3.0-or-later
// The preview of a custom rota: its first four weeks look as the year sheet
// shows those days, and the data files a calendar type owns.
#include "TestEnvironment.h"
#include "calendar/CustomRotas.h"
#include "calendar/RotaPreview.h"
#include "calendar/YearSheet.h"
#include "vacation/CalendarTypeFiles.h"

#include <QtTest>

using namespace velorim;
using namespace velorim::calendar;

namespace {

// Everything a cell shows.
bool sameCell(const Grid& a, int ac, int ar, const Grid& b, int bc, int br) {
    return a.text(ac, ar) == b.text(bc, br) && a.color(ac, ar) == b.color(bc, br) &&
           a.colorTo(ac, ar) == b.colorTo(bc, br) && a.fontColor(ac, ar) == b.fontColor(bc, br) &&
           a.fontStyle(ac, ar) == b.fontStyle(bc, br) && a.balloonAt(ac, ar) == b.balloonAt(bc, br);
}

// The column of a date on the year sheet.
int sheetColumn(const QDate& date) {
    return QDate(date.year(), date.month(), 1).dayOfWeek() - 1 + date.day();
}

} // namespace

class RotaPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init() { test::freshWorkingDirectory(); }
    void cleanup() { setCustomRotas({}); }

    // Every crew of a rota with every shift letter, over dates with public
    // holidays, a month end, a year end and a leap day: each day and shift
    // cell of the preview is the year sheet's cell of that date.
    void preview_showsTheDaysAsTheYearSheet_data() {
        QTest::addColumn<QDate>("anchor");
        QTest::addColumn<int>("firstColumn");
        QTest::newRow("Monday, the usual anchor") << QDate(2021, 1, 4) << 1;
        QTest::newRow("Wednesday before Christmas") << QDate(2023, 12, 20) << 3;
        QTest::newRow("Sunday in February of a leap year") << QDate(2024, 2, 18) << 7;
    }
    void preview_showsTheDaysAsTheYearSheet() {
        QFETCH(QDate, anchor);
        QFETCH(int, firstColumn);
        CustomRota rota;
        rota.name = QStringLiteral("Vše");
        rota.anchor = anchor;
        rota.cycle = 13;
        rota.rulesAs = QStringLiteral("Norvata");
        const QString letters = QStringLiteral("RrOoDNnABC- R");
        for (int i = 0; i < customRotaCrews().size(); ++i)
            rota.patterns.push_back({customRotaCrews()[i], letters.mid(i) + letters.left(i)});
        QCOMPARE(customRotaProblem(rota), QString());
        setCustomRotas({rota});

        const Grid preview = rotaPreview(rota);
        QCOMPARE(preview.colCount(), 36);
        QCOMPARE(preview.rowCount(), 2 + 7);
        QCOMPARE(previewColumn(anchor, 0), firstColumn);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(preview.text(0, PreviewFirstCrewRow + i), customRotaCrews()[i]);
        // Columns without a day stay empty.
        for (int c = 1; c < firstColumn; ++c)
            QVERIFY(preview.text(c, PreviewDayRow).isEmpty());
        for (int c = firstColumn + PreviewDays; c <= PreviewColumns; ++c)
            QVERIFY(preview.text(c, PreviewDayRow).isEmpty());

        QMap<std::pair<int, QString>, Grid> sheets;
        const auto sheetOf = [&](int year, const QString& crew) -> const Grid& {
            const auto key = std::make_pair(year, crew);
            if (!sheets.contains(key)) {
                SheetRequest req;
                req.calendarType = rota.name;
                req.crew = crew;
                req.year = year;
                computeYearSheet(sheets[key], req);
            }
            return sheets[key];
        };
        int holidays = 0;
        for (int day = 0; day < PreviewDays; ++day) {
            const QDate date = anchor.addDays(day);
            const int c = previewColumn(anchor, day);
            QCOMPARE(c, firstColumn + day);
            const QByteArray where = date.toString(Qt::ISODate).toUtf8();
            const Grid& sheet = sheetOf(date.year(), customRotaCrews().front());
            QVERIFY2(
                sameCell(preview, c, PreviewDayRow, sheet, sheetColumn(date), dayRow(date.month())),
                where);
            QCOMPARE(preview.text(c, PreviewDayRow), QString::number(date.day()));
            if (preview.balloonAt(c, PreviewDayRow)) ++holidays;
            for (int i = 0; i < 7; ++i) {
                const Grid& crewSheet = sheetOf(date.year(), customRotaCrews()[i]);
                QVERIFY2(sameCell(preview, c, PreviewFirstCrewRow + i, crewSheet, sheetColumn(date),
                                  shiftRow(date.month())),
                         QByteArray(where + ' ' + customRotaCrews()[i].toUtf8()));
            }
        }
        // Christmas and New Year fall into the second row's weeks.
        QCOMPARE(holidays, anchor.year() == 2023 ? 4 : 0);
        // The weekday heading is the year sheet's.
        const Grid& sheet = sheetOf(anchor.year(), customRotaCrews().front());
        for (int c = 1; c <= PreviewColumns; ++c)
            QVERIFY2(sameCell(preview, c, PreviewWeekdayRow, sheet, c, 0), QByteArray::number(c));
        QCOMPARE(preview.text(6, PreviewWeekdayRow), QStringLiteral("So"));
    }

    // A rota as it is being typed: a cycle longer than a pattern leaves the
    // rest of the cycle empty, no cycle takes the pattern's length, a crew
    // without a pattern has no row, and the last days of the year 9999 end
    // the preview.
    void preview_takesTheRotaAsTyped() {
        CustomRota rota;
        rota.anchor = QDate(2021, 1, 4);
        rota.cycle = 3;
        rota.patterns = {{QStringLiteral("Denní B"), QStringLiteral("DN")},
                         {QStringLiteral("Směna A"), QString()}};
        Grid preview = rotaPreview(rota);
        QCOMPARE(preview.rowCount(), 3);
        QCOMPARE(preview.text(0, 2), QStringLiteral("Denní B"));
        QStringList shifts;
        for (int c = 1; c <= 7; ++c)
            shifts << preview.text(c, 2);
        QCOMPARE(shifts, (QStringList{"D", "N", "", "D", "N", "", "D"}));

        rota.cycle = 0;
        preview = rotaPreview(rota);
        QCOMPARE(preview.text(3, 2), QStringLiteral("D"));
        QCOMPARE(preview.text(28, 2), QStringLiteral("N"));

        rota.anchor = QDate(9999, 12, 25); // a Saturday
        preview = rotaPreview(rota);
        QCOMPARE(preview.text(6, PreviewDayRow), QStringLiteral("25"));
        QCOMPARE(preview.text(12, PreviewDayRow), QStringLiteral("31"));
        QCOMPARE(preview.text(12, 2), QStringLiteral("D"));
        QVERIFY(preview.text(13, PreviewDayRow).isEmpty());
        QVERIFY(preview.text(13, 2).isEmpty());

        rota.anchor = QDate();
        preview = rotaPreview(rota);
        for (int c = 1; c <= PreviewColumns; ++c)
            QVERIFY(preview.text(c, PreviewDayRow).isEmpty() && preview.text(c, 2).isEmpty());
        QCOMPARE(preview.text(1, PreviewWeekdayRow), QStringLiteral("Po"));
    }

    // The calendar settings files and vacation plans of a type, whatever the
    // letter case of their names, and nothing of a type whose name only
    // starts alike.
    void dataFiles_areThoseNamedAfterTheType() {
        for (const char* name :
             {"Alfa-2024.dat", "alfa-dovolena-2023.dat", "ALFA-1.dat", "Alfa B-2024.dat",
              "Alfa-B-2024.dat", "Alfa-dovolena-B-2024.dat", "Alfa-2024.txt", "Alfa-0.dat",
              "Alfa-02024.dat", "Alfa.dat", "dovolena-2024-Alfa.dat", "Beta-2024.dat"})
            test::writeFile(QString::fromUtf8(name), "[x]\r\n");
        QDir().mkdir(QStringLiteral("Alfa-2025.dat"));
        QCOMPARE(vacation::calendarTypeDataFiles(QStringLiteral("Alfa")),
                 (QStringList{"ALFA-1.dat", "Alfa-2024.dat", "alfa-dovolena-2023.dat"}));
        QCOMPARE(vacation::calendarTypeDataFiles(QStringLiteral("Alfa B")),
                 QStringList{"Alfa B-2024.dat"});
        QCOMPARE(vacation::calendarTypeDataFiles(QStringLiteral("Gama")), QStringList());
    }
};

VELORIM_TEST_MAIN_CORE(RotaPreviewTest)
#include "tst_rotapreview.moc"
