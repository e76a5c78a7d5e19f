// SPDX-License-Identifier: GPL-3.0-or-later
// A vacation plan text ("dny") as the planner and the year sheet read it:
// entries are taken until the first one that is no number; what the planner
// saves afterwards (the entries it shows and those it could not place) loads
// back the same.
#include "FuzzSupport.h"
#include "UserError.h"
#include "YearSheetFixture.h"
#include "vacation/PlanFile.h"
#include "vacation/Planner.h"
#include "vacation/PlannerSheet.h"

using namespace velorim;

namespace {

// A twelve-hour crew's planner over a year of day shifts, opened once.
const vacation::Planner& emptyPlanner() {
    static const vacation::Planner planner = [] {
        fuzz::workFolder();
        return vacation::openPlanner(vacation::PlannerInput{
            QStringLiteral("Norvata"), QStringLiteral("Směna A"), 2024, QStringLiteral("Firma"),
            false, test::yearSheet(2024, QStringLiteral("D"))});
    }();
    return planner;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString plan = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const int count = vacation::entryCount(plan);
    fuzz::require(count * vacation::EntryLength <= plan.size(), "entries inside the text");
    for (int i = 0; i < count; ++i) {
        try {
            const vacation::PlanEntry e = vacation::entryAt(plan, i);
            fuzz::require(e.code.size() == 2, "two-character code");
        } catch (const UserError&) {
            break;
        }
    }

    Grid year = test::yearSheet(2024, QStringLiteral("D"));
    try {
        vacation::drawVacationOverlay(year, plan);
    } catch (const UserError&) {
    }

    // What the planner saves after a load holds every entry it could not place.
    const auto loadAndSave = [](const QString& text) {
        vacation::Planner p = emptyPlanner();
        QString kept;
        try {
            vacation::loadPlan(p.sheet, p.layout, text, kept);
        } catch (const UserError&) {
        }
        vacation::countPlan(p.sheet, p.layout, p.funds);
        return vacation::withKeptEntries(vacation::planText(p.sheet, p.layout), kept);
    };
    const QString saved = loadAndSave(plan);
    fuzz::require(saved.size() <= plan.size(), "a save adds no entry");
    fuzz::require(loadAndSave(saved) == saved, "a saved plan loads back the same");
    return 0;
}
