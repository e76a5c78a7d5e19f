// A vacation plan text ("dny"): entries are read until the first one that is
// no number, each whole entry keeps its six characters.
#include "FuzzSupport.h"
#include "UserError.h"
#include "vacation/PlanFile.h"

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString plan = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const int count = vacation::entryCount(plan);
    fuzz::require(count * vacation::EntryLength <= plan.size(), "entries inside the text");
    for (int i = 0; i < count; ++i) {
        try {
            const vacation::PlanEntry e = vacation::entryAt(plan, i);
            fuzz::require(e.code.size() == 2, "two-character code");
            if (e.day >= 0 && e.day < 100 && e.month >= 0 && e.month < 100)
                fuzz::require(vacation::entryText(e.day, e.month, e.code).size() == 6,
                              "entry written back in six characters");
        } catch (const UserError&) {
            break;
        }
    }
    return 0;
}
