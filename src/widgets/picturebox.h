// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/adpicture.h"

#include <QPixmap>
#include <QWidget>

// A picture box: draws its picture from its top-left corner, clipped, on its
// background colour; unscaled, or at a zoom factor. With auto-size it takes
// the picture's size.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    const QPixmap& picture() const { return m_picture; }
    void setPicture(const QPixmap& picture);
    // An ad: the box takes its natural size (with auto-size) at once; the
    // whole picture is decoded only while the box is shown, as it draws it.
    void setPicture(const AdPicture& ad);
    const AdPicture& ad() const { return m_ad; }
    bool hasPicture() const { return !m_picture.isNull() || !m_ad.isNull(); }
    void setAutoSize(bool on) { m_autoSize = on; }
    // Picture pixels per logical pixel: 1 draws it at its natural size.
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    // A size of the picture's at the zoom factor, in logical pixels.
    QSize zoomed(QSize natural) const;

signals:
    void doubleClicked();
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_picture;
    AdPicture m_ad;
    bool m_autoSize = false;
    qreal m_zoom = 1;
    QPixmap m_reduced; // the picture reduced for a zoom below 1, made once per size
};

// An image control: stretches its picture to fill its whole rectangle, width
// and height scaled independently, with smooth (area-averaging) filtering. The
// stretched picture is made at the device pixels the rectangle covers, so that
// on a screen of any scale one sample of it meets one pixel of the screen.
// An image is drawn on its container's own surface, so every windowed sibling
// (button, panel, text box, picture box, scroll bar) lies above it whatever
// the order they were made or raised in; raising an image orders it among the
// images and labels only.
class StretchImage : public QWidget {
    Q_OBJECT
public:
    explicit StretchImage(QWidget* parent = nullptr);
    const QPixmap& picture() const { return m_picture; }
    // `stretched`, when given, is the picture already scaled to some device
    // size; it is used while the control covers that many device pixels.
    void setPicture(const QPixmap& picture, QImage stretched = QImage());
    // An ad, stretched from a decode at about the control's own size.
    void setPicture(const AdPicture& ad, QImage stretched = QImage());
    const AdPicture& ad() const { return m_ad; }
    // The device pixels the control covers at a pixel ratio.
    QSize deviceSize(qreal ratio) const;
    QSize deviceSize() const { return deviceSize(devicePixelRatioF()); }

signals:
    void doubleClicked();
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void stayBelowWindowedSiblings();

    QPixmap m_picture;
    AdPicture m_ad;
    QPixmap m_scaled; // the picture at the current device size, made once per size
};
