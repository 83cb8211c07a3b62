// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three clock panels of the main window.
#include "fixtures.h"
#include "shell/clock.h"
#include "shell/form1.h"
#include "widgets/panel3d.h"

#include <QTimer>
#include <QtTest>

// Checks the text helpers that turn a time and a date into a 12-hour time, a two-digit-year date
// and a weekday name, using the locale's own separators and names. Then checks that the main
// window's running 100 ms timer keeps its three status panels in step with the system clock. The
// design captions are replaced before the window is first shown, and the panels keep being updated
// while they are hidden.
class TestClock : public QObject {
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void weekdayAndSeparatorsInTheGivenLanguage();
    void panelsFollowTheClock();
    void hiddenPanelsAreUpdatedToo();
};

// The rows sit on the hour boundaries. Midnight reads 12 am, noon reads 12 pm and 11:59:59 stays
// am. An hour of 14 wraps to 02 with pm, and the year keeps only its last two digits, so 2000
// shows as 00.
void TestClock::texts_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("day");
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    };
    QTest::newRow("afternoon") << at(1997, 12, 8, 14, 5, 9) << "02:05:09 pm"
                               << "12/08/97"
                               << "Monday";
    QTest::newRow("midnight") << at(1997, 12, 9, 0, 0, 0) << "12:00:00 am"
                              << "12/09/97"
                              << "Tuesday";
    QTest::newRow("last second of the morning") << at(1998, 1, 1, 11, 59, 59) << "11:59:59 am"
                                                << "01/01/98"
                                                << "Thursday";
    QTest::newRow("noon") << at(1998, 1, 1, 12, 0, 0) << "12:00:00 pm"
                          << "01/01/98"
                          << "Thursday";
    QTest::newRow("last second of the day") << at(1999, 12, 31, 23, 59, 59) << "11:59:59 pm"
                                            << "12/31/99"
                                            << "Friday";
    QTest::newRow("year 2000") << at(2000, 2, 29, 1, 2, 3) << "01:02:03 am"
                               << "02/29/00"
                               << "Tuesday";
}

void TestClock::texts() {
    QFETCH(QDateTime, now);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QFETCH(QString, day);
    // Time and date are checked separately on the two halves of the one value.
    QCOMPARE(clockTimeText(now.time()), time);
    QCOMPARE(clockDateText(now.date()), date);
    // The weekday is asked for in English explicitly, so the row does not depend on the machine's
    // locale.
    QCOMPARE(clockDayText(now.date(), QLocale(QLocale::English)), day);
}

void TestClock::weekdayAndSeparatorsInTheGivenLanguage() {
    const QDate monday(1997, 12, 8);
    // The same date must give the German weekday name, so the name comes from the locale that is
    // passed in.
    QCOMPARE(clockDayText(monday, QLocale(QLocale::German)), QStringLiteral("Montag"));
    // The locale's own separators stand for "/" and ":".
    QCOMPARE(clockDateText(monday, QLocale("de_DE")) + clockTimeText({14, 5, 9}, QLocale("fi_FI")),
             QStringLiteral("12.08.9702.05.09 pm"));
    QCOMPARE(clockDayText(monday, QLocale(QLocale::French)), QStringLiteral("lundi"));
    // With no locale given, the helper follows the system locale; dayName(1) is Monday in the
    // numbering QLocale uses.
    QCOMPARE(clockDayText(monday), QLocale::system().dayName(1, QLocale::LongFormat));
}

void TestClock::panelsFollowTheClock() {
    TestEnv env;
    Form1 form(env.app());
    // The timer already runs after construction, so the window needs no load step for its clock.
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 100);
    // The design captions are gone before the window is first shown.
    QVERIFY(form.StatusTime->caption() != QLatin1String("StatusTime"));
    QVERIFY(form.StatusDate->caption() != QLatin1String("StatusDate"));
    QVERIFY(form.StatusDay->caption() != QLatin1String("StatusDay"));
    form.show();
    // A new second reaches the panel; the panels agree with the clock.
    const QString first = form.StatusTime->caption();
    // Waits up to 2.5 s, more than a whole second, so at least one second boundary passes even if
    // the first reading fell just after a tick.
    QTRY_VERIFY_WITH_TIMEOUT(form.StatusTime->caption() != first, 2500);
    // QTRY retries, so a panel one tick behind the clock at the moment of reading does not fail
    // the check.
    QTRY_COMPARE(form.StatusTime->caption(), clockTimeText(QTime::currentTime()));
    QTRY_COMPARE(form.StatusDate->caption(), clockDateText(QDate::currentDate()));
    QTRY_COMPARE(form.StatusDay->caption(), clockDayText(QDate::currentDate()));
}

void TestClock::hiddenPanelsAreUpdatedToo() {
    TestEnv env;
    Form1 form(env.app());
    form.show();
    // Each panel is hidden and given a marker caption, which only a timer tick can overwrite.
    for (Panel3D* p : {form.StatusDay, form.StatusDate, form.StatusTime}) {
        p->hide();
        p->setCaption(QStringLiteral("stale"));
    }
    QTRY_VERIFY(form.StatusTime->caption() != QLatin1String("stale"));
    QVERIFY(form.StatusDate->caption() != QLatin1String("stale"));
    QVERIFY(form.StatusDay->caption() != QLatin1String("stale"));
    // Updating the caption must not show the panel again.
    QVERIFY(!form.StatusTime->isVisible());
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
