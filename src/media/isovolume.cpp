// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "isovolume.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString ReadError = QStringLiteral("Device I/O error");

// A file whose bytes lie in one piece in the image, read straight from it.
class ImageSliceDevice : public QIODevice {
public:
    // m_offset is where the file's first byte lies in the image and m_size is its length; m_pos
    // counts from that first byte, from 0 to m_size.
    ImageSliceDevice(qint64 offset, qint64 size) : m_offset(offset), m_size(size) {}

    // Checks the stamp of the handle just opened against the catalog's, so an image changed since
    // the listing was read is refused; the device itself opens only after that check.
    bool openOn(const QString& image, const ImageStamp& stamp) {
        m_image.setFileName(image);
        if (!m_image.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            ImageStamp::ofHandle(m_image.handle()) != stamp)
            return false;
        return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // True when the disc keeps these bytes compressed.
    bool startsCompressed() {
        char head[8];
        // An empty file is never taken as compressed; otherwise the 8 bytes at m_offset are read
        // and compared with the zisofs header.
        return m_size > 0 && m_image.seek(m_offset) && m_image.read(head, 8) == 8 &&
               isCompressedOnDisc(QByteArrayView(head, 8));
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override {
        if (pos > m_size || !QIODevice::seek(pos))
            return false;
        m_pos = pos;
        return true;
    }

protected:
    qint64 readData(char* data, qint64 max) override {
        // Clamped to what is left: with m_size 100 and m_pos 90, a read of 4096 gets 10, and at
        // the end it returns 0.
        const qint64 want = qMin(max, m_size - m_pos);
        if (want <= 0)
            return 0;
        // The image is seeked on each read because its position is not kept in step with m_pos,
        // for instance after startsCompressed moved it.
        const qint64 got = m_image.seek(m_offset + m_pos) ? m_image.read(data, want) : -1;
        if (got <= 0) {
            // The image got shorter under us.
            setErrorString(ReadError);
            return -1;
        }
        m_pos += got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile m_image;
    qint64 m_offset;
    qint64 m_size;
    qint64 m_pos = 0;
};

// A file whose bytes only libarchive can give (compressed on the disc, split,
// or overlapping another file's): read through it from the entry's start.
class ArchiveEntryDevice : public QIODevice {
public:
    // Copies the node's ordinal, archive path and size, so the device does not refer to the
    // catalog node after construction.
    ArchiveEntryDevice(QString image, ImageStamp stamp, const IsoNode& node)
        : m_image(std::move(image)), m_stamp(stamp), m_ordinal(node.ordinal),
          m_path(node.archivePath), m_size(node.size) {}

    // Opens a fresh reader at the entry's start on every call; the QIODevice is opened only when
    // it is not open yet.
    bool start() {
        m_pos = 0;
        if (!m_reader.open(m_image, m_stamp, m_ordinal, m_path))
            return false;
        return isOpen() || QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override {
        if (pos > m_size || !QIODevice::seek(pos))
            return false;
        // libarchive only reads forward: going back starts the entry again.
        if (pos < m_pos && !start())
            return false;
        // Forward moves read and drop bytes in pieces of at most 16 KiB: from 0 to 40000 it reads
        // 16384, 16384 and 7232.
        char scratch[16 * 1024];
        while (m_pos < pos) {
            const qint64 n = m_reader.read(scratch, qMin<qint64>(sizeof scratch, pos - m_pos));
            if (n <= 0)
                return false;
            m_pos += n;
        }
        return true;
    }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 want = qMin(max, m_size - m_pos);
        if (want <= 0)
            return 0;
        const qint64 got = m_reader.read(data, want);
        if (got <= 0) {
            setErrorString(ReadError);
            return -1;
        }
        m_pos += got;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QString m_image;
    ImageStamp m_stamp;
    int m_ordinal;
    QByteArray m_path;
    qint64 m_size;
    qint64 m_pos = 0;
    IsoEntryReader m_reader;
};

VolumeEntry entryOf(const IsoNode& node) {
    VolumeEntry e;
    e.name = node.name;
    e.isDir = node.isDir;
    e.size = node.size;
    e.modified = node.modified;
    return e;
}

} // namespace

IsoVolume::IsoVolume(QString imagePath) : m_image(std::move(imagePath)) {}

IsoVolume::~IsoVolume() = default;

bool IsoVolume::hasImageSuffix(const QString& path) {
    return path.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive);
}

bool IsoVolume::isImageFile(const QString& path) {
    // Only files qualify; a .iso suffix in any letter case is accepted without reading the file,
    // and any other name only when libarchive recognises the contents.
    return QFileInfo(path).isFile() && (hasImageSuffix(path) || looksLikeIsoImage(path));
}

std::shared_ptr<const IsoCatalog> IsoVolume::catalog() const {
    // The path is stat-ed on every call, before the lock is taken; the stamp decides whether the
    // cached listing still holds.
    const auto stamp = ImageStamp::ofPath(m_image);
    std::lock_guard lock(m_mutex);
    if (!stamp) {
        // No file (yet): the disc is out; the next look finds it if it comes.
        m_catalog.reset();
        m_checked.reset();
        return nullptr;
    }
    // m_checked keeps the last stamp looked at even when reading failed, so an unchanged damaged
    // image is not read again.
    if (m_checked == stamp)
        return m_catalog;
    auto read = readIsoCatalog(m_image);
    if (read) {
        // The stamp of the handle the listing was read through, which both devices check again on
        // opening.
        m_checked = read->stamp;
        m_catalog = std::make_shared<const IsoCatalog>(std::move(*read));
    } else {
        // A damaged image stays refused until the file changes.
        m_checked = stamp;
        m_catalog.reset();
    }
    return m_catalog;
}

std::optional<QList<VolumeEntry>> IsoVolume::list(const QStringList& folder) const {
    const auto cat = catalog();
    if (!cat)
        return std::nullopt;
    const auto at = cat->find(folder);
    if (!at || !cat->nodes[*at].isDir)
        return std::nullopt;
    return cat->nodes[*at].entries;
}

std::optional<VolumeEntry> IsoVolume::stat(const QStringList& path) const {
    const auto cat = catalog();
    if (!cat)
        return std::nullopt;
    const auto at = cat->find(path);
    if (!at)
        return std::nullopt;
    return entryOf(cat->nodes[*at]);
}

// Walks with child, so any letter case matches, and returns the names as the disc spells them:
// ["readme.txt"] can give ["README.TXT"].
std::optional<QStringList> IsoVolume::resolve(const QStringList& path) const {
    const auto cat = catalog();
    if (!cat)
        return std::nullopt;
    QStringList real;
    int at = 0;
    for (const QString& want : path) {
        if (!cat->nodes[at].isDir)
            return std::nullopt;
        const auto next = cat->child(at, want);
        if (!next)
            return std::nullopt;
        at = *next;
        real << cat->nodes[at].name;
    }
    return real;
}

std::unique_ptr<QIODevice> IsoVolume::openRead(const QStringList& path) const {
    const auto cat = catalog();
    if (!cat)
        return nullptr;
    const auto at = cat->find(path);
    if (!at || cat->nodes[*at].isDir)
        return nullptr;
    const IsoNode& node = cat->nodes[*at];
    // Files with a known offset, and empty files with their -1 offset clamped to 0, are read
    // straight from the image unless their first bytes show zisofs; the rest goes through
    // libarchive.
    if (node.dataOffset >= 0 || node.size == 0) {
        auto slice =
            std::make_unique<ImageSliceDevice>(qMax<qint64>(0, node.dataOffset), node.size);
        if (!slice->openOn(m_image, cat->stamp))
            return nullptr;
        if (!slice->startsCompressed())
            return slice;
    }
    auto entry = std::make_unique<ArchiveEntryDevice>(m_image, cat->stamp, node);
    if (!entry->start())
        return nullptr;
    return entry;
}

QString IsoVolume::hostPath(const QStringList&) const {
    // Files inside an image have no path of their own on the host, so the path is always empty.
    return {};
}
