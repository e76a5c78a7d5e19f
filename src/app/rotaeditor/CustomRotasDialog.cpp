// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotasDialog.h"
#include "ErrorTexts.h"

#include "Messages.h"
#include "calendar/CustomRotas.h"
#include "rotaeditor/CustomRotaEditor.h"
#include "settings/SavedCalendarType.h"
#include "vacation/CalendarTypeFiles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velorim {

using calendar::CustomRota;

namespace {

// Sets the object name and hands the same pointer back, so a widget can be created, named and
// stored in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The question before a rota goes; it names the rota's data files, which stay.
QString deleteQuestion(const QString& name) {
    QString text = QStringLiteral("Smazat vlastní turnus %1?").arg(quotedText(name));
    const QStringList files = vacation::calendarTypeDataFiles(name);
    if (files.isEmpty()) return text;
    // At most ten file names are listed and the rest are only counted: with 13 files, ten names
    // are shown and the text ends "… a dalších 3".
    constexpr int Listed = 10;
    text += QStringLiteral("\n\nTurnus má v datové složce soubory, které zůstanou na místě:");
    for (const QString& file : files.mid(0, Listed))
        text += QStringLiteral("\n") + file;
    if (files.size() > Listed)
        text += QStringLiteral("\n… a dalších %1").arg(files.size() - Listed);
    return text;
}

} // namespace

CustomRotasDialog::CustomRotasDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomRotasDialog"));
    setWindowTitle(QStringLiteral("Vlastní turnusy"));

    rotaList_ = named(new QTreeWidget, "rotaList");
    rotaList_->setAccessibleName(QStringLiteral("Vlastní turnusy"));
    rotaList_->setRootIsDecorated(false);
    rotaList_->setHeaderLabels(
        {QStringLiteral("Název"), QStringLiteral("Pravidla jako"), QStringLiteral("Délka")});
    // Without stretching the last section, the spare width goes to column 0, so the name column
    // grows and "Délka" stays as wide as its text.
    rotaList_->header()->setStretchLastSection(false);
    rotaList_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    rotaList_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    rotaList_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    rotaList_->setMinimumSize(420, 240);

    auto* newButton = named(new QPushButton(QStringLiteral("Nový")), "newButton");
    editButton_ = named(new QPushButton(QStringLiteral("Upravit")), "editButton");
    deleteButton_ = named(new QPushButton(QStringLiteral("Smazat")), "deleteButton");
    auto* closeButton = named(new QPushButton(QStringLiteral("Zavřít")), "closeButton");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {newButton, editButton_, deleteButton_, closeButton}) {
        // Enter on a rota edits it; no button takes Enter from the list.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // The stretch after "Smazat" pushes "Zavřít" to the bottom of the button column, apart
        // from the three rota buttons.
        if (b == deleteButton_) buttons->addStretch(1);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(rotaList_, 1);
    row->addLayout(buttons);

    connect(newButton, &QPushButton::clicked, this, &CustomRotasDialog::addRota);
    connect(editButton_, &QPushButton::clicked, this, &CustomRotasDialog::editRota);
    connect(deleteButton_, &QPushButton::clicked, this, &CustomRotasDialog::deleteRota);
    connect(closeButton, &QPushButton::clicked, this, &CustomRotasDialog::accept);
    // Activation by double click or Enter ends in editRota, which reads the current item rather
    // than the activated one.
    connect(rotaList_, &QTreeWidget::itemActivated, this, &CustomRotasDialog::editRota);
    connect(rotaList_, &QTreeWidget::currentItemChanged, this, &CustomRotasDialog::updateButtons);

    // The first registered rota starts chosen; with none, the empty name matches no item, so
    // nothing is current and "Upravit" and "Smazat" start disabled.
    const QList<CustomRota>& rotas = calendar::customRotas();
    fillList(rotas.isEmpty() ? QString() : rotas.front().name);
    rotaList_->setFocus();
}

CustomRotasDialog::~CustomRotasDialog() = default;

// Rebuilds the list from the registered rotas each time, so it shows the set as last stored; only
// an item whose name equals `selected` becomes current, and with no match the buttons are
// disabled.
void CustomRotasDialog::fillList(const QString& selected) {
    rotaList_->clear();
    for (const CustomRota& r : calendar::customRotas()) {
        auto* item = new QTreeWidgetItem(
            rotaList_, {r.name, r.rulesAs, QStringLiteral("%1 dní").arg(r.cycle)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        if (r.name == selected) rotaList_->setCurrentItem(item);
    }
    updateButtons();
}

QString CustomRotasDialog::selectedName() const {
    const QTreeWidgetItem* item = rotaList_->currentItem();
    return item ? item->text(0) : QString();
}

void CustomRotasDialog::updateButtons() {
    const bool chosen = rotaList_->currentItem() != nullptr;
    editButton_->setEnabled(chosen);
    deleteButton_->setEnabled(chosen);
}

// The editor stores the rota itself on "Uložit", so an accepted editor means the set has already
// changed; the new name is recorded and chosen in the refilled list.
void CustomRotasDialog::addRota() {
    CustomRotaEditor editor(std::nullopt, this);
    if (editor.exec() != QDialog::Accepted) return;
    changed_ = true;
    const QString name = editor.typedRota().name;
    changes_.changed << name;
    fillList(name);
}

void CustomRotasDialog::editRota() {
    const QString name = selectedName();
    if (name.isEmpty()) return;
    const CustomRota* stored = calendar::findCustomRota(name);
    if (!stored) return;
    // A copy, not the pointer: it is compared with the edited rota after the editor has stored its
    // change.
    CustomRota before = *stored;
    CustomRotaEditor editor(name, this);
    if (editor.exec() != QDialog::Accepted) return;
    changed_ = true;
    const CustomRota after = editor.typedRota();
    // The new name is copied in so that the comparison ignores a rename: renaming "A" to "B" with
    // nothing else changed records {A, B} in renames but adds nothing to changed.
    before.name = after.name;
    if (after.name != name) changes_.renames.push_back({name, after.name});
    if (after != before) changes_.changed << after.name;
    fillList(after.name);
    // The saved start-up type follows only a rename; it is guarded on its own, after the rota
    // change and the list are already done.
    if (after.name != name)
        runGuarded(this, [&] { settings::followSavedCalendarType(name, after.name); });
}

void CustomRotasDialog::deleteRota() {
    const QString name = selectedName();
    if (name.isEmpty()) return;
    // A UserError from the store leaves the file and the registered rotas as they were and skips
    // all the bookkeeping after it.
    runGuarded(this, [&] {
        if (!askYesNo(deleteQuestion(name), this)) return;
        const QList<CustomRota>& before = calendar::customRotas();
        const auto gone = std::find_if(before.begin(), before.end(),
                                       [&](const CustomRota& r) { return r.name == name; });
        if (gone == before.end()) return;
        // The position is taken before the store, since afterwards the rota is no longer in the
        // list.
        const qsizetype at = gone - before.begin();
        storeCustomRotaChange(name, std::nullopt);
        changed_ = true;
        changes_.changed << name;
        // The rota that took its place in the list is chosen next.
        const QList<CustomRota>& rotas = calendar::customRotas();
        // Deleting index 2 of three rotas leaves two and min(2, 1) chooses the new last one;
        // deleting index 0 chooses the rota that moved up into place 0.
        fillList(rotas.isEmpty() ? QString() : rotas[std::min(at, rotas.size() - 1)].name);
        // A saved start-up type naming the deleted rota is moved to an empty name.
        settings::followSavedCalendarType(name, QString());
    });
}

} // namespace velorim
