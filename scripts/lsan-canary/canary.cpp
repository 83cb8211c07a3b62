// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Proves that the leak check of the sanitizer run works before the suite
// relies on it: it must run to its end with a library's thread-local block
// 16 bytes into a page (where GCC 12's sanitizers misread the bounds and die),
// must not call memory held only by that block a leak, and must report the
// one allocation planted here. Usage: canary <path of the slot library>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

void* kept[4096]; // a root: what the alignment below allocates is not leaked

static void* __attribute__((noinline)) plantedLeak() {
    return std::malloc(24);
}

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    void* library = dlopen(argv[1], RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "canary: %s\n", dlerror());
        return 2;
    }
    auto threadSlot = reinterpret_cast<void** (*)()>(dlsym(library, "threadSlot"));
    // Small blocks come from consecutive chunks: take them until the next one
    // starts a page, so that the thread-local block made next lies 16 bytes in.
    bool placed = false;
    for (auto& block : kept) {
        block = std::malloc(8);
        if (reinterpret_cast<std::uintptr_t>(block) % 4096 == 4096 - 16) {
            placed = true;
            break;
        }
    }
    void** slot = threadSlot();
    if (!placed || reinterpret_cast<std::uintptr_t>(slot) % 4096 != 16) {
        std::fprintf(stderr, "canary: could not place the thread-local block\n");
        return 2;
    }
    *slot = std::malloc(100); // held by the thread-local block only
    volatile void* lost = plantedLeak();
    lost = nullptr;
    return 0;
}
