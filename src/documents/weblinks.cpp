// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "weblinks.h"

#include "platform/crlf.h"
#include "platform/msgboxstyle.h"
#include "platform/shelllinks.h"
#include "shell/appstate.h"

void OpenWebPage(AppState& app, const QString& address) {
    app.platform.taskbar->ShowWindow(app.TaskbarHandle, Taskbar::ShowNormal);
    if (shellLinks(app.platform).ShellExecute(address))
        return;
    // Nothing else would tell the user that the click did nothing; the
    // address is given whole, so that it can be typed into a browser.
    app.MessageText = QStringLiteral("No web browser could be opened to show") + CRLF + CRLF +
                      ShellLinks::urlForAddress(address).toString() + CRLF + CRLF +
                      QStringLiteral("Please open this address in your web browser.") + CRLF;
    app.platform.MsgBox(app.MessageText, MsgStyle::Exclamation, ProductTitle);
}

void VisitQuillonSoftware(AppState& app) {
    OpenWebPage(app, QuillonHomePage);
}

void RegisterOnline(AppState& app) {
    OpenWebPage(app, QuillonRegisterPage);
}
