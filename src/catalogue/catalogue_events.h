// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Wires the main window's year buttons, stepping keys and the spin button.
void ConnectCatalogueEvents(Form1& form);
