// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "largeblocks.h"

#include <malloc.h>

void KeepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}
