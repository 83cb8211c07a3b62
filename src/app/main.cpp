// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "documents/systemhelpviewer.h"
#include "media/imageargument.h"
#include "platform/clipboard.h"
#include "platform/diskspace.h"
#include "platform/endsignals.h"
#include "platform/printer.h"
#include "platform/qtmessageboxes.h"
#include "platform/shelllinks.h"
#include "shell/appstate.h"
#include "shell/programstart.h"
#include "wiring.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KestrunAds"));
    // The desktop ties the window to its launcher and icon: by this name on
    // Wayland, by the window class (the application name, StartupWMClass in
    // the entry) on X11.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrun-ads"));

    AppState app;
    app.connectSubsystems = ConnectSubsystems;
    Platform& p = app.platform;
    p.program = ProgramInfo::fromProcess(QCoreApplication::arguments());
    p.messages = std::make_shared<QtMessageBoxes>(p.program.Title);
    p.files = std::make_shared<Files>(std::make_shared<DriveMap>(DriveMap::fromSystem()));
    MapImageArguments(*p.files, QCoreApplication::arguments().mid(1));
    p.settings = std::make_shared<SettingsStore>();
    p.screen = std::make_shared<SystemScreen>();
    p.instanceLock = std::make_shared<InstanceLock>();
    p.taskbar = makeSystemTaskbar();
    p.printer = std::make_shared<PrinterService>();
    p.clipboard = std::make_shared<ClipboardService>();
    p.shellLinks = std::make_shared<ShellLinks>();
    p.helpViewer = std::make_shared<SystemHelpViewer>();
    p.diskSpace = std::make_shared<DiskSpace>();
    p.endProcess = &Platform::endProcessNow;
    // Ended by a signal from outside, the taskbar comes back too.
    EndSignals endSignals(p);

    ProgramStart start(app);
    return qapp.exec();
}
