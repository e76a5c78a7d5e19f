// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the settings dialog tests share: a main window in a fresh working
// directory with the dialog opened for it as its "Nastavení" command opens
// it, the dialog's widgets found by their object names, the messages
// recorded and a colour picker that answers in place of the user.

#include "DataFiles.h"
#include "TestEnvironment.h"

#include "Clock.h"
#include "MainWindowFixture.h"
#include "Messages.h"
#include "calendar/Catalogue.h"
#include "calendar/YearSheet.h"
#include "settings/IniFile.h"
#include "settingsdialog/ColorPanel.h"
#include "settingsdialog/ColorPicker.h"
#include "settingsdialog/SettingsDialog.h"
#include "widgets/RadioGroup.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(velorim::Color)

namespace velorim {
// Colours in failure messages as #RRGGBB.
inline char* toString(const Color& c) {
    return qstrdup(c.isNone() ? "none" : c.toText().toUtf8().constData());
}
} // namespace velorim

namespace velorim::test {

inline int typeIndex(const QString& type) {
    return int(calendar::calendarTypeNames().indexOf(type));
}

// A value of a data file of the working directory, "<none>" when missing.
inline QString valueIn(const QString& file, const QString& section, const QString& key) {
    return IniFile(dataFilePath(file)).readString(section, key, QStringLiteral("<none>"));
}

inline QStringList filesHere() {
    return QDir::current().entryList(QDir::Files, QDir::Name);
}

// The quarter colours of the files, as #RRGGBB.
inline const Color Q1 = Color::hex(0xE5FFFF);
inline const Color Q2 = Color::hex(0xB9FFA8);
inline const Color Q3 = Color::hex(0xFFFF80);
inline const Color Q4 = Color::hex(0xDFD184);

// "Barvy.dat" before anything was picked: the four quarter colours, twelve empty slots.
inline QByteArray emptySlots(int from) {
    QByteArray text;
    for (char c = char('A' + from); c <= 'P'; ++c)
        text += "Color" + QByteArray(1, c) + "=FFFFFFFF\r\n";
    return text;
}
inline const QByteArray DefaultSlotLines =
    "ColorA=FFFFE5\r\nColorB=A8FFB9\r\nColorC=80FFFF\r\nColorD=84D1DF\r\n";

class SettingsDialogFixture {
protected:
    QStringList messages;
    std::unique_ptr<MainWindow> w;
    std::unique_ptr<SettingsDialog> d;

    // The colour picker answers with `answer`; `userSlots` edits its slots as a user would.
    struct PickCall {
        QColor initial;
        settings::ColorSlots offered;
    };
    QList<PickCall> picks;
    std::optional<QColor> answer;
    std::function<void(settings::ColorSlots&)> userSlots;

    // For initTestCase, init, cleanup and cleanupTestCase.
    void setUpTestCase() {
        setFixedDateTime(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        setMessageRecorder([this](const QString& t) { messages << t; });
        setColorPicker([this](QWidget*, const QColor& initial, settings::ColorSlots& offered) {
            picks << PickCall{initial, offered};
            if (userSlots) userSlots(offered);
            return answer;
        });
    }
    void setUp() {
        freshWorkingDirectory();
        messages.clear();
        picks.clear();
        answer.reset();
        userSlots = nullptr;
    }
    void tearDown() {
        d.reset();
        w.reset();
    }
    void tearDownTestCase() {
        setMessageRecorder({});
        setColorPicker({});
    }

    // A main window and the dialog for its year, followed by the window.
    void open() {
        w = std::make_unique<MainWindow>();
        reopen();
    }
    void reopen() {
        d.reset();
        d = std::make_unique<SettingsDialog>(w->document().year(), w.get());
        w->followSettings(*d);
    }

    // The dialog's widget of that name and type; the test ends when there is none.
    template <typename W> W* find(const QString& name) const {
        W* widget = d->findChild<W*>(name);
        if (!widget)
            qFatal("The settings dialog has no %s named %s", W::staticMetaObject.className(),
                   qPrintable(name));
        return widget;
    }
    QAction* action(const QString& name) const { return find<QAction>(name); }
    QAbstractButton* button(const QString& name) const { return find<QAbstractButton>(name); }
    QCheckBox* checkBox(const QString& name) const { return find<QCheckBox>(name); }
    CheckGroup* checkGroup(const QString& name) const { return find<CheckGroup>(name); }
    QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
    QGroupBox* group(const QString& name) const { return find<QGroupBox>(name); }
    QComboBox* list(const QString& name) const { return find<QComboBox>(name); }
    ColorPanel* panel(const QString& name) const { return find<ColorPanel>(name); }
    RadioGroup* radioGroup(const QString& name) const { return find<RadioGroup>(name); }

    QList<QAbstractButton*> crewButtons() const {
        QList<QAbstractButton*> out;
        for (const char* name : {"ranniButton", "denniAButton", "denniBButton", "crewAButton",
                                 "crewBButton", "crewCButton", "crewDButton", "crewEButton"})
            out << button(QLatin1String(name));
        return out;
    }
    // The caption of the checked crew button, "" for none.
    QString checkedCrew() const {
        for (QAbstractButton* b : crewButtons())
            if (b->isChecked()) return b->text();
        return QString();
    }
    QStringList disabledCrews() const {
        QStringList out;
        for (QAbstractButton* b : crewButtons())
            if (!b->isEnabled()) out << b->text();
        return out;
    }
    void clickType(const QString& type) {
        QVERIFY(typeIndex(type) >= 0);
        radioGroup(QStringLiteral("calendarTypeChoice"))->button(typeIndex(type))->click();
    }
    QStringList texts(const QStringList& editNames) const {
        QStringList out;
        for (const QString& name : editNames)
            out << edit(name)->text();
        return out;
    }
    QStringList fundTexts() const {
        return texts({"ranniFundEdit", "denniAFundEdit", "denniBFundEdit", "crewAFundEdit",
                      "crewBFundEdit", "crewCFundEdit", "crewDFundEdit", "crewEFundEdit",
                      "allDayFundEdit"});
    }
    QStringList slidingTexts() const {
        return texts({"denniASlidingEdit", "denniBSlidingEdit", "crewASlidingEdit",
                      "crewBSlidingEdit", "crewCSlidingEdit", "crewDSlidingEdit"});
    }
    QStringList hourTexts() const {
        QStringList out;
        for (const char* name : {"morningHoursBox", "afternoonHoursBox", "nightHoursBox",
                                 "dayHoursBox", "longNightHoursBox", "allDayHoursBox"})
            out << list(QLatin1String(name))->currentText();
        return out;
    }
    // Column 0 of the day rows of the months, the month names on the main sheet.
    Color monthCell(int month) const {
        return w->document().grid().color(0, calendar::dayRow(month));
    }

    // A framed group's caption and the captions of its options, if any.
    void checkCaptions(const QString& name, const QString& caption, const QStringList& items) {
        open();
        auto* box = d->findChild<QGroupBox*>(name);
        QVERIFY(box);
        QCOMPARE(box->title(), caption);
        QStringList shown;
        if (auto* r = qobject_cast<RadioGroup*>(box))
            for (int i = 0; i < r->count(); ++i)
                shown << r->button(i)->text();
        if (auto* c = qobject_cast<CheckGroup*>(box))
            for (int i = 0; i < c->count(); ++i)
                shown << c->box(i)->text();
        QCOMPARE(shown, items);
    }

    // The items of a drop-down list.
    void checkListItems(const QString& name, const QStringList& items) {
        open();
        auto* box = d->findChild<QComboBox*>(name);
        QVERIFY(box);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        QCOMPARE(shown, items);
    }

    // A field is labelled by its label (a list's own name is its text); a
    // button or panel is named by its caption.
    void checkAccessibleName(const QString& name, const QString& label, bool labelled) {
        open();
        auto* widget = d->findChild<QWidget*>(name);
        QVERIFY(widget);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(widget);
        if (!labelled) {
            QCOMPARE(field->text(QAccessible::Name), label);
            return;
        }
        // Labelled by its label, and by the frame around it.
        QStringList labels;
        for (const auto& relation : field->relations(QAccessible::Label))
            labels << relation.first->text(QAccessible::Name);
        QVERIFY2(labels.contains(label), qPrintable(labels.join(u'|')));
    }
};

} // namespace velorim::test
