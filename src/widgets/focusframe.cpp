// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "focusframe.h"

#include "designpalette.h"

#include <QPainter>

void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button);
    // Ties go to black. On the 0xC0 face black gives about 11.5 and white about 1.8, so the ink is
    // black.
    const QColor ink = contrastRatio(face, Qt::black) >= contrastRatio(face, Qt::white)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    // The pen, brush and hint are restored afterwards, so a caller that goes on painting with this
    // painter sees its own settings again.
    painter.save();
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A 2-pixel pen is centred on its path: the path runs 1 pixel inside.
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

FocusFrame::FocusFrame(QWidget* parent) : QWidget(parent) {
    // Clicks reach the children beneath, such as the spin arrows the frame covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Hidden until the owning control shows and raises it, as SpinButton does on focus.
    hide();
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Uses the parent's palette, so the ink is chosen against the face of the control it covers;
    // the frame needs a parent.
    drawFocusFrame(painter, rect(), parentWidget()->palette());
}
