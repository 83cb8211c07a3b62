// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtfpictures.h"

#include "platform/twips.h"
#include "rtftokenizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextImageFormat>
#include <cmath>

namespace rtf {

void PictureBuilder::word(QByteArrayView w, bool hasParam, int param) {
    PictureData& p = picture;
    if (w == "pngblip")
        p.format = PictureData::Png;
    else if (w == "jpegblip")
        p.format = PictureData::Jpeg;
    else if (w == "emfblip" || w == "wmetafile" || w == "pmmetafile" || w == "macpict")
        p.format = PictureData::Metafile;
    else if (w == "dibitmap" || w == "wbitmap")
        p.format = PictureData::Bitmap;
    else if (!hasParam)
        return;
    else if (w == "picw")
        p.width = param;
    else if (w == "pich")
        p.height = param;
    else if (w == "picwgoal")
        p.goalWidth = param;
    else if (w == "pichgoal")
        p.goalHeight = param;
    else if (w == "picscalex")
        p.scaleX = param;
    else if (w == "picscaley")
        p.scaleY = param;
    else if (w == "piccropl")
        p.cropLeft = param;
    else if (w == "piccropr")
        p.cropRight = param;
    else if (w == "piccropt")
        p.cropTop = param;
    else if (w == "piccropb")
        p.cropBottom = param;
}

void PictureBuilder::hexText(QByteArrayView text) {
    QByteArray& out = picture.data;
    out.reserve(out.size() + text.size() / 2);
    for (char c : text) {
        const int v = hexValue(c);
        if (v < 0)
            continue; // blanks and stray characters between the digits
        if (picture.pendingNibble < 0) {
            picture.pendingNibble = v;
        } else {
            out += char(picture.pendingNibble * 16 + v);
            picture.pendingNibble = -1;
        }
    }
}

// The hint only sets where decoding starts: with setDecideFormatFromContent the bytes decide, so a
// PNG stream marked \jpegblip still decodes. Metafiles and bitmaps return before *declared is
// touched.
QImage PictureStore::decode(const PictureData& picture, QSize* declared) {
    if (picture.format != PictureData::Png && picture.format != PictureData::Jpeg)
        return {};
    // QBuffer needs a non-const QByteArray, so the picture's bytes are copied first.
    QByteArray bytes = picture.data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, picture.format == PictureData::Png ? "png" : "jpeg");
    reader.setDecideFormatFromContent(true);
    // The size comes from the stream before any pixels are decoded, so a picture over the limits
    // is refused without being read.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    *declared = size;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxSourcePixels)
        return {};
    QSize target = size;
    // For example, 4000 x 3000 (12 million pixels, under MaxSourcePixels) is read at 2048 x 1536,
    // and only those 3,145,728 pixels count against the budget.
    if (target.width() > MaxDecodedSide || target.height() > MaxDecodedSide)
        target.scale(MaxDecodedSide, MaxDecodedSide, Qt::KeepAspectRatio);
    const qint64 targetPixels = qint64(target.width()) * target.height();
    // Once the budget is spent, every later picture in the document becomes a box.
    if (targetPixels > m_pixelsLeft)
        return {};
    if (target != size)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // The budget is charged only after a successful read, so a picture that fails to decode costs
    // nothing.
    m_pixelsLeft -= targetPixels;
    return image;
}

QString PictureStore::boxResource(QSize shown, QList<Picture>& resources) {
    // A small drawing stretched to the shown size; boxes of one shape share it.
    QSize small = shown;
    // The box keeps its shape inside 48 x 48, so 300 x 150 becomes 48 x 24. A very thin shape can
    // come out with a zero side, so each side is then raised to at least 2 pixels.
    small.scale(48, 48, Qt::KeepAspectRatio);
    small = small.expandedTo(QSize(2, 2));
    // The width goes in the upper 32 bits and the height in the lower, so each small size gets its
    // own key. Caching by that size bounds how many box images a document can create.
    const quint64 key = (quint64(small.width()) << 32) | quint64(small.height());
    const auto it = m_boxes.constFind(key);
    if (it != m_boxes.cend())
        return *it;
    QImage box(small, QImage::Format_ARGB32_Premultiplied);
    box.fill(Qt::transparent);
    QPainter p(&box);
    p.setPen(QColor(160, 160, 160));
    // The rectangle is one pixel short on each side, so the one-pixel pen draws inside the image.
    p.drawRect(QRect(QPoint(0, 0), small - QSize(1, 1)));
    p.end();
    const QString name = QStringLiteral("rtf-box:%1x%2").arg(small.width()).arg(small.height());
    resources << Picture{name, box};
    m_boxes.insert(key, name);
    return name;
}

Span PictureStore::make(const PictureData& picture, const QTextCharFormat& base,
                        QList<Picture>& resources) {
    QSize declared;
    const QImage image = decode(picture, &declared);
    // The shown size in twips: the goal size, else the picture's own.
    double w = picture.goalWidth;
    double h = picture.goalHeight;
    // Both goal sides must be positive. Otherwise the size comes from the decoded header. Failing
    // that, \picw/\pich are used: in 0.01 mm for metafiles (2540 per inch), in pixels for the
    // others.
    if (w <= 0 || h <= 0) {
        if (declared.isValid()) {
            w = double(declared.width()) * TwipsPerPixel;
            h = double(declared.height()) * TwipsPerPixel;
        } else if (picture.format == PictureData::Metafile) {
            w = picture.width * double(TwipsPerInch) / 2540.0; // 0.01 mm
            h = picture.height * double(TwipsPerInch) / 2540.0;
        } else {
            w = double(picture.width) * TwipsPerPixel;
            h = double(picture.height) * TwipsPerPixel;
        }
    }
    // Crops remove twips before scaling. For example, a goal of 1440 x 720 with left and right
    // crops of 120 each and a scale of 50 gives (1440 - 240) * 0.5 = 600 wide and 360 high.
    w -= double(picture.cropLeft) + picture.cropRight;
    h -= double(picture.cropTop) + picture.cropBottom;
    w *= qBound(1, picture.scaleX, 10000) / 100.0;
    h *= qBound(1, picture.scaleY, 10000) / 100.0;
    // A side under one twip gives an empty span and adds no resource. This includes a negative
    // side left by crops larger than the picture.
    if (!(w >= 1) || !(h >= 1))
        return {};
    // One factor is used for both sides, so the shape is kept while the larger side is cut to
    // MaxSideTwips. For example, 63360 x 1000 twips gives shrink 0.5, which is 31680 x 500. Each
    // pixel side is then rounded and kept at least 1.
    const double shrink = std::min({1.0, MaxSideTwips / w, MaxSideTwips / h});
    const QSize shown(qMax(1, int(std::lround(w * shrink / TwipsPerPixel))),
                      qMax(1, int(std::lround(h * shrink / TwipsPerPixel))));

    QString name;
    if (!image.isNull()) {
        // The pre-increment numbers pictures from 1, so every decoded image has its own name
        // within this store.
        name = QStringLiteral("rtf-picture:%1").arg(++m_count);
        resources << Picture{name, image};
    } else {
        name = boxResource(shown, resources);
    }
    QTextImageFormat format;
    // The base format is merged first, so the image properties set after it take precedence over
    // anything it carries.
    format.merge(base);
    format.setObjectType(QTextFormat::ImageObject);
    format.setName(name);
    format.setWidth(shown.width());
    format.setHeight(shown.height());
    Span span;
    span.format = format;
    return span;
}

} // namespace rtf
