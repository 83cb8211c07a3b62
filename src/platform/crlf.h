// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The line break of the program's texts and messages, as the original
// platform writes it.
inline const QString CRLF = QStringLiteral("\r\n");

// A text of several lines as one line, for what holds one (the name a screen
// reader speaks): its lines trimmed, blank ones left out, joined by `glue`.
inline QString oneLine(QString text, const QString& glue = QStringLiteral(" ")) {
    for (QChar breaks :
         {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        text.replace(breaks, QLatin1Char('\n'));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines.join(glue);
}
