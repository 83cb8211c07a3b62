// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vbnumber.h"

#include <cmath>

// The zero test also matches -0.0f, so negative zero is written "0", never "-0".
QString singleToText(float value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (value == 0.0f)
        return QStringLiteral("0");
    // With 'g' and precision 7, Qt keeps at most seven significant digits and drops trailing
    // zeros, so 2.50f gives "2.5".
    QString s = QString::number(double(value), 'g', 7);
    // Exponent form as the runtime writes it: "1E+08", "1.5E-09".
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    // The exponent loses its sign characters and is padded to two digits, then gets an explicit
    // sign: "1e+08" becomes "1E+08", "1.5e-09" becomes "1.5E-09".
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        const QChar sign = exp.startsWith(QLatin1Char('-')) ? QLatin1Char('-') : QLatin1Char('+');
        exp.remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        while (exp.size() < 2)
            exp.prepend(QLatin1Char('0'));
        s = mant + QLatin1Char('E') + sign + exp;
    }
    // A zero before the point is dropped: 0.5 gives ".5", -0.25 gives "-.25".
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString StrSingle(float value) {
    const QString s = singleToText(value);
    // NaN fails the < 0 test, so it gets the leading blank too.
    return value < 0 ? s : QLatin1Char(' ') + s;
}

// Out-of-range text such as "1e39" fails the magnitude test, so the float cast can never give
// infinity. On any failure *value is left untouched.
bool textToSingle(const QString& text, float* value) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 3.402823e38)
        return false;
    *value = float(d);
    return true;
}
