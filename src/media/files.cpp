// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

// Maps program paths, either "X:" plus components or a leading "/", onto a volume and its
// components. locate only splits the path, and resolve also asks the volume for the names it
// really holds; listing, lengths, reads and host paths all build on these two. Writes go through
// ReplacingFile: open makes a hidden temporary beside the target, write and copyFrom append to it
// and count into m_size, and commit renames it into place. discard, which the destructor also
// runs, deletes the temporary unless commit succeeded.
Files::Files(std::shared_ptr<const DriveMap> drives)
    : m_drives(std::move(drives)), m_hostRoot(std::make_shared<FolderVolume>(QStringLiteral("/"))) {
}

// Either separator splits. Empty components and "." are dropped, but ".." is kept so that callers
// can refuse it: "\ads\\.\x.jpg" gives ["ads", "x.jpg"].
static QStringList splitComponents(QStringView rest) {
    QStringList parts;
    QString cur;
    for (QChar c : rest) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/')) {
            if (!cur.isEmpty() && cur != QLatin1String("."))
                parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty() && cur != QLatin1String("."))
        parts << cur;
    return parts;
}

std::optional<LocatedPath> Files::locate(const QString& path) const {
    // "E:ads" and "E:\ads" both give ["ads"], since a leading separator only ends an empty
    // component. A path with neither a drive nor a leading "/" is never located.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()) {
        auto vol = m_drives->volume(path.at(0));
        if (!vol)
            return std::nullopt;
        return LocatedPath{vol, splitComponents(QStringView(path).mid(2))};
    }
    if (path.startsWith(QLatin1Char('/')))
        return LocatedPath{m_hostRoot, splitComponents(path)};
    return std::nullopt;
}

std::optional<LocatedPath> Files::resolve(const QString& path) const {
    auto loc = locate(path);
    if (!loc)
        return std::nullopt;
    // A ".." must not climb out of a volume's root.
    if (loc->components.contains(QLatin1String("..")))
        return std::nullopt;
    auto real = loc->volume->resolve(loc->components);
    if (!real)
        return std::nullopt;
    loc->components = *real;
    return loc;
}

bool Files::wildcardMatch(const QString& pattern, const QString& name) {
    // Iterative matcher with one backtrack point for the last "*".
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern.at(p) == QLatin1Char('?') ||
                    pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// The last component is the mask and is taken as written. Only the folder part is resolved, so a
// bare "E:" with no components lists nothing.
std::optional<QStringList> Files::listFiles(const QString& pattern) const {
    auto loc = locate(pattern);
    if (!loc || loc->components.isEmpty())
        return std::nullopt;
    const QString mask = loc->components.takeLast();
    if (loc->components.contains(QLatin1String("..")))
        return std::nullopt;
    const auto folder = loc->volume->resolve(loc->components);
    if (!folder)
        return std::nullopt;
    const auto entries = loc->volume->list(*folder);
    if (!entries)
        return std::nullopt;
    QStringList names;
    for (const VolumeEntry& e : *entries) {
        // Folders, hidden entries and names starting with "." never match, whatever the mask.
        if (e.isDir || e.hidden || e.name.startsWith(QLatin1Char('.')))
            continue;
        if (wildcardMatch(mask, e.name))
            names << e.name;
    }
    // QString's operator< compares UTF-16 code units: binary order.
    std::sort(names.begin(), names.end());
    return names;
}

QStringList Files::DirAll(const QString& pattern) const {
    // Failure and an empty folder both come out as an empty list here.
    return listFiles(pattern).value_or(QStringList());
}

QString Files::Dir(const QString& pattern) const {
    const QStringList names = DirAll(pattern);
    return names.isEmpty() ? QString() : names.first();
}

bool Files::exists(const QString& path) const {
    return resolve(path).has_value();
}

std::optional<qint64> Files::FileLen(const QString& path) const {
    const auto loc = resolve(path);
    if (!loc)
        return std::nullopt;
    const auto st = loc->volume->stat(loc->components);
    // A folder has no length, so FileLen gives nullopt for it just as for a missing path.
    if (!st || st->isDir)
        return std::nullopt;
    return st->size;
}

std::unique_ptr<QIODevice> Files::openRead(const QString& path) const {
    const auto loc = resolve(path);
    if (!loc)
        return nullptr;
    return loc->volume->openRead(loc->components);
}

QString Files::hostPathForWrite(const QString& path) const {
    auto loc = locate(path);
    if (!loc || loc->components.contains(QLatin1String("..")))
        return {};
    QStringList real;
    // The path is resolved one more component at a time until one is missing, so existing folders
    // take their names as stored. From the first miss on, every component is appended as written:
    // with "ads" present, "C:\ADS\new\x.jpg" gives ["ads", "new", "x.jpg"].
    qsizetype i = 0;
    for (; i < loc->components.size(); ++i) {
        QStringList next = real;
        next << loc->components[i];
        const auto r = loc->volume->resolve(next);
        if (!r)
            break;
        real = *r;
    }
    for (; i < loc->components.size(); ++i)
        real << loc->components[i];
    return loc->volume->hostPath(real);
}

QString Files::hostPathOf(const QString& path) const {
    const auto loc = resolve(path);
    if (!loc)
        return {};
    return loc->volume->hostPath(loc->components);
}

QString Files::hostPathInFolder(const QString& folder, const QString& name) const {
    // The name must be one plain component, so it cannot reach another folder. The folder goes
    // through hostPathForWrite, so it need not exist yet.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    const QString dir = hostPathForWrite(folder);
    if (dir.isEmpty())
        return {};
    // The check for a trailing "/" keeps a folder such as the host root "/" from being doubled, as
    // in "//name".
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

bool Files::MkDir(const QString& path) const {
    // MkDir's folder does not exist yet, so its path comes from hostPathForWrite; RmDir's must
    // exist, so it uses hostPathOf.
    const QString host = hostPathForWrite(path);
    return !host.isEmpty() && QDir().mkdir(host);
}

bool Files::RmDir(const QString& path) const {
    const QString host = hostPathOf(path);
    return !host.isEmpty() && QDir().rmdir(host);
}

// The folder part of a pattern: everything before its last separator ("X:"
// alone for "X:name").
static QString folderOfPattern(const QString& pattern) {
    // "E:\ads\*.jpg" gives "E:\ads" and "E:*.jpg" gives "E:"; a bare "*.jpg" gives "", which
    // locates nothing, so Kill deletes nothing.
    const qsizetype cut =
        std::max(pattern.lastIndexOf(QLatin1Char('\\')), pattern.lastIndexOf(QLatin1Char('/')));
    if (cut >= 0)
        return pattern.left(cut);
    if (pattern.size() >= 2 && pattern.at(1) == QLatin1Char(':'))
        return pattern.left(2);
    return {};
}

KillResult Files::Kill(const QString& pattern) const {
    KillResult result;
    const QString folder = hostPathOf(folderOfPattern(pattern));
    if (folder.isEmpty())
        return result;
    // The names come from the listing as stored, and are joined to the one host folder resolved
    // above.
    for (const QString& name : DirAll(pattern)) {
        if (QFile::remove(QDir(folder).filePath(name)))
            result.deleted << name;
        else
            result.failed << name;
    }
    return result;
}

std::unique_ptr<ReplacingFile> Files::openWrite(const QString& hostPath) const {
    // A file is returned even when open fails, which is why callers check isOpen and errorString.
    auto file = std::make_unique<ReplacingFile>(hostPath);
    file->open();
    return file;
}

bool Files::sameHostFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    // stat follows links and a match needs the same device and the same inode, so two names for
    // one file count as the same file.
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

ReplacingFile::ReplacingFile(QString targetHostPath) : m_target(std::move(targetHostPath)) {}

ReplacingFile::~ReplacingFile() {
    discard();
}

bool ReplacingFile::open() {
    const QFileInfo target(m_target);
    if (m_target.isEmpty() || target.fileName().isEmpty()) {
        m_error = QStringLiteral("Path not found");
        return false;
    }
    // Hidden, so that no listing of ads ever takes an unfinished file for one;
    // temporaryTarget() knows the form.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A target "/d/a.jpg" gets a temporary such as "/d/.a.jpg.k3x9z.part". NewOnly fails on a
        // name that is taken, so a collision makes a new attempt. Unbuffered keeps QFile from
        // holding bytes back while copyFrom writes through the descriptor.
        const QString temp =
            target.path() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
            QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".part");
        m_file.setFileName(temp);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        // When the temporary does not exist after the failure, the cause is not a name collision,
        // and another name would not help.
        if (!QFileInfo::exists(temp))
            break;
    }
    m_error = m_file.errorString();
    // Clearing the name leaves discard nothing to delete and tempPath empty.
    m_file.setFileName(QString());
    return false;
}

QString ReplacingFile::temporaryTarget(const QString& name) {
    // "." + the target's name + "." + a 32-bit number in base 36 + ".part";
    // the number has no dot, so the last dot before ".part" ends the target.
    static const QRegularExpression form(QStringLiteral("^\\.(.+)\\.[0-9a-z]{1,7}\\.part$"));
    const QRegularExpressionMatch match = form.match(name);
    return match.hasMatch() ? match.captured(1) : QString();
}

QStringList ReplacingFile::removeLeftovers(const QString& hostFolder,
                                           const std::function<bool(const QString&)>& isOwnTarget) {
    QStringList removed;
    if (hostFolder.isEmpty())
        return removed;
    const QDir folder(hostFolder);
    // Links are never ours: open() makes plain files only.
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString target = temporaryTarget(name);
        // A file whose removal fails is left where it is and does not appear in the returned list.
        if (!target.isEmpty() && isOwnTarget(target) && QFile::remove(folder.filePath(name)))
            removed << name;
    }
    return removed;
}

bool ReplacingFile::reserve(qint64 size) {
    // Nothing to reserve for a size of 0 or less, so the answer is just whether the file is open.
    if (!m_file.isOpen() || size <= 0)
        return m_file.isOpen();
    // A file system in memory has no layout to keep, and setting pages
    // aside there costs as much as the copy itself; a full one still says
    // so at the first block written.
    struct statfs fs;
    if (::fstatfs(m_file.handle(), &fs) == 0 &&
        (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC))
        return true;
    int rc;
    do
        rc = ::fallocate(m_file.handle(), 0, 0, off_t(size));
    while (rc != 0 && errno == EINTR);
    // File systems or kernels without fallocate carry on without a reservation.
    if (rc == 0 || errno == EOPNOTSUPP || errno == ENOSYS)
        return true;
    m_error = qt_error_string(errno);
    return false;
}

bool ReplacingFile::write(const char* data, qint64 size) {
    if (!m_file.isOpen())
        return false;
    // Blocks the kernel appended moved the end but not the file's position.
    if (m_file.pos() != m_size && !m_file.seek(m_size)) {
        m_error = m_file.errorString();
        return false;
    }
    // A short write (the disk filled up half way) is followed by one that
    // fails and says why.
    while (size > 0) {
        const qint64 n = m_file.write(data, size);
        if (n <= 0) {
            m_error = m_file.errorString();
            return false;
        }
        data += n;
        size -= n;
        m_size += n;
    }
    return true;
}

// With explicit offsets, copy_file_range moves neither descriptor's position. A return of 0, when
// the source ends early, stops the copy with false, and m_size still counts every byte that was
// copied.
bool ReplacingFile::copyFrom(int fd, qint64 offset, qint64 size) {
    if (!m_file.isOpen() || fd < 0)
        return false;
    loff_t from = offset;
    loff_t to = m_size;
    while (size > 0) {
        const ssize_t n = ::copy_file_range(fd, &from, m_file.handle(), &to, size_t(size), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        size -= n;
        m_size += n;
    }
    return true;
}

bool ReplacingFile::syncData() {
    int rc;
    do
        rc = ::fsync(m_file.handle());
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return true;
    m_error = qt_error_string(errno);
    return false;
}

bool ReplacingFile::commit() {
    if (!m_file.isOpen())
        return false;
    // Depending on errno, each failure path after this runs discard, so no temporary is left
    // behind.
    const QByteArray temp = QFile::encodeName(m_file.fileName());
    const QByteArray target = QFile::encodeName(m_target);
    // A new file needs no flush: until its data reaches the disk nothing is
    // lost but the copy itself. Taking the name only while it is free tells
    // a new file from a replaced one in the same step.
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0) {
        // Closing can report a delayed write error. On success m_committed is set, so the
        // destructor's discard keeps the file.
        if (closeFile())
            return m_committed = true;
        // Nothing was there before: the unfinished file goes again.
        ::unlink(target.constData());
        discard();
        return false;
    }
    // EEXIST means a target is already there. EINVAL and ENOSYS mean the flag is not supported;
    // they take the same path as a replacement, with a flush first.
    if (errno != EEXIST && errno != EINVAL && errno != ENOSYS) {
        m_error = qt_error_string(errno);
        discard();
        return false;
    }
    if (!syncData() || !closeFile()) {
        discard();
        return false;
    }
    // rename swaps the name over the old target in one step, after syncData has put the new bytes
    // on the disk.
    if (std::rename(temp.constData(), target.constData()) != 0) {
        m_error = qt_error_string(errno);
        discard();
        return false;
    }
    return m_committed = true;
}

bool ReplacingFile::closeFile() {
    // The old error is cleared first, so that an earlier write error does not pass for a failed
    // close.
    m_file.unsetError();
    m_file.close();
    if (m_file.error() == QFileDevice::NoError)
        return true;
    m_error = m_file.errorString();
    return false;
}

void ReplacingFile::discard() {
    // After a commit, or once the name has been cleared, discard does nothing, so it is harmless
    // to run it more than once.
    if (m_committed || m_file.fileName().isEmpty())
        return;
    if (m_file.isOpen())
        m_file.close();
    QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
}
