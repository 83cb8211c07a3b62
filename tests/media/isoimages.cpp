// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "isoimages.h"

#include "demo_medium.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

QString namingName(Naming naming) {
    switch (naming) {
    case Naming::Plain:
        return QStringLiteral("plain ISO 9660 level 1");
    case Naming::Joliet:
        return QStringLiteral("Joliet");
    case Naming::RockRidge:
        return QStringLiteral("Rock Ridge");
    }
    // Only a value outside the three enumerators reaches this line, and it gets an empty name.
    return {};
}

void writeDocuments(const QString& folder) {
    // mkpath also creates the folder itself when it is missing, so the documents can go into a
    // fresh medium folder.
    QDir().mkpath(folder + QStringLiteral("/RichText"));
    writeBytes(folder + QStringLiteral("/RichText/KestrunAdsList.rtf"), demo::adsListRtf());
    writeBytes(folder + QStringLiteral("/RichText/notice.rtf"), demo::noticeRtf());
    writeBytes(folder + QStringLiteral("/RichText/Register.rtf"), demo::registerRtf());
}

namespace {

bool runXorriso(const QString& image, const QStringList& args) {
    // findExecutable searches PATH. When xorriso is absent, every image builder returns false and
    // the calling test fails at its QVERIFY.
    const QString xorriso = QStandardPaths::findExecutable(QStringLiteral("xorriso"));
    if (xorriso.isEmpty()) {
        qWarning("xorriso is not installed");
        return false;
    }
    // The old image is removed first. A file left from an earlier build then cannot satisfy the
    // final exists check, and -outdev starts from no file.
    QFile::remove(image);
    QProcess p;
    p.start(xorriso, args);
    // Success needs all three: the run finishes within 60 seconds, exits normally and returns code
    // 0. A timeout or crash logs whatever xorriso wrote to standard error.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("xorriso failed: %s", p.readAllStandardError().constData());
        return false;
    }
    return QFile::exists(image);
}

} // namespace

bool makeImage(const QString& folder, const QString& image, Naming naming) {
    QStringList args{QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet")};
    switch (naming) {
    case Naming::Plain:
        // Plain and Joliet pass --norock so that no Rock Ridge names are written beside their own.
        // Level 1 keeps names to eight letters and a three-letter suffix.
        args << QStringLiteral("--norock") << QStringLiteral("-iso-level") << QStringLiteral("1");
        break;
    case Naming::Joliet:
        args << QStringLiteral("--norock") << QStringLiteral("-J");
        break;
    case Naming::RockRidge:
        args << QStringLiteral("-R");
        break;
    }
    // The mkisofs emulation takes the source folder last, and its contents become the image's
    // root.
    args << QStringLiteral("-o") << image << folder;
    return runXorriso(image, args);
}

bool makeImageWith(const QString& image, const QStringList& commands) {
    // This is native command mode: -outdev names the image to write, the caller's commands fill
    // it, and -commit writes it out.
    return runXorriso(image, QStringList{QStringLiteral("-outdev"), image} + commands +
                                 QStringList{QStringLiteral("-commit")});
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool truncateImage(const QString& image, qint64 bytes) {
    return QFile::resize(image, bytes);
}

namespace {

// The directory record that carries this name: the name stands 33 bytes in,
// after its length byte.
qsizetype recordOf(const QByteArray& disc, const QByteArray& name) {
    // Each hit of the name is checked against the length byte before it. A hit at offset 40 gives
    // start 7, and it is accepted only when byte 39 equals name.size(). Otherwise the search
    // resumes one byte further on, so the first matching record wins and -1 means there is none.
    qsizetype at = 0;
    while ((at = disc.indexOf(name, at)) >= 0) {
        const qsizetype start = at - 33;
        if (start >= 0 && uchar(disc[start + 32]) == name.size())
            return start;
        ++at;
    }
    return -1;
}

// Both-endian 32-bit fields: little-endian first, then big-endian.
void putBoth(QByteArray& disc, qsizetype at, quint32 value) {
    // Writes eight bytes: the value little-endian at at, then the same value big-endian at at + 4.
    qToLittleEndian(value, disc.data() + at);
    qToBigEndian(value, disc.data() + at + 4);
}

// Reads the whole image, changes the first record carrying the name, and writes it all back. An
// unreadable image or an absent name returns false and leaves the file as it was.
bool patch(const QString& image, const QByteArray& name, qsizetype field, quint32 value) {
    QByteArray disc = fileBytes(image);
    const qsizetype record = recordOf(disc, name);
    if (record < 0)
        return false;
    putBoth(disc, record + field, value);
    return writeBytes(image, disc);
}

} // namespace

bool pointRecordAt(const QString& image, const QByteArray& name, quint32 block) {
    // Offset 2 of a directory record holds the block where its extent starts.
    return patch(image, name, 2, block);
}

bool setRecordLength(const QString& image, const QByteArray& name, quint32 length) {
    // Offset 10 of a directory record holds the byte length of its extent.
    return patch(image, name, 10, length);
}

quint32 rootBlock(const QString& image) {
    // The root's record lies in the primary volume descriptor (block 16).
    const QByteArray disc = fileBytes(image);
    // 0x8000 is block 16 at 2048 bytes per block. The root's record starts 156 bytes into that
    // descriptor, and its extent block sits at 156 + 2 = 158. An image shorter than 0x8000 + 200
    // bytes gives 0.
    return disc.size() < 0x8000 + 200 ? 0
                                      : qFromLittleEndian<quint32>(disc.constData() + 0x8000 + 158);
}
