// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "art.h"

#include "widgets/picturebox.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <functional>

namespace {

// A drawing is normally stored already rendered at the sizes a window needs,
// at one, two and three device pixels per pixel (":/art/NAME-WxH.bmp|jpg|png",
// made when the program is built).
QImage storedArt(const QString& stem, QSize device) {
    for (const char* ext : {"bmp", "jpg", "png"}) {
        QImageReader reader(QStringLiteral(":/art/%1-%2x%3.%4")
                                .arg(stem)
                                .arg(device.width())
                                .arg(device.height())
                                .arg(QLatin1String(ext)));
        if (reader.canRead()) {
            const QImage img = reader.read();
            if (img.size() == device)
                return img;
        }
    }
    return QImage();
}

// Between the stored ratios (a screen of 1.25 or 1.5 device pixels per pixel)
// the next denser stored copy is reduced to the exact device size: a few
// milliseconds, where rendering a drawing as rich as the cover takes seconds.
QImage reducedArt(const QString& stem, QSize size, qreal ratio, QSize device) {
    const QImage denser = storedArt(stem, size * (ratio < 2 ? 2 : 3));
    return denser.isNull() ? denser
                           : denser.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A drawing nobody stored (the small printer) is rendered from itself.
QImage drawnArt(const QString& name, QSize device, bool opaque) {
    QImage img(device, QImage::Format_ARGB32_Premultiplied);
    img.fill(opaque ? Qt::white : Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/art/") + name);
    if (svg.isValid()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    }
    return img;
}

// Calls `remake` when the window holding a control has moved to a screen of
// another ratio than the one its drawing was made for.
class RatioFollower : public QObject {
public:
    RatioFollower(QWidget* control, std::function<void()> remake)
        : QObject(control), m_remake(std::move(remake)), m_ratio(control->devicePixelRatioF()) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
            const qreal ratio = static_cast<QWidget*>(watched)->devicePixelRatioF();
            if (ratio != m_ratio) {
                m_ratio = ratio;
                m_remake();
            }
        }
        return false;
    }

private:
    std::function<void()> m_remake;
    qreal m_ratio;
};

// Sets the drawing now and again on another screen, as long as the control
// still shows the drawing it was given last.
template <class Control> void followRatio(Control* control, const QString& name, QSize size) {
    const auto set = [control, name, size] {
        control->setPicture(artFor(control, name, size));
        return control->picture().cacheKey();
    };
    new RatioFollower(control, [control, set, shown = set()]() mutable {
        if (control->picture().cacheKey() == shown)
            shown = set();
    });
}

// Paints a control and its children from a picture drawn beforehand, while
// there is one for the ratio of the screen the control is on.
class PreDrawn : public QObject {
public:
    PreDrawn(QWidget* control, QString stem)
        : QObject(control), m_control(control), m_stem(std::move(stem)) {
        control->installEventFilter(this);
        for (QWidget* child : control->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !hasPicture())
            return false;
        // A child paints its own part of the picture (the whole drawn where
        // its parent's is, clipped to the child).
        auto* widget = static_cast<QWidget*>(watched);
        QPainter p(widget);
        p.drawPixmap(-widget->mapTo(m_control, QPoint()), m_picture);
        return true;
    }

private:
    bool hasPicture() {
        const qreal ratio = m_control->devicePixelRatioF();
        if (m_control->logicalDpiY() != PreDrawnDpi)
            return false;
        if (ratio != m_ratio) {
            m_ratio = ratio;
            const QImage stored = storedArt(m_stem, (QSizeF(m_control->size()) * ratio).toSize());
            m_picture = QPixmap::fromImage(stored);
            m_picture.setDevicePixelRatio(ratio);
        }
        return !m_picture.isNull();
    }

    QWidget* m_control;
    QString m_stem;
    qreal m_ratio = 0;
    QPixmap m_picture;
};

} // namespace

QImage renderArt(const QString& name, QSize size, qreal ratio, QImage::Format format) {
    if (!(ratio > 0))
        ratio = 1;
    const QSize device = (QSizeF(size) * ratio).toSize();
    const QString stem = QFileInfo(name).completeBaseName();
    QImage img = storedArt(stem, device);
    if (img.isNull())
        img = reducedArt(stem, size, ratio, device);
    if (img.isNull())
        img = drawnArt(name, device, format != QImage::Format_ARGB32);
    img = img.convertToFormat(format);
    img.setDevicePixelRatio(ratio);
    return img;
}

QPixmap artFor(const QWidget* widget, const QString& name, QSize size, QImage::Format format) {
    return QPixmap::fromImage(renderArt(name, size, widget->devicePixelRatioF(), format));
}

void showArt(PictureBox* box, const QString& name, QSize size) {
    followRatio(box, name, size);
}

void showArt(StretchImage* image, const QString& name, QSize size) {
    followRatio(image, name, size);
}

void showPreDrawn(QWidget* control, const QString& stem) {
    new PreDrawn(control, stem);
}

QIcon programIcon() {
    // Every size is read now: a window system asks for all of them when the
    // window is made (X11 hands them all to the desktop in one property).
    QIcon icon;
    for (int side : {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512})
        icon.addPixmap(QPixmap::fromImage(
            renderArt(QStringLiteral("icon.svg"), QSize(side, side), 1.0, QImage::Format_ARGB32)));
    return icon;
}
