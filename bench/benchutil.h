// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// Milliseconds taken by one run of work.
double timeMs(const std::function<void()>& work);
double median(QList<double> values);
// Set KESTRUN_BENCH_QUICK to run a tiny workload: the benchmark only has to
// run to its end and print its rows; its figures mean nothing then.
bool quickMode();
// A count of repetitions or files: the full one, or the quick one.
int workload(int full, int quick);
// One line: what, our figure, the baseline's, the ratio, and the target.
// A figure or baseline that is zero, negative or not a number is no
// measurement: the line says FAILED and the benchmark fails.
void report(const QString& what, double ours, double baseline, double target,
            const QString& unit = QStringLiteral("ms"));
// One line for a figure with a bound of its own: ours, the baseline's, their
// ratio, and whether ours is within the bound.
void reportBound(const QString& what, double ours, double baseline, double bound,
                 const QString& unit = QStringLiteral("ms"));
// Marks the benchmark failed, saying why (a child process that did not end
// cleanly, work that went wrong).
void benchFailed(const QString& why);
// What main() returns: 0 only when rows were reported and none failed.
int benchExit();
// The scale a benchmark is run at: "--scale-2" as its first argument sets
// QT_SCALE_FACTOR=2 (call before the application is made); the label its
// rows carry then.
QString scaleFromArguments(int argc, char* argv[]);
// Runs this benchmark again at twice the scale in a process of its own (the
// scale is fixed when an application starts); its rows are printed with
// ours, and a child that fails fails this benchmark.
void runAtTwiceTheScale();
// Runs the event loop for this long, as a user's pause does.
void pause(int ms);
// A photo-like picture (gradients, shapes and grain) that compresses like a scan.
QImage photoLikePicture(QSize size, int seed);
// The same at a scan's size: the shapes drawn at a quarter of each side and
// enlarged (drawing them at 48 megapixels takes long), the grain at full size.
QImage photoLikeScan(QSize size, int seed);
// Peak resident memory of this process so far, in kB.
qint64 peakMemoryKb();

#include "media/slowvolume.h"
#include "scriptedmessageboxes.h"
#include "shell/appstate.h"
#include "shell/form1.h"

#include <QTemporaryDir>
#include <memory>

// A main window on a medium in drive D: whose ads the benchmark writes.
struct BenchViewer {
    BenchViewer();
    QTemporaryDir dir;
    QString medium;
    AppState app;
    std::unique_ptr<Form1> form;
    // Writes ad n of a year as a photo-like JPEG; returns its path.
    QString writeAd(int year, int n, QSize size, int seed, int quality = 90);
    // The same made with photoLikeScan.
    QString writeScan(int year, int n, QSize size, int seed, int quality = 90);
    // The medium behind a drive of this speed; nullopt: read from the page cache.
    void setMediumSpeed(std::optional<SlowVolume::Speed> speed);
    void show();
};

// The work of one navigation step as the user sees it, the step and the
// repaint of the picture, in ms; then the look-ahead is let finish, as in a
// user's long pause. With `pauseMs` the window first idles that long, so that
// two runs compare the same click after the same wait (a processor that was
// idle for a quarter of a second is slower to start than one that just
// worked).
double settledStepMs(Form1& form, const std::function<void()>& step, int pauseMs = 0);
