// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selectyear.h"

#include "catalogue.h"
#include "shell/appstate.h"
#include "shell/form1.h"
#include "shell/mediaprompt.h"
#include "shell/scrollranges.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"
#include "widgets/spinbutton.h"

#include <QLineEdit>

namespace {

// Lays out and shows the spin button, the counter and the year beside it.
void showSteppingRow(Form1& form, const QString& caption) {
    AppState& app = form.app();
    // Each control is placed from the one just moved, so this order matters: the spin button 3
    // pixels in from Image1, the counter 1 pixel after it, the year 2 pixels after the counter.
    form.SpinButton1->move(form.Image1->x() + 3, form.SpinButton1->y());
    form.Text1->move(form.SpinButton1->x() + form.SpinButton1->width() + 1, form.Text1->y());
    form.SpinButton1->show();
    // This always reads 1 of N, because SelectYear shows ad 0 first and sets AdCount before
    // calling here.
    form.Text1->setText(QStringLiteral("1 of ") + QString::number(app.ViewerState.AdCount));
    form.Text1->show();
    form.Text1->raise();
    form.panText3->move(form.Text1->x() + form.Text1->width() + 2, form.Text1->y());
    form.panText3->show();
    form.panText3->setCaption(caption + QLatin1Char(' '));
}

void finish(Form1& form) {
    form.app().platform.pointer.set(MousePointer::Default);
    form.setEnabled(true);
    FocusNextYear(form);
}

} // namespace

void SelectYear(Form1& form, int i) {
    AppState& app = form.app();
    app.ViewerState.YearIndex = qint16(i);
    for (int j = 0; j < 36; ++j)
        form.cmdYear[j]->setChosen(j == i);
    const QString caption = form.cmdYear[i]->text();
    app.platform.pointer.set(MousePointer::Hourglass);
    form.Image1->setEnabled(true);
    form.cmdZoom->setEnabled(true);
    form.cmdWide->setEnabled(true);
    form.SpinButton1->hide();
    form.Text1->hide();
    app.ViewerState.AdNumber = 0;
    form.panParent->setCaption(QLatin1Char(' ') + caption + QStringLiteral(" Kestrun Ad"));
    // Characters 2 and 3 of the caption, so a button reading 1987 gives 87 for the picture paths.
    app.ViewerState.YearPart = caption.mid(2, 2);
    app.MediaErrorCode = QStringLiteral("CA002");
    // The window stays disabled until finish; when ShowMediaPrompt returns false, finish is not
    // reached and the window stays disabled.
    form.setEnabled(false);

    if (!LoadAdPicture(form, 0)) {
        // The prompt must be answerable: the window stays disabled behind it.
        if (!ShowMediaPrompt(app))
            return;
        finish(form);
        return;
    }

    // The ads are counted only once ad 0 has loaded, and before showSteppingRow writes the count
    // into the counter.
    app.ViewerState.AdCount = qint16(CountAds(app));
    showSteppingRow(form, caption);
    form.picDest->setPicture(form.PicSrc->ad());
    SetScrollRanges(form);
    finish(form);
    // Background reading starts only after the window is enabled again and focused.
    PrepareNeighbours(form);
}
