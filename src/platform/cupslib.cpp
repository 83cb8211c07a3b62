// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cupslib.h"

#include <QLibrary>

namespace {

// Stores the symbol cast to the member's own pointer type; true only when the library exports that
// name.
template <typename F> bool resolve(QLibrary& lib, const char* name, F& f) {
    f = reinterpret_cast<F>(lib.resolve(name));
    return f != nullptr;
}

// The && chain stops at the first missing symbol, and then the whole table is refused, so callers
// get all five functions or none.
CupsLib* load() {
    static QLibrary lib(QStringLiteral("cups"), 2);
    static CupsLib api;
    const bool ok = resolve(lib, "cupsGetNamedDest", api.getNamedDest) &&
                    resolve(lib, "cupsGetOption", api.getOption) &&
                    resolve(lib, "cupsFreeDests", api.freeDests) &&
                    resolve(lib, "cupsLastError", api.lastError) &&
                    resolve(lib, "cupsLastErrorString", api.lastErrorString);
    return ok ? &api : nullptr;
}

} // namespace

// The static local loads at most once, even across threads; a failed load is remembered too and
// never retried.
const CupsLib* cupsLib() {
    static const CupsLib* const loaded = load();
    return loaded;
}
