// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mousepointer.h"

#include <QCursor>
#include <QGuiApplication>

// Destroyed while busy, it pops the one override cursor it pushed; already idle, set returns at
// once.
MousePointer::~MousePointer() {
    set(Default);
}

void MousePointer::set(int pointer) {
    const bool busy = pointer == Hourglass;
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Under an application without a GUI only the flag changes, so current() still answers.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}
