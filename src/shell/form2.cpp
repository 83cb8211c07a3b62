// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form2.h"

#include "art.h"
#include "platform/twips.h"
#include "splashcaption.h"
#include "widgets/accessible.h"
#include "widgets/designpalette.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    // The title is the window's name inside the program; a screen reader
    // tells the user whose window it is.
    setAccessibleRole(this, QAccessible::Window);
    setAccessibleName(QStringLiteral("Kestrun Ads"));
    setAutoFillBackground(true);
    setPalette(designPalette(ControlFace, Qt::black));
    setFixedSize(twipsToPixels(9240), twipsToPixels(7185));

    SSPanel1 = new Panel3D(this);
    SSPanel1->setGeometry(twipsRect(0, 0, 9255, 7215));

    Picture2 = new PictureBox(SSPanel1);
    Picture2->setGeometry(twipsRect(360, 360, 8535, 5295));
    showArt(Picture2, QStringLiteral("splash.svg"), QSize(600, 363));

    // Drawn by the build: the splash's first frame loads no font.
    const SplashCaption caption = makeSplashCaption(SSPanel1);
    SSPanel2 = caption.panel;
    Label1 = caption.version;
    showPreDrawn(SSPanel2, QLatin1String(SplashCaptionArt));

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer); // three seconds, not "about three"
    connect(Timer1, &QTimer::timeout, this, &Form2::finished);
    Timer1->start();
}
