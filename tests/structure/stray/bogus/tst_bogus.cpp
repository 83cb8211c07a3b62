// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sample for the layer check: a test folder that mirrors no source folder.
