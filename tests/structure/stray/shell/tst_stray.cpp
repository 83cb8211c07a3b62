// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sample for the layer check: a test that includes another test folder's kit.
#include "storetestkit.h"
