// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File operations: drive letters, path resolution without regard to case, Dir
// and its wildcards, and paths kept inside their volume.
#include "fixtures.h"

#include <QFile>
#include <QtTest>

// Each private slot runs as one test. A slot ending in _data supplies rows, and its namesake runs
// once per row.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void pathsMatchWithoutRegardToCase();
    void dirListsNormalFilesInBinaryOrder();
    void dirFailsQuietly();
    void wildcard_data();
    void wildcard();
    void driveSpecParsing();
    void pathsCannotClimbOutOfAVolume();
};

// A failed QVERIFY here returns from touch only, so the test is marked failed but its caller
// carries on.
static void touch(const QString& path, const QByteArray& data = "x") {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

void TestFiles::pathsMatchWithoutRegardToCase() {
    TestEnv env;
    const QString cd = env.makeFolder(QStringLiteral("cd"));
    QDir(cd).mkpath(QStringLiteral("ADS"));
    QDir(cd).mkpath(QStringLiteral("RichText"));
    touch(cd + QStringLiteral("/ADS/64TOVA00.JPG"), "12345");
    touch(cd + QStringLiteral("/RichText/NOTICE.RTF"));
    env.mapDrive(QLatin1Char('E'), cd);
    Files& files = *env.app().platform.files;

    // Dir gives back the name as stored on disk, not as the pattern spells it. Backslash and slash
    // both work as separators, and the drive letter may be in either case.
    QCOMPARE(files.Dir(QStringLiteral("E:\\ads\\*.jpg")), QStringLiteral("64TOVA00.JPG"));
    QCOMPARE(files.Dir(QStringLiteral("e:/Ads/64tova00.jpg")), QStringLiteral("64TOVA00.JPG"));
    // The length is five bytes, the "12345" written above.
    QCOMPARE(files.FileLen(QStringLiteral("E:\\ads\\64tova00.jpg")), std::optional<qint64>(5));
    QVERIFY(files.exists(QStringLiteral("E:\\richtext\\notice.rtf")));
    QVERIFY(!files.exists(QStringLiteral("E:\\richtext\\register.rtf")));
    auto dev = files.openRead(QStringLiteral("E:\\Ads\\64Tova00.jpg"));
    QVERIFY(dev);
    QCOMPARE(dev->readAll(), QByteArray("12345"));

    // The program folder is a host path followed by the composed part.
    writeAds(env.programDir(), 1972, {0});
    // writeAds made the host folder in lower case, so the listed name is lower case.
    QCOMPARE(files.Dir(env.programDir() + QStringLiteral("\\ads\\*.jpg")),
             QStringLiteral("72tova00.jpg"));
    // The existing folder takes its on-disk spelling "ads", the new file keeps its given name, and
    // backslashes become slashes.
    QCOMPARE(files.hostPathForWrite(env.programDir() + QStringLiteral("\\Ads\\new.jpg")),
             env.programDir() + QStringLiteral("/ads/new.jpg"));
}

void TestFiles::dirListsNormalFilesInBinaryOrder() {
    TestEnv env;
    const QString cd = env.makeFolder(QStringLiteral("cd"));
    // mkpath makes zz.jpg a folder whose name fits the pattern.
    QDir(cd).mkpath(QStringLiteral("ads/zz.jpg")); // a folder is never a match
    touch(cd + QStringLiteral("/ads/b.jpg"));
    touch(cd + QStringLiteral("/ads/B.JPG"));
    touch(cd + QStringLiteral("/ads/a.jpg"));
    touch(cd + QStringLiteral("/ads/.hidden.jpg"));
    touch(cd + QStringLiteral("/ads/readme.txt"));
    // Links are taken for what they lead to.
    QFile::link(cd + QStringLiteral("/ads/zz.jpg"), cd + QStringLiteral("/ads/dir.jpg"));
    // dir.jpg leads to that folder and so is left out. c.jpg leads to a file and is listed.
    QFile::link(cd + QStringLiteral("/ads/a.jpg"), cd + QStringLiteral("/ads/c.jpg"));
    env.mapDrive(QLatin1Char('D'), cd);
    const Files& files = *env.app().platform.files;
    // Binary order puts "B.JPG" first because upper-case letters have lower codes than lower-case
    // ones. b.jpg and B.JPG both stay, although they match alike. The hidden file, readme.txt and
    // both folder names are absent.
    QCOMPARE(files.DirAll(QStringLiteral("D:\\ads\\*.jpg")),
             (QStringList{QStringLiteral("B.JPG"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                          QStringLiteral("c.jpg")}));
    // Dir gives the first name in that same order.
    QCOMPARE(files.Dir(QStringLiteral("D:\\ads\\*.jpg")), QStringLiteral("B.JPG"));
}

// Each failure here yields an empty string, no length or no device, rather than a message.
void TestFiles::dirFailsQuietly() {
    TestEnv env;
    env.mapDrive(QLatin1Char('F'), env.root() + QStringLiteral("/no-such-disc"));
    const Files& files = *env.app().platform.files;
    QCOMPARE(files.Dir(QStringLiteral("F:\\ads\\*.jpg")), QString()); // drive with no disc
    QCOMPARE(files.Dir(QStringLiteral("G:\\ads\\*.jpg")), QString()); // letter with no volume
    QCOMPARE(files.Dir(QStringLiteral("relative\\ads\\*.jpg")), QString());
    QCOMPARE(files.Dir(QString()), QString());
    QVERIFY(!files.FileLen(QStringLiteral("F:\\ads\\64tova00.jpg")));
    QVERIFY(!files.openRead(QStringLiteral("F:\\ads")));
}

void TestFiles::wildcard_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("match");
    QTest::newRow("star ext") << "*.jpg"
                              << "64tova00.JPG" << true;
    QTest::newRow("other ext") << "*.jpg"
                               << "64tova00.jpeg" << false;
    QTest::newRow("exact") << "64tova00.jpg"
                           << "64TOVA00.jpg" << true;
    QTest::newRow("question") << "64tova0?.jpg"
                              << "64tova07.jpg" << true;
    // ? stands for exactly one character, so it cannot match the missing character in 64tova0.jpg.
    QTest::newRow("question needs a char") << "64tova0?.jpg"
                                           << "64tova0.jpg" << false;
    QTest::newRow("two stars") << "*tova*.jpg"
                               << "99tova30.jpg" << true;
    QTest::newRow("star alone") << "*"
                                << "anything" << true;
    // Ending the second star at the first b after the a leaves "xb" unmatched. The second star
    // must grow to take "xxbx" before the final b matches the last character.
    QTest::newRow("backtrack") << "*a*b"
                               << "xxaxxbxb" << true;
}

void TestFiles::wildcard() {
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, match);
    QCOMPARE(Files::wildcardMatch(pattern, name), match);
}

void TestFiles::driveSpecParsing() {
    // Kept: D, e (upper-cased to E) and G. Dropped: "bad" (no =), "1" (not a letter), "Q=" (empty
    // path), "XY" (two letters) and the blank entry. Semicolons split entries, so "semi" stands
    // alone without = and is dropped too.
    const DriveMap map =
        DriveMap::fromText(QStringLiteral("D=/one;e=/two;bad;1=/x;Q=;XY=/z; ;G=/with;semi"));
    QCOMPARE(map.letters(), (QList<QChar>{QLatin1Char('D'), QLatin1Char('E'), QLatin1Char('G')}));
    // A lower-case letter finds the same volume, whose description is the path as written.
    QCOMPARE(map.volume(QLatin1Char('e'))->description(), QStringLiteral("/two"));
    QVERIFY(!map.volume(QLatin1Char('F')));
    QVERIFY(DriveMap::fromText(QString()).letters().isEmpty());
}

void TestFiles::pathsCannotClimbOutOfAVolume() {
    TestEnv env;
    const QString cd = env.makeFolder(QStringLiteral("cd"));
    // secret.jpg lies in the test root, one level above the folder mapped as D:.
    touch(env.root() + QStringLiteral("/secret.jpg"));
    env.mapDrive(QLatin1Char('D'), cd);
    const Files& files = *env.app().platform.files;
    // ".." at the volume's top does not leave it, so neither the file nor a listing of that folder
    // is reached.
    QVERIFY(!files.exists(QStringLiteral("D:\\..\\secret.jpg")));
    QCOMPARE(files.Dir(QStringLiteral("D:\\..\\*.jpg")), QString());
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
