// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The line break of the program's texts and messages, as the original
// platform writes it.
inline const QString CRLF = QStringLiteral("\r\n");
