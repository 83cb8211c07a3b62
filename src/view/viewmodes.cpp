// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "viewmodes.h"

#include "catalogue/catalogue.h"
#include "scrolling.h"
#include "shell/appstate.h"
#include "shell/form1.h"
#include "shell/scrollranges.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"

#include <QCoreApplication>
#include <QLineEdit>

int ZoomHeight(const Form1& form) {
    // The zoomed view ends 36 pixels above PnlCoStar. FitControlsToWindow moves that panel down in
    // full screen, so the view grows with it.
    return form.PnlCoStar->y() - 36;
}

int WideWidth(const Form1& form) {
    // Wide runs from the client area's left to SSCommand1's right edge; ZoomWide puts Image1 at x
    // 6.
    return form.SSCommand1->x() + form.SSCommand1->width();
}

int WideHeight(const Form1& form) {
    // The wide picture stops 20 pixels above the Zoom Out button.
    return form.cmdZoomOut->y() - 20;
}

int ParentPanelLeft(const Form1& form) {
    // panParent starts 2 pixels right of Text1's right edge.
    return form.Text1->x() + form.Text1->width() + 2;
}

static void setStatusPanelsVisible(Form1& form, bool visible) {
    form.StatusDay->setVisible(visible);
    form.StatusDate->setVisible(visible);
    form.StatusTime->setVisible(visible);
}

void ZoomIn(Form1& form) {
    // Zoom stays disabled until ZoomOut or Image1_DblClick enables it again.
    form.cmdZoom->setEnabled(false);
    form.picDest->raise();
    // Both bars start at 0, so each zoomed view opens at the picture's top-left corner.
    form.VScr->setValue(0);
    form.VScr->resize(form.VScr->width(), ZoomHeight(form));
    form.VScr->raise();
    form.panParent->move(ParentPanelLeft(form), form.panParent->y());
    form.panParent->show();
    form.Image1->hide();
    form.panText3->hide();
    form.cmdZoomOut->show();
    form.SSCommand5->show();
    form.SSCommand1->show();
    form.picDest->setZoom(1); // every zoomed view opens at the natural size
    // picDest fills the zoomed view, whose measures come from the controls' current places.
    form.picDest->setGeometry(8, 0, ZoomWidth(form), ZoomHeight(form));
    form.picDest->show();
    // The picture now covers the year panel wholly: hidden, its buttons leave
    // the Tab order and a screen reader no longer counts them as showing.
    form.SSPanel2->hide();
    form.VScr->show();
    form.HScroll1->setValue(0);
    form.HScroll1->show();
    // The ranges are set once picDest and both bars have their zoomed size and value.
    SetScrollRanges(form);
    PrepareNeighbours(form); // now whole, for stepping at natural size
}

void ZoomOut(Form1& form) {
    // Exit and Wide stay disabled until the queued events have been run below.
    form.SSCommand2->setEnabled(false);
    form.cmdWide->setEnabled(false);
    form.SSPanel2->show();
    setStatusPanelsVisible(form, true);
    form.Image1->hide();
    // Image1 is hidden while it returns to its normal place and size, then shown once.
    form.Image1->setGeometry(328, 0, 443, 555);
    form.panText3->show();
    form.cmdZoomOut->hide();
    form.SSCommand5->hide();
    form.SSCommand1->hide();
    form.Image1->show();
    form.picDest->hide();
    form.HScroll1->hide();
    form.VScr->hide();
    form.panParent->hide();
    // Clicks queued during the switch find Exit and Wide disabled and are dropped.
    QCoreApplication::processEvents();
    form.SSCommand2->setEnabled(true);
    form.cmdWide->setEnabled(true);
    // Zoom is enabled again here, after being disabled by ZoomIn or ZoomWide.
    form.cmdZoom->setEnabled(true);
    PrepareNeighbours(form); // for the normal view's size
}

void ZoomWide(Form1& form) {
    form.SSCommand5->setText(QStringLiteral("Zoom In"));
    form.SSCommand5->show();
    form.SSCommand2->setEnabled(false);
    form.cmdWide->setEnabled(false);
    // Exit, Wide and Zoom stay disabled in the wide view; ZoomOut or Image1_DblClick enables them
    // again.
    form.cmdZoom->setEnabled(false);
    setStatusPanelsVisible(form, false);
    form.panText3->hide();
    form.panParent->move(ParentPanelLeft(form), form.panParent->y());
    form.panParent->show();
    form.cmdZoomOut->show();
    form.SSCommand1->show();
    form.SSPanel2->hide();
    // Hidden while it changes size, so the stretched picture is drawn once.
    form.Image1->hide();
    form.picDest->hide();
    form.HScroll1->hide();
    form.VScr->hide();
    form.Image1->resize(WideWidth(form), WideHeight(form));
    form.Image1->raise();
    // Only x changes; Image1 keeps its row.
    form.Image1->move(6, form.Image1->y());
    form.Image1->show();
    PrepareNeighbours(form); // for the wide view's size
}

void cmdZoom_Click(Form1& form) {
    form.SSCommand5->setText(QStringLiteral("Wide"));
    // ZoomMode is "1" in the zoomed view and "0" in the wide one; SSCommand5_Click reads it to
    // choose its toggle.
    form.app().ZoomMode = QStringLiteral("1");
    ZoomIn(form);
}

void cmdWide_Click(Form1& form) {
    form.app().ZoomMode = QStringLiteral("0");
    ZoomWide(form);
}

void cmdZoomOut_Click(Form1& form) {
    ZoomOut(form);
    FocusNextYear(form);
}

void SSCommand5_Click(Form1& form) {
    AppState& app = form.app();
    // The mode is read as a number: 1 switches to wide, and any other value zooms in.
    if (app.ZoomMode.trimmed().toDouble() == 1) {
        ZoomWide(form);
        form.SSCommand5->setText(QStringLiteral("Zoom In"));
        app.ZoomMode = QStringLiteral("0");
        return;
    }
    form.SSCommand5->setText(QStringLiteral("Wide"));
    form.SSPanel2->show();
    // The status panels come back because ZoomWide hid them; ZoomIn then hides SSPanel2 again.
    setStatusPanelsVisible(form, true);
    ZoomIn(form);
    app.ZoomMode = QStringLiteral("1");
}

void Image1_DblClick(Form1& form) {
    // Only the normal view has Zoom enabled, so only there does a double-click zoom in. In the
    // wide view the double-click just enables the three buttons below.
    if (form.cmdZoom->isEnabled()) {
        form.SSCommand5->setText(QStringLiteral("Wide"));
        form.app().ZoomMode = QStringLiteral("1");
        ZoomIn(form);
    }
    QCoreApplication::processEvents();
    form.SSCommand2->setEnabled(true);
    form.cmdWide->setEnabled(true);
    form.cmdZoom->setEnabled(true);
}

void picDest_DblClick(Form1& form) {
    // A double-click on the zoomed picture goes back to the normal view and moves the focus as
    // Zoom Out does.
    ZoomOut(form);
    FocusNextYear(form);
}
