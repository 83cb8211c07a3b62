// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/adpicture.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <memory>

class Files;

// The pictures of the ads the user is likely to ask for next, read, decoded
// and scaled on a worker thread, so that a slow drive never holds up the
// window. A prepared picture is used only while its file still has the size
// and time it had when it was asked for, so a changed or vanished medium is
// read (and fails) as if nothing had been prepared.
class AdLookAhead : public QObject {
    Q_OBJECT
public:
    explicit AdLookAhead(QObject* parent = nullptr);
    ~AdLookAhead() override;

    // Waits until the worker has nothing left to do.
    void waitForDone() { m_pool.waitForDone(); }
    // True while some picture asked for is still being read or decoded.
    bool busy() const;

    // Starts preparing these files on the worker (read, opened, and decoded
    // stretched to `stretchTo`, in device pixels; decoded whole too when
    // `whole`); here only their size and time are looked up.
    // Everything else prepared before is dropped, a read under way for it
    // given up; so is a file prepared for another size or without the whole
    // picture now asked for.
    void prepare(const Files& files, const QStringList& paths, QSize stretchTo, bool whole);
    // The prepared picture of a file; a null picture when the file was not
    // prepared, has changed, or is no longer there. The user has moved on, so
    // the other pictures still under way are given up. One the worker has
    // begun is waited for: what it has left is less than reading the file
    // afresh from the same drive. One it has not begun would come only after
    // the picture before it, so it is withdrawn and read afresh instead.
    AdPicture take(const Files& files, const QString& path);

    // One picture asked for (defined with the worker's code).
    struct Job;

private:
    std::shared_ptr<Job> newJob(const Files& files, const QString& path) const;
    QHash<QString, std::shared_ptr<Job>> m_jobs;
    // One worker, so that the window's own work keeps a core to itself.
    QThreadPool m_pool;
};
