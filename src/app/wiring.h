// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Connects each subsystem's handlers to the main window's controls and menus.
void ConnectSubsystems(Form1& form);
