// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scrolling.h"

#include "shell/form1.h"
#include "widgets/button3d.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"

int ZoomWidth(const Form1& form) {
    // The view runs from the left of the client area to SSCommand1's right edge, less the vertical
    // bar's width.
    return form.SSCommand1->x() + form.SSCommand1->width() - form.VScr->width();
}

void HScroll1_Change(Form1& form, int value) {
    // For example, a value of 100 puts picDest at x -100 with 100 extra pixels of width, so its
    // right edge stays at ZoomWidth.
    form.picDest->move(-value, form.picDest->y());
    form.picDest->resize(ZoomWidth(form) + value, form.picDest->height());
}

void VScr_Change(Form1& form, int value) {
    form.picDest->move(form.picDest->x(), -value);
    form.picDest->resize(form.picDest->width(), form.VScr->height() + value);
}
