// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

struct Platform;

// The system clipboard: emptied, then given one picture.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // False when the clipboard cannot be reached.
    virtual bool clear();
    virtual bool setImage(const QImage& image);
};

// The platform's clipboard, as the program (or a test) built it.
ClipboardService& clipboardOf(Platform& platform);
