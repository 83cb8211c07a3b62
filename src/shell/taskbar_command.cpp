// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "taskbar_command.h"

#include "appstate.h"
#include "form1.h"
#include "menukeys.h"
#include "startup.h"

#include <QAction>

TaskbarCommand::TaskbarCommand(AppState& app, Form1& form)
    : QObject(&form), m_app(app), m_form(form) {
    setObjectName(QStringLiteral("TaskbarCommand"));
}

void TaskbarCommand::ToggleTaskbar() {
    Taskbar& taskbar = *m_app.platform.taskbar;
    // The handle is looked up on each toggle and kept in the app state for Form_Resize.
    m_app.TaskbarHandle = taskbar.FindWindow();
    // The caption is compared as shown, so the access-key mark does not matter.
    if (shownCaption(m_form.mnuHideStatus) == HideStatusCaption) {
        taskbar.ShowWindow(m_app.TaskbarHandle, Taskbar::Hide);
        // Starts the span in which resizes are taken as this command's own.
        m_since.start();
        // Restored first, so a maximised window can take the new size.
        m_form.showNormal();
        // The outer window, frame included, covers the whole screen.
        WindowTwips t;
        t.width = m_app.platform.screen->widthTwips();
        t.height = m_app.platform.screen->heightTwips();
        // Left and top stay 0, so the window starts at the screen's corner.
        m_form.setWindowTwips(t);
        m_form.mnuHideStatus->setText(ShowStatusText);
    } else {
        taskbar.ShowWindow(m_app.TaskbarHandle, Taskbar::ShowNormal);
        // With the taskbar back, no resize is the command's own.
        m_since.invalidate();
        m_form.mnuHideStatus->setText(HideStatusText);
    }
}

// True only while the span runs, the window is normal and under m_settleMs has passed; any other
// resize ends the span, so later resizes are the user's.
bool TaskbarCommand::answersOwnResize() {
    if (!m_since.isValid())
        return false;
    // Minimising or maximising is always the user's.
    const bool normal = !(m_form.windowState() &
                          (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (normal && m_since.elapsed() < m_settleMs)
        return true;
    m_since.invalidate();
    return false;
}

void TaskbarCommand::Form_Resize() {
    // With the taskbar shown, or during the command's own resize, nothing changes; any other
    // resize brings the taskbar back and the caption with it.
    if (shownCaption(m_form.mnuHideStatus) == HideStatusCaption || answersOwnResize())
        return;
    m_app.platform.taskbar->ShowWindow(m_app.TaskbarHandle, Taskbar::ShowNormal);
    m_form.mnuHideStatus->setText(HideStatusText);
}
