// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the splash's caption panel, title and version, into the picture the
// splash shows in its first frame, so that the splash appears before any font
// is loaded. Run once per ratio of device pixels per pixel, under
// QT_SCALE_FACTOR, so that it is drawn exactly as on such a screen.
// Usage: draw-splash-caption OUT_PREFIX (writes OUT_PREFIX-WxH.png)
#include "shell/art.h"
#include "shell/splashcaption.h"
#include "widgets/panel3d.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-splash-caption OUT_PREFIX\n");
        return 2;
    }
    QWidget window;
    const SplashCaption caption = makeSplashCaption(&window);
    if (caption.panel->logicalDpiY() != PreDrawnDpi) {
        std::fprintf(stderr, "draw-splash-caption: the fonts resolve at %d dots per inch, not %d\n",
                     caption.panel->logicalDpiY(), PreDrawnDpi);
        return 1;
    }
    const QImage img = caption.panel->grab().toImage();
    const QString out = QStringLiteral("%1-%2x%3.png")
                            .arg(QString::fromLocal8Bit(argv[1]))
                            .arg(img.width())
                            .arg(img.height());
    if (img.isNull() || !img.save(out)) {
        std::fprintf(stderr, "draw-splash-caption: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
