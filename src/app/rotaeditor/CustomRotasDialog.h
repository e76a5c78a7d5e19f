// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rotaeditor/CustomRotaChanges.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QTreeWidget;

namespace velorim {

// "Vlastní turnusy": the registered custom rotas, with "Nový", "Upravit"
// (also a double click or Enter on a rota), "Smazat" and "Zavřít". Each
// change is stored at once: "Turnusy.dat" is written and the rotas are
// registered again. Deleting asks first and leaves the rota's data files in
// place. The calendar type saved for the start ("Nastaveni.dat") follows a
// renamed or deleted rota (settings::followSavedCalendarType). Its widgets
// carry their English names as object names.
class CustomRotasDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomRotasDialog(QWidget* parent = nullptr);
    ~CustomRotasDialog() override;

    // Whether a rota was added, changed or deleted while the dialog was open.
    bool rotasChanged() const { return changed_; }
    // What those changes did, for the windows that show a calendar type.
    const CustomRotaChanges& changes() const { return changes_; }

private:
    void fillList(const QString& selected);
    QString selectedName() const;
    void updateButtons();

    // Handlers.
    void addRota();
    void editRota();
    void deleteRota();

    QTreeWidget* rotaList_ = nullptr;
    QPushButton* editButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    bool changed_ = false;
    CustomRotaChanges changes_;
};

} // namespace velorim
