// SPDX-License-Identifier: GPL-3.0-or-later
// Which crews each calendar type offers in the tabs and in the "Směny" menu.
#include "TestEnvironment.h"
#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"

#include <QtTest>

using namespace velorim::calendar;

namespace {

// One expected result: the calendar type's name, its visible tabs as a string of digits such as
// "0345", and its menu items, with "," between items in a group and "|" where a visible separator
// falls.
struct OfferRow {
    QString type, tabs, menu;
};

// The table of offered crews, typed in by group: tabs shown as a string of
// tab numbers, the menu as its visible items with "|" for a separator.
std::vector<OfferRow> offerTable() {
    std::vector<OfferRow> rows;
    // Adds one row for each type in the list, and all of them share the same tabs and menu, so
    // types that offer the same crews are typed in only once.
    const auto group = [&](const QStringList& types, const char* tabs, const char* menu) {
        for (const QString& t : types)
            rows.push_back({t, QString::fromLatin1(tabs), QString::fromUtf8(menu)});
    };
    // Norvata shows every tab but tab 7, and both separators: Ranní, then Denní A and B, then
    // Směna A to D.
    group({QStringLiteral("Norvata")}, "0123456",
          "Ranní|Denní A,Denní B|Směna A,Směna B,Směna C,Směna D");
    // Only the morning crew: one tab and no visible separator, so the whole menu is a single
    // group.
    group({QStringLiteral("Ranní směna")}, "0", "Ranní");
    // Both morning items and no separator. The semitsky check at the end of the test expects the
    // flag to be set for this type only.
    group({QStringLiteral("Ranní semitský")}, "01", "Ranní,Ranní semitský");
    group({QStringLiteral("Zidoz ever AR"), QStringLiteral("Celodenní"),
           QStringLiteral("Mini víkendy"), QStringLiteral("Pekařský"),
           QStringLiteral("Třísměnný týdenní I"), QStringLiteral("Třísměnný týdenní II"),
           QStringLiteral("Třísměnný půlený"), QStringLiteral("Třísměnný semitský")},
          "0345", "Ranní|Směna A,Směna B,Směna C");
    group({QStringLiteral("Zirod Urereruz"), QStringLiteral("Dvousměnný"),
           QStringLiteral("Dvousměnný semitský"), QStringLiteral("Krátký - dlouhý denní"),
           QStringLiteral("Krátký - dlouhý noční"), QStringLiteral("Prodejna krátký - dlouhý"),
           QStringLiteral("Prodejna ranní - odpolední")},
          "034", "Ranní|Směna A,Směna B");
    group({QStringLiteral("Nepřetržitý 6-4 I"), QStringLiteral("Nepřetržitý 6-4 II"),
           QStringLiteral("Přesýpačky"), QStringLiteral("Signálky")},
          "034567", "Ranní|Směna A,Směna B,Směna C,Směna D,Směna E");
    group({QStringLiteral("Cyklonky I"), QStringLiteral("Cyklonky II"),
           QStringLiteral("Čtyřdenky I"), QStringLiteral("Čtyřdenky II"),
           QStringLiteral("Dvoudenky I"), QStringLiteral("Dvoudenky II"),
           QStringLiteral("Hybridky I"), QStringLiteral("Hybridky II"),
           QStringLiteral("Kolotoč 4x2 I"), QStringLiteral("Kolotoč 4x2 II"),
           QStringLiteral("Krácená neděle"), QStringLiteral("Krátký - Dlouhý střídačka"),
           QStringLiteral("Krátký - Dlouhý 14+14 I"), QStringLiteral("Krátký - Dlouhý 14+14 II"),
           QStringLiteral("Nepřetržitý 2-2"), QStringLiteral("Obdenky"), QStringLiteral("Postupky"),
           QStringLiteral("Střílečky I"), QStringLiteral("Střílečky II")},
          "03456", "Ranní|Směna A,Směna B,Směna C,Směna D");
    return rows;
}

} // namespace

class CrewOfferTest : public QObject {
    Q_OBJECT

private slots:
    // Both lists are sorted before they are compared, so a missing, extra or doubled type in the
    // table fails the test, whatever order the table is in.
    void tableNamesEveryTypeOnce() {
        QStringList names;
        for (const OfferRow& r : offerTable())
            names << r.type;
        names.sort();
        QStringList all = calendarTypeNames();
        all.sort();
        QCOMPARE(names, all);
    }

    void everyTypeOffersItsCrews_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QString>("menu");
        for (const OfferRow& r : offerTable())
            QTest::newRow(r.type.toUtf8().constData()) << r.type << r.tabs << r.menu;
    }
    void everyTypeOffersItsCrews() {
        QFETCH(QString, type);
        QFETCH(QString, tabs);
        QFETCH(QString, menu);
        const CrewOffer offer = crewOffer(type);
        QString shownTabs;
        // Builds the digit string from the eight tab flags; for example, flags set at 0, 3, 4 and
        // 5 give "0345".
        for (int t = 0; t < 8; ++t)
            if (offer.tabVisible[std::size_t(t)]) shownTabs += QString::number(t);
        QCOMPARE(shownTabs, tabs);

        // Index i here is the same index i in menuVisible, in menu order.
        static const QStringList itemNames{
            QStringLiteral("Ranní"),   QStringLiteral("Ranní semitský"), QStringLiteral("Denní A"),
            QStringLiteral("Denní B"), QStringLiteral("Směna A"),        QStringLiteral("Směna B"),
            QStringLiteral("Směna C"), QStringLiteral("Směna D"),        QStringLiteral("Směna E")};
        // menu order: Ranní, Ranní semitský, sep, Denní A, Denní B, sep, Směna A..E
        QStringList parts;
        QString current;
        // Adds a visible item to the open group, with a comma before each item except the first.
        const auto item = [&](int i) {
            if (!offer.menuVisible[std::size_t(i)]) return;
            current += (current.isEmpty() ? QString() : QStringLiteral(",")) + itemNames[i];
        };
        // A visible separator closes the open group. A hidden one does nothing, so the items on
        // both sides of it join one group.
        const auto separator = [&](bool visible) {
            if (!visible) return;
            parts << current;
            current.clear();
        };
        // For "Ranní směna" only item 0 is visible and both separators are hidden, so parts ends
        // as ["Ranní"] and the join gives "Ranní".
        item(0);
        item(1);
        separator(offer.separatorAfterRanniVisible);
        item(2);
        item(3);
        separator(offer.separatorBeforeCrewsVisible);
        for (int i = 4; i < 9; ++i)
            item(i);
        // Closes the final group, the Směna items, which has no separator after it.
        parts << current;
        QCOMPARE(parts.join(QLatin1Char('|')), menu);
        // semitsky must be set for "Ranní semitský" and clear for every other type.
        QCOMPARE(offer.semitsky, type == QStringLiteral("Ranní semitský"));
    }
};

QTEST_GUILESS_MAIN(CrewOfferTest)
#include "tst_crewoffer.moc"
