// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Wires the main window's taskbar command and resolution advice.
void ConnectShellCommands(Form1& form);
