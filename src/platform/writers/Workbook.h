// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "OpcPackage.h"
#include "WorkbookSheet.h"

#include <QStringList>

namespace velorim::output {

// A spreadsheet workbook (Office Open XML) that takes sheets by name. Only
// what a sheet needs is touched: the other sheets, their styles, names and
// anything else in the package stay as they were.
class Workbook {
public:
    // A workbook read from its bytes; empty bytes give a new workbook without
    // sheets. Raises std::runtime_error for bytes that are no workbook.
    explicit Workbook(const QByteArray& bytes = {});

    QStringList sheetNames() const;

    // Writes the sheet under its name (its rows when the workbook is saved): a sheet of that name
    // (letter case aside, as spreadsheets compare names) is replaced in its place, else the sheet
    // is added at the end. The workbook opens on it.
    void putSheet(const WorkbookSheet& sheet);

    QByteArray save() const { return package_.save(); }
    // The workbook written through `target`, the sheets' rows as they come.
    void save(const settings::SeekableWriter& target) const { package_.save(target); }

private:
    void createNew();
    void dropCalculationChain(Relationships& rels);
    void deselectSheets(const QString& except, Relationships& rels);
    // The defined names that print the sheet at `position`: its titles.
    void setPrintNames(pugi::xml_node root, int position, const QString& titles);
    // The styles part, ready to take the styles of a sheet (see putSheet).
    QString stylesPart(Relationships& rels);

    OpcPackage package_;
    QString workbookPart_;
};

} // namespace velorim::output
