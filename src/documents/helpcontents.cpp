// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpcontents.h"

#include "platform/programinfo.h"
#include "shell/appstate.h"
#include "systemhelpviewer.h"

#include <QCoreApplication>

// Looked up relative to the running executable's directory, so the path follows wherever the
// program was started from.
QString HelpFilePath() {
    return ProgramInfo::shippedFile(QCoreApplication::applicationDirPath(),
                                    QStringLiteral("KestrunAds.HLP"));
}

void ShowHelpContents(AppState& app) {
    // With Contents, the help window reloads the file and jumps to its contents topic.
    helpViewer(app.platform).ShowHelp(HelpFilePath(), HelpViewer::Contents);
}
