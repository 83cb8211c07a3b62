// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The copy engine: the list, the block copy and its gauges, the result, and
// the faults a copy meets on the way (a full disk, a read-only destination,
// a medium that disappears), each with nothing lost.
#include "fixtures.h"
#include "platform/msgboxstyle.h"
#include "store/copyads.h"
#include "storetestkit.h"

#include <QDir>
#include <QtTest>

// A Qt Test class: each private slot runs as one test, and a slot ending in _data supplies the
// rows that the slot of the same name without the suffix runs once per row.
class TestCopyAds : public QObject {
    Q_OBJECT
private slots:
    void gaugeLevel_data();
    void gaugeLevel();
    void blocksAndGauges_data();
    void blocksAndGauges();
    void smallFileKeepsPreviousSource();
    void caseOnlyNamesStayApart();
    void partialCopyIsCompleted();
    void emptyAdsFolder();
    void listingFailure_data();
    void listingFailure();
    void copyOntoTheMediumIsRefused();
    void injectedFullDisk();
    void smallDiskFillsUp();
    void readOnlyDestination();
    void mediumGoneBoundsTheBoxes();
    void replacedCopyIsFlushedFirst();
    void overallGaugeStopsAt100();
};

namespace {

// The exact text of the closing box after a copy with no failures. The tests compare it whole,
// trailing CRLF included.
const QString Success = QStringLiteral("Ads successfully copied!\r\n");

// A medium on D: holding the given files (name → bytes) in its ads folder.
struct Medium {
    // Maps a fresh "cd" folder as drive D: and points both MediaRoot and AdsRoot at it, so a run
    // reads from the medium. The members are initialised in declaration order, env before folder.
    explicit Medium(TestEnv& env) : env(env), folder(env.makeFolder(QStringLiteral("cd"))) {
        env.mapDrive(QLatin1Char('D'), folder);
        env.app().MediaRoot = QStringLiteral("D:");
        env.app().AdsRoot = QStringLiteral("D:");
    }
    // Puts a file into the medium's ads folder. The copy engine reports these files as
    // "D:\Ads\<name>", as the expected sources below show.
    void add(const QString& name, const QByteArray& bytes) {
        writeFile(folder + QStringLiteral("/ads/") + name, bytes);
    }
    TestEnv& env;
    QString folder;
};

// The copy's destination, written with forward slashes for reading files back. The engine itself
// reports destinations in backslash form under the program directory.
QString programAds(TestEnv& env) {
    return env.programDir() + QStringLiteral("/ads");
}

} // namespace

// The rows show how GaugeLevel rounds. It rounds to the nearest whole percent, with exact halves
// going to the even neighbour. It clamps the result to 0..100, and NaN gives 0.
void TestCopyAds::gaugeLevel_data() {
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("level");
    // 41.6667 rounds to 42. This is the first-block level of a 60000-byte file: 25000 / 60000.
    QTest::newRow("41.67 rounds up") << 41.6667 << 42;
    // 42.5 lies halfway between 42 and 43, and 42 is even, so it goes down. The row below sends
    // 43.5 up to 44.
    QTest::newRow("half goes to even below") << 42.5 << 42;
    QTest::newRow("half goes to even above") << 43.5 << 44;
    // Half-to-even rounding sends 0.5 down to 0, so a file barely started still shows an empty
    // gauge.
    QTest::newRow("a half is nothing yet") << 0.5 << 0;
    QTest::newRow("negative is empty") << -3.0 << 0;
    QTest::newRow("just over 100") << 100.4 << 100;
    QTest::newRow("far over 100") << 131.0 << 100;
    QTest::newRow("not a number") << qQNaN() << 0;
}

void TestCopyAds::gaugeLevel() {
    QFETCH(double, percent);
    QFETCH(int, level);
    QCOMPARE(GaugeLevel(percent), level);
}

// The rows imply a block of 25000 bytes: 25000 makes one block, 24999 makes none, and 50000 makes
// two. The file gauge gets one entry per full block, one 100 when the file ends, and the trailing
// 0 the test appends for the reset.
void TestCopyAds::blocksAndGauges_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("fileGauge");
    QTest::addColumn<int>("blocks");
    // A slowed drive hands out its own reader: no kernel copy, the buffer;
    // it takes 15 ms a block, so that the window has a pass after each.
    QTest::addColumn<bool>("slowed");
    // Two full blocks give 25000/60000 → 42 and 50000/60000 → 83, and the 10000-byte rest gives
    // 100. A 310000-byte file likewise starts at 25000/310000 → 8.
    QTest::newRow("60000: two blocks and a rest") << 60000 << QList<int>{42, 83, 100} << 2 << false;
    QTest::newRow("60000 from a slowed drive") << 60000 << QList<int>{42, 83, 100} << 2 << true;
    // From the page cache the kernel soon moves the rest of a file in one
    // call: every block is still counted.
    QTest::newRow("310000: twelve blocks and a rest")
        << 310000 << QList<int>{8, 16, 24, 32, 40, 48, 56, 65, 73, 81, 89, 97, 100} << 12 << false;
    // With no rest, the second block already reads 100, and the end of the file adds another 100.
    QTest::newRow("50000: two blocks, no rest") << 50000 << QList<int>{50, 100, 100} << 2 << false;
    QTest::newRow("25000: one block") << 25000 << QList<int>{100, 100} << 1 << false;
    QTest::newRow("24999: no block") << 24999 << QList<int>{100} << 0 << false;
    QTest::newRow("empty file") << 0 << QList<int>{100} << 0 << false;
}

void TestCopyAds::blocksAndGauges() {
    QFETCH(int, size);
    QFETCH(QList<int>, fileGauge);
    QFETCH(int, blocks);
    QFETCH(bool, slowed);
    TestEnv env;
    Medium cd(env);
    // The speed is CopyBlockBytes per 0.015 s, so each block takes 15 ms. That is longer than the
    // 10 ms between window passes, so every block earns a pass.
    if (slowed)
        env.mapDrive(QLatin1Char('D'), cd.folder,
                     SlowVolume::Speed{std::chrono::milliseconds(0), CopyBlockBytes / 0.015});
    const QByteArray bytes = patternBytes(size, 1);
    cd.add(QStringLiteral("64tova00.jpg"), bytes);
    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    // Runs the whole copy before returning. Everything checked afterwards is what the run recorded
    // in the view, the run and the environment.
    RunCopyCommand(env.app(), run, view);

    QCOMPARE(readFile(programAds(env) + QStringLiteral("/64tova00.jpg")), bytes);
    // After the run, every gauge is reset to 0, hence the appended entry.
    QCOMPARE(view.fileGauge, fileGauge + QList<int>{0});
    // CopyBytesLeft starts at AdsTotalBytes and drops only by full blocks; the rest of a file is
    // never subtracted. For 60000 bytes it ends at AdsTotalBytes − 50000. Only the slowed drive
    // can promise a pass per block, because a kernel copy may finish several blocks within one 10
    // ms window.
    QCOMPARE(run.CopyBytesLeft, qint64(AdsTotalBytes) - qint64(blocks) * CopyBlockBytes);
    // One pass once the file is open, then one each time 10 ms have passed.
    if (slowed)
        QCOMPARE(view.events, 1 + blocks);
    else
        QVERIFY(view.events >= 1 && view.events <= 1 + blocks);
    // The source name is recorded once per full block, so a 24999-byte file records none.
    QCOMPARE(view.sources.size(), blocks);
    if (blocks > 0)
        QCOMPARE(view.sources.first(), QStringLiteral("D:\\Ads\\64tova00.jpg"));
    // The overall gauge moves only with full blocks, then shows 100, then 0.
    QCOMPARE(view.runGauge.size(), blocks + 2);
    // The overall gauge has one entry per full block, then 100 at the end, then the 0 reset.
    QCOMPARE(view.runGauge.mid(blocks), (QList<int>{100, 0}));
    QCOMPARE(env.messages().calls.size(), 1);
    QCOMPARE(env.messages().calls[0].text, Success);
    QCOMPARE(env.messages().calls[0].style, MsgStyle::Exclamation);
    QCOMPARE(env.messages().calls[0].title, ProductTitle);
    // The reply to the closing box is kept as text.
    QCOMPARE(env.app().MessageReply, QStringLiteral("1"));
    // A successful run moves AdsRoot to the program folder, so pictures are read from there
    // afterwards.
    QCOMPARE(env.app().AdsRoot, env.programDir());
    // The run marks itself busy, then idle. It also hides the panel, enables the buttons again and
    // restores the default pointer.
    QCOMPARE(view.busyChanges, (QList<bool>{true, false}));
    QVERIFY(!view.panelVisible);
    QVERIFY(view.buttonsEnabled);
    QCOMPARE(env.app().platform.pointer.current(), MousePointer::Default);
}

void TestCopyAds::smallFileKeepsPreviousSource() {
    TestEnv env;
    Medium cd(env);
    cd.add(QStringLiteral("64tova00.jpg"), patternBytes(60000, 1));
    cd.add(QStringLiteral("64tova01.jpg"), patternBytes(900, 2));
    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);
    // Text2 changes only with full blocks, so the small file never shows.
    QCOMPARE(view.sources, QStringList(2, QStringLiteral("D:\\Ads\\64tova00.jpg")));
    // The run's source and destination still name the last file copied, even though it was never
    // shown.
    QCOMPARE(run.CopySource, QStringLiteral("D:\\Ads\\64tova01.jpg"));
    QCOMPARE(run.CopyDest, env.programDir() + QStringLiteral("\\Ads\\64tova01.jpg"));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/64tova01.jpg")), patternBytes(900, 2));
}

void TestCopyAds::caseOnlyNamesStayApart() {
    TestEnv env;
    Medium cd(env);
    // The names are listed out of order, and two of them differ only in case.
    const QStringList names{QStringLiteral("b.jpg"), QStringLiteral("A.jpg"),
                            QStringLiteral("a.jpg")};
    for (int i = 0; i < names.size(); ++i)
        cd.add(names[i], patternBytes(30000, i));
    CopyRun run;
    // The list is 1-based, with an empty entry in slot 0. It is sorted by plain character order,
    // so "A.jpg" comes before "a.jpg", which comes before "b.jpg".
    QVERIFY(BuildFileList(env.app(), run));
    QCOMPARE(run.AdsFileCount, 3);
    QCOMPARE(run.AdsFileList,
             (QStringList{QString(), QStringLiteral("D:\\Ads\\A.jpg"),
                          QStringLiteral("D:\\Ads\\a.jpg"), QStringLiteral("D:\\Ads\\b.jpg")}));

    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    // Each file is 30000 bytes, one full block, so each name appears once as a source, in list
    // order.
    RunCopyCommand(env.app(), run, view);
    QCOMPARE(view.sources,
             (QStringList{QStringLiteral("D:\\Ads\\A.jpg"), QStringLiteral("D:\\Ads\\a.jpg"),
                          QStringLiteral("D:\\Ads\\b.jpg")}));
    // Two names that differ only in case are two files here: neither is lost.
    QCOMPARE(entriesOf(programAds(env)), (QStringList{"A.jpg", "a.jpg", "b.jpg"}));
    // Each file keeps its own pattern, so neither case-twin overwrote the other.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(readFile(programAds(env) + QLatin1Char('/') + names[i]), patternBytes(30000, i));
}

void TestCopyAds::partialCopyIsCompleted() {
    TestEnv env;
    Medium cd(env);
    cd.add(QStringLiteral("70tova00.jpg"), patternBytes(26000, 1));
    cd.add(QStringLiteral("70tova01.jpg"), patternBytes(27000, 2));
    cd.add(QStringLiteral("71tova00.jpg"), patternBytes(28000, 3));
    // An earlier run stopped after the first file; the pictures are read
    // from the program folder since.
    writeFile(programAds(env) + QStringLiteral("/70tova00.jpg"), "old copy");
    // It was killed in the second file; a look-alike of the user's stays.
    writeFile(programAds(env) + QStringLiteral("/.70tova01.jpg.1z141z3.part"), "unfinished");
    // Of the two leftovers, the run removes the one with the extra middle part and keeps this
    // plain ".part" file, as the listing after the run shows.
    writeFile(programAds(env) + QStringLiteral("/.70tova01.jpg.part"), "the user's");
    // AdsRoot already points at the program folder, yet the run still reads from MediaRoot on D:.
    env.app().AdsRoot = env.programDir();
    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);
    QCOMPARE(entriesOf(programAds(env)),
             (QStringList{".70tova01.jpg.part", "70tova00.jpg", "70tova01.jpg", "71tova00.jpg"}));
    // The "old copy" is replaced with the medium's bytes, and the missing files are added.
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/70tova00.jpg")), patternBytes(26000, 1));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/70tova01.jpg")), patternBytes(27000, 2));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/71tova00.jpg")), patternBytes(28000, 3));
    QCOMPARE(env.messages().calls.size(), 1);
    QCOMPARE(env.messages().calls[0].text, Success);
}

void TestCopyAds::emptyAdsFolder() {
    TestEnv env;
    Medium cd(env);
    // The ads folder exists but is empty. The list has no files, and the run still ends with the
    // success box.
    QDir().mkpath(cd.folder + QStringLiteral("/ads"));
    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);
    QCOMPARE(run.AdsFileCount, 0);
    QCOMPARE(env.messages().calls.size(), 1);
    QCOMPARE(env.messages().calls[0].text, Success);
    QCOMPARE(entriesOf(programAds(env)), QStringList());
    // Nothing to read pictures from in the program folder: they stay on the medium.
    QCOMPARE(env.app().AdsRoot, QStringLiteral("D:"));
    // With no blocks copied, the overall gauge shows only 100 and then 0.
    QCOMPARE(view.runGauge, (QList<int>{100, 0}));
}

void TestCopyAds::listingFailure_data() {
    QTest::addColumn<bool>("retry");
    QTest::newRow("Retry after the disc is back") << true;
    QTest::newRow("Cancel ends the program") << false;
}

void TestCopyAds::listingFailure() {
    QFETCH(bool, retry);
    TestEnv env;
    // The folder is never created, so listing the medium fails.
    const QString cd = env.root() + QStringLiteral("/cd"); // a drive with no disc yet
    env.mapDrive(QLatin1Char('D'), cd);
    env.app().MediaRoot = env.app().AdsRoot = QStringLiteral("D:");
    // Retry needs two replies: Retry to the error box and Ok to the success box that follows.
    // Cancel needs one.
    env.messages().replies =
        retry ? QList<int>{MsgReply::Retry, MsgReply::Ok} : QList<int>{MsgReply::Cancel};
    // Fires as each box is shown. The disc "arrives" while the Retry/Cancel box is up, before its
    // answer, so the retried listing finds a file.
    env.messages().onShow = [&](const MessageCall& call) {
        if (call.style == MsgStyle::RetryCancel && retry)
            writeFile(cd + QStringLiteral("/ads/80tova00.jpg"), patternBytes(30000, 8));
    };
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);

    const auto& calls = env.messages().calls;
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls[0].text, QStringLiteral("Error number: ca001\r\n\r\n\r\n\r\nMake sure that "
                                           "Kestrun Ads: The Marketing of Ruzariz's Zephcar is "
                                           "in CDROM drive."));
    // The error code is also kept in the application state, apart from the box text.
    QCOMPARE(env.app().MediaErrorCode, QStringLiteral("ca001"));
    if (retry) {
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[1].text, Success);
        QCOMPARE(readFile(programAds(env) + QStringLiteral("/80tova00.jpg")),
                 patternBytes(30000, 8));
        QCOMPARE(env.endCount(), 0);
    } else {
        QCOMPARE(calls.size(), 1);
        // Cancel ends the program before any copy. The destination folder is never created, and
        // the run never marks itself busy.
        QCOMPARE(env.endCount(), 1);
        QVERIFY(!QFileInfo::exists(programAds(env)));
        QVERIFY(view.busyChanges.isEmpty());
    }
}

void TestCopyAds::copyOntoTheMediumIsRefused() {
    TestEnv env;
    // Started with HWI: the program folder is the medium.
    env.app().MediaRoot = env.app().AdsRoot = env.programDir();
    const QByteArray big = patternBytes(70000, 1), small = patternBytes(100, 2);
    writeFile(programAds(env) + QStringLiteral("/64tova00.jpg"), big);
    writeFile(programAds(env) + QStringLiteral("/64tova01.jpg"), small);
    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/64tova00.jpg")), big);
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/64tova01.jpg")), small);
    // No temporary or extra entries appear, and both files keep their bytes.
    QCOMPARE(entriesOf(programAds(env)), (QStringList{"64tova00.jpg", "64tova01.jpg"}));
    QCOMPARE(env.messages().calls.size(), 1);
    QCOMPARE(env.messages().calls[0].style, MsgStyle::Exclamation);
    QVERIFY(env.messages().calls[0].text.endsWith(QStringLiteral("Nothing has been copied.\r\n")));
    QVERIFY(view.busyChanges.isEmpty()); // no run began
}

void TestCopyAds::injectedFullDisk() {
    TestEnv env;
    Medium cd(env);
    // Each file is 60000 bytes, two blocks plus a rest.
    for (int n = 0; n < 3; ++n)
        cd.add(QStringLiteral("61tova0%1.jpg").arg(n), patternBytes(60000, n));
    const QByteArray old = patternBytes(1234, 99);
    writeFile(programAds(env) + QStringLiteral("/61tova01.jpg"), old);
    auto& files = env.app().platform.files;
    // This replaces the platform's file layer for the run with one over a copy of the current
    // drive map. Writes of the listed name fail as a full disk.
    files = std::make_shared<FullDiskFiles>(std::make_shared<DriveMap>(files->drives()),
                                            QStringList{QStringLiteral("61tova01.jpg")}, 30000);
    // The run shows two boxes: one for the failed file and the summary.
    env.messages().replies = {MsgReply::Ok, MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);

    const auto& calls = env.messages().calls;
    QCOMPARE(calls.size(), 2);
    // A per-file error box holds the system's message, a blank line, then the source path. It uses
    // OkOnly style and has no title.
    QCOMPARE(calls[0].text, QStringLiteral("No space left on device\r\n\r\nD:\\Ads\\61tova01.jpg"));
    QCOMPARE(calls[0].style, MsgStyle::OkOnly);
    QCOMPARE(calls[0].title, QString());
    QCOMPARE(calls[1].text, QStringLiteral("1 of 3 files could not be copied to the hard drive:\r\n"
                                           "    61tova01.jpg\r\n\r\n"
                                           "The ads will still be read from the CD-ROM.\r\n"));
    QCOMPARE(calls[1].style, MsgStyle::Exclamation);
    QCOMPARE(calls[1].title, ProductTitle);
    // The summary text is also kept in the application state.
    QCOMPARE(env.app().MessageText, calls[1].text);
    // The earlier copy survives; the files around it were copied; no leftovers.
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/61tova01.jpg")), old);
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/61tova00.jpg")), patternBytes(60000, 0));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/61tova02.jpg")), patternBytes(60000, 2));
    QCOMPARE(entriesOf(programAds(env)),
             (QStringList{"61tova00.jpg", "61tova01.jpg", "61tova02.jpg"}));
    // A run with a failure leaves AdsRoot where it was, so pictures are still read from the
    // medium.
    QCOMPARE(env.app().AdsRoot, QStringLiteral("D:"));
    QCOMPARE(env.app().platform.pointer.current(), MousePointer::Default);
}

void TestCopyAds::smallDiskFillsUp() {
    TestEnv env;
    Medium cd(env);
    for (int n = 0; n < 6; ++n)
        cd.add(QStringLiteral("62tova0%1.jpg").arg(n), patternBytes(100000, n));
    const QString disk = env.makeFolder(QStringLiteral("small"));
    // SkipOrFail skips the test, or fails it, when the mount is impossible.
    SmallDisk small(disk, 256);
    if (!small.ok())
        SKIP_OR_FAIL("cannot mount a small tmpfs here (needs root and mount); "
                     "the injected full disk covers this");
    env.app().platform.program.CopyPath = disk;
    // Enough replies for the worst case: MaxCopyErrorBoxes error boxes plus the summary.
    env.messages().replies = QList<int>(MaxCopyErrorBoxes + 1, MsgReply::Ok);
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);

    QVERIFY(!run.failedNames.isEmpty());
    QVERIFY(run.failedNames.size() < 6);
    // How many files fit depends on the filesystem, and with it how many boxes come.
    QCOMPARE(env.messages().calls.size(),
             std::min<qsizetype>(run.failedNames.size(), MaxCopyErrorBoxes) + 1);
    // The reply list was sized for the worst case, so whatever was not used is discarded.
    env.messages().dropUnusedReplies();
    const QStringList left = entriesOf(disk + QStringLiteral("/ads"));
    // Whatever is there is whole; whatever failed left nothing behind.
    QCOMPARE(left.size() + run.failedNames.size(), 6);
    for (const QString& name : left) {
        QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
        // "62tova0" is seven characters, so the eighth is the file's number. "62tova03.jpg" gives
        // 3, which selects patternBytes(100000, 3).
        const int n = name.mid(7, 1).toInt();
        QCOMPARE(readFile(disk + QStringLiteral("/ads/") + name), patternBytes(100000, n));
    }
    QVERIFY2(env.messages().calls.first().text.startsWith(QStringLiteral("No space left")),
             qPrintable(env.messages().calls.first().text));
    QVERIFY(env.messages().calls.last().text.contains(QStringLiteral(" of 6 files could not")));
    QCOMPARE(env.app().AdsRoot, QStringLiteral("D:"));
}

void TestCopyAds::readOnlyDestination() {
    TestEnv env;
    Medium cd(env);
    cd.add(QStringLiteral("63tova00.jpg"), patternBytes(40000, 1));
    cd.add(QStringLiteral("63tova01.jpg"), patternBytes(40000, 2));
    writeFile(programAds(env) + QStringLiteral("/63tova00.jpg"), "earlier copy");
    // Makes the destination folder unchangeable for the test, and skips the test where that cannot
    // be done.
    Unchangeable locked(programAds(env));
    if (!locked.ok())
        SKIP_OR_FAIL("cannot make a folder read-only here (chattr +i as root)");
    // Two per-file error boxes, then the summary.
    env.messages().replies = {MsgReply::Ok, MsgReply::Ok, MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);

    QCOMPARE(run.failedNames, (QStringList{"63tova00.jpg", "63tova01.jpg"}));
    const auto& calls = env.messages().calls;
    QCOMPARE(calls.size(), 3);
    QVERIFY(calls[0].text.endsWith(QStringLiteral("\r\n\r\nD:\\Ads\\63tova00.jpg")));
    QVERIFY(calls[2].text.startsWith(QStringLiteral("2 of 2 files could not be copied")));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/63tova00.jpg")),
             QByteArray("earlier copy"));
    // Neither file was added or replaced, and the earlier copy keeps its bytes.
    QCOMPARE(entriesOf(programAds(env)), QStringList{"63tova00.jpg"});
    QCOMPARE(env.app().AdsRoot, QStringLiteral("D:"));
}

void TestCopyAds::mediumGoneBoundsTheBoxes() {
    TestEnv env;
    Medium cd(env);
    // The first file is 60000 bytes, so it spends window passes during the copy. The other eight
    // are 50 bytes, under one block.
    cd.add(QStringLiteral("65tova00.jpg"), patternBytes(60000, 0));
    for (int n = 1; n < 9; ++n)
        cd.add(QStringLiteral("65tova0%1.jpg").arg(n), patternBytes(50, n));
    // Earlier copies of the files that will fail.
    for (int n = 1; n < 9; ++n)
        writeFile(programAds(env) + QStringLiteral("/65tova0%1.jpg").arg(n), "earlier");
    env.app().AdsRoot = env.programDir();
    RecordingCopyView view;
    // The disc is taken out during the first file.
    view.onDoEvents = [&] {
        // Renames the medium away on the first pass only. Once the folder is gone, the check makes
        // every later pass do nothing.
        if (QFileInfo::exists(cd.folder))
            QVERIFY(QDir().rename(cd.folder, cd.folder + QStringLiteral("-out")));
    };
    // Four replies: MaxCopyErrorBoxes error boxes plus the summary, matching the box count checked
    // below.
    env.messages().replies = QList<int>(4, MsgReply::Ok);
    CopyRun run;
    RunCopyCommand(env.app(), run, view);

    const auto& calls = env.messages().calls;
    // Eight files fail, but only MaxCopyErrorBoxes boxes appear. The last of them says the rest
    // will be named at the end.
    QCOMPARE(calls.size(), MaxCopyErrorBoxes + 1);
    QCOMPARE(calls[0].text, QStringLiteral("Device unavailable\r\n\r\nD:\\Ads\\65tova01.jpg"));
    QVERIFY(!calls[1].text.contains(QStringLiteral("further")));
    QVERIFY(calls[2].text.endsWith(QStringLiteral("Any further files that cannot be copied will "
                                                  "be counted and named when the copy ends.")));
    // The summary names five failures and counts the other three as "and 3 more", 8 in all.
    QCOMPARE(calls[3].text,
             QStringLiteral("8 of 9 files could not be copied to the hard drive:\r\n"
                            "    65tova01.jpg\r\n    65tova02.jpg\r\n    65tova03.jpg\r\n"
                            "    65tova04.jpg\r\n    65tova05.jpg\r\n    and 3 more\r\n\r\n"
                            "A file that could not be copied keeps its earlier copy, if any.\r\n"));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/65tova00.jpg")), patternBytes(60000, 0));
    for (int n = 1; n < 9; ++n)
        QCOMPARE(readFile(programAds(env) + QStringLiteral("/65tova0%1.jpg").arg(n)),
                 QByteArray("earlier"));
    // AdsRoot was the program folder before the run, and a run with failures leaves it there.
    QCOMPARE(env.app().AdsRoot, env.programDir());
}

void TestCopyAds::replacedCopyIsFlushedFirst() {
    TestEnv env;
    Medium cd(env);
    for (int n = 0; n < 3; ++n)
        cd.add(QStringLiteral("67tova0%1.jpg").arg(n), patternBytes(30000, n));
    writeFile(programAds(env) + QStringLiteral("/67tova00.jpg"), "older copy 0");
    writeFile(programAds(env) + QStringLiteral("/67tova02.jpg"), "older copy 2");
    auto& files = env.app().platform.files;
    // Records each flush of a replacement for an existing file: the target, its bytes before, and
    // the bytes written. The flush for the listed name fails.
    auto watch = std::make_shared<FlushWatchFiles>(std::make_shared<DriveMap>(files->drives()),
                                                   QStringList{QStringLiteral("67tova02.jpg")});
    // Swapping the shared file layer through the reference makes the run use the watcher.
    files = watch;
    env.messages().replies = {MsgReply::Ok, MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);

    // Each older copy was still in place, and the new one complete, when the
    // new bytes were flushed: the flush came before the rename.
    QList<FlushRecord> flushes = watch->flushes();
    // Only the two files that had earlier copies appear among the flushes.
    QCOMPARE(flushes.size(), 2);
    QCOMPARE(QFileInfo(flushes[0].target).fileName(), QStringLiteral("67tova00.jpg"));
    QCOMPARE(flushes[0].targetBefore, QByteArray("older copy 0"));
    QCOMPARE(flushes[0].written, patternBytes(30000, 0));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/67tova00.jpg")), patternBytes(30000, 0));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/67tova01.jpg")), patternBytes(30000, 1));
    // A flush that fails keeps the older copy and says why.
    QCOMPARE(QFileInfo(flushes[1].target).fileName(), QStringLiteral("67tova02.jpg"));
    QCOMPARE(readFile(programAds(env) + QStringLiteral("/67tova02.jpg")),
             QByteArray("older copy 2"));
    // The failed flush reports the system's message for the source path, and the earlier copy
    // stays in place.
    QCOMPARE(env.messages().calls[0].text,
             QStringLiteral("Input/output error\r\n\r\nD:\\Ads\\67tova02.jpg"));
    QCOMPARE(entriesOf(programAds(env)),
             (QStringList{"67tova00.jpg", "67tova01.jpg", "67tova02.jpg"}));
}

void TestCopyAds::overallGaugeStopsAt100() {
    TestEnv env;
    Medium cd(env);
    // More full blocks than the whole set is reckoned at: a sparse file costs little.
    const qint64 size = 38500000;
    {
        // Resizing an empty file makes a large sparse file without writing its bytes.
        QDir().mkpath(cd.folder + QStringLiteral("/ads"));
        QFile f(cd.folder + QStringLiteral("/ads/99tova00.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(size));
    }
    env.messages().replies = {MsgReply::Ok};
    RecordingCopyView view;
    CopyRun run;
    RunCopyCommand(env.app(), run, view);
    // 38500000 / 25000 is exactly 1540 full blocks, which is more than AdsTotalBytes allows for,
    // so the count goes below zero.
    QCOMPARE(run.CopyBytesLeft, qint64(AdsTotalBytes) - 1540 * qint64(CopyBlockBytes));
    QVERIFY(run.CopyBytesLeft < 0);
    // However far the byte count overshoots, the overall gauge never shows more than 100.
    QCOMPARE(*std::max_element(view.runGauge.begin(), view.runGauge.end()), 100);
    // Every entry but the last rises or stays level. The last is the 0 reset.
    QVERIFY(std::is_sorted(view.runGauge.begin(), view.runGauge.end() - 1));
    QCOMPARE(QFileInfo(programAds(env) + QStringLiteral("/99tova00.jpg")).size(), size);
}

QTEST_MAIN(TestCopyAds)
#include "tst_copyads.moc"
