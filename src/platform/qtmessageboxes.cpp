// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtmessageboxes.h"

#include "crlf.h"
#include "msgboxstyle.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>

namespace {

// The box's icon drawn from our own drawing at the size the style gives
// message-box icons, in device pixels of the box's screen: sharp at any scale.
QPixmap boxIcon(const QWidget& box, const char* kind) {
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    const qreal ratio = box.devicePixelRatioF();
    QImage img((QSizeF(side, side) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QSvgRenderer svg(QStringLiteral(":/art/msgbox-%1.svg").arg(QLatin1String(kind)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    img.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(img);
}

// Our icon is a picture to the box: a screen reader is told what it means.
void setIcon(QMessageBox& box, const char* kind, const QString& meaning) {
    box.setIconPixmap(boxIcon(box, kind));
    if (auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(meaning);
}

} // namespace

int QtMessageBoxes::show(const QString& text, int style, const QString& title) {
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? m_defaultTitle : title);
    QString shown = text;
    shown.replace(CRLF, QLatin1String("\n"));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText);
    // The message's label is spoken by its name, which holds one line.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(oneLine(shown));
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::Critical:
        setIcon(box, "critical", QStringLiteral("Error"));
        break;
    case MsgStyle::Question:
        setIcon(box, "question", QStringLiteral("Question"));
        break;
    case MsgStyle::Exclamation:
        setIcon(box, "warning", QStringLiteral("Warning"));
        break;
    case MsgStyle::Information:
        setIcon(box, "information", QStringLiteral("Information"));
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
    }
    switch (style & MsgStyle::ButtonMask) {
    case MsgStyle::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MsgStyle::RetryCancel:
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    if (style & MsgStyle::SystemModal)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A busy pointer must not hide the fact that the program is waiting for an answer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return MsgReply::Yes;
    case QMessageBox::No:
        return MsgReply::No;
    case QMessageBox::Retry:
        return MsgReply::Retry;
    case QMessageBox::Cancel:
        return MsgReply::Cancel;
    case QMessageBox::Ok:
        return MsgReply::Ok;
    default:
        // Closed without a button: the escape answer of the box.
        switch (style & MsgStyle::ButtonMask) {
        case MsgStyle::YesNo:
            return MsgReply::No;
        case MsgStyle::RetryCancel:
            return MsgReply::Cancel;
        default:
            return MsgReply::Ok;
        }
    }
}
