// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printsystem.h"

#include "cupslib.h"

namespace PrintSystem {

// Asks libcups for the queue's destination and reads two of its options; with no libcups there is
// no refusal, while an unknown queue gives one that quotes the library's last error.
QString refusal(const QString& printerName) {
    // A name may carry an instance after a slash ("queue/instance").
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    // "office/duplex" gives queue "office" and instance "duplex"; a name without a slash gives an
    // empty instance, which is passed as null.
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    const CupsLib* cups = cupsLib();
    if (!cups) // Qt's print plugin cannot reach a queue either
        return QString();
    cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                           instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return QStringLiteral("The print system does not know the printer \"%1\" (%2).")
            .arg(printerName, QString::fromUtf8(cups->lastErrorString()));
    // A stopped queue is reported before one that rejects jobs; an option the destination lacks
    // counts as neither, so why stays empty.
    QString why;
    const char* state = cups->getOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // IPP printer-state 5 is "stopped".
    if (state && qstrcmp(state, "5") == 0)
        why = QStringLiteral("The printer \"%1\" is stopped.").arg(printerName);
    else if (accepting && qstrcmp(accepting, "false") == 0)
        why = QStringLiteral("The printer \"%1\" does not accept jobs.").arg(printerName);
    // Reached on every path once the destination was found, whether or not the queue refuses.
    cups->freeDests(1, dest);
    return why;
}

QString lastJobRefusal() {
    const CupsLib* cups = cupsLib();
    // Statuses up to the last successful IPP code count as taken; any higher status is a refusal
    // quoting libcups's own text.
    if (!cups || cups->lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    return QStringLiteral("The print system refused the job: %1")
        .arg(QString::fromUtf8(cups->lastErrorString()));
}

} // namespace PrintSystem
