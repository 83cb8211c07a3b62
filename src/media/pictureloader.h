// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

class Files;

// Loads a picture file of the medium whole: JPEG or bitmap. A missing,
// unreadable, truncated or corrupt file, another format, or a picture of
// absurd dimensions is a load error (a null image, with the reason). A JPEG
// above MaxPicturePixels comes as the largest reduction within it (see
// AdPicture, which the views use).
QImage LoadPicture(const Files& files, const QString& path, QString* error = nullptr);

// The bytes of a picture file, read whole; empty, with the reason, when the
// file is missing, empty, far too large or cannot be read to its end.
QByteArray ReadPictureFile(const Files& files, const QString& path, QString* error = nullptr);

// The most pixels a picture is decoded whole at: a larger JPEG is decoded at
// the largest reduction (in eighths) within it; a larger bitmap is refused.
// Sides beyond MaxPictureSide are refused: a scroll range cannot hold them.
constexpr qint64 MaxPicturePixels = 64LL * 1024 * 1024;
constexpr int MaxPictureSide = 32767;

// True when JPEG data has its end-of-image marker after the first scan, that
// is, when nothing was cut off.
bool jpegIsComplete(const QByteArray& data);

// True when bitmap data holds every row its header declares (for run-length
// bitmaps: the end-of-bitmap code), that is, when nothing was cut off.
bool bmpIsComplete(const QByteArray& data);
