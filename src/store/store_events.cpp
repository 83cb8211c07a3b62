// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_events.h"

#include "copyads.h"
#include "copypanel.h"
#include "freespace.h"
#include "removeads.h"
#include "shell/appstate.h"
#include "shell/form1.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"

#include <QAction>

namespace {

void mnuCopy_Click(Form1& form) {
    // The medium test comes first, so the space test and its message only happen for a real target
    // folder. The panel appears only when both tests pass.
    if (RefuseCopyOntoMedium(form.app()))
        return;
    if (CheckDiskSpace(form.app()))
        ShowCopyPanel(form);
}

void cmdCopy_Click(Form1& form) {
    // The panel takes part twice: its CopyRun holds the run's state, and as the CopyView it shows
    // the progress.
    RunCopyCommand(form.app(), form.copyPanel->run, *form.copyPanel);
}

void mnuRemove_Click(Form1& form) {
    // Unloading the window runs the exit steps, which end the program.
    if (RemoveAds(form.app()))
        form.close();
}

} // namespace

void ConnectStoreEvents(Form1& form) {
    // The panel must exist before the connections below, which read its buttons.
    form.copyPanel = new CopyPanel(form);
    QObject::connect(form.mnuCopy, &QAction::triggered, &form, [&form] { mnuCopy_Click(form); });
    QObject::connect(form.copyPanel->cmdCopy, &QPushButton::clicked, &form,
                     [&form] { cmdCopy_Click(form); });
    // Cancel only hides pnlProgress; no run is touched.
    QObject::connect(form.copyPanel->cmdCancel, &QPushButton::clicked, form.pnlProgress,
                     &QWidget::hide);
    QObject::connect(form.mnuRemove, &QAction::triggered, &form,
                     [&form] { mnuRemove_Click(form); });
}
