// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace velorim {

// Every message of the program goes through here: a modal box captioned
// "Velorim" with one OK button, centred on the screen.
void showMessage(const QString& text);

// The box for an error that ended a command.
void showError(const QString& text, QWidget* window = nullptr);

// A question in a modal box captioned "Velorim" with the buttons "Ano" and
// "Ne", "Ne" the default; true when the user answers "Ano".
bool askYesNo(const QString& text, QWidget* window = nullptr);

// Tests hand in a recorder that takes the text instead of the box, so no test
// ever waits for a click. An empty function brings the box back.
using MessageRecorder = std::function<void(const QString& text)>;
void setMessageRecorder(MessageRecorder recorder);

// Runs one command. An error raised inside (UserError or any std::exception)
// ends the command and its text goes to the error box; nothing reaches the
// event loop. What the command did before the failing step stays. Returns
// false when the command was ended by an error.
bool runGuarded(QWidget* window, const std::function<void()>& command);

} // namespace velorim
