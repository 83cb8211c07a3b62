// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "richtextpages.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

namespace {

// Layout pixels: 96 to the inch, matching the 3780 dots per metre set below, since 96 / 0.0254 is
// about 3779.5.
constexpr int LayoutDpi = 96;

} // namespace

RichTextPages::RichTextPages(const QTextDocument& source, QPaintDevice* device, QSizeF pageSize)
    : m_metrics(1, 1, QImage::Format_ARGB32_Premultiplied), m_doc(source.clone()) {
    // 96 dots per inch are 3780 dots per metre.
    m_metrics.setDotsPerMeterX(3780);
    m_metrics.setDotsPerMeterY(3780);
    // A 600 dpi printer gives m_scale = 600 / 96 = 6.25, so a 4500-pixel-tall page is 720 layout
    // pixels; without a device, layout and device pixels are the same.
    m_scale = device ? double(device->logicalDpiY()) / LayoutDpi : 1.0;
    // The 1 x 1 floor keeps the page height nonzero, since it later divides line positions.
    m_page = (pageSize / m_scale).expandedTo(QSizeF(1, 1));
    // With no document margin, layout y = 0 is the top of the first page; the paint device is set
    // before the page size so lines are broken with 96-dpi metrics.
    m_doc->setDocumentMargin(0);
    m_doc->documentLayout()->setPaintDevice(&m_metrics);
    m_doc->setPageSize(m_page);
    // characterCount counts the closing paragraph separator, hence the minus one; an empty
    // document gives 0.
    m_textLength = qMax(0, m_doc->characterCount() - 1);

    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl)
            continue;
        const QRectF rect = layout->blockBoundingRect(b);
        // origin is the document y where the block's line coordinates begin, so origin + line.y()
        // is each line's top in the whole document.
        const qreal origin = rect.top() - tl->boundingRect().top();
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const qreal top = origin + line.y();
            // The half-pixel offset matches drawPage's clip: with pages 720 tall, a line at 719.6
            // is on page 1 and one at 719.4 on page 0.
            const int page = qMax(0, int(std::floor((top + 0.5) / m_page.height())));
            m_lines << std::make_pair(b.position() + line.textStart(), page);
        }
    }
}

RichTextPages::~RichTextPages() = default;

int RichTextPages::pageCount() const {
    return qMax(1, m_doc->pageCount());
}

// The last line starting at or before position decides; a position before the first line, or a
// document with no lines, is on page 0.
int RichTextPages::pageOf(int position) const {
    int page = 0;
    for (const auto& [start, p] : m_lines) {
        if (start > position)
            break;
        page = p;
    }
    return page;
}

// The first entry with a later page is also the first line of the next non-empty page, since
// m_lines runs in document order.
int RichTextPages::firstPositionAfter(int page) const {
    for (const auto& [start, p] : m_lines)
        if (p > page)
            return start;
    return m_textLength;
}

// With a null painter the call only measures, answering the same next position without drawing.
int RichTextPages::formatRange(QPainter* painter, QPointF topLeft, int cpMin) const {
    const int page = pageOf(cpMin);
    if (painter)
        drawPage(*painter, topLeft, page);
    return firstPositionAfter(page);
}

void RichTextPages::drawPage(QPainter& painter, QPointF topLeft, int page) const {
    // The painter moves to topLeft in device pixels, scales layout pixels up to device ones, clips
    // to one page, then shifts the document up so this page's top sits at the clip's top.
    const qreal top = page * m_page.height();
    painter.save();
    painter.translate(topLeft);
    painter.scale(m_scale, m_scale);
    painter.setClipRect(QRectF(QPointF(0, 0), m_page));
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    // Lines are drawn when they meet the clip; a line that merely touches the
    // page's top or bottom edge belongs to the page before or after.
    context.clip = QRectF(0, top + 0.5, m_page.width(), m_page.height() - 1);
    // Text is drawn black whatever the current palette holds, as the document prints on white
    // paper.
    context.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&painter, context);
    painter.restore();
}
