// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// The previous and the next ad of the selected year, skipping numbers whose
// picture cannot be loaded and wrapping at both ends.
void StepBack(Form1& form);
void StepForward(Form1& form);
