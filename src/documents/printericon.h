// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The 16 x 16 printer picture of the document viewer's print button, drawn
// for screens of one, two and three device pixels per pixel.
QIcon printerPicture();
