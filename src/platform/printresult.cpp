// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printresult.h"

#include "crlf.h"
#include "msgboxstyle.h"
#include "platform.h"

// Each factory starts from a default PrintResult, so pages stays 0 and only Failed carries a
// reason.
PrintResult PrintResult::failed(const QString& reason) {
    PrintResult r;
    r.outcome = Failed;
    r.reason = reason;
    return r;
}

PrintResult PrintResult::noPrinter() {
    PrintResult r;
    r.outcome = NoPrinter;
    return r;
}

PrintResult PrintResult::cancelled() {
    PrintResult r;
    r.outcome = Cancelled;
    return r;
}

// Picks the text by outcome and always shows exactly one box, even for Printed, where doneText
// alone is shown.
void TellPrintResult(Platform& platform, const PrintResult& result, const QString& doneText,
                     const QString& title) {
    QString text;
    switch (result.outcome) {
    case PrintResult::Printed:
        text = doneText;
        break;
    case PrintResult::NoPrinter:
        text = QStringLiteral("No printer is available.") + CRLF + CRLF +
               QStringLiteral("Install a printer, then try again.");
        break;
    case PrintResult::Cancelled:
        text = QStringLiteral("Printing was cancelled.");
        break;
    case PrintResult::Failed:
        // A blank line parts the fixed first line from the reason, e.g. "Nothing was printed." CR
        // LF CR LF "The printer could not finish the job."
        text = QStringLiteral("Nothing was printed.") + CRLF + CRLF + result.reason;
        break;
    }
    // OkOnly is 0, so the style is Exclamation alone, 48; an empty title leaves the message
    // service to use its default title.
    platform.MsgBox(text, MsgStyle::OkOnly + MsgStyle::Exclamation, title);
}
