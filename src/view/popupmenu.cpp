// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "popupmenu.h"

#include "adprint.h"
#include "shell/form1.h"
#include "widgets/picturebox.h"

#include <QCursor>
#include <QMenu>

static void PopupMenu(Form1& form) {
    // The menu opens where the cursor is now, not where the button was released.
    form.mnuCopyPrint->exec(QCursor::pos());
}

void Image1_MouseUp(Form1& form, Qt::MouseButton button) {
    // Image1's menu needs a loaded picture in PicSrc; picDest's does not.
    if (!form.PicSrc->hasPicture())
        return;
    if (button == Qt::RightButton)
        PopupMenu(form);
}

void picDest_MouseUp(Form1& form, Qt::MouseButton button) {
    if (button == Qt::RightButton)
        PopupMenu(form);
}

void mnuPrintCopy_Click(Form1& form, int index) {
    // Any other index is ignored.
    if (index == 1)
        PrintAd(form);
    else if (index == 2)
        CopyAdToClipboard(form);
}
