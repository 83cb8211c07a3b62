// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drivemap.h"

#include "isovolume.h"
#include "slowvolume.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

// Keeps a map from upper-cased drive letters to volumes, so setting and looking up ignore letter
// case. fromSystem takes its drives from the KESTRUN_DRIVES text when that variable is set,
// otherwise from the ready mounts under /media/, /run/media/ and /mnt/, then passes each volume
// through slowedWhenAsked. volumeForHostPath chooses an image or a folder volume for each host
// path, and mapImage puts an image at the first free letter.
void DriveMap::setVolume(QChar letter, std::shared_ptr<Volume> volume) {
    m_map.insert(letter.toUpper(), std::move(volume));
}

std::shared_ptr<Volume> DriveMap::volume(QChar letter) const {
    return m_map.value(letter.toUpper());
}

std::optional<QChar> DriveMap::firstFreeLetter() const {
    // value() gives a null pointer both for a letter never set and for one set to null, so either
    // counts as free.
    for (char letter = 'D'; letter <= 'Z'; ++letter)
        if (!m_map.value(QLatin1Char(letter)))
            return QLatin1Char(letter);
    return std::nullopt;
}

std::optional<QChar> DriveMap::mapImage(const QString& imagePath) {
    const auto letter = firstFreeLetter();
    if (letter)
        setVolume(*letter, std::make_shared<IsoVolume>(imagePath));
    return letter;
}

std::shared_ptr<Volume> volumeForHostPath(const QString& path) {
    const QFileInfo info(path);
    // An existing path is an image only when it is not a folder and isImageFile accepts it; a
    // missing path is judged by its suffix alone.
    const bool image = info.exists() ? !info.isDir() && IsoVolume::isImageFile(path)
                                     : IsoVolume::hasImageSuffix(path);
    if (image)
        return std::make_shared<IsoVolume>(path);
    return std::make_shared<FolderVolume>(path);
}

DriveMap DriveMap::fromText(const QString& text) {
    DriveMap map;
    const auto items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        // The "=" must sit at index 1, so exactly one character comes before it: "E=/mnt/cd" gives
        // E: and "/mnt/cd", while "EE=/x", " E=/x" and an item without "=" (index -1) are skipped.
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq != 1)
            continue;
        const QChar letter = item.at(0).toUpper();
        // Any of A–Z passes here, A–C included, although firstFreeLetter never hands those out.
        if (letter < QLatin1Char('A') || letter > QLatin1Char('Z'))
            continue;
        const QString path = item.mid(2).trimmed();
        if (path.isEmpty())
            continue;
        // A letter named twice keeps its last entry, because insert replaces the value.
        map.setVolume(letter, volumeForHostPath(path));
    }
    return map;
}

DriveMap DriveMap::fromSystem() {
    DriveMap map = mountedOrNamed();
    // Every drive of the map as slow as a CD-ROM drive, for trying it by hand.
    for (auto& volume : map.m_map)
        volume = slowedWhenAsked(volume);
    return map;
}

DriveMap DriveMap::mountedOrNamed() {
    const QByteArray env = qgetenv("KESTRUN_DRIVES");
    // isNull, not isEmpty: a variable that is set but empty gives a map with no drives, and the
    // mounts are not scanned.
    if (!env.isNull())
        return fromText(QString::fromLocal8Bit(env));

    QStringList roots;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        const QString root = info.rootPath();
        if (!info.isValid() || !info.isReady())
            continue;
        if (root.startsWith(QLatin1String("/media/")) ||
            root.startsWith(QLatin1String("/run/media/")) ||
            root.startsWith(QLatin1String("/mnt/")))
            roots << root;
    }
    // Sorting makes the letters stable for the same mounts: "/media/y" sorts before "/mnt/x" ('e'
    // before 'n') and so gets D:.
    std::sort(roots.begin(), roots.end());
    DriveMap map;
    char letter = 'D';
    for (const QString& root : roots) {
        // D: to Z: is 23 letters; any roots past the 23rd get no drive.
        if (letter > 'Z')
            break;
        map.setVolume(QLatin1Char(letter++), volumeForHostPath(root));
    }
    return map;
}
