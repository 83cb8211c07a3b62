// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "freespace.h"

#include "copyads.h"
#include "platform/diskspace.h"
#include "platform/msgboxstyle.h"
#include "shell/appstate.h"

// Zero gives empty text, not "0". The sign is taken off before the digits are grouped and put back
// in front of them afterwards.
QString FormatThousands(qint64 value) {
    if (value == 0)
        return {};
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    // Commas go in from the right, every three digits. For example, "1234567" gets one at 4,
    // making "1234,567", then one at 1, making "1,234,567"; the next position, -2, ends the loop.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString NotEnoughSpaceText(qint64 freeBytes) {
    const QString twoLines = CRLF + CRLF;
    // The shortfall is AdsTotalBytes minus what is free. A failed measurement reaches here as 0,
    // and then "You have:" shows an empty number.
    return QStringLiteral("Not enough available hard disk space to copy Ads.") + twoLines +
           QStringLiteral("Free some up and try again.") + twoLines +
           QStringLiteral("You have:  ") + FormatThousands(freeBytes) + QStringLiteral(" bytes") +
           twoLines + QStringLiteral("You need:   ") + FormatThousands(AdsTotalBytes - freeBytes) +
           QStringLiteral(" bytes more") + twoLines + QStringLiteral("For a total of:   ") +
           FormatThousands(AdsTotalBytes) + QStringLiteral(" bytes free.") + CRLF;
}

qint64 GetDiskSpace(AppState& app) {
    // The volume that receives the copy, whatever the current folder is.
    const QString folder = app.platform.files->hostPathOf(app.platform.program.CopyPath);
    const auto free = diskSpaceOf(app.platform).freeBytes(folder);
    // An empty result means the volume could not be measured.
    if (free)
        return *free;
    app.platform.MsgBox(QStringLiteral("Internal GetDisk error!"), MsgStyle::OkOnly, QString());
    // Returning 0 makes CheckDiskSpace refuse the copy whenever the ads need any room.
    return 0;
}

bool CheckDiskSpace(AppState& app) {
    const qint64 freeBytes = GetDiskSpace(app);
    // Free space exactly equal to the total is enough.
    if (freeBytes >= AdsTotalBytes)
        return true;
    app.MessageText = NotEnoughSpaceText(freeBytes);
    const int reply = app.platform.MsgBox(app.MessageText, MsgStyle::Critical, ProductTitle);
    // The button pressed is kept as decimal text.
    app.MessageReply = QString::number(reply);
    return false;
}
