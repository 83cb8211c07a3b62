// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "designpalette.h"

#include <cmath>

namespace {

// The contrast disabled text must keep against its face; `disabledText` lowers this to the pair's
// own contrast when the two are closer than this.
constexpr double ReadableContrast = 4.5;

// Converts an 8-bit sRGB channel to linear light: a straight segment up to 0.04045 (about channel
// 10), a 2.4 power curve above it, so 0 gives 0 and 255 gives 1.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor& a, const QColor& b, double share) {
    const auto channel = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

} // namespace

double relativeLuminance(const QColor& color) {
    // Converted first, so a colour given in another spec still yields RGB channels. The weights
    // sum to 1, so white gives 1.
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The order of the arguments does not matter. Black against white gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor disabledText(const QColor& text, const QColor& face) {
    // For black on 0xC0 grey the pair reaches about 11.5, so the floor is 4.5. Share 0.5 (grey 96)
    // gives about 3.5, and 0.45 (86) gives about 4.0. Share 0.4 (77) gives about 4.6 and is
    // returned.
    const double floor = qMin(ReadableContrast, contrastRatio(text, face));
    // From half way to the face back toward the text, the first that reads.
    for (int step = 10; step > 0; --step) {
        const QColor faded = mix(text, face, step * 0.05);
        if (contrastRatio(faded, face) >= floor)
            return faded;
    }
    // Reached when even share 0.05 falls below the floor, which can happen only when the floor is
    // the pair's own contrast.
    return text;
}

QPalette designPalette(const QColor& face, const QColor& text) {
    QPalette p;
    const QColor disabled = disabledText(text, face);
    // Each group gets the same colours, except that the three text roles of the Disabled group
    // take the faded text.
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = QPalette::ColorGroup(g);
        const QColor shown = group == QPalette::Disabled ? disabled : text;
        const auto set = [&](QPalette::ColorRole role, const QColor& c) {
            p.setColor(group, role, c);
        };
        for (QPalette::ColorRole role :
             {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase})
            set(role, face);
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            set(role, shown);
        set(QPalette::BrightText, Qt::white);
        set(QPalette::PlaceholderText, disabled);
        // The bevels of a 3-D control, shaded from its own face.
        set(QPalette::Light, face.lighter(150));
        set(QPalette::Midlight, face.lighter(125));
        set(QPalette::Mid, face.darker(150));
        set(QPalette::Dark, face.darker(200));
        set(QPalette::Shadow, Qt::black);
        // Selected text and focus frames as the original platform drew them.
        set(QPalette::Highlight, QColor(0, 0, 128));
        set(QPalette::HighlightedText, Qt::white);
        set(QPalette::Link, QColor(0, 0, 255));
        set(QPalette::LinkVisited, QColor(128, 0, 128));
        set(QPalette::ToolTipBase, QColor(255, 255, 225));
        set(QPalette::ToolTipText, Qt::black);
    }
    return p;
}
