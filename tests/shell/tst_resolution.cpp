// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Check Screen Resolution Setting" for screens of several sizes and pixel
// densities, byte for byte.
#include "fixtures.h"
#include "platform/msgboxstyle.h"
#include "shell/form1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// Each row of `messages` varies only the screen, while `chosenFromTheFileMenu` drives the same
// menu item through real mouse clicks instead of calling it directly.
class TestResolution : public QObject {
    Q_OBJECT
private slots:
    void messages_data();
    void messages();
    void chosenFromTheFileMenu();
};

// The expected text is compared with QCOMPARE, so it must match byte for byte, including the CRLF
// line ends, the two spaces after "set at" in each first line and the spellings "pixles" and
// "affect". The caller's first line is followed by one blank line and then the fixed instructions.
static QString advice(const QString& firstLine) {
    return firstLine +
           QStringLiteral(
               "\r\n"
               "\r\n"
               "The optimum setting for the Kestrun Ads is 800 by 600 pixels.\r\n"
               "\r\n"
               "Also, The Kestrun Ads requires that the Small Fonts display setting is "
               "selected.\r\n"
               "\r\n"
               "To change your resolution and font size settings perform the following steps:\r\n"
               "    1)  Click the right mouse button while the cursor is on the Windows "
               "desktop.\r\n"
               "    2)  Select the Properties option from the window that will be displayed.\r\n"
               "    3)  Select the Settings tab.\r\n"
               "    4)  Adjust the Screen area Slide control to 800x600.\r\n"
               "    5)  You may also want to set the Colors to the highest level allowed by "
               "your\r\n"
               "         graphics card.\r\n"
               "    6)  To change the font size setting:\r\n"
               "          Click the Advanced button on the bottom right of the above window.\r\n"
               "          Select Small Fonts from the font size drop-down list box.\r\n"
               "\r\n"
               "You may now have to re-start your computer for the new settings to take "
               "affect.\r\n");
}

// Screen sizes are given in twips and turned into pixels at 15 twips per pixel. For example, 15360
// / 15 = 1024 and 11520 / 15 = 768. A screen at 12 twips per pixel is still divided by 15, so 9600
// twips read as 640 and 12288 read as 819.2, printed with its fraction. Only the optimum row uses
// style 0; every other row uses 48.
void TestResolution::messages_data() {
    QTest::addColumn<double>("widthTwips");
    QTest::addColumn<double>("heightTwips");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    const QString optimum = QStringLiteral("Your current screen resolution is set at 800x600.\r\n"
                                           "\r\n"
                                           "This is the optimum setting for the Kestrun Ads!");
    QTest::newRow("800x600") << 12000.0 << 9000.0 << optimum << 0;
    QTest::newRow("1024x768")
        << 15360.0 << 11520.0
        << advice(QStringLiteral("Your current screen resolution is set at  1024 by 768 pixles."))
        << 48;
    QTest::newRow("800x600 at 12 twips per pixel")
        << 9600.0 << 7200.0
        << advice(QStringLiteral("Your current screen resolution is set at  640 by 480 pixles."))
        << 48;
    QTest::newRow("1024x768 at 12 twips per pixel")
        << 12288.0 << 9216.0
        << advice(
               QStringLiteral("Your current screen resolution is set at  819.2 by 614.4 pixles."))
        << 48;
    // The width alone equals 800 pixels, yet the row still gets the advice text, so both
    // dimensions must match for the optimum message.
    QTest::newRow("only the width matches")
        << 12000.0 << 11520.0
        << advice(QStringLiteral("Your current screen resolution is set at  800 by 768 pixles."))
        << 48;
}

// `MessageText` and `MessageReply` are preset to sentinel values. Afterwards `MessageText` must
// hold exactly the shown text, while `MessageReply` must stay "4", so the Ok answer is not written
// back. One scripted reply means exactly one message box is expected.
void TestResolution::messages() {
    QFETCH(double, widthTwips);
    QFETCH(double, heightTwips);
    QFETCH(QString, text);
    QFETCH(int, style);
    TestEnv env;
    // The screen reports the row's twip size, whatever the real display is.
    env.app().platform.screen = std::make_shared<FixedScreen>(widthTwips, heightTwips);
    env.app().MessageText = QStringLiteral("left over");
    env.app().MessageReply = QStringLiteral("4");
    env.messages().replies = {MsgReply::Ok};
    Form1 form(env.app());
    // `trigger()` runs the action's handler directly, with no menu opened.
    form.mnuResolution->trigger();
    QCOMPARE(env.messages().calls.size(), 1);
    QCOMPARE(env.messages().calls[0].text, text);
    QCOMPARE(env.messages().calls[0].style, style);
    QCOMPARE(env.messages().calls[0].title, ProductTitle);
    QCOMPARE(env.app().MessageText, text);
    // The answer is not recorded.
    QCOMPARE(env.app().MessageReply, QStringLiteral("4"));
}

// No screen is set here, so the environment's default screen applies; the expected first line
// shows it reads as 1024 by 768.
void TestResolution::chosenFromTheFileMenu() {
    TestEnv env;
    env.messages().replies = {MsgReply::Ok};
    Form1 form(env.app());
    form.show();
    // The click positions come from the laid-out menu bar, so the window must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QMenuBar* bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(form.mnuFile->menuAction()).center());
    // The popup opens through the event loop, so this polls instead of checking once.
    QTRY_VERIFY(form.mnuFile->isVisible());
    QTest::mouseClick(form.mnuFile, Qt::LeftButton, Qt::NoModifier,
                      form.mnuFile->actionGeometry(form.mnuResolution).center());
    // The message box call happens only after the click is processed, hence the polling compare.
    QTRY_COMPARE(env.messages().calls.size(), 1);
    // Only the first line is checked, since the rest is covered by `messages`.
    QVERIFY(env.messages().calls[0].text.startsWith(
        QStringLiteral("Your current screen resolution is set at  1024 by 768 pixles.\r\n")));
}

QTEST_MAIN(TestResolution)
#include "tst_resolution.moc"
