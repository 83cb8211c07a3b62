// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowfocus.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Menus, tool tips and the splash never hold the keyboard.
bool holdsKeyboard(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

} // namespace

WindowFocus::WindowFocus(QWidget* mainWindow) : QObject(mainWindow), m_main(mainWindow) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        QWidget* window = now ? now->window() : nullptr;
        if (!window || !holdsKeyboard(window))
            return;
        m_recent.removeAll(nullptr);
        m_recent.removeAll(window);
        m_recent.append(window);
    });
}

bool WindowFocus::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!holdsKeyboard(w) || event->spontaneous())
        return false;
    if (type == QEvent::Show && w == m_main) {
        // Once it is on the screen; the window system may not map it at once.
        QTimer::singleShot(0, m_main, [this] {
            if (m_main->isVisible() && !QApplication::activeWindow())
                m_main->activateWindow();
        });
    } else if (type == QEvent::Hide && w != m_main) {
        QTimer::singleShot(0, this, &WindowFocus::activateLatest);
    }
    return false;
}

void WindowFocus::activateLatest() {
    if (QApplication::activeWindow() || QApplication::activePopupWidget())
        return;
    // A modal window still open keeps the keyboard before all others.
    QWidget* next = QApplication::activeModalWidget();
    for (qsizetype i = m_recent.size() - 1; !next && i >= 0; --i)
        if (m_recent[i] && m_recent[i]->isVisible())
            next = m_recent[i];
    if (!next && m_main->isVisible())
        next = m_main;
    if (next)
        next->activateWindow();
}
