// SPDX-License-Identifier: GPL-3.0-or-later
#include "Messages.h"

#include "UserError.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <exception>

namespace velorim {

namespace {

// The recorder lives in a function-local static, built on first use and shared by showBox and
// setMessageRecorder; a default-constructed, empty function means no recorder is set.
MessageRecorder& recorder() {
    static MessageRecorder r;
    return r;
}

void showBox(const QString& text, QMessageBox::Icon icon, QWidget* window) {
    // With a recorder set, the text goes to it and no box is built, so nothing waits on exec().
    if (recorder()) {
        recorder()(text);
        return;
    }
    // No parent: a dialog without one is centred on its screen, which is the
    // screen of the window the command came from when there is one.
    QMessageBox box(icon, QStringLiteral("Velorim"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    if (window && window->screen()) box.setScreen(window->screen());
    box.exec();
}

} // namespace

void showMessage(const QString& text) {
    showBox(text, QMessageBox::NoIcon, nullptr);
}

void showError(const QString& text, QWidget* window) {
    showBox(text, QMessageBox::Critical, window);
}

// Returns true only when the "Ano" button was the one clicked; closing the box any other way
// leaves clickedButton() different from `yes`, so the answer is false.
bool askYesNo(const QString& text, QWidget* window) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velorim"), text, QMessageBox::NoButton);
    QPushButton* yes = box.addButton(QStringLiteral("Ano"), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Ne"), QMessageBox::NoRole));
    box.setWindowModality(Qt::ApplicationModal);
    if (window && window->screen()) box.setScreen(window->screen());
    box.exec();
    return box.clickedButton() == yes;
}

void setMessageRecorder(MessageRecorder r) {
    recorder() = std::move(r);
}

// Only UserError and std::exception are caught, UserError first so its own message() is shown;
// exceptions of any other type pass on to the caller.
bool runGuarded(QWidget* window, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const UserError& e) {
        showError(e.message(), window);
    } catch (const std::exception& e) {
        showError(QString::fromUtf8(e.what()), window);
    }
    // Reached only after one of the handlers has shown its error box.
    return false;
}

} // namespace velorim
