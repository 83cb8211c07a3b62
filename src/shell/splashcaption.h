// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Panel3D;
class QLabel;
class QWidget;

// The splash's caption: the program's title on a raised panel, with its
// version. The splash makes it, and so does the build, which draws it
// beforehand so that the splash's first frame needs no font.
struct SplashCaption {
    Panel3D* panel;
    QLabel* version;
};
SplashCaption makeSplashCaption(QWidget* parent);

// The name under which the build stores the caption as drawn.
inline constexpr const char* SplashCaptionArt = "splash-caption";
