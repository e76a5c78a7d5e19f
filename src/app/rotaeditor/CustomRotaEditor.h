// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calendar/CustomRotas.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;

namespace velorim {

class GridView;

// Stores one change of "Turnusy.dat" under its lock, on the file as it is on
// disk then (another program may have changed it since it was read), and
// registers the rotas of the file as written for the running program.
// `rota` takes the place of the rota named `replaced`, or comes last when
// there is none of that name (any more); with no `rota`, the rota named
// `replaced` goes. A refusal raises UserError and leaves the file and the
// registered rotas as they were.
void storeCustomRotaChange(const std::optional<QString>& replaced,
                           const std::optional<calendar::CustomRota>& rota);

// The editor of one custom rota, new or registered: its fields, one pattern a
// crew, and the first four weeks of each crew as the year sheet shows them,
// following the typing. "Uložit" checks the rota and the set it joins and
// stores the set; on a problem the message is shown and the editor stays open
// with everything typed. Its widgets carry their English names as object
// names.
class CustomRotaEditor : public QDialog {
    Q_OBJECT
public:
    // `edited`: the name of the registered rota to edit; none for a new one.
    explicit CustomRotaEditor(const std::optional<QString>& edited, QWidget* parent = nullptr);
    ~CustomRotaEditor() override;

    // The rota as the fields hold it, not checked.
    calendar::CustomRota typedRota() const;

private:
    void buildFields(QBoxLayout* column);
    void showRota(const calendar::CustomRota& rota);
    void updatePreview();
    void save();

    std::optional<QString> edited_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* firmNameEdit_ = nullptr;
    QLineEdit* sidebarCaptionEdit_ = nullptr;
    QLineEdit* anchorEdit_ = nullptr;
    QLineEdit* cycleEdit_ = nullptr;
    QComboBox* rulesBox_ = nullptr;
    QList<QLineEdit*> patternEdits_; // in the order of calendar::customRotaCrews()
    QLabel* previewLabel_ = nullptr;
    GridView* previewView_ = nullptr;
};

} // namespace velorim
