// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adpicture.h"

#include "pictureloader.h"

#include <QBuffer>
#include <QImageReader>

#include <atomic>
#include <mutex>
#include <utility>

struct AdPicture::Data {
    QByteArray format; // "jpeg" or "bmp"
    QSize declared;    // as the file's header gives it
    QSize natural;     // declared, or the capped reduction
    bool opaque = true;
    qint64 key = 0;

    std::mutex mutex; // guards what follows
    QByteArray bytes; // the file, until the whole picture is decoded from it
    QImage whole;
    bool wholeTried = false;
    QImage prepared; // stretched ahead of time, until handed over
    QImage kept;     // what `decodes` decoded, until a stretched picture is made of it

    QImage wholeLocked();
    QImage sourceLocked(QSize device);
    QImage stretchLocked(QSize device);
};

namespace {

qint64 pixels(QSize s) {
    return qint64(s.width()) * s.height();
}

// The JPEG decoder reduces by eighths while it decodes; beyond the cap the
// whole picture is the largest of those within it.
QSize withinCap(QSize declared) {
    for (int eighths = 8; eighths >= 1; --eighths) {
        const QSize s(declared.width() * eighths / 8, declared.height() * eighths / 8);
        if (pixels(s) <= MaxPicturePixels)
            return s.isEmpty() ? QSize() : s;
    }
    return {};
}

// The largest of the decoder's fast reductions (1/8, 1/4, 1/2) that still
// covers `device` in both directions; 1 when none does.
int reductionFor(QSize declared, QSize device) {
    for (int by : {8, 4, 2})
        if (declared.width() / by >= device.width() && declared.height() / by >= device.height())
            return by;
    return 1;
}

// Decodes the bytes, reduced to `size` when one is given. A size of whole
// eighths, rounded down, makes the JPEG decoder reduce by that many eighths
// itself: what it gives is at most a pixel larger, and the reader takes it
// down to `size`.
QImage decode(const QByteArray& bytes, const QByteArray& format, QSize size = QSize()) {
    // Qt refuses pictures above 128 MB decoded (about 33.5 megapixels) unless
    // told otherwise, for every reader of the process; a scan may be as large
    // as the cap on pixels.
    static const bool limitSet = [] {
        QImageReader::setAllocationLimit(int(MaxPicturePixels * 4 / (1024 * 1024)) + 1);
        return true;
    }();
    (void)limitSet;
    QByteArray data = bytes; // shared, not copied: the buffer only reads
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false); // the picture as stored, as the ads were scanned
    if (size.isValid())
        reader.setScaledSize(size);
    return reader.read();
}

std::atomic<qint64> lastKey = 0;

QImage fail(QString* error) {
    if (error)
        *error = QStringLiteral("Invalid picture");
    return {};
}

} // namespace

AdPicture AdPicture::open(const QByteArray& bytes, QString* error) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    const bool jpeg = format == "jpeg";
    if ((!jpeg && format != "bmp") || (jpeg && !jpegIsComplete(data)) ||
        (!jpeg && !bmpIsComplete(data))) {
        fail(error);
        return {};
    }
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty() || declared.width() > MaxPictureSide ||
        declared.height() > MaxPictureSide || (!jpeg && pixels(declared) > MaxPicturePixels)) {
        fail(error);
        return {};
    }
    AdPicture picture;
    picture.d = std::make_shared<Data>();
    picture.d->bytes = bytes;
    picture.d->format = format;
    picture.d->declared = declared;
    picture.d->natural = jpeg ? withinCap(declared) : declared;
    // A bitmap may have transparency: its stored format says, or it is assumed.
    const QImage::Format stored = reader.imageFormat();
    picture.d->opaque =
        jpeg || (stored != QImage::Format_Invalid &&
                 QImage::toPixelFormat(stored).alphaUsage() == QPixelFormat::IgnoresAlpha);
    picture.d->key = ++lastKey;
    return picture;
}

qint64 AdPicture::cacheKey() const {
    return d ? d->key : 0;
}

bool AdPicture::isOpaque() const {
    return !d || d->opaque;
}

QSize AdPicture::size() const {
    return d ? d->natural : QSize();
}

QImage AdPicture::Data::wholeLocked() {
    if (!wholeTried) {
        wholeTried = true;
        whole = decode(bytes, format, natural == declared ? QSize() : natural);
        if (whole.size() != natural)
            whole = QImage(); // not the picture the header promised
        else
            bytes = QByteArray(); // every view is made from the whole picture now
    }
    return whole;
}

QImage AdPicture::whole() const {
    if (!d)
        return {};
    const std::lock_guard lock(d->mutex);
    return d->wholeLocked();
}

QPixmap AdPicture::wholePixmap() const {
    if (!d)
        return {};
    const std::lock_guard lock(d->mutex);
    (void)d->wholeLocked();
    // Let go here first: held once, the image becomes the pixmap in place.
    const QPixmap pixmap = QPixmap::fromImage(std::exchange(d->whole, QImage()));
    d->whole = pixmap.toImage();
    return pixmap;
}

bool AdPicture::hasWhole() const {
    if (!d)
        return false;
    const std::lock_guard lock(d->mutex);
    return !d->whole.isNull();
}

// What the stretched picture for `device` is made from: what `decodes` kept
// when it covers `device`, else the picture decoded reduced or whole.
QImage AdPicture::Data::sourceLocked(QSize device) {
    if (!kept.isNull() && kept.width() >= device.width() && kept.height() >= device.height())
        return std::exchange(kept, QImage());
    const int by = format == "jpeg" && whole.isNull() ? reductionFor(declared, device) : 1;
    // Beside a reduced decode the whole picture would only cost memory; at
    // about the view's own size it is what the view is made from, and kept.
    // Once decoded, it is the source of every view.
    return by > 1 ? decode(bytes, format, QSize(declared.width() / by, declared.height() / by))
                  : wholeLocked();
}

QImage AdPicture::Data::stretchLocked(QSize device) {
    if (device.isEmpty())
        return {};
    const QImage source = sourceLocked(device);
    if (source.isNull() || source.size() == device)
        return source;
    return source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool AdPicture::decodes(QSize device) const {
    if (!d || device.isEmpty())
        return false;
    const std::lock_guard lock(d->mutex);
    if (!d->prepared.isNull() && d->prepared.size() == device)
        return true;
    d->kept = d->sourceLocked(device);
    return !d->kept.isNull();
}

QImage AdPicture::stretched(QSize device) const {
    if (!d)
        return {};
    const std::lock_guard lock(d->mutex);
    if (!d->prepared.isNull() && d->prepared.size() == device)
        return std::exchange(d->prepared, QImage());
    return d->stretchLocked(device);
}

void AdPicture::prepareStretched(QSize device) const {
    if (!d)
        return;
    const std::lock_guard lock(d->mutex);
    d->prepared = d->stretchLocked(device);
}

AdPicture OpenPicture(const Files& files, const QString& path, QString* error) {
    const QByteArray data = ReadPictureFile(files, path, error);
    return data.isEmpty() ? AdPicture() : AdPicture::open(data, error);
}
