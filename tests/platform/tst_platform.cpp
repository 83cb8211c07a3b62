// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform layer: number texts and the single-instance lock.
#include "fixtures.h"
#include "platform/vbnumber.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QtTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void numberTexts();
    void settingTextsToNumbers();
    void instanceLockRefusesSecondCopy();
    void staleInstanceLockDoesNotBlock();
};

// Writes data to path, with "x" by default. A failed open makes QVERIFY return from this helper
// only, so the calling test goes on, but the failure is still recorded.
static void touch(const QString& path, const QByteArray& data = "x") {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

void TestPlatform::numberTexts() {
    QCOMPARE(singleToText(1440), QStringLiteral("1440"));
    QCOMPARE(singleToText(-60), QStringLiteral("-60"));
    QCOMPARE(singleToText(0), QStringLiteral("0"));
    QCOMPARE(singleToText(11965), QStringLiteral("11965"));
    // Fractions below one lose their leading zero, so 0.5 is written ".5".
    QCOMPARE(singleToText(0.5f), QStringLiteral(".5"));
    // StrSingle puts a blank where the sign would go for numbers that are not negative. A negative
    // number takes the minus in that place, as with -3 below.
    QCOMPARE(StrSingle(1024), QStringLiteral(" 1024"));
    // 12288/15 is worked out in double and narrowed to float. The text must still read 819.2, with
    // no rounding digits of the float showing.
    QCOMPARE(StrSingle(float(12288.0 / 15)), QStringLiteral(" 819.2"));
    QCOMPARE(StrSingle(float(9216.0 / 15)), QStringLiteral(" 614.4"));
    QCOMPARE(StrSingle(-3), QStringLiteral("-3"));
    // A large value goes into exponent form. 123456789 is rounded to seven significant digits,
    // giving 1.234568, with exponent +08.
    QCOMPARE(singleToText(123456789.0f), QStringLiteral("1.234568E+08"));
}

void TestPlatform::settingTextsToNumbers() {
    float v = 0;
    // Blanks around the number are accepted.
    QVERIFY(textToSingle(QStringLiteral(" 1440 "), &v));
    QCOMPARE(v, 1440.0f);
    QVERIFY(textToSingle(QStringLiteral("-60"), &v));
    QCOMPARE(v, -60.0f);
    // Each text must be refused, including "1e40", which is beyond float range. The bad text is
    // the failure message.
    for (const char* bad : {"", "abc", "12px", "1e40", "nan", "inf"})
        QVERIFY2(!textToSingle(QString::fromLatin1(bad), &v), bad);
}

void TestPlatform::instanceLockRefusesSecondCopy() {
    TestEnv env;
    InstanceLock first(env.root() + QStringLiteral("/lock"));
    InstanceLock second(env.root() + QStringLiteral("/lock"));
    QVERIFY(first.tryAcquire());
    QVERIFY(first.tryAcquire()); // holding it already is fine
    QVERIFY(!second.tryAcquire());
    first.release();
    // Once first releases, another lock on the same path can take it.
    QVERIFY(second.tryAcquire());
}

void TestPlatform::staleInstanceLockDoesNotBlock() {
    TestEnv env;
    // A copy that crashed leaves its lock file, naming a process that is gone.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    const QString path = env.root() + QStringLiteral("/lock");
    // The lock file names the exited pid on this host. A lock naming a process that is gone must
    // not stop a new copy from acquiring.
    touch(path, QByteArray::number(deadPid) + "\nKestrunAds\n" +
                    QSysInfo::machineHostName().toLocal8Bit() + "\n");
    QVERIFY(QFile::exists(path));
    InstanceLock lock(path);
    QVERIFY(lock.tryAcquire());
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
