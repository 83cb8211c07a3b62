// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Benchmark, not a test: copies a 38 MB medium into the program folder with
// the real main window, its gauges and its repaints, and compares the time
// with `cp -r` of the same files in the same run. Prints the throughput
// ratio (cp's time ÷ ours) and our time against cp's; the target is 1.2 × cp or less.
// Then the same with part of the medium in a CD-ROM drive (120 ms seeks,
// 4 MB/s), against reading its files as `cat` does through the same drive,
// and the longest time the window's event loop waited during each run.
#include "app/wiring.h"
#include "benchutil.h"
#include "media/slowvolume.h"
#include "platform/diskspace.h"
#include "shell/appstate.h"
#include "shell/form1.h"
#include "store/copypanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OkBoxes : public MessageBoxes {
public:
    int show(const QString&, int, const QString&) override { return 1; }
};

bool writeMedium(const QString& ads, int files, int bytes) {
    QDir().mkpath(ads);
    QByteArray data(bytes, Qt::Uninitialized);
    for (int n = 0; n < files; ++n) {
        for (int i = 0; i < bytes; ++i)
            data[i] = char((i * 31 + n * 7) ^ (i >> 8));
        const QString name =
            QStringLiteral("%1tova%2.jpg").arg(64 + n / 31).arg(n % 31, 2, 10, QLatin1Char('0'));
        QFile f(ads + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != bytes)
            return false;
    }
    return true;
}

// Processor time (user and system) in ms: of this process, or of the
// children that have ended.
double cpuMs(int who) {
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double least(const QList<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

double most(const QList<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// The longest time between two ticks of a 10 ms timer on the window's
// thread while `work` runs, in ms.
double longestGapMs(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.nsecsElapsed() - last);
        last = clock.nsecsElapsed();
    });
    tick.start(10);
    work();
    return std::max(longest, clock.nsecsElapsed() - last) / 1e6;
}

// Reads every file of a folder of the volume as `cat` does, 128 kB at a time.
double catMs(const Volume& volume, const QStringList& folder) {
    return timeMs([&] {
        QByteArray block(128 * 1024, Qt::Uninitialized);
        for (const VolumeEntry& e : volume.list(folder).value_or(QList<VolumeEntry>())) {
            const auto in = volume.openRead(QStringList(folder) << e.name);
            while (in && in->read(block.data(), block.size()) > 0) {
            }
        }
    });
}

// What the kernel alone needs for the copy run's pattern, no Qt and no
// window: `files` files from `from` into a fresh folder `to`, with
// copy_file_range in blocks of `block` bytes (0: whole files, as cp does),
// written under a temporary name and renamed when `rename` is set. The part
// of the run's ratio that these choices set, whatever the program does.
double rawCopyMs(const QString& from, const QString& to, qint64 block, bool renamed) {
    if (!QDir().mkpath(to))
        return qQNaN();
    const QStringList names = QDir(from).entryList(QDir::Files);
    bool ok = true;
    const double ms = timeMs([&] {
        for (const QString& name : names) {
            const QByteArray src = QFile::encodeName(from + QLatin1Char('/') + name);
            const QByteArray dst = QFile::encodeName(to + QLatin1Char('/') + name);
            const QByteArray temp = QFile::encodeName(to + QStringLiteral("/.") + name + ".part");
            const int in = ::open(src.constData(), O_RDONLY | O_CLOEXEC);
            struct stat st;
            const int out = ::open((renamed ? temp : dst).constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ok = ok && in >= 0 && out >= 0 && ::fstat(in, &st) == 0;
            loff_t a = 0, b = 0;
            for (qint64 left = ok ? st.st_size : 0; left > 0;) {
                const ssize_t n = ::copy_file_range(
                    in, &a, out, &b, size_t(block > 0 ? std::min(left, block) : left), 0);
                if (n <= 0) {
                    ok = false;
                    break;
                }
                left -= n;
            }
            ::close(out);
            ::close(in);
            if (renamed)
                ok = ok && ::rename(temp.constData(), dst.constData()) == 0;
        }
    });
    return ok && QDir(to).removeRecursively() ? ms : qQNaN();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // Both sides copy in memory, from the page cache to the page cache: on a
    // disk file system the cost of finding room for new files after earlier
    // deletions swings either side by a factor of two from run to run.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir dir((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
                      QStringLiteral("/bench_copyads-XXXXXX"));
    std::printf("copying in %s\n", qPrintable(QFileInfo(dir.path()).absolutePath()));
    const QString cd = dir.filePath(QStringLiteral("cd"));
    // 300 pictures of 126667 bytes: the 38,000,000 bytes the set is reckoned at.
    const int files = workload(300, 20);
    if (!writeMedium(cd + QStringLiteral("/ads"), files, 126667)) {
        benchFailed(QStringLiteral("cannot write the medium"));
        return benchExit();
    }

    AppState app;
    app.connectSubsystems = ConnectSubsystems;
    Platform& p = app.platform;
    p.program.Title = p.program.EXEName = QStringLiteral("KestrunAds");
    p.messages = std::make_shared<OkBoxes>();
    auto drives = std::make_shared<DriveMap>();
    drives->setVolume(QLatin1Char('D'), volumeForHostPath(cd));
    p.files = std::make_shared<Files>(drives);
    p.settings = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("bench.ini")));
    p.screen = std::make_shared<FixedScreen>(1024 * 15, 768 * 15);
    p.instanceLock = std::make_shared<InstanceLock>(dir.filePath(QStringLiteral("bench.lock")));
    p.taskbar = std::make_shared<NoTaskbar>();
    p.diskSpace = std::make_shared<DiskSpace>();
    p.endProcess = [](int) {};

    Form1 form(app);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        benchFailed(QStringLiteral("no window"));
        return benchExit();
    }

    // Every round writes into fresh folders, removed once measured: memory
    // that was given back is slow to touch again in a virtual machine (the
    // host takes freed pages back), so that nobody's copy is kept to force the
    // next one onto such pages. On tmpfs a removal leaves nothing to pay later.
    QList<double> ours, cp, oursCpu, cpCpu;
    const int rounds = workload(7, 2);
    const auto runCp = [&](int round) {
        QElapsedTimer t;
        const double cpu = cpuMs(RUSAGE_CHILDREN);
        t.start();
        const int rc = QProcess::execute(QStringLiteral("cp"),
                                         {QStringLiteral("-r"), cd + QStringLiteral("/ads"),
                                          dir.filePath(QStringLiteral("cp%1").arg(round))});
        cp << t.nsecsElapsed() / 1e6;
        cpCpu << cpuMs(RUSAGE_CHILDREN) - cpu;
        return rc == 0 && QDir(dir.filePath(QStringLiteral("cp%1").arg(round))).removeRecursively();
    };
    QList<double> gaps;
    const auto runOurs = [&](const QString& name) {
        // Copies go to the program folder unless it cannot be written.
        p.program.Path = p.program.CopyPath = dir.filePath(name);
        QDir().mkpath(p.program.Path);
        app.MediaRoot = app.AdsRoot = QStringLiteral("D:");
        form.mnuCopy->trigger();
        QElapsedTimer t;
        const double cpu = cpuMs(RUSAGE_SELF);
        t.start();
        gaps << longestGapMs([&] { RunCopyCommand(app, form.copyPanel->run, *form.copyPanel); });
        ours << t.nsecsElapsed() / 1e6;
        oursCpu << cpuMs(RUSAGE_SELF) - cpu;
        return form.copyPanel->run.failedNames.isEmpty() && app.AdsRoot == p.program.Path &&
               QDir(p.program.Path).removeRecursively();
    };
    for (int round = 0; round < rounds; ++round) {
        // Taking turns at going first, so that neither side always meets a
        // busier disk.
        const QString name = QStringLiteral("program%1").arg(round);
        const bool ok = round % 2 ? runOurs(name) && runCp(round) : runCp(round) && runOurs(name);
        if (!ok) {
            benchFailed(QStringLiteral("a copy failed"));
            return benchExit();
        }
    }
    std::printf("%.0f MB in %d files, %d rounds: cp -r median %.1f ms (best %.1f), copy run "
                "median %.1f ms (best %.1f)\n",
                files * 126667 / 1e6, files, rounds, median(cp), least(cp), median(ours),
                least(ours));
    std::printf("throughput ratio, cp time / copy run time: median %.2f, best %.2f (aim: 0.83 "
                "or more)\n",
                median(cp) / median(ours), least(cp) / least(ours));
    // The same bytes with bare system calls, the three kinds taking turns.
    QList<double> whole, blocks, renamed;
    for (int round = 0; round < rounds; ++round) {
        const QString raw = dir.filePath(QStringLiteral("raw%1-").arg(round));
        whole << rawCopyMs(cd + QStringLiteral("/ads"), raw + QStringLiteral("whole"), 0, false);
        blocks << rawCopyMs(cd + QStringLiteral("/ads"), raw + QStringLiteral("blocks"),
                            CopyBlockBytes, false);
        renamed << rawCopyMs(cd + QStringLiteral("/ads"), raw + QStringLiteral("renamed"),
                             CopyBlockBytes, true);
    }
    std::printf("bare kernel copy, median: whole files %.1f ms, in %d-byte blocks %.1f ms (%.2f), "
                "blocks under a temporary name renamed %.1f ms (%.2f of whole files)\n",
                median(whole), int(CopyBlockBytes), median(blocks), median(blocks) / median(whole),
                median(renamed), median(renamed) / median(whole));
    // Processor time is less disturbed by other work on the machine.
    std::printf("processor time: cp -r median %.1f ms, copy run median %.1f ms, ratio %.2f\n",
                median(cpCpu), median(oursCpu), median(cpCpu) / median(oursCpu));
    std::printf("longest event-loop gap during a copy run: median %.1f ms (%.1f–%.1f)\n",
                median(gaps), least(gaps), most(gaps));
    report(QStringLiteral("Copy run of a %1 MB medium, %2 files (median of %3)")
               .arg(files * 126667 / 1e6, 0, 'f', 0)
               .arg(files)
               .arg(rounds),
           median(ours), median(cp), 1.2);
    // The window's events during those runs, against an idle window's.
    const double idleGap = longestGapMs([] { pause(200); });
    reportBound(QStringLiteral("Longest event-loop gap, copy run, page cache vs an idle window"),
                median(gaps), idleGap, 20);

    // The slow drive: part of the medium, so that a round takes seconds, not
    // a minute. A count of 0 leaves it out.
    const int slowFiles =
        argc > 1 ? std::max(0, QString::fromLocal8Bit(argv[1]).toInt()) : workload(60, 3);
    if (slowFiles == 0)
        return benchExit();
    const QString slowCd = dir.filePath(QStringLiteral("slowcd"));
    if (!writeMedium(slowCd + QStringLiteral("/ads"), slowFiles, 126667)) {
        benchFailed(QStringLiteral("cannot write the slow medium"));
        return benchExit();
    }
    const auto slow = std::make_shared<SlowVolume>(volumeForHostPath(slowCd), SlowVolume::Speed{});
    drives->setVolume(QLatin1Char('D'), slow);
    QList<double> cat;
    const QList<double> fastGaps = gaps;
    ours.clear();
    gaps.clear();
    const int slowRounds = workload(3, 1);
    for (int round = 0; round < slowRounds; ++round) {
        cat << catMs(*slow, {QStringLiteral("ads")});
        if (!runOurs(QStringLiteral("slow%1").arg(round))) {
            benchFailed(QStringLiteral("a copy from the slow drive failed"));
            return benchExit();
        }
    }
    const double ideal = slowFiles * (SlowVolume::Speed{}.accessTime.count() +
                                      126667 / SlowVolume::Speed{}.bytesPerSecond * 1e3);
    std::printf("slow drive, %d files of 126667 bytes, %d rounds: cat median %.0f ms (%.0f–%.0f; "
                "seeks and throughput alone %.0f ms), copy run median %.0f ms (%.0f–%.0f)\n",
                slowFiles, slowRounds, median(cat), least(cat), most(cat), ideal, median(ours),
                least(ours), most(ours));
    report(QStringLiteral("Copy run from the slow drive, against cat through it"), median(ours),
           median(cat), 1.1);
    std::printf("longest event-loop gap during a copy run from the slow drive: median %.1f ms "
                "(%.1f–%.1f)\n",
                median(gaps), least(gaps), most(gaps));
    reportBound(QStringLiteral("Longest event-loop gap, copy run, slow drive vs page cache"),
                median(gaps), median(fastGaps), 150);
    return benchExit();
}
