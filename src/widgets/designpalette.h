// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

// Colours the design gives a control hold under any desktop scheme only when
// the control takes every colour it paints with from the design: a light face
// with the desktop's light text of a dark scheme cannot be read.

// The face of the original platform's 3-D controls and windows.
inline const QColor ControlFace(0xC0, 0xC0, 0xC0);

// A palette made wholly of the design: `face` behind everything (window,
// button, text box), `text` on it, bevels shaded from the face, and a
// disabled text that still reads on the face. Every role of every colour
// group is set, so nothing is left for the desktop's scheme to fill.
QPalette designPalette(const QColor& face, const QColor& text);

// Relative luminance of a colour, 0 for black to 1 for white (WCAG).
double relativeLuminance(const QColor& color);
// Contrast of two colours, 1 to 21 (WCAG); text reads well from 4.5.
double contrastRatio(const QColor& a, const QColor& b);
// Disabled text on `face`: `text` faded toward the face, so that it looks
// disabled, but no further than it still reads at 4.5 : 1 (where the design
// pairs the two below that, it is not faded at all).
QColor disabledText(const QColor& text, const QColor& face);
