#pragma once

#include <QString>

// Names the main window compares the calendar type and the crew with.
namespace velorim::names {

inline const QString Norvata = QStringLiteral("Norvata");
inline const QString RanniSmena = QStringLiteral("Ranní směna");
inline const QString RanniSemitsky = QStringLiteral("Ranní semitský");

inline const QString Ranni = QStringLiteral("Ranní");
inline const QString DenniA = QStringLiteral("Denní A");

} // namespace velorim::names
