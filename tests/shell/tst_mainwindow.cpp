// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as designed, its exit routes, the splash and the real
// message boxes.
#include "documents/about.h"
#include "fixtures.h"
#include "platform/msgboxstyle.h"
#include "platform/qtmessageboxes.h"
#include "shell/form1.h"
#include "shell/form1_load.h"
#include "shell/form2.h"
#include "shell/menukeys.h"
#include "shell/programstart.h"
#include "shell/splashcaption.h"
#include "store/copypanel.h"
#include "widgets/button3d.h"
#include "widgets/designpalette.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"
#include "widgets/spinbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtTest>

// Checks the main window as constructed: its title and icon, the cover picture, the year panel's
// 36 buttons and the other controls at fixed pixel places, the menu tree and the Alt-key
// highlight. Next come the exit routes, each of which must end the program once and save the outer
// frame measures as whole twips, 15 to a pixel. Minimised, maximised and hidden-taskbar cases are
// covered separately. Last come the splash's look, timing and handover, real message boxes
// answered by key or click, and text contrast under light and dark palettes. Each test builds its
// own TestEnv, whose settings, end count and message log the assertions read.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void captionIconAndClientArea();
    void yearPanel();
    void controlsAtDesignedPlaces();
    void menuTree();
    void exitRoutes_data();
    void exitRoutes();
    void outerMeasuresIncludeTheFrame();
    void exitWhileMinimisedKeepsSavedGeometry();
    void exitWhileMaximisedSavesMaximisedMeasures();
    void exitShowsHiddenTaskbar();
    void splashThenMainWindow();
    void realMessageBoxEscapeIsCancel();
    void textsReadUnderAnyDesktopPalette();
};

void TestMainWindow::captionIconAndClientArea() {
    TestEnv env;
    Form1 form(env.app());
    QCOMPARE(form.windowTitle(),
             QStringLiteral("Kestrun Ads - The Marketing of Ruzariz's Zephcar v1.10"));
    QVERIFY(!form.windowIcon().isNull());
    // Every listed square size must be in the icon, so the window system can pick any of them
    // without scaling.
    for (int side : {16, 22, 24, 32, 36, 48, 64, 72, 96, 128, 192, 256, 512})
        QVERIFY(form.windowIcon().availableSizes().contains(QSize(side, side)));
    // The cover picture is the stored 475 × 555 one, stretched into 443 × 555.
    QVERIFY(madeForScreenOf(&form, form.Image1->picture(), QSize(475, 555)));
    QCOMPARE(form.Image1->geometry(), QRect(328, 0, 443, 555));
    // The cover is disabled, and both picture boxes start empty until an ad is chosen.
    QVERIFY(!form.Image1->isEnabled());
    QVERIFY(!form.PicSrc->hasPicture());
    QVERIFY(!form.picDest->hasPicture());
}

void TestMainWindow::yearPanel() {
    TestEnv env;
    Form1 form(env.app());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Buttons below are placed relative to this panel, not to the window.
    QCOMPARE(form.SSPanel2->geometry(), QRect(8, 0, 297, 489));
    const QColor blue(0, 0, 192), red(255, 0, 0), green(0, 128, 0), purple(128, 0, 128),
        black(0, 0, 0);
    for (int i = 0; i < 36; ++i) {
        Button3D* b = form.cmdYear[i];
        QCOMPARE(b->parentWidget(), form.SSPanel2);
        QCOMPARE(b->text(), QString::number(1964 + i));
        // The buttons fill 13 rows per column, 88 pixels apart across and 32 down. Button 35 lands
        // in column 35/13 = 2, row 35%13 = 9, so left 24+176 = 200 and top 16+288 = 304, as the
        // check after the loop repeats.
        QCOMPARE(b->geometry(), QRect(24 + 88 * (i / 13), 16 + 32 * (i % 13), 73, 33));
        QVERIFY(b->isVisible() && b->isEnabled());
        QVERIFY(b->font().bold());
        QCOMPARE(b->font().pointSizeF(), 8.25);
        // Colour bands by index: 0–9 blue, 10–14 red, 15–29 green, 30–34 purple and 35 black.
        const QColor want = i <= 9    ? blue
                            : i <= 14 ? red
                            : i <= 29 ? green
                            : i <= 34 ? purple
                                      : black;
        QCOMPARE(b->captionColor(), want);
        // Only the first button carries a tooltip.
        QCOMPARE(b->toolTip().isEmpty(), i != 0);
    }
    QCOMPARE(form.cmdYear[0]->toolTip(),
             QStringLiteral(
                 "Click a Year button to view advertisements that were published that year."));
    QCOMPARE(form.cmdYear[35]->geometry().topLeft(), QPoint(200, 304));

    struct Row {
        Button3D* button;
        QString caption;
        QRect rect;
    } rows[] = {{form.cmdWide, QStringLiteral("Wide"), QRect(24, 440, 73, 33)},
                {form.cmdZoom, QStringLiteral("Zoom In"), QRect(112, 440, 73, 33)},
                {form.SSCommand2, QStringLiteral("Exit"), QRect(200, 440, 73, 34)}};
    // The bottom three start visible but disabled. Exit is one pixel taller than the others.
    for (const Row& r : rows) {
        QCOMPARE(r.button->text(), r.caption);
        QCOMPARE(r.button->geometry(), r.rect);
        QVERIFY(r.button->isVisible());
        QVERIFY(!r.button->isEnabled());
    }
    QCOMPARE(form.cmdZoom->toolTip(),
             QStringLiteral(
                 "Click here to \"zoom in\" and \"zoom out\"  on the ad for a better view.."));
}

void TestMainWindow::controlsAtDesignedPlaces() {
    TestEnv env;
    Form1 form(env.app());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    struct Row {
        QWidget* w;
        QRect rect;
        bool visible;
    } rows[] = {
        {form.Image1, QRect(328, 0, 443, 555), true},
        {form.picDest, QRect(184, 24, 57, 57), false},
        {form.PicSrc, QRect(256, 168, 24, 78), false},
        {form.HScroll1, QRect(314, 504, 481, 18), false},
        {form.VScr, QRect(776, 0, 18, 529), false},
        {form.SpinButton1, QRect(320, 528, 57, 24), false},
        {form.Text1, QRect(376, 528, 65, 25), false},
        {form.panText3, QRect(376, 480, 75, 25), false},
        {form.panParent, QRect(438, 528, 145, 23), false},
        {form.cmdZoomOut, QRect(672, 528, 81, 25), false},
        {form.SSCommand5, QRect(600, 528, 73, 25), false},
        {form.SSCommand1, QRect(752, 528, 41, 25), false},
        {form.PnlCoStar, QRect(8, 528, 297, 25), true},
        {form.StatusDay, QRect(8, 504, 97, 25), true},
        {form.StatusDate, QRect(104, 504, 105, 25), true},
        {form.StatusTime, QRect(208, 504, 97, 25), true},
        {form.pnlProgress, QRect(288, 56, 486, 345), false},
    };
    for (const Row& r : rows) {
        // Every control hangs from the client area, so the rectangles are relative to it rather
        // than to the frame.
        QCOMPARE(r.w->parentWidget(), form.client());
        QCOMPARE(r.w->geometry(), r.rect);
        QCOMPARE(r.w->isVisible(), r.visible);
    }
    QCOMPARE(form.cmdZoomOut->text(), QStringLiteral("Zoom Out"));
    QCOMPARE(form.SSCommand5->text(), QStringLiteral("Wide"));
    QCOMPARE(form.SSCommand1->text(), QStringLiteral("Exit"));
    QCOMPARE(form.PnlCoStar->caption(),
             QStringLiteral("Kestrun Ads - The Marketing of Ruzariz's Zephcar v1.10"));
    QCOMPARE(form.PnlCoStar->font().family(), QStringLiteral("Arial"));
    // Without Arial Black, the heaviest face of its metric-compatible family.
    const QFontInfo counter(form.Text1->font());
    QVERIFY2(counter.family() == "Arial Black" ||
                 (counter.family() == "Liberation Sans" && counter.weight() >= QFont::Bold),
             qPrintable(counter.family()));
    // The counter's text is green whatever the palette.
    QCOMPARE(form.Text1->palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(form.picDest->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    QCOMPARE(form.picDest->toolTip(),
             QStringLiteral("Double click on the ad image to \"zoom in\" and \"zoom out\"."));
    QCOMPARE(form.VScr->toolTip(),
             QStringLiteral("Scroll up and down an ad when in \"zoom in\" mode."));
    QVERIFY(form.HScroll1->toolTip().isEmpty());
    QCOMPARE(form.VScr->minimum(), 0);
    QCOMPARE(form.HScroll1->minimum(), 0);
    QCOMPARE(form.SpinButton1->toolTip(),
             QStringLiteral("Selects backward and forward through multiple ads if present. "));
    QCOMPARE(form.Text1->toolTip(),
             QStringLiteral("Displays the number of the ad for years in which there are mor than "
                            "one ad for a particular Make."));
    QCOMPARE(form.panParent->toolTip(),
             QStringLiteral("Identifies the ad which is being displayed."));
    // The clock panels carry the time from the first tick on.
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 100);
    // Right after construction the captions already have the clock format, not the design text.
    QVERIFY(
        form.StatusTime->caption().contains(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d [ap]m$")));
    QVERIFY(form.StatusDate->caption().contains(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d$")));
    // The controls keep their places when the window is resized.
    form.resize(400, 300);
    // Nothing lays the controls out again, so shrinking the window leaves them at their design
    // places.
    QCOMPARE(form.Image1->geometry(), QRect(328, 0, 443, 555));
}

// Turns a menu into a flat list: separators become "-" and other actions give shownCaption's text,
// so the whole structure compares in one QCOMPARE.
static QStringList captions(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : shownCaption(a));
    return out;
}

void TestMainWindow::menuTree() {
    TestEnv env;
    Form1 form(env.app());
    form.show();
    QCOMPARE(captions(form.menuBar()->actions()),
             (QStringList{"File", "Ads List", "HideStatusBar", "Help"}));
    QCOMPARE(captions(form.mnuFile->actions()),
             (QStringList{"Copy CD-ROM Ads to Hard Drive", "Remove Ads from Hard Drive", "-",
                          "Copy Ad to Clipboard", "-", "Check Screen Resolution Setting", "-",
                          "Print Ad", "Print Setup", "-", "Exit"}));
    QCOMPARE(captions(form.mnuHelp->actions()),
             (QStringList{"Contents", "-", "Visit the Quillon Software Website", "Register On-line",
                          "Print Registration Form", "-", "Notice", "-", "About"}));
    QCOMPARE(form.mnuCopyPrint->title(), QStringLiteral("Kestrun Advertisements"));
    // The print/copy menu is a popup that exists without being on the menu bar.
    QVERIFY(!form.menuBar()->actions().contains(form.mnuCopyPrint->menuAction()));
    QCOMPARE(captions(form.mnuCopyPrint->actions()),
             (QStringList{"Print this Ad?", "Copy this Ad to the Windows Clipboard?"}));
    // The two entries are reached through indices 1 and 2 of mnuPrintCopy.
    QCOMPARE(form.mnuPrintCopy[1]->text(), QStringLiteral("Print this Ad?"));
    QCOMPARE(form.mnuPrintCopy[2]->text(),
             QStringLiteral("Copy this Ad to the Windows Clipboard?"));

    // Alt pressed and released highlights the first menu, without opening it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QMenuBar* bar = form.menuBar();
    // Only the File item's area is grabbed, before and after the key, so the same pixel can be
    // compared.
    const QRect file = bar->actionGeometry(form.mnuFile->menuAction());
    const QImage before = bar->grab(file).toImage();
    QTest::keyClick(&form, Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(bar->activeAction(), form.mnuFile->menuAction());
    // The item's ground, beside its caption, stands out from how it was.
    const QPoint ground(2, file.height() / 2);
    // Contrast of at least 3 : 1 between that pixel before and after shows the highlight is
    // visible.
    QVERIFY(contrastRatio(bar->grab(file).toImage().pixelColor(ground),
                          before.pixelColor(ground)) >= 3);
}

// Four routes, each of which must end the program exactly once and save the measures.
void TestMainWindow::exitRoutes_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("File > Exit") << "menu";
    QTest::newRow("bottom Exit button") << "SSCommand1";
    QTest::newRow("year panel Exit button, once enabled") << "SSCommand2";
    QTest::newRow("close box") << "close";
}

void TestMainWindow::exitRoutes() {
    QFETCH(QString, route);
    TestEnv env;
    env.setCommand(QStringLiteral("HWI"));
    // A seeded MainLeft of 999 stays visible if a route ends without saving.
    env.saveSetting(QStringLiteral("MainLeft"), QStringLiteral("999"));
    Form1 form(env.app());
    QVERIFY(Form1_Load(env.app(), form));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Moving and resizing makes the saved numbers differ from both the seed and the defaults.
    form.move(30, 20);
    form.resize(700, 590);
    if (route == QLatin1String("menu")) {
        form.mnuExit->trigger();
    } else if (route == QLatin1String("SSCommand1")) {
        // This button is hidden by design, so it is shown first for the click to reach it.
        form.SSCommand1->show();
        QTest::mouseClick(form.SSCommand1, Qt::LeftButton);
    } else if (route == QLatin1String("SSCommand2")) {
        // Disabled as designed: a click does nothing.
        QTest::mouseClick(form.SSCommand2, Qt::LeftButton);
        // The disabled click must neither end the program nor touch the saved value.
        QCOMPARE(env.endCount(), 0);
        QCOMPARE(env.setting(QStringLiteral("MainLeft")), QStringLiteral("999"));
        form.SSCommand2->setEnabled(true);
        QTest::mouseClick(form.SSCommand2, Qt::LeftButton);
    } else {
        QVERIFY(form.close());
    }
    QCOMPARE(env.endCount(), 1);
    // The outer measures, frame included.
    const QRect outer = form.frameGeometry();
    // Each value is an outer pixel measure times 15 written as integer text; a frame left edge at
    // 30 pixels saves "450".
    QCOMPARE(env.setting(QStringLiteral("MainLeft")), QString::number(outer.x() * 15));
    QCOMPARE(env.setting(QStringLiteral("MainTop")), QString::number(outer.y() * 15));
    QCOMPARE(env.setting(QStringLiteral("MainWidth")), QString::number(outer.width() * 15));
    QCOMPARE(env.setting(QStringLiteral("MainHeight")), QString::number(outer.height() * 15));
}

// The measures kept are the outer ones, frame included: the default window of
// an 800 x 600 screen covers it exactly, and saved measures come back as they were.
void TestMainWindow::outerMeasuresIncludeTheFrame() {
    TestEnv env;
    env.setCommand(QStringLiteral("HWI"));
    env.setScreenPixels(800, 600);
    Form1 form(env.app());
    QVERIFY(Form1_Load(env.app(), form));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Without a drawn frame the outer and inner rectangles coincide, and the test would prove
    // nothing about which one is saved.
    QVERIFY2(form.frameGeometry() != form.geometry(), "this platform draws no frame");
    // With no saved settings, an 800 × 600 screen gets a window whose frame covers it exactly.
    QTRY_COMPARE(form.frameGeometry(), QRect(0, 0, 800, 600));

    TestEnv next;
    next.setCommand(QStringLiteral("HWI"));
    next.setScreenPixels(800, 600);
    const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    // Divided by 15 these give 100, 80, 600 and 400 pixels, the frame rectangle expected below.
    const char* values[] = {"1500", "1200", "9000", "6000"};
    for (int i = 0; i < 4; ++i)
        next.saveSetting(QLatin1String(keys[i]), QLatin1String(values[i]));
    Form1 again(next.app());
    QVERIFY(Form1_Load(next.app(), again));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QTRY_COMPARE(again.frameGeometry(), QRect(100, 80, 600, 400));
    again.close();
    // Closing an unmoved window writes back the same text, so the values round-trip unchanged.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(next.setting(QLatin1String(keys[i])), QLatin1String(values[i]));
}

void TestMainWindow::exitWhileMinimisedKeepsSavedGeometry() {
    TestEnv env;
    env.setCommand(QStringLiteral("HWI"));
    const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (const char* k : keys)
        env.saveSetting(QLatin1String(k), QStringLiteral("1234"));
    Form1 form(env.app());
    QVERIFY(Form1_Load(env.app(), form));
    form.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    form.close();
    QCOMPARE(env.endCount(), 1);
    for (const char* k : keys)
        QCOMPARE(env.setting(QLatin1String(k)), QStringLiteral("1234"));
}

void TestMainWindow::exitWhileMaximisedSavesMaximisedMeasures() {
    TestEnv env;
    env.setCommand(QStringLiteral("HWI"));
    Form1 form(env.app());
    QVERIFY(Form1_Load(env.app(), form));
    form.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.isMaximized());
    // The maximised frame is taken before closing, because the saved numbers are compared against
    // it.
    const QRect maxed = form.frameGeometry();
    // It fills the screen's available area, larger than the normal 798 × 613 window.
    QCOMPARE(form.frameGeometry(), form.screen()->availableGeometry());
    // 613 is the normal window's height; anything taller shows the maximised frame was used.
    QVERIFY(maxed.height() > 613);
    form.close();
    // Read back as numbers, since only the values matter here.
    QCOMPARE(env.setting(QStringLiteral("MainWidth")).toInt(), maxed.width() * 15);
    QCOMPARE(env.setting(QStringLiteral("MainHeight")).toInt(), maxed.height() * 15);

    // On an 800 × 600 screen the next start restores those measures as a normal window.
    TestEnv next;
    next.setCommand(QStringLiteral("HWI"));
    // The saved height, above 613, is taller than this 600-pixel screen, yet it comes back as is,
    // in a normal window.
    next.setScreenPixels(800, 600);
    next.saveSetting(QStringLiteral("MainWidth"), env.setting(QStringLiteral("MainWidth")));
    next.saveSetting(QStringLiteral("MainHeight"), env.setting(QStringLiteral("MainHeight")));
    Form1 again(next.app());
    QVERIFY(Form1_Load(next.app(), again));
    again.show();
    QTRY_COMPARE(again.frameGeometry().size(), maxed.size());
    QVERIFY(!again.isMaximized());
}

void TestMainWindow::exitShowsHiddenTaskbar() {
    TestEnv env;
    env.setCommand(QStringLiteral("HWI"));
    Form1 form(env.app());
    QVERIFY(Form1_Load(env.app(), form));
    // Before the taskbar command ran, the handle is 0 and showing it does nothing.
    QCOMPARE(env.app().TaskbarHandle, quintptr(0));
    form.close();
    QCOMPARE(env.taskbar().showCalls, 0);

    TestEnv hidden;
    hidden.setCommand(QStringLiteral("HWI"));
    Form1 form2(hidden.app());
    QVERIFY(Form1_Load(hidden.app(), form2));
    // The taskbar command is imitated by finding the taskbar and hiding it. The close must then
    // make it visible again and still end once.
    hidden.app().TaskbarHandle = hidden.app().platform.taskbar->FindWindow();
    hidden.app().platform.taskbar->ShowWindow(hidden.app().TaskbarHandle, Taskbar::Hide);
    form2.close();
    QVERIFY(hidden.taskbar().visible);
    QCOMPARE(hidden.endCount(), 1);
}

void TestMainWindow::splashThenMainWindow() {
    TestEnv env;
    env.setCommand(QStringLiteral("HWI"));
    QElapsedTimer clock;
    // Timing starts before ProgramStart, so the elapsed time covers the whole splash.
    clock.start();
    ProgramStart start(env.app());
    Form2* splash = start.splash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash->size(), QSize(616, 479));
    QCOMPARE(splash->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(splash->Picture2->geometry(), QRect(24, 24, 569, 353));
    // The splash draws at the ratio set by QT_SCALE_FACTOR, or 1 when it is unset.
    QCOMPARE(splash->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    const QPixmap art = splash->Picture2->picture();
    QVERIFY(madeForScreenOf(splash, art, QSize(600, 363)));
    // What the screen shows is the drawing one to one on device pixels; at 2×
    // neighbouring device rows are not copies of each other, as they would be
    // in the drawing made for 1× and enlarged.
    const QImage onScreen =
        splash->Picture2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed pixels must equal the top-left part of the stored picture, one to one.
    QCOMPARE(onScreen, art.toImage().copy(QRect(QPoint(), onScreen.size())));
    int copies = 0;
    // Counts pairs of identical neighbouring rows. At a ratio of 2 or more, fewer than one eighth
    // of the height may be copies; with 706 rows that allows at most 88.
    for (int y = 0; y + 1 < onScreen.height(); y += 2)
        copies += memcmp(onScreen.constScanLine(y), onScreen.constScanLine(y + 1),
                         onScreen.bytesPerLine()) == 0;
    QVERIFY(splash->devicePixelRatioF() < 2 || copies * 8 < onScreen.height());
    QCOMPARE(splash->SSPanel2->caption(),
             QStringLiteral("  Kestrun Ads - The Marketing of Ruzariz's Zephcar"));
    QCOMPARE(splash->SSPanel2->font().pointSizeF(), 14.25);
    QCOMPARE(splash->Label1->text(), QStringLiteral("v1.10"));
    QCOMPARE(splash->Label1->geometry(), QRect(512, 32, 33, 17));
    // A 3000 ms splash timer; the elapsed check below allows 100 ms of slack for timer
    // granularity.
    QCOMPARE(splash->Timer1->interval(), 3000);
    // The caption the build drew for the first frame is the caption as the
    // controls draw it here, and it is what the splash shows.
    QWidget holder;
    // A fresh caption is built in a throwaway holder. Its device size picks the stored image, for
    // example 300 × 40 gives splash-caption-300x40.png.
    const QImage live = makeSplashCaption(&holder).panel->grab().toImage();
    const QSize device = live.size();
    QImage drawn = QImage(QStringLiteral(":/art/splash-caption-%1x%2.png")
                              .arg(device.width())
                              .arg(device.height()))
                       .convertToFormat(live.format());
    // The stored image takes the live ratio, so the comparison differs only in pixels.
    drawn.setDevicePixelRatio(live.devicePixelRatio());
    QCOMPARE(drawn, live);
    QCOMPARE(splash->SSPanel2->grab().toImage(), live);
    // A screen reader meets a window of the program, not "Form2".
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(splash);
    QCOMPARE(told->role(), QAccessible::Window);
    // The accessible name differs from the window title, which stays "Form2".
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Kestrun Ads"));
    QCOMPARE(splash->windowTitle(), QStringLiteral("Form2"));
    // While the splash shows, the pointer is the wait cursor and no main window exists yet.
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(!start.mainWindow());

    // Waits for the handover signal, up to twice the splash time.
    QSignalSpy shown(&start, &ProgramStart::mainWindowShown);
    QVERIFY(shown.wait(6000));
    QVERIFY(clock.elapsed() >= 2900);
    QVERIFY(start.mainWindow()->isVisible());
    QVERIFY(!QApplication::overrideCursor()); // the default pointer again
    // The splash is released a little after the main window shows, so its pointer is polled until
    // it becomes null.
    QTRY_VERIFY(start.splash() == nullptr);   // unloaded
    // Startup also sets the ads root to the program folder.
    QCOMPARE(env.app().AdsRoot, env.programDir());
}

void TestMainWindow::realMessageBoxEscapeIsCancel() {
    // The name given here becomes the box title whenever the caller passes an empty one.
    QtMessageBoxes boxes(QStringLiteral("KestrunAds"));
    QString shownText, shownTitle;
    int buttons = 0;
    bool sharpIcon = false;
    QStringList told; // the names a screen reader reads in the box
    // show() blocks in the box's modal loop, so this runs from a timer inside that loop. It
    // records what the box shows, then presses Escape.
    auto answerWithEscape = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // The style's icon size is the side the icon must be drawn for at the box's device ratio.
        const int side = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        sharpIcon = madeForScreenOf(box, box->iconPixmap(), QSize(side, side));
        told.clear();
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
        for (int i = 0; i < read->childCount(); ++i)
            told << read->child(i)->text(QAccessible::Name);
        shownText = box->text();
        shownTitle = box->windowTitle();
        buttons = int(box->standardButtons());
        QTest::keyClick(box, Qt::Key_Escape);
    };
    QTimer::singleShot(50, answerWithEscape);
    QCOMPARE(boxes.show(QStringLiteral("one\r\ntwo"), MsgStyle::RetryCancel, ProductTitle),
             MsgReply::Cancel);
    // The CR LF pair reaches the box as a single line break.
    QCOMPARE(shownText, QStringLiteral("one\ntwo"));
    // A screen reader hears the line break as a space.
    QVERIFY2(told.contains(QStringLiteral("one two")), qPrintable(told.join('|')));
    QCOMPARE(shownTitle, ProductTitle);
    QCOMPARE(buttons, int(QMessageBox::Retry | QMessageBox::Cancel));

    QTimer::singleShot(50, answerWithEscape);
    // A critical box has only OK, so Escape answers Ok here.
    QCOMPARE(boxes.show(QStringLiteral("x is already running!"),
                        MsgStyle::Critical + MsgStyle::SystemModal, QString()),
             MsgReply::Ok);
    QCOMPARE(shownTitle, QStringLiteral("KestrunAds")); // the default title
    QVERIFY(sharpIcon);                                 // drawn at the box's device size
    QVERIFY2(told.contains(QStringLiteral("Error")), qPrintable(told.join('|')));

    // The third box is answered by clicking Retry directly, which must come back as Retry.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->button(QMessageBox::Retry)->click();
    });
    QCOMPARE(boxes.show(QStringLiteral("again?"), MsgStyle::RetryCancel, ProductTitle),
             MsgReply::Retry);
}

// Each shown text of a window that reads below 4.5 : 1 on its pixels: its face
// is the colour just inside its frame, its text the one farthest from that.
static QString unreadable(const QWidget* window, const QList<QWidget*>& designPairs) {
    QString out;
    // findChildren searches every level. Panels give their caption, other widgets their text
    // property, and empty, hidden or excepted widgets are skipped.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* panel = qobject_cast<Panel3D*>(w);
        const QString text = panel ? panel->caption() : w->property("text").toString();
        if (text.isEmpty() || !w->isVisible() || designPairs.contains(w))
            continue;
        // Three pixels are cut from each side so the frame does not count; pixel (0, 0) of what is
        // left serves as the face colour.
        const QImage image = w->grab().toImage().copy(w->rect().adjusted(3, 3, -3, -3));
        // Starts at 1, the ratio of any colour with itself.
        double most = 1;
        for (int i = 0; i < image.width() * image.height(); ++i)
            most = qMax(most, contrastRatio(image.pixelColor(i % image.width(), i / image.width()),
                                            image.pixelColor(0, 0)));
        if (most < 4.5)
            out += text + QStringLiteral(" at %1; ").arg(most);
    }
    return out;
}

void TestMainWindow::textsReadUnderAnyDesktopPalette() {
    const QPalette desktop = QApplication::palette();
    // The scope guard restores the desktop palette even when a failed QCOMPARE returns early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    for (bool dark : {false, true}) {
        if (dark) // white text on dark faces, as a dark desktop scheme gives
            QApplication::setPalette(QPalette(QColor(53, 53, 53)));
        TestEnv env;
        Form1 form(env.app());
        Form2 splash;
        // The counter is hidden by design, so it is given text and shown to take part in the
        // check.
        form.Text1->setText(QStringLiteral("1 of 4"));
        form.Text1->show();
        form.show();
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form) && QTest::qWaitForWindowExposed(&splash));
        // Adds the copy panel with a source path so its texts are checked too.
        ShowCopyPanel(form);
        form.copyPanel->showSource(QStringLiteral("D:\\Ads\\64tova00.jpg"));
        // The design's own pairs: red and green captions on the grey face.
        const QList<QWidget*> designPairs(form.cmdYear.begin() + 10, form.cmdYear.begin() + 30);
        QCOMPARE(unreadable(&form, designPairs), QString());
        QCOMPARE(unreadable(&splash, {}), QString());
        // The about box disables the main window, whose texts still read.
        QCOMPARE(unreadable(ShowAbout(env.app(), form), {}), QString());
        // The main window is checked again while the about box keeps it disabled.
        QCOMPARE(unreadable(&form, designPairs), QString());
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
