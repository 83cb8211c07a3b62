// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document_print.h"

#include "platform/msgboxstyle.h"
#include "platform/printer.h"
#include "platform/twips.h"
#include "printrichtext.h"
#include "richtextbox.h"
#include "shell/appstate.h"
#include "txtform.h"

namespace {

// One inch.
constexpr int Margin = TwipsPerInch;

} // namespace

// The question and the reply are stored in app.MessageText and app.MessageReply as well as acted
// on, so both stay set after the call; any reply other than Yes returns before the printer is
// touched.
void PrintViewerDocument(AppState& app, txtForm& viewer) {
    app.MessageText =
        QStringLiteral("Would you like to print the ") + CRLF + CRLF + viewer.windowTitle() + "?";
    const int reply =
        app.platform.MsgBox(app.MessageText, MsgStyle::YesNo + MsgStyle::Question, ProductTitle);
    app.MessageReply = QString::number(reply);
    if (app.MessageReply.toInt() != MsgReply::Yes)
        return;

    // The hourglass covers only the print call and is put back before the result is reported, so
    // the report box shows the normal pointer.
    app.platform.pointer.set(MousePointer::Hourglass);
    // Margin is one inch of twips on every side; PrintRichText measures it from the paper's
    // physical edges, not from the printable area.
    const PrintResult result = PrintRichText(printerOf(app.platform), *viewer.rtbText->document(),
                                             Margin, Margin, Margin, Margin);
    app.platform.pointer.set(MousePointer::Default);

    TellPrintResult(app.platform, result, QStringLiteral("Printing complete!"), ProductTitle);
}
