// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>

class PictureBox;
class StretchImage;
class QWidget;

// The program's own drawings. `size` is the size a window stores a drawing
// at, in logical pixels; the picture is made for a screen of `ratio` device
// pixels per logical one and carries that ratio, so that it is drawn one to
// one on device pixels and still measures `size`.
QImage renderArt(const QString& name, QSize size, qreal ratio = 1.0,
                 QImage::Format format = QImage::Format_RGB32);
// The drawing made for the screen `widget` is on.
QPixmap artFor(const QWidget* widget, const QString& name, QSize size,
               QImage::Format format = QImage::Format_RGB32);
// The drawing shown in a control, made again for the new screen whenever its
// window moves to one of another ratio (until the control shows something else).
void showArt(PictureBox* box, const QString& name, QSize size);
void showArt(StretchImage* image, const QString& name, QSize size);
// A control (with its children) painted from the picture of itself the build
// stored under `stem`, made for the screen's ratio; on a screen of a ratio no
// picture was made for it paints itself as usual. For controls whose look
// never changes. The build draws at Qt's standard 96 dots per inch; under
// another font resolution the control paints itself.
inline constexpr int PreDrawnDpi = 96;
void showPreDrawn(QWidget* control, const QString& stem);
// The program's icon at every size a desktop's icon theme has.
QIcon programIcon();
