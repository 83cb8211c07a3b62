// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The copy panel on the real main window: its controls, the free-space test
// of the copy command, and copy runs started with a click on "Copy Ads".
#include "fixtures.h"
#include "platform/msgboxstyle.h"
#include "shell/form1.h"
#include "store/copypanel.h"
#include "storetestkit.h"
#include "userclick.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// Each slot builds its own TestEnv and main window, so no files, replies or settings carry over
// from one test to the next.
class TestCopyPanel : public QObject {
    Q_OBJECT
private slots:
    void controlsAtDesignedPlaces();
    void freeSpaceTest_data();
    void freeSpaceTest();
    void panelInTheWindow_data();
    void panelInTheWindow();
    void cancelOnlyHides();
    void copyRunThroughTheWindow();
    void windowCannotCloseDuringRun();
    void mediumTakenOutMidRun();
    void progressIsCurrentWhenABoxOpens();
    void gaugeCaptionReadableOverTheBar();
};

namespace {

// Calls `during` at each repaint of a control while the main window is
// disabled, that is while a copy run is under way.
class PaintWatch : public QObject {
public:
    // The filter is installed on construction and Qt drops it when the watcher is destroyed, so
    // watching lasts exactly as long as the local PaintWatch in the test.
    PaintWatch(QWidget* watched, Form1& form, std::function<void()> during)
        : m_form(form), m_during(std::move(during)) {
        watched->installEventFilter(this);
    }
    // Returning false lets the paint go on to the control; since `during` runs first, it sees the
    // state the control is about to draw. The disabled-form check skips paints outside a run, such
    // as when the panel is first shown.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_form.isEnabled())
            m_during();
        return false;
    }

private:
    // Held by reference: each test declares its Window before the watch, so the form is destroyed
    // after the watcher.
    Form1& m_form;
    std::function<void()> m_during;
};

// Maps a fresh "cd" folder as drive D: and points both roots at it before Form1 is built, so the
// window starts as if run from the medium. The default of 50,000,000 free bytes is above the
// 38,000,000 the copy command asks for, so the panel opens without a message unless a test passes
// less.
struct Window {
    explicit Window(TestEnv& env, std::optional<qint64> free = qint64(50000000))
        : disk(std::make_shared<FixedDiskSpace>(free)) {
        env.app().platform.diskSpace = disk;
        cd = env.makeFolder(QStringLiteral("cd"));
        env.mapDrive(QLatin1Char('D'), cd);
        env.app().MediaRoot = env.app().AdsRoot = QStringLiteral("D:");
        form = std::make_unique<Form1>(env.app());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // Valid only once the constructor has built the form.
    CopyPanel& panel() { return *form->copyPanel; }
    std::shared_ptr<FixedDiskSpace> disk;
    QString cd;
    std::unique_ptr<Form1> form;
};

// True when a gauge is painted as the same gauge showing `percent` is.
bool gaugePaints(Panel3D* gauge, int percent) {
    // Builds a throwaway sibling with the same parent, geometry and font, and compares the two
    // grabs pixel for pixel. A match therefore means both the fill and a caption of exactly the
    // plain number, e.g. "83" for 83.
    Panel3D same(gauge->parentWidget());
    same.setGeometry(gauge->geometry());
    same.setFont(gauge->font());
    same.setFloodPercent(percent);
    same.setCaption(QString::number(percent));
    return gauge->grab().toImage() == same.grab().toImage();
}

// The largest difference in grey level between a pixel of `area` and
// `background` (0 when every pixel is the background).
int contrastOver(const QImage& image, QRect area, QRgb background) {
    // Grey levels come from qGray on both sides. The loops include bottom() and right() because
    // QRect edges are inclusive. A null rect such as an empty areaOf result has bottom above top,
    // so nothing is visited and 0 is returned.
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = qMax(most, qAbs(qGray(image.pixel(x, y)) - qGray(background)));
    return most;
}

// The smallest rectangle holding every pixel of one colour.
QRect areaOf(const QImage& image, QRgb color) {
    // Starts null; uniting a null rect with a 1x1 rect gives that rect, so pixels at (2,3) and
    // (5,3) give QRect(2,3,4,1), and an absent colour leaves the result null.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                area |= QRect(x, y, 1, 1);
    return area;
}

// Geometry is compared in the parent's coordinates, so a control moved to another parent fails
// even at the same screen position.
void checkControl(QWidget* w, QWidget* parent, QRect rect) {
    QCOMPARE(w->parentWidget(), parent);
    QCOMPARE(w->geometry(), rect);
}

} // namespace

void TestCopyPanel::controlsAtDesignedPlaces() {
    TestEnv env;
    Window win(env);
    CopyPanel& c = win.panel();
    Panel3D* p = win.form->pnlProgress;
    // The panel stays hidden until the copy command is triggered.
    QVERIFY(!p->isVisible());
    // The panel is a QObject child of pnlProgress, while its controls are widget children of
    // pnlProgress itself.
    QCOMPARE(c.parent(), p);
    const QColor darkBlue(0, 0, 128);
    checkControl(c.Label2, p, QRect(104, 16, 313, 25));
    QCOMPARE(c.Label2->text(), QStringLiteral("Copy Ads from CD-ROM to hard drive"));
    QVERIFY(c.Label2->font().bold());
    QCOMPARE(c.Label2->palette().color(QPalette::WindowText), darkBlue);
    checkControl(c.Label1, p, QRect(16, 40, 81, 17));
    QCOMPARE(c.Label1->text(), QStringLiteral("Copying file:"));
    QVERIFY(!c.Label1->font().bold());
    QCOMPARE(c.Label1->palette().color(QPalette::WindowText), darkBlue);
    checkControl(c.Text2, p, QRect(96, 40, 361, 17));
    QCOMPARE(c.Text2->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(c.Text2->palette().color(QPalette::Text), darkBlue);
    checkControl(c.ProgressGuage, p, QRect(24, 64, 433, 25));
    checkControl(c.Image3, p, QRect(56, 120, 380, 112));
    QVERIFY(madeForScreenOf(c.Image3, c.Image3->picture(), QSize(354, 116)));
    checkControl(c.ProgressGuage2, p, QRect(24, 248, 433, 25));
    checkControl(c.cmdCopy, p, QRect(24, 288, 217, 33));
    QCOMPARE(c.cmdCopy->text(), QStringLiteral("Copy Ads"));
    checkControl(c.cmdCancel, p, QRect(240, 288, 217, 33));
    QCOMPARE(c.cmdCancel->text(), QStringLiteral("Cancel"));
    // Both gauges start at 0 with caption "0", the same state copyRunThroughTheWindow expects
    // after a run.
    for (Panel3D* g : {c.ProgressGuage, c.ProgressGuage2}) {
        QCOMPARE(g->floodPercent(), 0);
        QCOMPARE(g->caption(), QStringLiteral("0"));
    }
}

void TestCopyPanel::freeSpaceTest_data() {
    // An empty optional means the free space cannot be measured.
    QTest::addColumn<std::optional<qint64>>("free");
    QTest::addColumn<QStringList>("messages"); // style|title|text of each box
    // The shortfall is 38,000,000 minus what is free, e.g. 38,000,000 - 1,234,567 = 36,765,433.
    const auto notEnough = [](const QString& have, const QString& need) {
        return QStringLiteral("16|") + ProductTitle +
               QStringLiteral("|Not enough available hard disk space to copy Ads.\r\n\r\n"
                              "Free some up and try again.\r\n\r\n"
                              "You have:  %1 bytes\r\n\r\n"
                              "You need:   %2 bytes more\r\n\r\n"
                              "For a total of:   38,000,000 bytes free.\r\n")
                   .arg(have, need);
    };
    // The limit is inclusive: 38,000,000 passes with no box, while 37,999,999 fails with a need of
    // 1.
    QTest::newRow("exactly enough") << std::optional<qint64>(38000000) << QStringList();
    QTest::newRow("far more") << std::optional<qint64>(9000000000) << QStringList();
    QTest::newRow("one byte short")
        << std::optional<qint64>(37999999) << QStringList{notEnough("37,999,999", "1")};
    QTest::newRow("little") << std::optional<qint64>(1234567)
                            << QStringList{notEnough("1,234,567", "36,765,433")};
    // Zero free bytes shows an empty "have" number rather than "0".
    QTest::newRow("full disk shows an empty number")
        << std::optional<qint64>(0) << QStringList{notEnough("", "38,000,000")};
    // An unmeasurable disk gives two boxes: one with style 0 and an empty title, then the same
    // shortage box as for a full disk.
    QTest::newRow("cannot be measured")
        << std::optional<qint64>()
        << QStringList{QStringLiteral("0||Internal GetDisk error!"), notEnough("", "38,000,000")};
}

void TestCopyPanel::freeSpaceTest() {
    QFETCH(std::optional<qint64>, free);
    QFETCH(QStringList, messages);
    TestEnv env;
    const QString copyPath = env.makeFolder(QStringLiteral("data"));
    env.app().platform.program.CopyPath = copyPath;
    Window win(env, free);
    // One Ok is queued per expected box; rows with enough space queue none.
    env.messages().replies = QList<int>(messages.size(), MsgReply::Ok);
    win.form->mnuCopy->trigger();
    QStringList shown;
    // Each recorded call is rendered as style|title|text so it compares directly with the table.
    for (const MessageCall& call : env.messages().calls)
        shown << QString::number(call.style) + QLatin1Char('|') + call.title + QLatin1Char('|') +
                     call.text;
    QCOMPARE(shown, messages);
    // The volume measured is the one that receives the copy.
    QCOMPARE(win.disk->asked, QStringList{copyPath});
    // The panel opens only when no box was shown.
    QCOMPARE(win.form->pnlProgress->isVisible(), messages.isEmpty());
    if (!messages.isEmpty()) {
        // The app keeps the last box's text and its reply, here "1" after the queued Ok.
        QCOMPARE(env.app().MessageText, env.messages().calls.last().text);
        QCOMPARE(env.app().MessageReply, QStringLiteral("1"));
    }
}

void TestCopyPanel::panelInTheWindow_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("place"); // null: centred on the client area
    QTest::addColumn<bool>("byKeyboard");
    // At 800x600 the panel keeps the fixed spot (157,128) and is opened by mouse.
    QTest::newRow("800x600: where it always was") << QSize(800, 600) << QPoint(157, 128) << false;
    // A larger screen centres the panel in the client area and starts the copy with Return
    // instead.
    QTest::newRow("1920x1080, Enter") << QSize(1920, 1080) << QPoint() << true;
}

void TestCopyPanel::panelInTheWindow() {
    QFETCH(QSize, screen);
    QFETCH(QPoint, place);
    QFETCH(bool, byKeyboard);
    TestEnv env;
    env.setScreenPixels(screen.width(), screen.height());
    Window win(env);
    writeFile(win.cd + QStringLiteral("/ads/64tova00.jpg"), patternBytes(30000, 4));
    win.form->mnuCopy->trigger();
    const QRect panel = win.form->pnlProgress->geometry(), client = win.form->client()->rect();
    // The panel size is 486x345 at both screen sizes; when centred, its left edge is (client width
    // - 486) / 2.
    QCOMPARE(panel.size(), QSize(486, 345));
    QCOMPARE(panel.topLeft(), place.isNull()
                                  ? QPoint((client.width() - 486) / 2, (client.height() - 345) / 2)
                                  : place);
    QVERIFY(client.contains(panel));
    // In front of every other control, with the copy button ready.
    QCOMPARE(win.form->client()->children().last(), win.form->pnlProgress);
    QCOMPARE(win.form->focusWidget(), win.panel().cmdCopy);
    // A user's click on "Copy Ads" copies the ads.
    QCOMPARE(reachedAtCentre(win.panel().cmdCopy), win.panel().cmdCopy);
    // One Ok answers the result box at the end of the run.
    env.messages().replies = {MsgReply::Ok};
    if (byKeyboard)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else
        userClick(win.panel().cmdCopy);
    // The copy lands under the program folder's "ads" with the same bytes as on the medium.
    QCOMPARE(readFile(env.programDir() + QStringLiteral("/ads/64tova00.jpg")),
             patternBytes(30000, 4));
}

void TestCopyPanel::cancelOnlyHides() {
    TestEnv env;
    Window win(env);
    writeFile(win.cd + QStringLiteral("/ads/64tova00.jpg"), patternBytes(100, 1));
    win.form->mnuCopy->trigger();
    // Cancel shows no box, creates no ads folder, leaves AdsRoot at D: and leaves the window
    // enabled.
    QTest::mouseClick(win.panel().cmdCancel, Qt::LeftButton);
    QVERIFY(!win.form->pnlProgress->isVisible());
    QVERIFY(env.messages().calls.isEmpty());
    QVERIFY(!QFileInfo::exists(env.programDir() + QStringLiteral("/ads")));
    QCOMPARE(env.app().AdsRoot, QStringLiteral("D:"));
    QVERIFY(win.form->isEnabled());

    // By keyboard: Tab goes round the two buttons only, also from a year a
    // click left the focus on; Escape there is Cancel, selects no year, and
    // the keys go back where they were.
    Form1& f = *win.form;
    // Year 3 holds focus before the panel opens, so it is where focus must come back to.
    f.cmdYear[3]->setFocus();
    f.mnuCopy->trigger();
    QList<QWidget*> seen;
    // Starting from cmdCopy, Tab, Tab, Backtab must visit Cancel, Copy, Cancel, so focus never
    // leaves the two buttons.
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        seen << QApplication::focusWidget();
    }
    const CopyPanel& p = win.panel();
    QCOMPARE(seen, (QList<QWidget*>{p.cmdCancel, p.cmdCopy, p.cmdCancel}));
    // A mouse focus reason imitates a click that left year 0 focused while the panel is open; Tab
    // from there must still land in the panel.
    f.cmdYear[0]->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f.cmdYear[0], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p.cmdCopy);
    // Escape acts as Cancel, and focus returns to year 3, which was focused before the panel
    // opened, not to the clicked year 0.
    QTest::keyClick(p.cmdCopy, Qt::Key_Escape);
    QVERIFY(!f.pnlProgress->isVisible());
    QCOMPARE(QApplication::focusWidget(), f.cmdYear[3]);
    QVERIFY(!QFileInfo::exists(env.programDir() + QStringLiteral("/ads")));
}

void TestCopyPanel::copyRunThroughTheWindow() {
    TestEnv env;
    Window win(env);
    // Five files of different sizes, so each ends at a different point within its last block.
    const QList<int> sizes{60000, 120, 50000, 24999, 75001};
    for (int i = 0; i < sizes.size(); ++i)
        writeFile(win.cd + QStringLiteral("/ads/7%1tova00.jpg").arg(i), patternBytes(sizes[i], i));
    CopyPanel& c = win.panel();
    QList<int> fileGaugeSeen, runGaugeSeen;
    QStringList sourceSeen;
    // Runs at each repaint during the run and records both gauges and the source text, checking at
    // the same time that the gauge's accessible value, its caption and its fill agree, that both
    // buttons are disabled and that the hourglass pointer is shown.
    PaintWatch watch(c.ProgressGuage, *win.form, [&] {
        fileGaugeSeen << c.ProgressGuage->floodPercent();
        // A screen reader reads the gauge's fill as its progress value.
        QCOMPARE(QAccessible::queryAccessibleInterface(c.ProgressGuage)
                     ->valueInterface()
                     ->currentValue(),
                 QVariant(c.ProgressGuage->floodPercent()));
        QCOMPARE(c.ProgressGuage->caption(), QString::number(c.ProgressGuage->floodPercent()));
        runGaugeSeen << c.ProgressGuage2->floodPercent();
        sourceSeen << c.Text2->text();
        QVERIFY(!c.cmdCopy->isEnabled() && !c.cmdCancel->isEnabled());
        QCOMPARE(env.app().platform.pointer.current(), MousePointer::Hourglass);
    });
    bool checkedAtResult = false;
    env.messages().replies = {MsgReply::Ok};
    // Runs as the result box opens, before its reply is taken.
    env.messages().onShow = [&](const MessageCall&) {
        // The result is shown over a disabled window, with the overall gauge full.
        QVERIFY(!win.form->isEnabled());
        QCOMPARE(c.ProgressGuage2->floodPercent(), 100);
        QCOMPARE(c.ProgressGuage2->caption(), QStringLiteral("100"));
        QCOMPARE(env.app().platform.pointer.current(), MousePointer::Default);
        checkedAtResult = true;
    };
    win.form->mnuCopy->trigger();
    // The whole run completes inside this click; every check below relies on that.
    QTest::mouseClick(c.cmdCopy, Qt::LeftButton);

    QVERIFY(checkedAtResult);
    QCOMPARE(env.messages().calls.size(), 1);
    QCOMPARE(env.messages().calls[0].text, QStringLiteral("Ads successfully copied!\r\n"));
    // The window repainted during the run at its passes, the first once the
    // first file was open (nothing copied yet); whatever it showed then was
    // a value the blocks reached.
    QVERIFY(!fileGaugeSeen.isEmpty());
    // The first paint comes before any bytes are copied, so the file gauge is at 0 and the source
    // text is still empty.
    QCOMPARE(fileGaugeSeen.first(), 0);
    QCOMPARE(sourceSeen.first(), QString());
    // Every painted file percentage must be one of the values these file sizes reach at their
    // block boundaries.
    for (int seen : std::as_const(fileGaugeSeen))
        QVERIFY2((QList<int>{0, 42, 83, 50, 100, 33, 67}).contains(seen),
                 qPrintable(QString::number(seen)));
    // During this run the overall gauge is only ever seen empty or full.
    for (int seen : std::as_const(runGaugeSeen))
        QVERIFY(seen == 0 || seen == 100);
    // The source text keeps the last file's medium path, written with "Ads" and backslashes
    // although the files are stored under lower-case "ads".
    QCOMPARE(c.Text2->text(), QStringLiteral("D:\\Ads\\74tova00.jpg"));
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(readFile(env.programDir() + QStringLiteral("/ads/7%1tova00.jpg").arg(i)),
                 patternBytes(sizes[i], i));
    QCOMPARE(win.panel().run.CopyBytesLeft, qint64(AdsTotalBytes) - 7 * CopyBlockBytes);
    // A full copy moves AdsRoot to the program folder, while MediaRoot stays on D:.
    QCOMPARE(env.app().AdsRoot, env.programDir());
    QCOMPARE(env.app().MediaRoot, QStringLiteral("D:"));
    // Back as before the run.
    QVERIFY(!win.form->pnlProgress->isVisible());
    QVERIFY(win.form->isEnabled());
    QVERIFY(c.cmdCopy->isEnabled() && c.cmdCancel->isEnabled());
    // Both gauges are reset to 0 with caption "0" once the run is over.
    for (Panel3D* g : {c.ProgressGuage, c.ProgressGuage2}) {
        QCOMPARE(g->floodPercent(), 0);
        QCOMPARE(g->caption(), QStringLiteral("0"));
    }
    QCOMPARE(env.app().platform.pointer.current(), MousePointer::Default);
}

void TestCopyPanel::windowCannotCloseDuringRun() {
    TestEnv env;
    Window win(env);
    writeFile(win.cd + QStringLiteral("/ads/64tova00.jpg"), patternBytes(80000, 1));
    int refused = 0;
    // A close is attempted at each paint during the run, and each refusal is counted.
    PaintWatch watch(win.panel().ProgressGuage, *win.form, [&] {
        if (!win.form->close())
            ++refused;
    });
    env.messages().replies = {MsgReply::Ok};
    win.form->mnuCopy->trigger();
    QTest::mouseClick(win.panel().cmdCopy, Qt::LeftButton);
    QVERIFY(refused > 0);
    // None of those attempts ended the program, and the copy still completed.
    QCOMPARE(env.endCount(), 0);
    QCOMPARE(readFile(env.programDir() + QStringLiteral("/ads/64tova00.jpg")),
             patternBytes(80000, 1));
    // Once the run is over the window closes as usual.
    QVERIFY(win.form->close());
    QCOMPARE(env.endCount(), 1);
}

void TestCopyPanel::mediumTakenOutMidRun() {
    TestEnv env;
    Window win(env);
    // Five files of 60,000 bytes each on the medium.
    for (int n = 0; n < 5; ++n)
        writeFile(win.cd + QStringLiteral("/ads/66tova0%1.jpg").arg(n), patternBytes(60000, n));
    // Earlier copies of the later files must survive the failed run.
    for (int n = 1; n < 5; ++n)
        writeFile(env.programDir() + QStringLiteral("/ads/66tova0%1.jpg").arg(n), "earlier");
    bool taken = false;
    // Renames the medium folder at the first paint of the run, by which time the first file is
    // already open, so drive D: then points at nothing.
    PaintWatch watch(win.panel().ProgressGuage, *win.form, [&] {
        if (!taken)
            taken = QDir().rename(win.cd, win.cd + QStringLiteral("-out"));
    });
    // Four Oks: three error boxes, then the result.
    env.messages().replies = QList<int>(4, MsgReply::Ok);
    win.form->mnuCopy->trigger();
    QTest::mouseClick(win.panel().cmdCopy, Qt::LeftButton);

    QVERIFY(taken);
    const auto& calls = env.messages().calls;
    QCOMPARE(calls.size(), 4); // three error boxes, then the result
    // The first error names the second file, the first one opened after the medium was taken out.
    QCOMPARE(calls[0].text, QStringLiteral("Device unavailable\r\n\r\nD:\\Ads\\66tova01.jpg"));
    QCOMPARE(calls[3].text, QStringLiteral("4 of 5 files could not be copied to the hard drive:\r\n"
                                           "    66tova01.jpg\r\n    66tova02.jpg\r\n"
                                           "    66tova03.jpg\r\n    66tova04.jpg\r\n\r\n"
                                           "The ads will still be read from the CD-ROM.\r\n"));
    // The file under way when the disc went finished from what was open.
    QCOMPARE(readFile(env.programDir() + QStringLiteral("/ads/66tova00.jpg")),
             patternBytes(60000, 0));
    // Each earlier copy keeps its "earlier" contents.
    for (int n = 1; n < 5; ++n)
        QCOMPARE(readFile(env.programDir() + QStringLiteral("/ads/66tova0%1.jpg").arg(n)),
                 QByteArray("earlier"));
    // Exactly five entries remain, so no partial file from a failed copy is left behind.
    QCOMPARE(entriesOf(env.programDir() + QStringLiteral("/ads")).size(), 5);
    // With files left uncopied, the ads are still read from D:.
    QCOMPARE(env.app().AdsRoot, QStringLiteral("D:"));
    QVERIFY(win.form->isEnabled());
    QCOMPARE(env.app().platform.pointer.current(), MousePointer::Default);
}

void TestCopyPanel::progressIsCurrentWhenABoxOpens() {
    TestEnv env;
    Window win(env);
    for (int n = 0; n < 3; ++n)
        writeFile(win.cd + QStringLiteral("/ads/61tova0%1.jpg").arg(n), patternBytes(60000, n));
    // The second file fails at its second block.
    auto& files = env.app().platform.files;
    // Replaces the file layer with one over the same drive map that fails 61tova01.jpg once 30,000
    // bytes are written; the other files copy normally.
    files = std::make_shared<FullDiskFiles>(std::make_shared<DriveMap>(files->drives()),
                                            QStringList{QStringLiteral("61tova01.jpg")}, 30000);
    CopyPanel& c = win.panel();
    QStringList shown;
    env.messages().replies = {MsgReply::Ok, MsgReply::Ok};
    // The result box carries ProductTitle as its title; the error box does not.
    env.messages().onShow = [&](const MessageCall& call) {
        const bool atResult = call.title == ProductTitle;
        // What the panel shows behind the box: the block the run stopped at,
        // or the last file and the full run.
        shown << c.Text2->text();
        // At the error box the file gauge still shows 83 and the overall gauge 0; at the result
        // box both are full.
        QVERIFY2(gaugePaints(c.ProgressGuage, atResult ? 100 : 83), qPrintable(call.text));
        QVERIFY2(gaugePaints(c.ProgressGuage2, atResult ? 100 : 0), qPrintable(call.text));
    };
    win.form->mnuCopy->trigger();
    QTest::mouseClick(c.cmdCopy, Qt::LeftButton);
    QCOMPARE(env.messages().calls.size(), 2);
    // The error box is shown over the failing file's path, and the result box over the last file's
    // path.
    QCOMPARE(shown, (QStringList{"D:\\Ads\\61tova01.jpg", "D:\\Ads\\61tova02.jpg"}));
}

void TestCopyPanel::gaugeCaptionReadableOverTheBar() {
    TestEnv env;
    Window win(env);
    Panel3D* gauge = win.panel().ProgressGuage;
    // Pixels clear of the centred caption, near both ends.
    const QPoint nearLeft(gauge->width() / 10, gauge->height() / 2);
    const QPoint nearRight(gauge->width() * 9 / 10, gauge->height() / 2);

    gauge->setFloodPercent(100);
    gauge->setCaption(QStringLiteral("100"));
    QImage image = gauge->grab().toImage();
    // The bar colour is sampled near the left end of a full gauge, clear of the caption.
    const QRgb bar = image.pixel(nearLeft);
    // Somewhere on the bar the caption must differ from it by at least 128 grey levels.
    QVERIFY(contrastOver(image, areaOf(image, bar), bar) >= 128);

    // Half filled under a caption that spans the middle: each part of it
    // stands out from what lies under it.
    gauge->setFloodPercent(50);
    // Forty eights make a caption wide enough to cross the edge of the fill.
    gauge->setCaption(QString(40, QLatin1Char('8')));
    image = gauge->grab().toImage();
    // The filled part is found as the box around every pixel of the bar colour.
    const QRect filled = areaOf(image, bar);
    QVERIFY(filled.contains(nearLeft) && !filled.contains(nearRight));
    const QRgb grey = image.pixel(nearRight);
    // The unfilled background must be at least 100 grey levels lighter than the bar.
    QVERIFY(qGray(grey) - qGray(bar) >= 100);
    QVERIFY(contrastOver(image, filled, bar) >= 128);
    // Taken as a strip as wide as the filled part, less 3 pixels at each side so pixels at the
    // edge of the fill are left out; for example, a fill over x 2..201 gives a strip over x
    // 204..397.
    const QRect unfilled(filled.right() + 3, filled.top(), filled.width() - 6, filled.height());
    // The caption must also stand out by at least 128 grey levels over the unfilled background.
    QVERIFY(contrastOver(image, unfilled, grey) >= 128);
}

QTEST_MAIN(TestCopyPanel)
#include "tst_copypanel.moc"
