// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Calendar types the main window treats in a way of their own. The crews are
// calendar::crewNames().
namespace velorim::names {

inline const QString Norvata = QStringLiteral("Norvata");
inline const QString RanniSmena = QStringLiteral("Ranní směna");
inline const QString RanniSemitsky = QStringLiteral("Ranní semitský");

} // namespace velorim::names
