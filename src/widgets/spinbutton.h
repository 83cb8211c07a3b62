// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QToolButton;

// A spin button of two arrows side by side; each arrow raises its own signal,
// once per click and repeatedly while held. It is one stop of the Tab order:
// Up or Right presses the forward arrow, Down or Left the back arrow, and the
// focus stays on the control.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* downArrow() const { return m_down; }
    QToolButton* upArrow() const { return m_up; }

signals:
    void SpinDown();
    void SpinUp();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QToolButton* m_down;
    QToolButton* m_up;
    QWidget* m_focusFrame;
};
