// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picturebox.h"

#include "accessible.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <cmath>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    ensureAccessibleControls();
    setAutoFillBackground(true);
}

void PictureBox::setPicture(const QPixmap& picture) {
    m_picture = picture;
    m_reduced = QPixmap();
    m_ad = AdPicture();
    if (m_autoSize && !picture.isNull())
        resize(picture.deviceIndependentSize().toSize());
    update();
}

void PictureBox::setZoom(qreal zoom) {
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_reduced = QPixmap();
    update();
}

QSize PictureBox::zoomed(QSize natural) const {
    return QSize(qRound(natural.width() * m_zoom), qRound(natural.height() * m_zoom));
}

void PictureBox::setPicture(const AdPicture& ad) {
    m_ad = ad;
    m_picture = QPixmap();
    m_reduced = QPixmap();
    if (m_autoSize && !ad.isNull())
        resize(ad.size());
    if (isVisible() && !ad.isNull())
        m_picture = ad.wholePixmap();
    update();
}

// Decoded as the box appears, not at its first paint: the caller that shows
// it is the one that waits.
void PictureBox::showEvent(QShowEvent*) {
    if (m_picture.isNull() && !m_ad.isNull())
        m_picture = m_ad.wholePixmap();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setClipRect(event->rect());
    const qreal device = p.device()->devicePixelRatioF();
    if (m_zoom * device / m_picture.devicePixelRatioF() < 1) {
        // Reduced once per size with the smooth (area-averaging) filter, at
        // the device pixels it covers: drawn one to one, small print stays as
        // legible as the reduction allows.
        const QSize logical = zoomed(m_picture.deviceIndependentSize().toSize());
        const QSize pixels(qCeil(logical.width() * device - 0.01),
                           qCeil(logical.height() * device - 0.01));
        if (m_reduced.size() != pixels && !pixels.isEmpty())
            m_reduced = m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_reduced.setDevicePixelRatio(device);
        p.drawPixmap(0, 0, m_reduced);
        return;
    }
    // Enlarged (or natural) on the device: at a whole number of device pixels per picture
    // pixel each becomes an even square; otherwise nearest sampling would
    // make them one or two pixels wide, so they are blended instead. Only
    // what is on view is drawn, however far the picture is enlarged.
    const qreal ratio = device * m_zoom / m_picture.devicePixelRatioF();
    p.setRenderHint(QPainter::SmoothPixmapTransform, ratio != std::floor(ratio));
    p.scale(m_zoom, m_zoom);
    p.drawPixmap(0, 0, m_picture);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

StretchImage::StretchImage(QWidget* parent) : QWidget(parent) {
    ensureAccessibleControls();
    stayBelowWindowedSiblings();
}

namespace {

// Images and labels are drawn on their container; everything else is a window of its own.
bool isLightweight(const QWidget* w) {
    return qobject_cast<const StretchImage*>(w) || qobject_cast<const QLabel*>(w);
}

} // namespace

// Children are listed bottom first: the image goes under the lowest windowed
// sibling that now lies below it.
void StretchImage::stayBelowWindowedSiblings() {
    QWidget* container = parentWidget();
    if (!container)
        return;
    for (QObject* o : container->children()) {
        if (o == this)
            return; // every windowed sibling is already above
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !isLightweight(w)) {
            stackUnder(w);
            return;
        }
    }
}

void StretchImage::setPicture(const QPixmap& picture, QImage stretched) {
    m_picture = picture;
    m_ad = AdPicture();
    // A picture without transparency covers the whole rectangle: what lies
    // beneath need not be painted first (at twice the scale, four times the
    // pixels at every new ad).
    setAttribute(Qt::WA_OpaquePaintEvent, !picture.isNull() && !picture.hasAlphaChannel());
    // Taken over rather than copied: at twice the scale a stretched ad is a
    // few megabytes.
    m_scaled = stretched.isNull() ? QPixmap() : QPixmap::fromImage(std::move(stretched));
    update();
}

void StretchImage::setPicture(const AdPicture& ad, QImage stretched) {
    m_picture = QPixmap();
    m_ad = ad;
    setAttribute(Qt::WA_OpaquePaintEvent, !ad.isNull() && ad.isOpaque());
    m_scaled = stretched.isNull() ? QPixmap() : QPixmap::fromImage(std::move(stretched));
    update();
}

QSize StretchImage::deviceSize(qreal ratio) const {
    return QSize(qCeil(width() * ratio - 0.01), qCeil(height() * ratio - 0.01));
}

bool StretchImage::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::ZOrderChange)
        stayBelowWindowedSiblings();
    // On a screen of another scale the stretched picture is made again, for
    // its pixels, at the next paint.
    if (event->type() == QEvent::ScreenChangeInternal)
        update();
    return handled;
}

void StretchImage::paintEvent(QPaintEvent*) {
    if ((m_picture.isNull() && m_ad.isNull()) || width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    // The ratio of what is painted on: the screen, or a grab at any ratio.
    const qreal ratio = p.device()->devicePixelRatioF();
    const QSize device = deviceSize(ratio);
    if (m_scaled.size() != device) {
        m_scaled = m_ad.isNull()
                       ? m_picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       : QPixmap::fromImage(m_ad.stretched(device));
        m_scaled.setDevicePixelRatio(ratio);
    } else if (m_scaled.devicePixelRatioF() != ratio) {
        m_scaled.setDevicePixelRatio(ratio);
    }
    p.drawPixmap(0, 0, m_scaled);
}

void StretchImage::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void StretchImage::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}
