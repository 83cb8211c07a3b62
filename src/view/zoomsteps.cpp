// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zoomsteps.h"

#include "scrolling.h"
#include "shell/form1.h"
#include "shell/scrollranges.h"
#include "viewmodes.h"
#include "widgets/designpalette.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"

#include <QLabel>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The fixed levels, smallest first. ZoomLevels relies on this order for lower_bound, and ZoomStep
// relies on it for its forward and backward searches.
constexpr double FixedLevels[] = {0.10,    0.15, 0.20, 0.25, 1.0 / 3, 0.50,
                                  2.0 / 3, 1.00, 1.50, 2.00, 3.00,    4.00};
// How long the level's name stays on the picture.
constexpr int LabelMs = 1200;

// The label that names a new level for a moment, one per window.
QLabel* levelLabel(Form1& form) {
    // The label is found by object name under the client area. The first call makes the label and
    // its timer, and later calls reuse them.
    auto* label = form.client()->findChild<QLabel*>(QStringLiteral("zoomLevel"));
    if (!label) {
        label = new QLabel(form.client());
        label->setObjectName(QStringLiteral("zoomLevel"));
        label->setPalette(designPalette(QColor(0xFF, 0xFF, 0xE1), Qt::black));
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Box);
        label->setMargin(4);
        // Clicks and double-clicks go through to the picture beneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        // The timer is the label's child, so it dies with the label. showLevel finds it again by
        // its name.
        auto* timer = new QTimer(label);
        timer->setObjectName(QStringLiteral("zoomLevelTimer"));
        timer->setSingleShot(true);
        timer->setInterval(LabelMs);
        QObject::connect(timer, &QTimer::timeout, label, &QWidget::hide);
    }
    return label;
}

void showLevel(Form1& form, double zoom, bool whole) {
    QLabel* label = levelLabel(form);
    // Rounded to a whole percent: 1.0 / 3 shows as 33% and 2.0 / 3 as 67%.
    const QString percent = QString::number(qRound(zoom * 100)) + QStringLiteral("%");
    label->setText(whole ? QStringLiteral("Zoom: whole ad (%1)").arg(percent)
                         : QStringLiteral("Zoom: %1").arg(percent));
    label->adjustSize();
    // Centred over the zoomed view, whose left edge is 8 pixels in, as in ZoomViewCentre. With a
    // view 600 wide and a label 120 wide, x = 8 + 240 = 248.
    label->move(8 + (ZoomWidth(form) - label->width()) / 2, 8);
    label->show();
    label->raise();
    // The single-shot timer restarts on every step, so the label stays up for LabelMs after the
    // last step, not the first.
    label->findChild<QTimer*>(QStringLiteral("zoomLevelTimer"))->start();
}

bool sameLevel(double a, double b) {
    // Two levels within half a percent of the larger one count as one, so a computed fit of 0.502
    // does not become a second level beside 0.50.
    return std::abs(a - b) <= 0.005 * std::max(a, b);
}

} // namespace

QList<double> ZoomLevels(double whole) {
    QList<double> levels(std::begin(FixedLevels), std::end(FixedLevels));
    // The fit is added only when it is positive and not already close to a fixed level, and
    // lower_bound keeps the list sorted. A fit of 0.4 goes between 1/3 and 0.50.
    if (whole > 0 && std::none_of(levels.begin(), levels.end(),
                                  [whole](double l) { return sameLevel(l, whole); }))
        levels.insert(std::lower_bound(levels.begin(), levels.end(), whole), whole);
    return levels;
}

double WholeAdZoom(const Form1& form) {
    const QSize natural = form.PicSrc->size();
    if (natural.isEmpty())
        return 1;
    // Taking the smaller ratio makes both width and height fit. A 1200×900 ad in a 600×600 view
    // gives min(0.5, 0.667) = 0.5.
    return std::min(double(ZoomWidth(form)) / natural.width(),
                    double(ZoomHeight(form)) / natural.height());
}

QPoint ZoomViewCentre(const Form1& form) {
    return QPoint(8 + ZoomWidth(form) / 2, ZoomHeight(form) / 2);
}

void ZoomStep(Form1& form, int steps, QPoint anchor) {
    if (steps == 0 || !form.picDest->isVisible() || !form.PicSrc->hasPicture())
        return;
    // The whole-ad level depends on the view's current size, so the list is built again on each
    // step.
    const QList<double> levels = ZoomLevels(WholeAdZoom(form));
    double zoom = form.picDest->zoom();
    for (; steps > 0; --steps) {
        // Each step takes the first level clearly above the current zoom. At the top level nothing
        // is found and the zoom stays, so extra steps change nothing.
        auto up = std::find_if(levels.begin(), levels.end(),
                               [zoom](double l) { return l > zoom && !sameLevel(l, zoom); });
        if (up != levels.end())
            zoom = *up;
    }
    for (; steps < 0; ++steps) {
        // Searching from the back finds the largest level clearly below the current zoom.
        auto down = std::find_if(levels.rbegin(), levels.rend(),
                                 [zoom](double l) { return l < zoom && !sameLevel(l, zoom); });
        if (down != levels.rend())
            zoom = *down;
    }
    ZoomTo(form, zoom, anchor);
}

void ZoomTo(Form1& form, double zoom, QPoint anchor) {
    if (!form.picDest->isVisible() || !form.PicSrc->hasPicture())
        return;
    PictureBox* pic = form.picDest;
    // The picture's point under the anchor, in its own pixels.
    const QPointF at = QPointF(anchor - pic->pos()) / pic->zoom();
    pic->setZoom(zoom);
    // The ranges must follow the new zoom before the values are set, or the values would be held
    // to the old ranges.
    SetScrollRanges(form);
    // The bars' values are how far the picture has moved left and up.
    form.HScroll1->setValue(qRound(at.x() * zoom - anchor.x()));
    form.VScr->setValue(qRound(at.y() * zoom - anchor.y()));
    showLevel(form, zoom, sameLevel(zoom, WholeAdZoom(form)));
}

void ConnectZoomSteps(Form1& form) {
    Form1* f = &form;
    // Each key sequence gets its own shortcut on the form. The connection copies the form pointer
    // and the action.
    const auto add = [f](const QList<QKeySequence>& keys, auto action) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, f);
            QObject::connect(shortcut, &QShortcut::activated, f, [f, action] { action(*f); });
        }
    };
    // Ctrl+= is Ctrl++ without Shift on most keyboards.
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [](Form1& w) { ZoomStep(w, 1, ZoomViewCentre(w)); });
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        [](Form1& w) { ZoomStep(w, -1, ZoomViewCentre(w)); });
    // Ctrl+0 sets level 1 directly rather than stepping through the list.
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, [](Form1& w) { ZoomTo(w, 1, ZoomViewCentre(w)); });
}
