// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exitsteps.h"

#include "appstate.h"
#include "form1.h"
#include "platform/vbnumber.h"
#include "startup.h"

void RunExitSteps(AppState& app, Form1& form) {
    app.platform.taskbar->ShowWindow(app.TaskbarHandle, Taskbar::ShowNormal);
    // A minimised window's frame does not show its normal place, so the settings saved before are
    // kept; in full screen, windowTwips already returns the place before it.
    if (!form.isMinimized()) {
        const WindowTwips t = form.windowTwips();
        auto& s = *app.platform.settings;
        const QString title = app.platform.program.Title;
        const QString section = QStringLiteral("Settings");
        // Each twips measure is narrowed to float and written as text by singleToText, under the
        // Settings section of the program's title.
        s.SaveSetting(title, section, QStringLiteral("MainLeft"), singleToText(float(t.left)));
        s.SaveSetting(title, section, QStringLiteral("MainTop"), singleToText(float(t.top)));
        s.SaveSetting(title, section, QStringLiteral("MainWidth"), singleToText(float(t.width)));
        s.SaveSetting(title, section, QStringLiteral("MainHeight"), singleToText(float(t.height)));
    }
    // Runs last, after every setting has been saved.
    app.platform.terminate();
}
