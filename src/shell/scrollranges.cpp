// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scrollranges.h"

#include "form1.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"

void SetScrollRanges(Form1& form) {
    // PicSrc takes the size of its picture: the size of the ad on view, as
    // the zoomed view shows it at its zoom factor.
    const QSize picture = form.picDest->zoomed(form.PicSrc->size());
    form.VScr->setMax(picture.height() - form.VScr->height());
    form.HScroll1->setMax(picture.width() - (form.HScroll1->x() + form.HScroll1->width()));
}
