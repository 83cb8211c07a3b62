// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Full screen gives the ad the screen: the rows below the picture go to the
// bottom of the screen, the buttons at their right end and the vertical bar
// to its right edge, so that the Wide and zoomed pictures, whose measures
// follow those controls, fill the rest. Out of full screen every control is
// back at its designed place. Follows each change of the window's size.
void FitControlsToWindow(Form1& form);
