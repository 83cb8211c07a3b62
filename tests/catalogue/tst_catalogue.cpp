// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The year list, picture naming, the ad count and year selection, driven on
// the real main window.
#include "browser.h"
#include "catalogue/catalogue.h"
#include "platform/msgboxstyle.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"
#include "widgets/spinbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

// Each slot builds its own TestEnv or Browser, so no drive mapping, files or window state carries
// from one slot into the next.
class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void picturePaths();
    void countAds_data();
    void countAds();
    void clickingAYearShowsItsFirstAd();
    void lastYearHandsFocusToFirst();
    void keysOnAYearButtonSelectIt();
    void missingFirstPictureAsksForTheMedium();
    void cancellingThePromptEnds();
    void partialCopyReadsTheMedium();
};

// The path is AdsRoot, the ads folder, YearPart, a fixed stem and the ad number padded to two
// digits: ad 5 of year "74" on "E:" gives 05, while 0 gives 00 and 10 or 30 keep their two digits.
void TestCatalogue::picturePaths() {
    TestEnv env;
    env.app().AdsRoot = QStringLiteral("E:");
    env.app().ViewerState.YearPart = QStringLiteral("74");
    QCOMPARE(AdPicturePath(env.app(), 5), QStringLiteral("E:\\ads\\74tova05.jpg"));
    QCOMPARE(AdPicturePath(env.app(), 10), QStringLiteral("E:\\ads\\74tova10.jpg"));
    QCOMPARE(AdPicturePath(env.app(), 0), QStringLiteral("E:\\ads\\74tova00.jpg"));
    QCOMPARE(AdPicturePath(env.app(), 30), QStringLiteral("E:\\ads\\74tova30.jpg"));
}

// The expected count is one more than the highest valid ad number, not the number of files. A gap
// (00, 01, 03) still gives 4, and 00 with 30 gives 31. A name counts only with the current year's
// digits, the stem, two digits up to 30 and a ".jpg" ending in any letter case, so the last row
// counts 00 alone.
void TestCatalogue::countAds_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("count");
    QTest::newRow("00 to 03") << QStringList{"64tova00.jpg", "64tova01.jpg", "64tova02.jpg",
                                             "64tova03.jpg"}
                              << 4;
    QTest::newRow("only 00") << QStringList{"64tova00.jpg"} << 1;
    QTest::newRow("gap") << QStringList{"64tova00.jpg", "64tova01.jpg", "64tova03.jpg"} << 4;
    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("highest is 30") << QStringList{"64tova00.jpg", "64tova30.jpg"} << 31;
    QTest::newRow("any letter case") << QStringList{"64TOVA00.JPG", "64Tova07.Jpg"} << 8;
    QTest::newRow("other years and odd names do not count")
        << QStringList{"64tova00.jpg", "65tova09.jpg", "64tova31.jpg", "64tova5.jpg",
                       "64tova1x.jpg", "64tova-1.jpg", "64tova04.jpeg"}
        << 1;
}

// Each file is created empty and closed when its QFile goes out of scope; only the names matter to
// CountAds.
void TestCatalogue::countAds() {
    QFETCH(QStringList, files);
    QFETCH(int, count);
    TestEnv env;
    const QString cd = env.makeFolder(QStringLiteral("cd/ads"));
    for (const QString& name : files) {
        QFile f(cd + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QDir(cd).mkpath(QStringLiteral("64tova20.jpg")); // a folder is not a picture
    // Drive letter D is mapped onto the folder above "ads", so AdsRoot "D:" reaches the files made
    // here the way it would reach a medium.
    env.mapDrive(QLatin1Char('D'), env.root() + QStringLiteral("/cd"));
    env.app().AdsRoot = QStringLiteral("D:");
    env.app().ViewerState.YearPart = QStringLiteral("64");
    QCOMPARE(CountAds(env.app()), count);
    // A medium that is gone counts nothing.
    QVERIFY(QDir(env.root() + QStringLiteral("/cd")).removeRecursively());
    QCOMPARE(CountAds(env.app()), 0);
}

void TestCatalogue::clickingAYearShowsItsFirstAd() {
    Browser b;
    b.addAds(1964, {0, 1, 2, 3});
    b.start();
    Form1& f = *b.form;
    // What a screen reader finds: every year checkable, the chosen one checked.
    const auto checkedYears = [&f] {
        // Index i is year 1964 + i across all 36 buttons. A checked year adds its number, and a
        // button that is not checkable adds -1, so a button losing its checkable state also breaks
        // the comparison.
        QList<int> years;
        for (int i = 0; i < 36; ++i) {
            const auto s = QAccessible::queryAccessibleInterface(f.cmdYear[i])->state();
            if (s.checked || !s.checkable)
                years << (s.checkable ? 1964 + i : -1);
        }
        return years;
    };
    // Before any selection no button is checked, and every one is checkable.
    QCOMPARE(checkedYears(), QList<int>());
    b.clickYear(1964);
    QCOMPARE(checkedYears(), QList<int>{1964});
    QVERIFY(b.showsFile(1964, 0));
    // Equal cache keys mean the enlarged view draws the very image loaded into PicSrc.
    QCOMPARE(f.picDest->ad().cacheKey(), f.PicSrc->ad().cacheKey());
    // PicSrc takes the picture's own size; addAds draws 60 wide and 80 high when no size is given,
    // as the scroll maxima below also assume.
    QCOMPARE(f.PicSrc->size(), QSize(60, 80));
    QCOMPARE(f.panParent->caption(), QStringLiteral(" 1964 Kestrun Ad"));
    QVERIFY(!f.panParent->isVisible()); // the view modes show it, not the selection
    QCOMPARE(b.counter(), QStringLiteral("1 of 4"));
    QVERIFY(f.Text1->isVisible());
    QVERIFY(f.SpinButton1->isVisible());
    // The counter row is laid out left to right on one line: spin button, counter text, then the
    // year caption.
    QCOMPARE(f.SpinButton1->pos(), QPoint(331, 528));
    QCOMPARE(f.Text1->pos(), QPoint(389, 528));
    QVERIFY(f.panText3->isVisible());
    QCOMPARE(f.panText3->caption(), QStringLiteral("1964 "));
    QCOMPARE(f.panText3->pos(), QPoint(456, 528));
    // A selection hands the focus to the next year's button; lastYearHandsFocusToFirst covers the
    // wrap after the last year.
    QCOMPARE(b.focusedYear(), 1965);
    QVERIFY(f.Image1->isEnabled() && f.cmdZoom->isEnabled() && f.cmdWide->isEnabled());
    QVERIFY(f.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    const ViewerStateRecord& s = b.app().ViewerState;
    // YearIndex counts from 1964, YearPart is the year's last two digits, AdNumber starts at zero,
    // and AdCount is what CountAds found.
    QCOMPARE(s.YearIndex, qint16(0));
    QCOMPARE(s.YearPart, QStringLiteral("64"));
    QCOMPARE(s.AdNumber, qint16(0));
    QCOMPARE(s.AdCount, qint16(4));
    // The error code that a failed load would report is already set after this successful
    // selection, although no message was shown.
    QCOMPARE(b.app().MediaErrorCode, QStringLiteral("CA002"));
    QVERIFY(b.env.messages().calls.isEmpty());
    // Scroll maxima follow the picture: 80 − 529 and 60 − (314 + 481).
    QCOMPARE(f.VScr->Max(), 80 - 529);
    // 795 is 314 + 481. A picture narrower than that gives a negative maximum, here 60 − 795 =
    // −735.
    QCOMPARE(f.HScroll1->Max(), 60 - 795);

    // A year with a single ad shows the row all the same.
    b.addAds(1965, {0});
    // Files for 1965 are added after start-up and are still found, because the count and the
    // picture are read when the year is selected.
    b.clickYear(1965);
    QCOMPARE(b.counter(), QStringLiteral("1 of 1"));
    QCOMPARE(checkedYears(), QList<int>{1965});
    QVERIFY(f.SpinButton1->isVisible());
    QCOMPARE(f.panText3->caption(), QStringLiteral("1965 "));
}

void TestCatalogue::lastYearHandsFocusToFirst() {
    Browser b;
    b.addAds(1999, {0});
    b.start();
    // 1999 is the last of the 36 buttons (1964 + 35), so the focus wraps round to 1964.
    b.clickYear(1999);
    QVERIFY(b.showsFile(1999, 0));
    QCOMPARE(b.focusedYear(), 1964);
    QCOMPARE(b.app().ViewerState.YearPart, QStringLiteral("99"));
}

void TestCatalogue::keysOnAYearButtonSelectIt() {
    Browser b;
    for (int year : {1970, 1971, 1972, 1973})
        b.addAds(year, {0, 1});
    b.start();
    Form1& f = *b.form;
    // Index 6 is 1970. A letter, a digit or an arrow pressed on a focused year button each select
    // it.
    f.cmdYear[6]->setFocus();
    QTest::keyClick(f.cmdYear[6], Qt::Key_A);
    QVERIFY(b.showsFile(1970, 0));
    QCOMPARE(b.focusedYear(), 1971);
    // The focus the program moved there is seen.
    const QImage framed = f.cmdYear[7]->grab().toImage();
    f.cmdYear[7]->clearFocus();
    QVERIFY(f.cmdYear[7]->grab().toImage() != framed);
    // The focus is put back on 1971 so that the next key, sent to the focus widget, selects that
    // year.
    f.cmdYear[7]->setFocus(Qt::OtherFocusReason);
    // Repeated keys walk through the years.
    QTest::keyClick(f.focusWidget(), Qt::Key_5);
    QVERIFY(b.showsFile(1971, 0));
    QTest::keyClick(f.focusWidget(), Qt::Key_Down);
    QVERIFY(b.showsFile(1972, 0));
    QCOMPARE(b.focusedYear(), 1973);
    QVERIFY(b.env.messages().calls.isEmpty());
}

void TestCatalogue::missingFirstPictureAsksForTheMedium() {
    Browser b;
    b.addAds(1964, {0, 1, 2});
    b.start();
    Form1& f = *b.form;
    b.clickYear(1964);
    const qint64 shown = f.PicSrc->ad().cacheKey();
    const int vmax = f.VScr->Max(), hmax = f.HScroll1->Max();

    bool windowDisabledDuringPrompt = false;
    // The hook runs while the prompt is up and records whether the main window was disabled at
    // that moment.
    b.env.messages().onShow = [&](const MessageCall&) {
        windowDisabledDuringPrompt = !f.isEnabled();
    };
    // A single Retry reply is queued, and the test expects exactly one prompt from the failed
    // load.
    b.env.messages().replies = {MsgReply::Retry};
    b.clickYear(1970); // no picture at all for 1970
    QCOMPARE(b.env.messages().calls.size(), 1);
    QCOMPARE(b.env.messages().calls[0].text,
             QStringLiteral("Error number: CA002\r\n\r\nNo longer able to detect Kestrun Ads: The "
                            "Marketing of Ruzariz's Zephcar CD-ROM.\r\n\r\nMake sure that Kestrun "
                            "Ads: The Marketing of Ruzariz's Zephcar is in CDROM drive."));
    QCOMPARE(b.env.messages().calls[0].style, 5);
    QVERIFY(windowDisabledDuringPrompt);
    // The new year's names, the previous year's picture and count.
    const ViewerStateRecord& s = b.app().ViewerState;
    QCOMPARE(s.YearIndex, qint16(6));
    QCOMPARE(s.YearPart, QStringLiteral("70"));
    QCOMPARE(s.AdNumber, qint16(0));
    QCOMPARE(s.AdCount, qint16(3));
    QCOMPARE(f.panParent->caption(), QStringLiteral(" 1970 Kestrun Ad"));
    // The year on view changed in the state but no picture loaded, so the spin button and counter
    // are hidden, while the year caption keeps the old year.
    QVERIFY(!f.SpinButton1->isVisible());
    QVERIFY(!f.Text1->isVisible());
    QVERIFY(f.panText3->isVisible());
    QCOMPARE(f.panText3->caption(), QStringLiteral("1964 "));
    QCOMPARE(f.PicSrc->ad().cacheKey(), shown);
    QCOMPARE(f.picDest->ad().cacheKey(), shown);
    QCOMPARE(f.VScr->Max(), vmax);
    QCOMPARE(f.HScroll1->Max(), hmax);
    QVERIFY(f.Image1->isEnabled() && f.cmdZoom->isEnabled() && f.cmdWide->isEnabled());
    QVERIFY(f.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(b.focusedYear(), 1971);
    // Retry does not end the program; Cancel does, as cancellingThePromptEnds checks.
    QCOMPARE(b.env.endCount(), 0);

    // The first selection after start-up failing leaves no picture loaded.
    Browser fresh;
    fresh.addAds(1964, {0});
    fresh.start();
    fresh.env.messages().replies = {MsgReply::Retry};
    fresh.clickYear(1980);
    // PicSrc never received a picture, and Image1 still holds the start-up picture of 475 × 555.
    QVERIFY(!fresh.form->PicSrc->hasPicture());
    QVERIFY(fresh.form->Image1->isEnabled());
    QCOMPARE(fresh.form->Image1->picture().size(), QSize(475, 555)); // still the cover
}

void TestCatalogue::cancellingThePromptEnds() {
    Browser b;
    b.addAds(1964, {0});
    b.start();
    b.env.messages().replies = {MsgReply::Cancel};
    b.clickYear(1990);
    QCOMPARE(b.env.endCount(), 1);
    // MessageReply keeps the reply as text after the program ends.
    QCOMPARE(b.app().MessageReply, QStringLiteral("2"));
}

void TestCatalogue::partialCopyReadsTheMedium() {
    Browser b;
    b.addAds(1964, {0, 1, 2, 3});
    b.addAds(1980, {0, 1, 2});
    b.addAds(1981, {0});
    // A copy run that stopped part way: 1964 in part, 1980 not at all, and
    // a picture of 1981 that cannot be read.
    writeAds(b.env.programDir(), 1964, {0, 1});
    QFile broken(b.env.programDir() + QStringLiteral("/ads/81tova00.jpg"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("cut short");
    broken.close();
    b.start();
    // With ads present in the program folder, AdsRoot points there instead of at the medium.
    QCOMPARE(b.app().AdsRoot, b.env.programDir());

    b.clickYear(1980);
    // 1980 has no copy in the program folder, yet its first ad is shown, which means the medium is
    // read instead.
    QVERIFY(b.showsFile(1980, 0));
    QCOMPARE(b.counter(), QStringLiteral("1 of 3"));
    b.clickYear(1964);
    // Only 00 and 01 of 1964 were copied, but the count is 4, the medium's.
    QCOMPARE(b.counter(), QStringLiteral("1 of 4"));
    // Stepping back from the first ad wraps to ad 03, which exists only on the medium.
    b.spinDown();
    QVERIFY(b.showsFile(1964, 3));
    QCOMPARE(b.counter(), QStringLiteral("4 of 4"));
    b.clickYear(1981);
    // The copy of 81tova00.jpg cannot be decoded, and the sound picture on the medium is shown
    // with no prompt.
    QVERIFY(b.showsFile(1981, 0));
    QVERIFY(b.env.messages().calls.isEmpty());

    // A picture that neither has asks for the medium, as always.
    b.env.messages().replies = {MsgReply::Retry};
    b.clickYear(1970);
    QCOMPARE(b.env.messages().calls.size(), 1);
    QVERIFY(b.env.messages().calls[0].text.startsWith(QStringLiteral("Error number: CA002")));
}

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
