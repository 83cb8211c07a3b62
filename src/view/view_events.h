// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Wires the main window's view modes, scrolling and the pop-up menu.
void ConnectViewEvents(Form1& form);
