// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Connects each subsystem's handlers to the main window's controls and menus.
void ConnectSubsystems(Form1& form);

struct Platform;

// The services only the main window and its commands use (printer,
// clipboard, shell links, help viewer, free disk space): made once the
// splash is on the screen, within its three seconds.
void MakeWindowedServices(Platform& platform);
