// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "caldav/CalendarSync.h"
#include "sync/SyncPlan.h"
#include "sync/SyncSetup.h"

#include <QList>
#include <QString>

namespace velorim::app {

// The events `velorim export --ics` writes for the set-up's type, crew and
// years, each as the calendar object that goes to the server, with the saved
// vacation plan and rescue duties drawn over the sheet as the window draws
// them. The type must be known (custom rotas registered first).
QList<sync::WantedEvent> wantedSyncEvents(const sync::SyncSetup& setup);

// "Vytvořeno 12, změněno 3, smazáno 1, beze změny 532", with ", chyby N"
// where events failed.
QString syncResultLine(const caldav::SyncResult& result);

} // namespace velorim::app
