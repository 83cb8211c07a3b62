// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imageargument.h"

#include "files.h"
#include "isovolume.h"

#include <QFileInfo>

namespace {

// Compares canonical paths, so a relative path, a symlink or another spelling of the same image
// counts as held; volumes that are no IsoVolume are passed over.
bool holdsImage(const DriveMap& drives, const QString& canonicalPath) {
    for (QChar letter : drives.letters()) {
        const auto* image = dynamic_cast<const IsoVolume*>(drives.volume(letter).get());
        if (image && QFileInfo(image->imagePath()).canonicalFilePath() == canonicalPath)
            return true;
    }
    return false;
}

} // namespace

QList<QChar> MapImageArguments(Files& files, const QStringList& argumentsAfterProgram) {
    QList<QChar> given;
    if (argumentsAfterProgram == QStringList{QStringLiteral("HWI")})
        return given;
    // Works on a copy, so the map in files is replaced only when at least one letter was given and
    // stays untouched otherwise.
    auto drives = std::make_shared<DriveMap>(files.drives());
    for (const QString& argument : argumentsAfterProgram) {
        if (argument.isEmpty())
            continue;
        const QFileInfo info(argument);
        const QString path = info.absoluteFilePath();
        if (!IsoVolume::isImageFile(path) || holdsImage(*drives, info.canonicalFilePath()))
            continue;
        const auto letter = drives->mapImage(path);
        // Once no letter comes back, the remaining arguments are not tried.
        if (!letter)
            break;
        given << *letter;
    }
    if (!given.isEmpty())
        files.setDrives(std::move(drives));
    return given;
}
