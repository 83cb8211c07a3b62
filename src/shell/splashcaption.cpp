// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "splashcaption.h"

#include "platform/fonts.h"
#include "platform/twips.h"
#include "widgets/panel3d.h"

#include <QLabel>

SplashCaption makeSplashCaption(QWidget* parent) {
    auto* panel = new Panel3D(parent);
    // Set inside SSPanel1 at 5760 twips down, just below the picture, which ends at 360 + 5295 =
    // 5655.
    panel->setGeometry(twipsRect(360, 5760, 8520, 1095));
    panel->setFont(arial(14.25, true));
    panel->setCaption(QStringLiteral("  Kestrun Ads - The Marketing of Ruzariz's Zephcar"));

    // The version is joined to "v" at compile time; its place is relative to the caption panel,
    // toward its right.
    auto* version = new QLabel(QStringLiteral("v" KESTRUN_VERSION), panel);
    version->setGeometry(twipsRect(7680, 480, 495, 255));
    version->setFont(msSansSerif(8.25, true));
    // Both widgets belong to parent through Qt's ownership; the caller keeps only the pointers.
    return {panel, version};
}
