// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resolution.h"

#include "appstate.h"
#include "platform/msgboxstyle.h"
#include "platform/twips.h"
#include "platform/vbnumber.h"
#include "startup.h"

// Only a screen of exactly 12000 × 9000 twips gets the short message, with the default icon.
void CheckScreenResolution(AppState& app) {
    if (IsScreenSize(app, 800, 600)) {
        app.MessageText = QStringLiteral("Your current screen resolution is set at 800x600.") +
                          CRLF + CRLF +
                          QStringLiteral("This is the optimum setting for the Kestrun Ads!");
        app.platform.MsgBox(app.MessageText, MsgStyle::OkOnly, ProductTitle);
        return;
    }
    // Pixels as the program counts them: 15 twips each, whatever the display.
    const float w = float(app.platform.screen->widthTwips() / TwipsPerPixel);
    const float h = float(app.platform.screen->heightTwips() / TwipsPerPixel);
    // Empty strings are the blank lines between paragraphs; the steps follow one another without
    // blank lines.
    const QStringList lines = {
        QStringLiteral("Your current screen resolution is set at ") + StrSingle(w) +
            QStringLiteral(" by") + StrSingle(h) + QStringLiteral(" pixles."),
        QString(),
        QStringLiteral("The optimum setting for the Kestrun Ads is 800 by 600 pixels."),
        QString(),
        QStringLiteral(
            "Also, The Kestrun Ads requires that the Small Fonts display setting is selected."),
        QString(),
        QStringLiteral(
            "To change your resolution and font size settings perform the following steps:"),
        QStringLiteral("    1)  Click the right mouse button while the cursor is on the Windows "
                       "desktop."),
        QStringLiteral(
            "    2)  Select the Properties option from the window that will be displayed."),
        QStringLiteral("    3)  Select the Settings tab."),
        QStringLiteral("    4)  Adjust the Screen area Slide control to 800x600."),
        QStringLiteral("    5)  You may also want to set the Colors to the highest level allowed "
                       "by your"),
        QStringLiteral("         graphics card."),
        QStringLiteral("    6)  To change the font size setting:"),
        QStringLiteral(
            "          Click the Advanced button on the bottom right of the above window."),
        QStringLiteral("          Select Small Fonts from the font size drop-down list box."),
        QString(),
        QStringLiteral(
            "You may now have to re-start your computer for the new settings to take affect."),
    };
    // Cleared first, since MessageText still holds the previous message; each line, blank ones
    // included, gets its own CRLF, so the text ends in one.
    app.MessageText.clear();
    for (const QString& line : lines)
        app.MessageText += line + CRLF;
    // Only this branch adds the exclamation icon to the OK button.
    app.platform.MsgBox(app.MessageText, MsgStyle::OkOnly + MsgStyle::Exclamation, ProductTitle);
}
