// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A lower folder that includes a higher one: the check must refuse it.
#include "catalogue/year.h"
