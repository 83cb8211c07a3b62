// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_medium.h"

#include <QDir>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// Exit status is 2 for bad usage, 1 when the medium cannot be written, and 0 on success.
int main(int argc, char* argv[]) {
    // Drawing text needs a GUI application, but no display should be required.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    // Exactly one argument is accepted; an empty one or one starting with a dash, such as --help,
    // prints usage instead of being used as a directory name.
    if (args.size() != 2 || args.at(1).isEmpty() || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "Usage: make-demo-medium DIR\n"
                             "Writes a Kestrun Ads demonstration medium (ads/ and RichText/) "
                             "into DIR.\n");
        return 2;
    }

    const QString dir = args.at(1);
    QString error;
    if (!demo::writeDemoMedium(dir, &error)) {
        std::fprintf(stderr, "make-demo-medium: %s\n", qPrintable(error));
        return 1;
    }
    // The picture count comes from a fresh demoPlan() call, and the three documents are fixed text
    // in the message.
    std::printf("Wrote %d pictures and 3 documents to %s\n", demo::pictureCount(demo::demoPlan()),
                qPrintable(QDir::toNativeSeparators(dir)));
    return 0;
}
