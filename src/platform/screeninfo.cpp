// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screeninfo.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

// Only the primary screen counts: its pixel width times TwipsPerPixel, or 0 when there is no
// screen.
double SystemScreen::widthTwips() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? double(s->size().width()) * TwipsPerPixel : 0.0;
}

double SystemScreen::heightTwips() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? double(s->size().height()) * TwipsPerPixel : 0.0;
}

// Each screen's geometry in virtual-desktop pixels, in Qt's order; empty when there is no screen.
QList<QRect> SystemScreen::screenRects() const {
    QList<QRect> rects;
    for (const QScreen* s : QGuiApplication::screens())
        rects << s->geometry();
    return rects;
}

// Rectangles that were set win; otherwise one screen at the origin, its twips sizes rounded to
// whole pixels.
QList<QRect> FixedScreen::screenRects() const {
    if (!m_rects.isEmpty())
        return m_rects;
    return {QRect(0, 0, qRound(m_w / TwipsPerPixel), qRound(m_h / TwipsPerPixel))};
}
