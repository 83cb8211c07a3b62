// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spinbutton.h"

#include "focusframe.h"

#include <QKeyEvent>
#include <QToolButton>

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::LeftArrow);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::RightArrow);
    m_down->setAccessibleName(QStringLiteral("Back"));
    m_up->setAccessibleName(QStringLiteral("Forward"));
    for (QToolButton* b : {m_down, m_up}) {
        b->setAutoRepeat(true);
        // The control as a whole takes the focus; an arrow clicked passes it on.
        b->setFocusPolicy(Qt::NoFocus);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Step through the ads"));
    // The arrows cover the whole control: its focus is drawn above them.
    m_focusFrame = new FocusFrame(this);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::SpinDown);
    connect(m_up, &QToolButton::clicked, this, &SpinButton::SpinUp);
}

void SpinButton::resizeEvent(QResizeEvent*) {
    const int half = width() / 2;
    m_down->setGeometry(0, 0, half, height());
    m_up->setGeometry(half, 0, width() - half, height());
    m_focusFrame->setGeometry(rect());
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
    QToolButton* arrow = nullptr;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            arrow = m_up;
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            arrow = m_down;
            break;
        default:
            break;
        }
    }
    if (!arrow) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // One step per key, as one click of that arrow; what the step does with
    // the focus is for the mouse, the keys go on here.
    arrow->click();
    setFocus(Qt::OtherFocusReason);
}

void SpinButton::focusInEvent(QFocusEvent* event) {
    m_focusFrame->show();
    m_focusFrame->raise();
    QWidget::focusInEvent(event);
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
    m_focusFrame->hide();
    QWidget::focusOutEvent(event);
}
