// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenlayout.h"

#include "scrolling.h"
#include "shell/form1.h"
#include "shell/scrollranges.h"
#include "viewmodes.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"
#include "widgets/spinbutton.h"

#include <QLineEdit>
#include <QMenuBar>

namespace {

// The client area the controls were placed for: an 800 x 600 screen.
constexpr int DesignedWidth = 800;
constexpr int DesignedHeight = 600;

// The shift already applied is kept on the client widget. An unset property reads as (0,0), so the
// first call moves the controls by the whole shift.
const char* const ShiftProperty = "fullScreenShift";

} // namespace

void FitControlsToWindow(Form1& form) {
    QWidget* client = form.client();
    QPoint shift;
    if (form.inFullScreen()) {
        // The design's height loses the menu bar. For example, a client area of 1280 x 990 with a
        // 20-pixel menu bar gives a designed height of 580 and a shift of (480, 410). Out of full
        // screen the shift is (0,0), so the controls move back by the earlier shift.
        const int designedHeight = DesignedHeight - form.menuBar()->height();
        shift = QPoint(qMax(0, client->width() - DesignedWidth),
                       qMax(0, client->height() - designedHeight));
    }
    const QPoint before = client->property(ShiftProperty).toPoint();
    const QPoint by = shift - before;
    // With no change nothing moves, so repeated resize events do not add up.
    if (by.isNull())
        return;
    client->setProperty(ShiftProperty, shift);

    const QPoint down(0, by.y());
    // The rows below the picture move only down; the buttons move both ways; VScr moves only
    // across.
    for (QWidget* w : std::initializer_list<QWidget*>{
             form.StatusDay, form.StatusDate, form.StatusTime, form.PnlCoStar, form.SpinButton1,
             form.Text1, form.panText3, form.panParent, form.HScroll1})
        w->move(w->pos() + down);
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.SSCommand5, form.cmdZoomOut, form.SSCommand1})
        w->move(w->pos() + by);
    form.VScr->move(form.VScr->pos() + QPoint(by.x(), 0));
    // HScroll1 has already moved down in the first loop; here it widens by the horizontal shift.
    form.HScroll1->resize(form.HScroll1->width() + by.x(), form.HScroll1->height());

    // The picture on view takes its new measures.
    if (form.picDest->isVisible()) {
        form.VScr->resize(form.VScr->width(), ZoomHeight(form));
        SetScrollRanges(form);
        // picDest keeps the size the Change handlers give it: the view plus the current scroll
        // value.
        form.picDest->resize(ZoomWidth(form) + form.HScroll1->Value(),
                             form.VScr->height() + form.VScr->Value());
    } else if (form.cmdZoomOut->isVisible() && form.Image1->isVisible()) {
        form.Image1->resize(WideWidth(form), WideHeight(form));
    }
}
