// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <memory>

class Files;

// One ad picture as the views use it: the bytes of its file, checked whole
// when opened, and what has been decoded from them so far. A scan may be far
// larger than what the stretched views draw, so nothing is decoded until a
// view asks: the stretched views get the picture decoded reduced to about
// their own size, and only the natural-size view, printing and the clipboard
// make the whole picture decoded. A value: copies share one picture, so what
// one holder has decoded, every holder has.
class AdPicture {
public:
    AdPicture() = default;

    // Checks the bytes of a picture file as a load checks them (format,
    // completeness, dimensions) and reads its header; a null picture, with
    // the reason, when it cannot be shown.
    static AdPicture open(const QByteArray& data, QString* error = nullptr);

    bool isNull() const { return !d; }
    // The same for every copy of one opened picture; 0 for none.
    qint64 cacheKey() const;

    // The natural size, in pixels: the whole picture's, or beyond the pixel
    // cap that of the largest reduction the decoder makes within it.
    QSize size() const;
    // False when the picture may have transparent parts.
    bool isOpaque() const;
    // The picture at its natural size, decoded at the first call and kept;
    // null when the decoder fails on the data after all. Any thread.
    QImage whole() const;
    bool hasWhole() const;
    // The whole picture as a pixmap to draw (the window's thread only). Where
    // pixmaps are images (raster platforms) the one kept here shares its
    // pixels, so that a scan on view at natural size is held once.
    QPixmap wholePixmap() const;

    // The picture stretched to exactly `device` pixels (width and height
    // scaled independently, smoothly). A JPEG is decoded at 1/2, 1/4 or 1/8
    // of its size when that still covers `device`, then reduced; anything
    // else is reduced from the whole picture. Null when it cannot be decoded.
    QImage stretched(QSize device) const;
    // Decodes what the stretched picture for `device` is made from, and keeps
    // it for that; false when the decoder refuses the data. (The stretched
    // picture itself is left to be made when the one on view has gone.)
    bool decodes(QSize device) const;
    // Makes the stretched picture for `device` ahead of time (any thread);
    // the next `stretched` for that size hands it over rather than keeping it.
    void prepareStretched(QSize device) const;

    struct Data;

private:
    std::shared_ptr<Data> d;
};

// Reads and opens a picture file of the medium (see AdPicture::open); a
// missing or unreadable file is a null picture with the reason.
AdPicture OpenPicture(const Files& files, const QString& path, QString* error = nullptr);
