// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotaChanges.h"

namespace velorim {

QString CustomRotaChanges::nameAfter(const QString& type) const {
    QString name = type;
    // Renames are applied in order, so chains follow through: A to B and then B to C map A to C.
    for (const auto& [before, after] : renames)
        if (name == before) name = after;
    return name;
}

bool CustomRotaChanges::affects(const QString& type) const {
    const QString now = nameAfter(type);
    // True when the name changed, or when the name it has now is listed as changed.
    return now != type || changed.contains(now);
}

} // namespace velorim
