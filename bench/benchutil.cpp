// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchutil.h"

#include "app/wiring.h"
#include "catalogue/lookahead.h"
#include "widgets/picturebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

double timeMs(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Takes the list by value, so sorting leaves the caller's list as it was. An empty list gives 0,
// which report() then treats as no measurement. For example, {3, 1, 2} sorts to 1, 2, 3 and gives
// the middle value 2; {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {

// Counts every row that report() or reportBound() prints, failed ones included, plus each child
// run that ended cleanly. benchExit() fails the run while this is 0.
int rowsReported = 0;
// Counts FAILED rows and benchFailed() calls; any count above 0 makes benchExit() return 1.
int failures = 0;

// A figure that can stand for a measurement.
bool measured(double value) {
    // Rejects NaN, infinities, zero and negative figures.
    return std::isfinite(value) && value > 0;
}

// Whether the target was met only matters when both figures are measurements. Otherwise the row
// says FAILED, whatever `met` is, and counts as a failure.
const char* verdict(double ours, double baseline, bool met) {
    ++rowsReported;
    if (measured(ours) && measured(baseline))
        return met ? "MET" : "MISSED";
    ++failures;
    return "FAILED (no measurement)";
}

} // namespace

bool quickMode() {
    return !qEnvironmentVariableIsEmpty("KESTRUN_BENCH_QUICK");
}

int workload(int full, int quick) {
    return quickMode() ? quick : full;
}

void report(const QString& what, double ours, double baseline, double target, const QString& unit) {
    // A baseline of 0 makes this infinite or NaN. verdict() then reports FAILED, so that ratio
    // never decides the row. Example: ours 12, baseline 10 gives a ratio of 1.2, which is MET
    // against a target of 1.2 because the test is <=.
    const double ratio = ours / baseline;
    std::printf("%-58s ours %9.2f %s  baseline %9.2f %s  ratio %5.2f  target <= %.2f  %s\n",
                qPrintable(what), ours, qPrintable(unit), baseline, qPrintable(unit), ratio, target,
                verdict(ours, baseline, ratio <= target));
    std::fflush(stdout);
}

void reportBound(const QString& what, double ours, double baseline, double bound,
                 const QString& unit) {
    // The row is judged on ours alone against the bound; the ratio is only printed. With ours 25
    // and a bound of 20, the row is MISSED even if the ratio is below 1.
    const double ratio = ours / baseline;
    std::printf("%-58s ours %9.2f %s  baseline %9.2f %s  ratio %5.2f  target ours <= %.0f %s  "
                "%s\n",
                qPrintable(what), ours, qPrintable(unit), baseline, qPrintable(unit), ratio, bound,
                qPrintable(unit), verdict(ours, baseline, ours <= bound));
    std::fflush(stdout);
}

void benchFailed(const QString& why) {
    ++failures;
    std::printf("FAILED: %s\n", qPrintable(why));
    std::fflush(stdout);
}

int benchExit() {
    // A run that printed no row at all counts as failed rather than passing silently.
    if (rowsReported == 0)
        benchFailed(QStringLiteral("no figure was reported"));
    return failures == 0 ? 0 : 1;
}

QString scaleFromArguments(int argc, char* argv[]) {
    // Only an exact "--scale-2" as the first argument counts. Otherwise the label is empty and
    // rows keep their 1x wording.
    if (argc < 2 || QByteArray(argv[1]) != "--scale-2")
        return {};
    qputenv("QT_SCALE_FACTOR", "2");
    return QStringLiteral(", at 2x");
}

void runAtTwiceTheScale() {
    // Flushes first, so that rows already buffered here are printed before the child's forwarded
    // output.
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scale-2")});
    // Waits up to 30 minutes. A timeout, a crash or a non-zero exit code (the child's own
    // benchExit) all fail this run.
    const bool ended = child.waitForFinished(30 * 60 * 1000);
    if (!ended || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        benchFailed(QStringLiteral("the run at twice the scale did not end cleanly"));
    else
        ++rowsReported; // its own rows, each a measurement, were checked there
}

void pause(int ms) {
    // A local event loop keeps timers, repaints and queued work running during the wait. The loop
    // is the timer's context object, so the quit reaches this loop.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

// Film grain: what makes a scan expensive to decode.
void addGrain(QImage& img, QRandomGenerator& rng) {
    const QSize size = img.size();
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // bounded(24) gives 0 to 23, so the offset runs from -12 to 11. Each of a pixel's
            // three channels gets the same offset, clamped; for example, red 250 + 11 becomes 255.
            // The pixels are read as QRgb, so the image must be 32 bits per pixel.
            const int n = int(rng.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
}

} // namespace

QImage photoLikePicture(QSize size, int seed) {
    QImage img(size, QImage::Format_RGB32);
    // The same seed and size always give the same picture.
    QRandomGenerator rng{quint32(seed)};
    QPainter p(&img);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(rng.bounded(360), 80, 230));
    sky.setColorAt(1, QColor::fromHsv(rng.bounded(360), 120, 90));
    p.fillRect(img.rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        // Each of the 60 blobs has a radius of 20 pixels plus up to a third of the width.
        QRadialGradient g(rng.bounded(size.width()), rng.bounded(size.height()),
                          20 + rng.bounded(size.width() / 3));
        g.setColorAt(0, QColor::fromHsv(rng.bounded(360), rng.bounded(256), 255, 160));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(img.rect(), g);
    }
    // The painter is ended before addGrain writes to the scan lines directly.
    p.end();
    addGrain(img, rng);
    return img;
}

QImage photoLikeScan(QSize size, int seed) {
    // For example, 8000×6000 is drawn at 2000×1500 and then enlarged smoothly. The grain is added
    // after enlarging, so the scaling does not smooth it away.
    QImage img = photoLikePicture(size / 4, seed)
                     .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QRandomGenerator rng{quint32(seed)};
    addGrain(img, rng);
    return img;
}

qint64 peakMemoryKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

BenchViewer::BenchViewer() {
    medium = dir.filePath(QStringLiteral("cd"));
    QDir().mkpath(medium + QStringLiteral("/ads"));
    QDir().mkpath(dir.filePath(QStringLiteral("program")));
    Platform& p = app.platform;
    p.program.Path = dir.filePath(QStringLiteral("program"));
    p.program.EXEName = p.program.Title = QStringLiteral("KestrunAds");
    p.messages = std::make_shared<ScriptedMessageBoxes>();
    // `files` must exist before setMediumSpeed(), which replaces its drives.
    p.files = std::make_shared<Files>(std::make_shared<DriveMap>());
    setMediumSpeed(std::nullopt);
    p.settings = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("k.ini")));
    p.screen = std::make_shared<FixedScreen>(1024 * 15, 768 * 15);
    p.instanceLock = std::make_shared<InstanceLock>(dir.filePath(QStringLiteral("lock")));
    p.taskbar = std::make_shared<NoTaskbar>();
    // Ending the process is a no-op here, so the program's exit path cannot end the benchmark.
    p.endProcess = [](int) {};
    app.MediaRoot = app.AdsRoot = QStringLiteral("D:");
    app.ZoomMode = QStringLiteral("1");
    // The window gets its subsystems (the look-ahead among them) as the program's does.
    app.connectSubsystems = ConnectSubsystems;
}

QString BenchViewer::writeAd(int year, int n, QSize size, int seed, int quality) {
    // Year 1964, ad 5 gives ".../ads/64tova05.jpg".
    const QString path = medium + QStringLiteral("/ads/%1tova%2.jpg")
                                      .arg(year % 100, 2, 10, QLatin1Char('0'))
                                      .arg(n, 2, 10, QLatin1Char('0'));
    photoLikePicture(size, seed).save(path, "JPEG", quality);
    return path;
}

QString BenchViewer::writeScan(int year, int n, QSize size, int seed, int quality) {
    // The small ad only fixes the path by writeAd's naming; the scan then overwrites it.
    const QString path = writeAd(year, n, QSize(8, 8), seed, quality);
    photoLikeScan(size, seed).save(path, "JPEG", quality);
    return path;
}

void BenchViewer::setMediumSpeed(std::optional<SlowVolume::Speed> speed) {
    // Builds a fresh drive map on each call, so a new speed replaces drive D instead of stacking
    // on top of the old one.
    auto drives = std::make_shared<DriveMap>();
    std::shared_ptr<Volume> volume = volumeForHostPath(medium);
    if (speed)
        volume = std::make_shared<SlowVolume>(std::move(volume), *speed);
    drives->setVolume(QLatin1Char('D'), std::move(volume));
    app.platform.files->setDrives(std::move(drives));
}

void BenchViewer::show() {
    // A second call replaces the previous window.
    form = std::make_unique<Form1>(app);
    form->show();
    QCoreApplication::processEvents();
}

double settledStepMs(Form1& form, const std::function<void()>& step, int pauseMs) {
    if (pauseMs > 0)
        pause(pauseMs);
    // Only the step and a synchronous repaint of the picture are timed. The queued events and the
    // look-ahead are let finish afterwards, outside the measurement.
    const double ms = timeMs([&] {
        step();
        form.Image1->repaint();
    });
    QCoreApplication::processEvents();
    form.lookAhead->waitForDone();
    return ms;
}
