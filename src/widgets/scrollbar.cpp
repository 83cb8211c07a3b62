// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scrollbar.h"

#include "focusframe.h"

#include <QKeyEvent>
#include <QPainter>

// The slider always runs 0 … |Max|; with a negative maximum its position p
// stands for the value −p, which keeps 0 at the left (top) end.
ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    QScrollBar::setRange(0, 0);
    setTracking(false); // no Change while the thumb is dragged
    // A click on the bar gives it the focus, so the arrow keys, Page Up/Down,
    // Home and End scroll the ad from then on.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBar::fromSlider);
    connect(this, &QAbstractSlider::sliderMoved, this,
            [this](int position) { emit Scroll(m_max < 0 ? -position : position); });
}

void ScrollBar::setMax(int max) {
    m_max = max;
    {
        const QSignalBlocker block(this);
        QScrollBar::setRange(0, max < 0 ? -max : max);
    }
    apply(m_value, true);
}

void ScrollBar::setValue(int value) {
    apply(value, true);
}

void ScrollBar::apply(int value, bool notify) {
    const int lo = qMin(0, m_max), hi = qMax(0, m_max);
    value = qBound(lo, value, hi);
    {
        const QSignalBlocker block(this);
        QScrollBar::setValue(m_max < 0 ? -value : value);
    }
    if (value == m_value)
        return;
    m_value = value;
    if (notify)
        emit Change(value);
}

void ScrollBar::fromSlider(int position) {
    apply(m_max < 0 ? -position : position, true);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt's horizontal bar takes Right for a step back, its vertical bar Right
    // for a step up; here Right and Down move towards the maximum on either
    // bar, as the arrow at the right (bottom) end does, Left and Up back.
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Right || key == Qt::Key_Down) {
            triggerAction(SliderSingleStepAdd);
            event->accept();
            return;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Up) {
            triggerAction(SliderSingleStepSub);
            event->accept();
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    // The style draws no focus on a scroll bar; the keys must show where they go.
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect(), palette());
    }
}
