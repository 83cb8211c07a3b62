// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "demo_medium.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// initTestCase writes the medium once into m_tmp, and every later slot reads that same folder;
// QTemporaryDir deletes it when the test object is destroyed.
class TestDemoMedium : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesPlannedFiles();
    void picturesDecodeAtPlannedSize();
    void planCoversViewSizes();
    void adsDifferVisibly();
    void rtfDocuments_data();
    void rtfDocuments();
    void unwritableLocationFails();

private:
    QTemporaryDir m_tmp;
    QString m_medium;
};

namespace {

// Matches by name prefix only: the last two digits of the year plus "tova", e.g. 1964 gives
// "64tova" and 1905 gives "05tova".
QSet<QString> adsOfYear(const QSet<QString>& files, int year) {
    QSet<QString> result;
    const QString prefix = QStringLiteral("%1tova").arg(year % 100, 2, 10, QLatin1Char('0'));
    for (const QString& f : files)
        if (f.startsWith(prefix))
            result << f;
    return result;
}

// Builds the expected names through demo::adFileName, so the checks depend on the same naming the
// writer uses.
QSet<QString> names(int year, std::initializer_list<int> numbers) {
    QSet<QString> result;
    for (int n : numbers)
        result << demo::adFileName(year, n);
    return result;
}

// Braces must nest properly and close exactly at the end; \{ \} \\ are literal text.
bool bracesBalanced(const QByteArray& rtf) {
    int depth = 0;
    // Trimming lets a trailing newline follow the final brace.
    const QByteArray body = rtf.trimmed();
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        // A backslash skips the character after it, so escaped braces and backslashes are not
        // counted.
        if (c == '\\')
            ++i;
        else if (c == '{')
            ++depth;
        else if (c == '}' && (--depth < 0 || (depth == 0 && i != body.size() - 1)))
            return false;
    }
    return depth == 0;
}

} // namespace

void TestDemoMedium::initTestCase() {
    QVERIFY(m_tmp.isValid());
    m_medium = m_tmp.filePath(QStringLiteral("medium"));
    QString error;
    // A second write over the existing folder must succeed as well.
    QVERIFY2(demo::writeDemoMedium(m_medium, &error), qPrintable(error));
    // Writing again must overwrite cleanly.
    QVERIFY2(demo::writeDemoMedium(m_medium, &error), qPrintable(error));
}

void TestDemoMedium::writesPlannedFiles() {
    const QDir ads(m_medium + QStringLiteral("/ads"));
    const QStringList list = ads.entryList(QDir::Files);
    const QSet<QString> files(list.cbegin(), list.cend());

    QSet<QString> planned;
    for (const demo::YearPlan& y : demo::demoPlan())
        for (int n : y.numbers)
            planned << demo::adFileName(y.year, n);
    // Set equality means the ads folder holds no files beyond the plan.
    QCOMPARE(files, planned);

    QCOMPARE(adsOfYear(files, 1964), names(1964, {0, 1, 2, 3}));
    QCOMPARE(adsOfYear(files, 1965), names(1965, {0}));
    QCOMPARE(adsOfYear(files, 1966), names(1966, {0, 1, 3}));
    QVERIFY(adsOfYear(files, 1970).isEmpty());
    QSet<QString> full;
    for (int n = 0; n <= 30; ++n)
        full << demo::adFileName(1972, n);
    QCOMPARE(adsOfYear(files, 1972), full);
    QVERIFY(files.contains(QStringLiteral("72tova30.jpg")));
    // Every other year from 1964 to 1999 must have two or three ads.
    for (int year = 1964; year <= 1999; ++year) {
        if (year == 1970 || (year >= 1964 && year <= 1966) || year == 1972)
            continue;
        const qsizetype count = adsOfYear(files, year).size();
        QVERIFY2(count == 2 || count == 3, qPrintable(QString::number(year)));
    }

    const QStringList docs = QDir(m_medium + QStringLiteral("/RichText")).entryList(QDir::Files);
    QCOMPARE(QSet<QString>(docs.cbegin(), docs.cend()),
             (QSet<QString>{QStringLiteral("KestrunAdsList.rtf"), QStringLiteral("notice.rtf"),
                            QStringLiteral("Register.rtf")}));
}

void TestDemoMedium::picturesDecodeAtPlannedSize() {
    for (const demo::YearPlan& y : demo::demoPlan()) {
        // The sizes run parallel to the numbers, one size for each ad.
        QCOMPARE(y.sizes.size(), y.numbers.size());
        for (qsizetype i = 0; i < y.numbers.size(); ++i) {
            const QString path =
                m_medium + QStringLiteral("/ads/") + demo::adFileName(y.year, y.numbers[i]);
            QImageReader reader(path);
            // The format is read from the file's contents, so a file that is not JPEG fails even
            // with a .jpg name.
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(path + QLatin1Char(' ') + reader.errorString()));
            QCOMPARE(image.size(), y.sizes[i]);
        }
    }
}

void TestDemoMedium::planCoversViewSizes() {
    const QSize view(775, 492);
    bool larger = false;
    bool smaller = false;
    for (const demo::YearPlan& y : demo::demoPlan())
        for (const QSize& s : y.sizes) {
            // At least one picture must exceed the 775x492 view in both width and height, and at
            // least one must fall below it in both.
            larger |= s.width() > view.width() && s.height() > view.height();
            smaller |= s.width() < view.width() && s.height() < view.height();
        }
    QVERIFY(larger);
    QVERIFY(smaller);
}

void TestDemoMedium::adsDifferVisibly() {
    const QImage a = demo::adPicture(1972, 0, QSize(300, 375));
    QCOMPARE(a.size(), QSize(300, 375));
    // A different number or a different year must give a different image.
    QVERIFY(a != demo::adPicture(1972, 1, QSize(300, 375)));
    QVERIFY(a != demo::adPicture(1973, 0, QSize(300, 375)));
}

void TestDemoMedium::rtfDocuments_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("checklist") << QStringLiteral("KestrunAdsList.rtf");
    QTest::newRow("notice") << QStringLiteral("notice.rtf");
    QTest::newRow("register") << QStringLiteral("Register.rtf");
}

void TestDemoMedium::rtfDocuments() {
    QFETCH(QString, name);
    QFile file(m_medium + QStringLiteral("/RichText/") + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(bracesBalanced(rtf));
    if (name == QStringLiteral("KestrunAdsList.rtf")) {
        // The table keywords are searched from the first "\trowd"; the search for "\row" starts
        // past its six characters.
        const qsizetype row = rtf.indexOf("\\trowd");
        QVERIFY(row >= 0);
        QVERIFY(rtf.indexOf("\\cellx", row) > row);
        QVERIFY(rtf.indexOf("\\cell ", row) > row);
        QVERIFY(rtf.indexOf("\\row", row + 6) > row);
    }
}

void TestDemoMedium::unwritableLocationFails() {
    // A plain file in place of a folder makes the target path impossible to create, so writing
    // must fail and report an error.
    const QString plainFile = m_tmp.filePath(QStringLiteral("plain-file"));
    QFile file(plainFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QVERIFY(!demo::writeDemoMedium(plainFile + QStringLiteral("/medium"), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestDemoMedium)
#include "tst_demomedium.moc"
