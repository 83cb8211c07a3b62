// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures take megabytes each and come and go with every ad. Called first
// thing in the process: every block of 256 KiB or more is mapped on its own
// and given back to the system when freed. Left to itself the allocator
// raises that bar as the first pictures are freed, and later pictures then
// fill a heap that does not shrink: the peak grew by up to 10 MB at twice
// the scale, from run to run.
void KeepLargeBlocksApart();
