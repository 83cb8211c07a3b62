// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1_load.h"

#include "appstate.h"
#include "form1.h"
#include "startup.h"
#include "widgets/picturebox.h"

#include <QAction>
#include <QLineEdit>

// The instance check runs before the ads search, so a second copy ends without ever asking for the
// medium; either failure leaves the window unsized and unshown.
bool Form1_Load(AppState& app, Form1& form) {
    if (!CheckSingleInstance(app))
        return false;
    if (!LocateAds(app))
        return false;
    // The size rule reads the form's own controls, in pixels, instead of SizingControls' defaults.
    SizingControls controls;
    controls.image1Left = form.Image1->x();
    controls.image1Width = form.Image1->width();
    controls.text1Top = form.Text1->y();
    controls.text1Height = form.Text1->height();
    const WindowPlacement placement = PlaceMainWindow(app, form.windowTwips(), controls);
    // Off 800 × 600 the taskbar command is withdrawn from the bar.
    if (placement.hideStatusMenu)
        form.mnuHideStatus->setVisible(false);
    form.setWindowTwips(placement.rect);
    // Set only once every step above got through.
    app.ZoomMode = QStringLiteral("1");
    return true;
}
