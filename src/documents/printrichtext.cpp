// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printrichtext.h"

#include "platform/printer.h"
#include "platform/twips.h"
#include "richtextpages.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <limits>

namespace {

// Device pixels to twips, whole twips with halves to even.
qint64 toTwips(double pixels, double dpi) {
    // For example, 150 device pixels at 600 dpi are 150 * 1440 / 600 = 360 twips; a result of
    // exactly n.5 goes to the even neighbour under the default rounding mode.
    return qint64(std::nearbyint(pixels * TwipsPerInch / dpi));
}

// The rectangle is computed in 64 bits so that sums near the 32-bit limits cannot wrap; any edge
// outside the 32-bit range is refused rather than printed.
bool fitsInt32(qint64 v) {
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

} // namespace

PrintResult PrintRichText(PrinterService& service, const QTextDocument& box, qint32 leftMargin,
                          double topMargin, double rightMargin, double bottomMargin) {
    // Without a printer nothing is measured and no job is opened.
    if (!service.available())
        return PrintResult::noPrinter();
    QPrinter& printer = service.printer();
    const double dpiX = printer.logicalDpiX();
    const double dpiY = printer.logicalDpiY();
    // paperRect is the whole sheet and pageRect the part the printer can mark, both in device
    // pixels, so their difference is the unprintable border.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    // Distance from the paper's edges to the printable area, and the paper's size.
    const qint64 leftOffset = toTwips(printable.left() - paper.left(), dpiX);
    const qint64 topOffset = toTwips(printable.top() - paper.top(), dpiY);
    const qint64 paperWidth = toTwips(paper.width(), dpiX);
    const qint64 paperHeight = toTwips(paper.height(), dpiY);

    // The text rectangle in twips, relative to the printable area.
    const auto whole = [](double v) { return qint64(std::nearbyint(v)); };
    // NaN, infinity or a huge magnitude is rejected before rounding, because converting such a
    // double to qint64 is undefined; leftMargin is already an integer and needs no check.
    const bool marginsValid = std::isfinite(topMargin) && std::isfinite(rightMargin) &&
                              std::isfinite(bottomMargin) && std::abs(topMargin) < 1e12 &&
                              std::abs(rightMargin) < 1e12 && std::abs(bottomMargin) < 1e12;
    // Margins count from the paper's edge but drawing starts at the printable area: a 1440-twip
    // margin with a 360-twip border gives left = 1080.
    const qint64 left = qint64(leftMargin) - leftOffset;
    const qint64 top = marginsValid ? whole(topMargin) - topOffset : 0;
    const qint64 right = marginsValid ? (paperWidth - whole(rightMargin)) - leftOffset : 0;
    const qint64 bottom = marginsValid ? (paperHeight - whole(bottomMargin)) - topOffset : 0;
    // Every one of these failures returns before beginJob, so a bad rectangle never opens a job or
    // wastes paper.
    if (!marginsValid || !fitsInt32(left) || !fitsInt32(top) || !fitsInt32(right) ||
        !fitsInt32(bottom) || right <= left || bottom <= top)
        return PrintResult::failed(
            QStringLiteral("The margins leave no room for text on the paper."));

    // Opening the painter opens the job and its first page.
    QPainter painter;
    // A job that fails to open is reported exactly as the service described it.
    const PrintResult opened = service.beginJob(painter);
    if (!opened.printed())
        return opened;

    // Back from twips to device pixels: 1080 twips at 600 dpi is 1080 * 600 / 1440 = 450 pixels
    // from the printable area's corner.
    const QPointF topLeft(left * dpiX / TwipsPerInch, top * dpiY / TwipsPerInch);
    const QSizeF pageSize((right - left) * dpiX / TwipsPerInch,
                          (bottom - top) * dpiY / TwipsPerInch);
    const RichTextPages pages(box, &printer, pageSize);
    const int textLength = pages.textLength();

    PrintResult result;
    // Each pass draws the page holding cpMin and gets the first character after it. An empty
    // document has textLength 0, so the first answer 0 ends the loop after one page; an answer
    // that does not move forward also stops it, so the loop cannot repeat a page forever.
    int cpMin = 0;
    for (;;) {
        const int next = pages.formatRange(&painter, topLeft, cpMin);
        ++result.pages;
        if (next >= textLength)
            break;
        if (next <= cpMin)
            break; // nothing more would fit on any page
        cpMin = next;
        // The painter is ended before returning so the job is closed; a job the user aborted
        // reports as cancelled rather than failed.
        if (!printer.newPage()) {
            painter.end();
            if (printer.printerState() == QPrinter::Aborted)
                return PrintResult::cancelled();
            return PrintResult::failed(QStringLiteral("The printer could not start a new page."));
        }
    }
    // A failure to hand the job over wins over the page count; only a clean end returns the
    // counted pages.
    const PrintResult handedOver = service.endJob(painter);
    if (!handedOver.printed())
        return handedOver;
    return result;
}
