// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QPoint>

class Form1;

// Zoom steps of the zoomed-in view: Ctrl+wheel and a pinch on the picture,
// Ctrl++ and Ctrl+− step through fixed levels and the level that shows the
// whole ad; Ctrl+0 goes back to the natural size. The view always opens at
// the natural size; the level then stays until it closes.

// The levels, smallest first: fixed ones and `whole`, the ad's own fit.
QList<double> ZoomLevels(double whole);
// The level at which the whole ad on view fits the zoomed view.
double WholeAdZoom(const Form1& form);
// The next level up (steps > 0) or down from the current one, as often as
// `steps` says; the point of the client area `anchor` stays where it is.
void ZoomStep(Form1& form, int steps, QPoint anchor);
// Sets a level, the point `anchor` staying where it is.
void ZoomTo(Form1& form, double zoom, QPoint anchor);
// The centre of the zoomed view, the anchor of the keys' steps.
QPoint ZoomViewCentre(const Form1& form);

// Keys and the level's label; the wheel and the pinch come through the
// picture's motion (picturemotion.cpp).
void ConnectZoomSteps(Form1& form);
