// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class Form1;

// Wires the main window's document commands, help, about box and web links.
void ConnectDocumentEvents(Form1& form);
