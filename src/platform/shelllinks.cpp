// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shelllinks.h"

#include "platform.h"

#include <QDesktopServices>

QUrl ShellLinks::urlForAddress(const QString& address) {
    const QString a = address.trimmed();
    if (a.contains(QLatin1String("://")))
        return QUrl(a);
    return QUrl(QStringLiteral("http://") + a);
}

// An invalid URL is refused before the desktop is asked.
bool ShellLinks::open(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

ShellLinks& shellLinks(Platform& platform) {
    return requireService(platform.shellLinks, "web links");
}
