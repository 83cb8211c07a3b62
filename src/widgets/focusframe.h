// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QPainter;

// A frame that shows which control has the keyboard focus, drawn where the
// style draws none: 2 pixels wide, in black or white, whichever stands out
// more from the control's face (at least 3 : 1 on any face).
void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

// The frame as a layer above a control's children, for a control whose
// children cover it; clicks go through it.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
