// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cups/cups.h>

// libcups, read when the print system is first asked about a queue or a job:
// the program starts without it and the two dozen libraries it brings, which
// only printing needs. Qt's print plugin uses the same library once it is in.
struct CupsLib {
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsGetOption) getOption;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsLastError) lastError;
    decltype(&::cupsLastErrorString) lastErrorString;
};
// Null when libcups cannot be read (then nothing can be printed either).
const CupsLib* cupsLib();
