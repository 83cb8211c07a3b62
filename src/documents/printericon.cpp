// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printericon.h"

#include "shell/art.h"

QIcon printerPicture() {
    QIcon icon;
    // Each pass adds the same 16 x 16 picture rendered at one device-pixel ratio; QIcon then picks
    // whichever suits the screen.
    for (qreal ratio : {1.0, 2.0, 3.0})
        icon.addPixmap(QPixmap::fromImage(
            renderArt(QStringLiteral("printer.svg"), QSize(16, 16), ratio, QImage::Format_ARGB32)));
    return icon;
}
