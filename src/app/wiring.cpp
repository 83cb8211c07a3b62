// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wiring.h"

#include "catalogue/catalogue_events.h"
#include "documents/document_events.h"
#include "documents/systemhelpviewer.h"
#include "platform/clipboard.h"
#include "platform/diskspace.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/shelllinks.h"
#include "shell/shell_commands.h"
#include "store/store_events.h"
#include "view/view_events.h"

// AppState takes this as connectSubsystems, both in main and in the start-up benchmark, so all
// five subsystems are joined to the window through this one call.
void ConnectSubsystems(Form1& form) {
    ConnectCatalogueEvents(form);
    ConnectViewEvents(form);
    ConnectStoreEvents(form);
    ConnectDocumentEvents(form);
    ConnectShellCommands(form);
}

// ProgramStart runs this through the lambda main passes it. Each assignment replaces the service
// the Platform held, and the old one goes once no other shared_ptr keeps it.
void MakeWindowedServices(Platform& p) {
    p.printer = std::make_shared<PrinterService>();
    p.clipboard = std::make_shared<ClipboardService>();
    p.shellLinks = std::make_shared<ShellLinks>();
    p.helpViewer = std::make_shared<SystemHelpViewer>();
    p.diskSpace = std::make_shared<DiskSpace>();
}
