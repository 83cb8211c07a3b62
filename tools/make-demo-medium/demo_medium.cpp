// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_medium.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// The inclusive range of model years: demoPlan and adsListRtf loop over it, drawCar scales the
// cabin shape across it, and adPicture derives each year's hue from its distance to the first
// year.
constexpr int kFirstYear = 1964;
constexpr int kLastYear = 1999;
// demoPlan skips this year, so adsListRtf finds no plan entry for it and writes a row with a dash,
// a count of 0 and a remark instead.
constexpr int kYearWithoutAds = 1970;

// copyText picks lines by index modulo the count, so reordering or adding lines changes the text
// of every generated ad.
const char* const kCopyLines[] = {
    "More room for the family, less thirst for fuel.",
    "Built by Ruzariz craftsmen who drive what they build.",
    "A quiet cabin that turns every trip into a holiday.",
    "New brakes that stop as surely as they look good.",
    "Four doors, five seats and a boot for the whole weekend.",
    "Ask your Ruzariz dealer for a test drive today.",
    "The engine purrs at sixty and whispers at ninety.",
    "Rust-proofed body, guaranteed for six long winters.",
    "Choose from eleven colours and three trim levels.",
    "Heated seats and a radio as standard equipment.",
};
constexpr int kCopyLineCount = int(std::size(kCopyLines));

// Picked by (year + number) modulo the count, so ads of one year cycle through the taglines in
// order.
const char* const kTaglines[] = {
    "Coup\u00e9, Saloon or Estate", "Drive the difference", "Made to go the distance",
    "Comfort you can measure",      "The sensible thrill",
};
constexpr int kTaglineCount = int(std::size(kTaglines));

// The pixel size is rounded to the nearest integer and never goes below 6, so 3.2 becomes 6 and
// 12.6 becomes 13.
QFont adFont(qreal pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(6, int(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

// Shrinks a font until the text fits the width, so long headlines stay on the page.
QFont fittedFont(const QString& text, qreal pixelSize, bool bold, qreal maxWidth) {
    // The loop shrinks the font one pixel at a time and stops at 6 px even if the text is still
    // too wide, so a very narrow page can still clip the headline.
    QFont font = adFont(pixelSize, bold);
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > maxWidth)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Draws a side view of the car inside box, facing right.
void drawCar(QPainter& p, const QRectF& box, const QColor& paint, int year) {
    // All coordinates below are fractions of the box, so the car scales with whatever box
    // adPicture passes in.
    const qreal w = box.width();
    const qreal h = box.height();
    const qreal x = box.left();
    const qreal y = box.top();
    // Later model years get a lower, longer cabin.
    const qreal era = (year - kFirstYear) / qreal(kLastYear - kFirstYear);
    // The roof drops from 12% to 24% of the box height across the years, which lowers the cabin.
    const qreal roof = y + h * (0.12 + 0.12 * era);
    const qreal beltLine = y + h * 0.48;
    const qreal sill = y + h * 0.80;
    const qreal wheelR = h * 0.16;

    // Ground shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(x + w * 0.04, sill + wheelR * 0.7, w * 0.92, h * 0.1));

    // Cabin with windows.
    QPolygonF cabin;
    // The cabin is a trapezoid whose top corners move outward as era grows, from 0.32 and 0.64 of
    // the width to 0.28 and 0.68, which lengthens the cabin.
    cabin << QPointF(x + w * 0.22, beltLine) << QPointF(x + w * (0.32 - 0.04 * era), roof)
          << QPointF(x + w * (0.64 + 0.04 * era), roof) << QPointF(x + w * 0.78, beltLine);
    p.setBrush(paint.darker(115));
    p.setPen(QPen(paint.darker(170), std::max(1.0, h * 0.012)));
    p.drawPolygon(cabin);

    // Both windows sit one inset inside the cabin outline, and the pillar at mid-width splits them
    // with a gap of one inset.
    const qreal inset = h * 0.04;
    const qreal pillar = x + w * 0.50;
    QPolygonF rear;
    rear << QPointF(x + w * 0.22 + inset * 1.8, beltLine - inset * 0.5)
         << QPointF(x + w * (0.32 - 0.04 * era) + inset, roof + inset)
         << QPointF(pillar - inset * 0.5, roof + inset)
         << QPointF(pillar - inset * 0.5, beltLine - inset * 0.5);
    QPolygonF front;
    front << QPointF(pillar + inset * 0.5, beltLine - inset * 0.5)
          << QPointF(pillar + inset * 0.5, roof + inset)
          << QPointF(x + w * (0.64 + 0.04 * era) - inset, roof + inset)
          << QPointF(x + w * 0.78 - inset * 1.8, beltLine - inset * 0.5);
    // The gradient runs vertically from roof to belt line in the painter's coordinates, so the
    // mirroring in adPicture leaves its direction unchanged.
    QLinearGradient glass(0, roof, 0, beltLine);
    glass.setColorAt(0, QColor(200, 225, 245));
    glass.setColorAt(1, QColor(120, 160, 200));
    p.setBrush(glass);
    p.setPen(Qt::NoPen);
    p.drawPolygon(rear);
    p.drawPolygon(front);

    // Body.
    QPainterPath body;
    // The body is drawn after the cabin so it covers the cabin's lower edge at the belt line.
    body.addRoundedRect(QRectF(x, beltLine, w, sill - beltLine), h * 0.08, h * 0.08);
    QLinearGradient shine(0, beltLine, 0, sill);
    shine.setColorAt(0, paint.lighter(135));
    shine.setColorAt(0.5, paint);
    shine.setColorAt(1, paint.darker(140));
    p.setBrush(shine);
    p.setPen(QPen(paint.darker(170), std::max(1.0, h * 0.012)));
    p.drawPath(body);

    // Chrome strip, door line, handle, lights and bumpers.
    p.setPen(QPen(QColor(230, 230, 235), std::max(1.0, h * 0.015)));
    // The chrome strip sits 45% of the way down the body and stops 3% short of each end.
    p.drawLine(QPointF(x + w * 0.03, beltLine + (sill - beltLine) * 0.45),
               QPointF(x + w * 0.97, beltLine + (sill - beltLine) * 0.45));
    p.setPen(QPen(paint.darker(180), std::max(1.0, h * 0.008)));
    // The door line follows the same pillar x that separates the two windows.
    p.drawLine(QPointF(pillar, beltLine + h * 0.02), QPointF(pillar, sill - h * 0.02));
    p.drawLine(QPointF(pillar + w * 0.04, beltLine + h * 0.08),
               QPointF(pillar + w * 0.08, beltLine + h * 0.08));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 160));
    // The headlamp is at the right end, which is the front, and the red tail light is at the left.
    // adPicture flips both when it mirrors the car.
    p.drawEllipse(QRectF(x + w * 0.955, beltLine + h * 0.05, w * 0.035, h * 0.09));
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(x + w * 0.005, beltLine + h * 0.05, w * 0.02, h * 0.08));
    p.setBrush(QColor(190, 190, 200));
    // The bumpers reach slightly beyond the box, to 1.01 of the width at the front and to -0.01 at
    // the rear.
    p.drawRoundedRect(QRectF(x + w * 0.9, sill - h * 0.06, w * 0.11, h * 0.05), 3, 3);
    p.drawRoundedRect(QRectF(x - w * 0.01, sill - h * 0.06, w * 0.1, h * 0.05), 3, 3);

    // Wheels.
    for (qreal cx : {x + w * 0.2, x + w * 0.8}) {
        const QPointF centre(cx, sill);
        p.setBrush(QColor(25, 25, 25));
        p.setPen(QPen(QColor(10, 10, 10), std::max(1.0, h * 0.01)));
        p.drawEllipse(centre, wheelR, wheelR);
        p.setBrush(QColor(200, 200, 210));
        p.setPen(Qt::NoPen);
        p.drawEllipse(centre, wheelR * 0.55, wheelR * 0.55);
        p.setBrush(QColor(120, 120, 130));
        p.drawEllipse(centre, wheelR * 0.18, wheelR * 0.18);
    }
}

// Deterministic for a given year and number, so rerunning the tool produces identical ads.
QString copyText(int year, int number) {
    QStringList lines;
    const int start = (year * 7 + number * 3) % kCopyLineCount;
    const int count = 3 + (year + number) % 2;
    for (int i = 0; i < count; ++i)
        lines << QString::fromUtf8(kCopyLines[(start + i * 3) % kCopyLineCount]);
    return lines.join(QLatin1Char(' '));
}

// Prefixes backslash and both braces with a backslash so they print literally in RTF. Other
// characters pass through unchanged.
QString rtfEscape(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Pads to at least two digits, so 5 gives "05", while 123 stays "123".
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Opens the document group but leaves it unclosed, so every document appends its body and the
// final closing brace. The fonts f0 to f2 and colours cf2, cf4 and clcbpat3 used below refer to
// these tables.
const char kRtfHeader[] =
    R"({\rtf1\ansi\ansicpg1252\deff0
{\fonttbl{\f0\fswiss\fcharset0 DejaVu Sans;}{\f1\froman\fcharset0 DejaVu Serif;}{\f2\fmodern\fcharset0 DejaVu Sans Mono;}}
{\colortbl;\red0\green0\blue0;\red30\green60\blue120;\red210\green220\blue235;\red150\green30\blue30;}
)";

} // namespace

// Returns one entry per year except the skipped year, 35 in all. Each entry's numbers and sizes
// lists are parallel and equal in length.
QList<YearPlan> demoPlan() {
    QList<YearPlan> plan;
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        if (year == kYearWithoutAds)
            continue; // no ad was published that year
        YearPlan y;
        y.year = year;
        QSize size = kDefaultAdSize;
        switch (year) {
        case 1964:
            y.numbers = {0, 1, 2, 3};
            break;
        case 1965:
            y.numbers = {0};
            break;
        case 1966:
            y.numbers = {0, 1, 3}; // ad 02 was never printed
            break;
        // 1972 gets 31 ads, numbered 0 to 30, all on the smaller page size.
        case 1972:
            for (int n = 0; n <= 30; ++n)
                y.numbers << n;
            size = QSize(443, 555); // small pages keep the full series light
            break;
        default:
            // Years divisible by 3 get three ads and the others get two. For example, 1974 gets 0
            // to 2, and 1975 gets 0 and 1.
            y.numbers = year % 3 == 0 ? QList<int>{0, 1, 2} : QList<int>{0, 1};
            break;
        }
        // sizes is filled to the full length before the overrides below, so the indexes they touch
        // exist. 1980 has three entries and 1990 has two.
        for (qsizetype i = 0; i < y.numbers.size(); ++i)
            y.sizes << size;
        // Pages larger and smaller than a typical viewing area.
        if (year == 1964)
            y.sizes[1] = QSize(1100, 1400);
        else if (year == 1966)
            y.sizes[0] = QSize(400, 300);
        else if (year == 1980)
            y.sizes[0] = QSize(1000, 1300);
        else if (year == 1990)
            y.sizes[1] = QSize(500, 380);
        plan << y;
    }
    return plan;
}

// Sums the ad numbers across all years. For the plan from demoPlan this comes to 112.
int pictureCount(const QList<YearPlan>& plan) {
    int count = 0;
    for (const YearPlan& y : plan)
        count += int(y.numbers.size());
    return count;
}

// Example: year 1964 and ad 3 give "64tova03.jpg". Only the last two digits of the year are used.
QString adFileName(int year, int number) {
    return twoDigits(year % 100) + QStringLiteral("tova") + twoDigits(number) +
           QStringLiteral(".jpg");
}

// Everything drawn depends only on year, number and size, so the same arguments always give the
// same picture.
QImage adPicture(int year, int number, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const qreal w = size.width();
    const qreal h = size.height();
    // Each year moves the hue 47 degrees around the colour wheel. 1964 gives 0, 1965 gives 47, and
    // 1972 gives 376 % 360 = 16.
    const int hue = ((year - kFirstYear) * 47) % 360;
    const QColor paper = QColor::fromHsv(hue, 45, 245);
    const QColor ink = QColor::fromHsv(hue, 200, 90);
    // The car's hue is offset 160 degrees from the paper's, plus 37 degrees per ad number, so ads
    // of one year get different car colours.
    const QColor paint = QColor::fromHsv((hue + 160 + number * 37) % 360, 190, 200);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0, paper);
    background.setColorAt(1, paper.darker(112));
    p.fillRect(QRectF(0, 0, w, h), background);

    // A decoration that changes with the ad number, so ads of one year differ at a glance.
    const qreal unit = std::min(w, h);
    // Ads cycle through a circle, diagonal stripes and a band, in steps of number % 3.
    switch (number % 3) {
    case 0:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv((hue + 30) % 360, 120, 255, 150));
        p.drawEllipse(QPointF(w * 0.78, h * 0.33), unit * 0.22, unit * 0.22);
        break;
    case 1:
        p.setPen(QPen(QColor(255, 255, 255, 110), unit * 0.03));
        // Each stripe rises at 45 degrees from (s, h) to (s + h, 0). Starting s at -h makes the
        // stripes cover the left edge too.
        for (qreal s = -h; s < w; s += unit * 0.12)
            p.drawLine(QPointF(s, h), QPointF(s + h, 0));
        break;
    default:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(hue, 80, 200, 120));
        p.drawRect(QRectF(0, h * 0.52, w, h * 0.12));
        break;
    }

    // The margin is 6% of the shorter side. A 443x555 page, for example, gets about 26.6 px.
    const qreal margin = unit * 0.06;
    const qreal textWidth = w - 2 * margin;

    // Headline and ad number.
    const QString headline = QStringLiteral("The %1 Zephcar").arg(year);
    p.setPen(ink);
    // The headline starts at 7.5% of the page height and shrinks until it fits between the
    // margins.
    p.setFont(fittedFont(headline, h * 0.075, true, textWidth));
    p.drawText(QRectF(margin, margin, textWidth, h * 0.11), Qt::AlignHCenter | Qt::AlignVCenter,
               headline);
    const QString sub = QStringLiteral("Ad %1  \u2014  %2")
                            .arg(number)
                            .arg(QString::fromUtf8(kTaglines[(year + number) % kTaglineCount]));
    p.setPen(ink.lighter(140));
    p.setFont(fittedFont(sub, h * 0.035, false, textWidth));
    p.drawText(QRectF(margin, margin + h * 0.11, textWidth, h * 0.05),
               Qt::AlignHCenter | Qt::AlignVCenter, sub);

    // The car, facing left on odd ads.
    const QRectF carBox(margin + w * 0.04, h * 0.27, w - 2 * margin - w * 0.08, h * 0.32);
    // Limiting the height to 45% of the width keeps the car's proportions on wide, short pages.
    // The car is bottom-aligned in the box. For 400x300, the box is 332 by 96 and the height stays
    // 96.
    const qreal carHeight = std::min(carBox.height(), carBox.width() * 0.45);
    const QRectF car(carBox.left(), carBox.bottom() - carHeight, carBox.width(), carHeight);
    // save and restore keep the mirroring from affecting the text drawn afterwards.
    p.save();
    if (number % 2 == 1) {
        // Mirrors about the car's vertical centre line: move the centre to x = 0, flip, then move
        // back.
        p.translate(car.center().x(), 0);
        p.scale(-1, 1);
        p.translate(-car.center().x(), 0);
    }
    drawCar(p, car, paint, year);
    p.restore();

    // Body copy.
    p.setPen(QColor(40, 40, 40));
    // The body text is 2.6% of the height or 3.4% of the width, whichever is smaller, but never
    // below 7 px.
    p.setFont(adFont(std::max(7.0, std::min(h * 0.026, w * 0.034)), false));
    p.drawText(QRectF(margin, h * 0.66, textWidth, h * 0.2),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, copyText(year, number));

    // Footer: maker's name and the page code.
    const QRectF footer(margin, h * 0.86, textWidth, h * 0.14 - margin);
    p.setPen(ink);
    p.setFont(adFont(std::min(h * 0.05, w * 0.06), true));
    p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("RUZARIZ"));
    p.setFont(adFont(std::min(h * 0.022, w * 0.03), false));
    p.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Zephcar %1 \u00b7 %2").arg(year).arg(twoDigits(number)));

    // Printed border.
    p.setBrush(Qt::NoBrush);
    // The border is drawn last so it lies above everything else. Its pen is at least 2 px wide,
    // and it is inset by 0.4 of the margin.
    p.setPen(QPen(ink, std::max(2.0, unit * 0.012)));
    p.drawRect(QRectF(margin * 0.4, margin * 0.4, w - margin * 0.8, h - margin * 0.8));
    // Ends painting before the image is returned, so the painter no longer refers to it.
    p.end();
    return image;
}

// Renders the picture and encodes it as JPEG at the given quality. It returns false when
// QImageWriter cannot write the file.
bool writeAdJpeg(const QString& path, int year, int number, QSize size, int quality) {
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    return writer.write(adPicture(year, number, size));
}

// Built as a QString and converted to Latin-1 at the end. The header's code page is 1252, and the
// text uses only ASCII plus RTF control words.
QByteArray adsListRtf() {
    QString rtf = QString::fromLatin1(kRtfHeader);
    rtf += QStringLiteral(R"(\paperw11906\paperh16838\margl1134\margr1134\margt1134\margb1134
\pard\qc\f0\fs36\b\cf2 Kestrun Ads \emdash  Advertising Checklist\b0\cf0\par
\pard\qc\fs22\i Zephcar advertisements by Ruzariz, model years 1964 to 1999\i0\par
\pard\sa120\fs20 Tick each advertisement as you find it. Ad numbers run from 00 upwards within a model year.\par
)");
    // %1 is inserted before each of the four cell definitions as a per-cell prefix, and %2 is a
    // row flag. The cells end at 1400, 5600, 6800 and 9600 twips.
    const QString rowStart = QStringLiteral(
        "\\trowd\\trgaph108\\trleft0%2\n"
        "%1\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx1400\n"
        "%1\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx5600\n"
        "%1\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx6800\n"
        "%1\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
        "\\clbrdrr\\brdrs\\brdrw10\\cellx9600\n");
    rtf += QStringLiteral("\\pard\\fs20\n");
    // The header row gets cell shading from colour 3 and \trhdr, which marks it as a table header
    // row.
    rtf += rowStart.arg(QStringLiteral("\\clcbpat3"), QStringLiteral("\\trhdr"));
    rtf += QStringLiteral("\\pard\\intbl\\b Year\\cell Advertisements\\cell Count\\cell "
                          "Remarks\\cell\\b0\\row\n");

    // Loops over every year in the range rather than over the plan, so the year without ads still
    // gets a row.
    const QList<YearPlan> plan = demoPlan();
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        const auto it = std::find_if(plan.cbegin(), plan.cend(),
                                     [year](const YearPlan& y) { return y.year == year; });
        QStringList ads;
        QStringList remarks;
        // A year absent from the plan gets an em dash, a remark and, below, a count of 0.
        if (it == plan.cend()) {
            ads << QStringLiteral("\\emdash");
            remarks << QStringLiteral("No advertisement was printed");
        } else {
            for (int n : it->numbers)
                ads << twoDigits(n);
            // Every number below the last ad that is missing from the list is reported as never
            // printed. For 1966 = {0, 1, 3}, this gives "Ad 02 never printed". Each plan entry has
            // at least one number, so last() has an element.
            for (int n = 0; n < it->numbers.last(); ++n)
                if (!it->numbers.contains(n))
                    remarks << QStringLiteral("Ad %1 never printed").arg(twoDigits(n));
            // In this plan, only 1972, with its 31 ads, passes this threshold.
            if (it->numbers.size() > 10)
                remarks << QStringLiteral("Complete series, small format");
        }
        const qsizetype count = it == plan.cend() ? 0 : it->numbers.size();
        // Empty prefixes give ordinary rows, with no shading and no header flag.
        rtf += rowStart.arg(QString(), QString());
        rtf += QStringLiteral("\\pard\\intbl %1\\cell %2\\cell %3\\cell %4\\cell\\row\n")
                   .arg(year)
                   .arg(ads.join(QStringLiteral(", ")))
                   .arg(count)
                   .arg(rtfEscape(remarks.join(QStringLiteral("; "))));
    }
    // The final brace closes the group opened in kRtfHeader.
    rtf += QStringLiteral(
        R"(\pard\sb200\fs18\i Checklist supplied with Kestrun Ads by Quillon Software, www.quillon-software.example\i0\par
})");
    return rtf.toLatin1();
}

// The accented letters are written as \'e9 hex escapes, so the whole byte string stays ASCII.
QByteArray noticeRtf() {
    return QByteArray(kRtfHeader) +
           QByteArray(R"(\pard\qc\sa240\f0\fs36\b\cf2 Kestrun Ads\cf0\b0\par
\pard\qc\sa240\fs24\i Copyright and usage notice\i0\par
\pard\sa160\qj\fs22 The advertisements in this collection were printed by {\b Ruzariz} to introduce each new model year of the {\b Zephcar}. They are reproduced here for study and enjoyment. Every picture remains the property of its owner.\par
\pard\sa160\qj You may view and print the pictures for your own private use. You may {\b not} sell them, publish them again, or place them on a network for others to copy, without written permission from Quillon Software.\par
\pard\sa80 In short:\par
\pard\li360\fi-240\sa60\bullet\tab Looking, reading and printing at home is welcome.\par
\pard\li360\fi-240\sa60\bullet\tab Copying for resale is not.\par
\pard\li360\fi-240\sa160\bullet\tab Quoting a single ad in a club newsletter is fine \emdash  please mention {\i Kestrun Ads}.\par
\pard\sa160\qj Colours may differ from the printed originals; every page was scanned with care, but paper ages and so do inks. The Coup\'e9 pages of the late years have faded most.\par
\pard\qc\fs18\i Quillon Software \emdash  www.quillon-software.example\i0\par
}
)");
}

// Each \tx2400 tab stop lines up the blanks after labels of different lengths.
QByteArray registerRtf() {
    return QByteArray(kRtfHeader) +
           QByteArray(R"(\pard\qc\sa240\f0\fs36\b\cf2 Kestrun Ads Registration Form\cf0\b0\par
\pard\sa200\fs22 Registered users hear first about new collections and updates. Print this page, fill it in and mail it to the address at the bottom.\par
\pard\sa200\tx2400 Name:\tab ________________________________________\par
\pard\sa200\tx2400 Street:\tab ________________________________________\par
\pard\sa200\tx2400 Town and postcode:\tab ________________________________________\par
\pard\sa200\tx2400 Country:\tab ________________________________________\par
\pard\sa200\tx2400 E-mail:\tab ________________________________________\par
\pard\sa120\b Which Zephcar years interest you most?\b0\par
\pard\sa80\li360 {\f2 [  ]} 1964 \emdash  1969\tab {\f2 [  ]} 1970 \emdash  1979\par
\pard\sa80\li360 {\f2 [  ]} 1980 \emdash  1989\tab {\f2 [  ]} 1990 \emdash  1999\par
\pard\sa120\sb120\b How did you hear about Kestrun Ads?\b0\par
\pard\sa80\li360 {\f2 [  ]} A friend\tab {\f2 [  ]} A car club\tab {\f2 [  ]} A shop\tab {\f2 [  ]} Other\par
\pard\sa200\sb120\li360 {\f2 [  ]} Please send me news of other Quillon Software titles.\par
\pard\sa80\sb240\b Send the completed form to:\b0\par
\pard\li360\sa0 Quillon Software \emdash  Reader Registration\par
\pard\li360\sa0 Attn. Registration Desk\par
\pard\li360\sa0 14 Caf\'e9 Row, Harrow Quay\par
\pard\li360\sa0 Port Tamsin, Westmoor\par
\pard\li360\sa200 www.quillon-software.example\par
\pard\qc\fs18\i\cf4 Thank you for choosing Kestrun Ads!\cf0\i0\par
}
)");
}

// Creates the ads and RichText folders under dir, writes every planned ad, then writes the three
// documents. The first failure stops the run and leaves earlier files in place. error may be null.
bool writeDemoMedium(const QString& dir, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QDir root(dir);
    const QString adsDir = root.filePath(QStringLiteral("ads"));
    const QString textDir = root.filePath(QStringLiteral("RichText"));
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    for (const QString& d : {adsDir, textDir}) {
        if (!QDir().mkpath(d))
            return fail(QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(d)));
    }

    for (const YearPlan& y : demoPlan()) {
        for (qsizetype i = 0; i < y.numbers.size(); ++i) {
            const QString path = QDir(adsDir).filePath(adFileName(y.year, y.numbers[i]));
            // sizes[i] belongs to numbers[i] because demoPlan keeps the two lists parallel.
            if (!writeAdJpeg(path, y.year, y.numbers[i], y.sizes[i]))
                return fail(
                    QStringLiteral("Cannot write picture %1").arg(QDir::toNativeSeparators(path)));
        }
    }

    // All three documents are generated before any of them is written.
    const struct {
        const char* name;
        QByteArray content;
    } documents[] = {
        {"KestrunAdsList.rtf", adsListRtf()},
        {"notice.rtf", noticeRtf()},
        {"Register.rtf", registerRtf()},
    };
    for (const auto& doc : documents) {
        // QSaveFile writes to a temporary file and replaces the target only on commit. A failure
        // therefore leaves any earlier version of that document intact.
        QSaveFile file(QDir(textDir).filePath(QString::fromLatin1(doc.name)));
        // A short write counts as a failure, just like a failed open or commit.
        if (!file.open(QIODevice::WriteOnly) || file.write(doc.content) != doc.content.size() ||
            !file.commit())
            return fail(QStringLiteral("Cannot write document %1: %2")
                            .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    }
    return true;
}

} // namespace demo
