// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace velorim {

// What the list of custom rotas changed while it was open, for a window that
// shows a calendar type: the renames in the order they were made and the
// rotas whose shifts may be others now.
struct CustomRotaChanges {
    QList<std::pair<QString, QString>> renames; // old name -> new name
    QStringList changed; // rotas added, edited or deleted, by their names then

    bool isEmpty() const { return renames.isEmpty() && changed.isEmpty(); }
    // The name that the type called `type` before the changes has after them.
    QString nameAfter(const QString& type) const;
    // Whether the type called `type` before the changes is another now:
    // renamed, edited or deleted (what it is called now may be no type).
    bool affects(const QString& type) const;
};

} // namespace velorim
