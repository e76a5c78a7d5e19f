// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QResizeEvent>
#include <QString>

namespace velorim {

// A one-line label that shows as much of its text as fits, cut with "…", and
// the whole text in its tip: for a message of any length in a status bar of
// fixed width.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;

    void setFullText(const QString& text) {
        full_ = text;
        setToolTip(text);
        showFitted();
    }
    const QString& fullText() const { return full_; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        showFitted();
    }

private:
    void showFitted() {
        setText(fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width()));
    }

    QString full_;
};

} // namespace velorim
