// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell_commands.h"

#include "form1.h"
#include "resolution.h"
#include "taskbar_command.h"

#include <QAction>

void ConnectShellCommands(Form1& form) {
    AppState& app = form.app();
    // Parented to the form, so it lives and dies with it; nothing else keeps the pointer.
    auto* taskbar = new TaskbarCommand(app, form);
    QObject::connect(form.mnuHideStatus, &QAction::triggered, taskbar,
                     &TaskbarCommand::ToggleTaskbar);
    // Each resize goes to the taskbar command, which may bring the taskbar back after the user's
    // own resize.
    QObject::connect(&form, &Form1::resized, taskbar, &TaskbarCommand::Form_Resize);
    // The form is the context, so the lambda's reference to app is dropped with the form.
    QObject::connect(form.mnuResolution, &QAction::triggered, &form,
                     [&app] { CheckScreenResolution(app); });
}
