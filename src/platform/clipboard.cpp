// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clipboard.h"

#include "platform.h"

#include <QClipboard>
#include <QGuiApplication>

// Returns false, changing nothing, when no clipboard object is available.
bool ClipboardService::clear() {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c)
        return false;
    c->clear();
    return true;
}

// A null image is refused like a missing clipboard, so false always means the clipboard was left
// as it was.
bool ClipboardService::setImage(const QImage& image) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c || image.isNull())
        return false;
    c->setImage(image);
    return true;
}

ClipboardService& clipboardOf(Platform& platform) {
    return requireService(platform.clipboard, "clipboard");
}
