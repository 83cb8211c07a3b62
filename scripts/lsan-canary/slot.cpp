// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A library with a thread-local pointer, opened at run time as the X11
// platform plugin is, so that its block is one of the allocator's.
thread_local void* slot;

extern "C" void** threadSlot() {
    return &slot;
}
