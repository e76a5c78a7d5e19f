// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>
#include <QWidget>

namespace velorim {

// A panel with a lowered bevel whose background runs from one colour at the
// top to another at the bottom.
class GradientPanel : public QFrame {
    Q_OBJECT
public:
    GradientPanel(const QColor& from, const QColor& to, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor from_;
    QColor to_;
};

// A centred caption with its mirror image fading out below it.
class ReflectionLabel : public QWidget {
    Q_OBJECT
public:
    ReflectionLabel(const QString& text, int reflectionHeight, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int reflectionHeight_;
};

} // namespace velorim
