// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Strips every trailing slash but keeps a lone one: "/opt/ads//" becomes "/opt/ads", while "/"
// stays "/".
QString withoutTrailingSeparator(QString dir) {
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

} // namespace

// Joined with single blanks and no quoting: "-a" and "b c" become "-a b c"; an empty list gives an
// empty string.
QString ProgramInfo::joinArguments(const QStringList& argumentsAfterProgram) {
    return argumentsAfterProgram.join(QLatin1Char(' '));
}

ProgramInfo ProgramInfo::fromFolders(const QString& exeFolder, const QString& dataFolder,
                                     const QStringList& arguments) {
    ProgramInfo info;
    info.Title = QStringLiteral("KestrunAds");
    info.EXEName = QStringLiteral("KestrunAds");
    info.Path = withoutTrailingSeparator(exeFolder);
    // CopyPath moves to the data folder only when Path cannot be written, a data folder is given
    // and mkpath succeeds; otherwise it stays Path.
    info.CopyPath = info.Path;
    // Installed for all users, or run from a disc: the copy goes to the
    // user's own folder, while everything else is still read beside the
    // executable.
    if (!QFileInfo(info.Path).isWritable() && !dataFolder.isEmpty() && QDir().mkpath(dataFolder))
        info.CopyPath = withoutTrailingSeparator(dataFolder);
    // The first argument is the program itself and is dropped; an empty list gives an empty
    // Command.
    info.Command = joinArguments(arguments.mid(1));
    return info;
}

QString ProgramInfo::shippedFile(const QString& exeFolder, const QString& name) {
    const QDir exe(exeFolder);
    const QString beside = exe.filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    // The macro string is joined at compile time to "/" and the name, taken relative to exeFolder;
    // cleanPath folds any "." or ".." steps.
    const QString installed =
        QDir::cleanPath(exe.filePath(QStringLiteral(KESTRUN_SHARE_FROM_BIN "/") + name));
    return QFileInfo::exists(installed) ? installed : beside;
}

// The writable data location may be empty, in which case fromFolders keeps CopyPath at Path.
ProgramInfo ProgramInfo::fromProcess(const QStringList& arguments) {
    return fromFolders(QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                       arguments);
}
