// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The normal, zoomed-in and wide views, switched by the buttons and the
// double-clicks on the real window.
#include "browser.h"
#include "platform/diskspace.h"
#include "store/copypanel.h"
#include "widgets/button3d.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"
#include "widgets/scrollbar.h"
#include "widgets/spinbutton.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

class TestViewModes : public QObject {
    Q_OBJECT
private slots:
    void nothingBeforeTheFirstYear();
    void zoomInLayout();
    void wideLayout();
    void zoomOutRestoresTheNormalView_data();
    void zoomOutRestoresTheNormalView();
    void toggleNamesTheOtherView();
    void doubleClickOnTheWidePicture();
    void zoomEntryStartsAtTheTopLeft();
    void newAdWhileZoomedStaysZoomed();
    void zoomSteps();
    void copyPanelStaysInFront_data();
    void copyPanelStaysInFront();
    void counterIsOnlyADisplay();
    void keysScrollTheZoomedAd();
    void keyboardInTheZoomedView();
    void adMeetsTheScreensPixels();
    void scanBeyondTheCap();
};

namespace {

void startOnYear(Browser& b, int year, QSize size = QSize(1000, 1300)) {
    b.addAds(year, {0, 1}, size);
    b.start();
    b.clickYear(year);
}

// The normal view of the state table.
void verifyNormal(Form1& f) {
    QVERIFY(f.Image1->isVisible());
    QCOMPARE(f.Image1->geometry(), QRect(328, 0, 443, 555));
    QVERIFY(!f.picDest->isVisible());
    QVERIFY(!f.VScr->isVisible());
    QVERIFY(!f.HScroll1->isVisible());
    QVERIFY(f.SSPanel2->isVisible());
    QVERIFY(f.StatusDay->isVisible() && f.StatusDate->isVisible() && f.StatusTime->isVisible());
    QVERIFY(f.panText3->isVisible());
    QVERIFY(!f.panParent->isVisible());
    QVERIFY(!f.cmdZoomOut->isVisible() && !f.SSCommand1->isVisible() && !f.SSCommand5->isVisible());
    QVERIFY(f.cmdZoom->isEnabled() && f.cmdWide->isEnabled() && f.SSCommand2->isEnabled());
    const QString covered = unreachable(
        {USABLE(f.Image1), USABLE(f.cmdYear[0]), USABLE(f.cmdYear[12]), USABLE(f.cmdYear[35]),
         USABLE(f.cmdWide), USABLE(f.cmdZoom), USABLE(f.SSCommand2), USABLE(f.StatusDay),
         USABLE(f.StatusDate), USABLE(f.StatusTime), USABLE(f.panText3), USABLE(f.PnlCoStar),
         USABLE(f.SpinButton1->upArrow()), USABLE(f.SpinButton1->downArrow()), USABLE(f.Text1)});
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
}

void verifyZoomed(Form1& f) {
    QVERIFY(!f.Image1->isVisible());
    QVERIFY(f.picDest->isVisible());
    QCOMPARE(f.picDest->size(), QSize(775 + f.HScroll1->Value(), 492 + f.VScr->Value()));
    QVERIFY(f.VScr->isVisible() && f.HScroll1->isVisible());
    QCOMPARE(f.VScr->height(), 492);
    QVERIFY(!f.panText3->isVisible());
    QVERIFY(f.panParent->isVisible());
    QCOMPARE(f.panParent->x(), 456);
    QVERIFY(f.cmdZoomOut->isVisible() && f.SSCommand1->isVisible() && f.SSCommand5->isVisible());
    QCOMPARE(f.SSCommand5->text(), QStringLiteral("Wide"));
    // picDest in front of the panel, VScr in front of picDest.
    const QObjectList& kids = f.client()->children();
    QVERIFY(kids.indexOf(f.picDest) > kids.indexOf(f.SSPanel2));
    QVERIFY(kids.indexOf(f.VScr) > kids.indexOf(f.picDest));
    const QString covered = unreachable(
        {USABLE(f.picDest), USABLE(f.VScr), USABLE(f.HScroll1), USABLE(f.cmdZoomOut),
         USABLE(f.SSCommand5), USABLE(f.SSCommand1), USABLE(f.panParent), USABLE(f.PnlCoStar),
         USABLE(f.SpinButton1->upArrow()), USABLE(f.SpinButton1->downArrow()), USABLE(f.Text1)});
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
}

void verifyWide(Form1& f) {
    QVERIFY(f.Image1->isVisible());
    QCOMPARE(f.Image1->geometry(), QRect(6, 0, 793, 508));
    QVERIFY(!f.picDest->isVisible() && !f.VScr->isVisible() && !f.HScroll1->isVisible());
    QVERIFY(!f.SSPanel2->isVisible());
    QVERIFY(!f.StatusDay->isVisible() && !f.StatusDate->isVisible() && !f.StatusTime->isVisible());
    QVERIFY(!f.panText3->isVisible());
    QVERIFY(f.panParent->isVisible());
    QVERIFY(f.cmdZoomOut->isVisible() && f.SSCommand1->isVisible() && f.SSCommand5->isVisible());
    QCOMPARE(f.SSCommand5->text(), QStringLiteral("Zoom In"));
    QVERIFY(!f.cmdZoom->isEnabled() && !f.cmdWide->isEnabled() && !f.SSCommand2->isEnabled());
    const QString covered = unreachable(
        {USABLE(f.Image1), USABLE(f.cmdZoomOut), USABLE(f.SSCommand5), USABLE(f.SSCommand1),
         USABLE(f.panParent), USABLE(f.PnlCoStar), USABLE(f.SpinButton1->upArrow()),
         USABLE(f.SpinButton1->downArrow()), USABLE(f.Text1)});
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
}

// Room enough for the copy, whatever the machine has.
class AmpleDiskSpace : public DiskSpace {
public:
    std::optional<qint64> freeBytes(const QString&) const override { return 1LL << 40; }
};

} // namespace

void TestViewModes::nothingBeforeTheFirstYear() {
    Browser b;
    b.addAds(1964, {0});
    b.start();
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    userClick(f.cmdWide);
    userDoubleClick(f.Image1);
    QCOMPARE(f.Image1->geometry(), QRect(328, 0, 443, 555));
    QVERIFY(!f.picDest->isVisible());
    QVERIFY(f.SSPanel2->isVisible());
    QCOMPARE(b.app().ZoomMode, QStringLiteral("1"));
}

void TestViewModes::zoomInLayout() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    verifyZoomed(f);
    QCOMPARE(f.picDest->geometry(), QRect(8, 0, 775, 492));
    QCOMPARE(b.app().ZoomMode, QStringLiteral("1"));
    QVERIFY(!f.cmdZoom->isEnabled());
    QVERIFY(f.cmdWide->isEnabled());
    QVERIFY(!f.SSCommand2->isEnabled()); // kept as it was
    QVERIFY(!f.SSPanel2->isVisible());   // under the picture, out of Tab's way
    QCOMPARE(f.VScr->Max(), 1300 - 492); // the range fits the new height
    QCOMPARE(f.HScroll1->Max(), 1000 - 795);
    QCOMPARE(f.picDest->toolTip(),
             QStringLiteral("Double click on the ad image to \"zoom in\" and \"zoom out\"."));
}

void TestViewModes::wideLayout() {
    Browser b;
    b.addAds(1974, {0}, QSize(1000, 1300));
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdWide);
    verifyWide(f);
    QCOMPARE(b.app().ZoomMode, QStringLiteral("0"));
    // A new ad while wide is stretched into the wide rectangle.
    QTest::mouseClick(f.cmdYear[10], Qt::LeftButton); // covered, but still a button
    QVERIFY(b.showsFile(1974, 0));
    QCOMPARE(f.Image1->geometry(), QRect(6, 0, 793, 508));
}

void TestViewModes::zoomOutRestoresTheNormalView_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("how");
    QTest::newRow("zoomed, Zoom Out") << "zoom"
                                      << "button";
    QTest::newRow("zoomed, double-click") << "zoom"
                                          << "dblclick";
    QTest::newRow("wide, Zoom Out") << "wide"
                                    << "button";
}

void TestViewModes::zoomOutRestoresTheNormalView() {
    QFETCH(QString, from);
    QFETCH(QString, how);
    Browser b;
    startOnYear(b, 1999);
    Form1& f = *b.form;
    userClick(from == QLatin1String("zoom") ? f.cmdZoom : f.cmdWide);
    f.cmdYear[5]->setFocus();
    if (how == QLatin1String("button"))
        userClick(f.cmdZoomOut);
    else
        userDoubleClick(f.picDest);
    verifyNormal(f);
    QCOMPARE(b.focusedYear(), 1964); // the year after 1999
    QCOMPARE(b.app().ZoomMode,
             from == QLatin1String("zoom") ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestViewModes::toggleNamesTheOtherView() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    QCOMPARE(f.SSCommand5->text(), QStringLiteral("Wide"));
    userClick(f.SSCommand5);
    verifyWide(f);
    QCOMPARE(b.app().ZoomMode, QStringLiteral("0"));
    userClick(f.SSCommand5);
    verifyZoomed(f);
    // The toggle brings back the status panels; the year panel is under the picture.
    QVERIFY(!f.SSPanel2->isVisible() && f.StatusTime->isVisible());
    QCOMPARE(b.app().ZoomMode, QStringLiteral("1"));

    // Wide, Zoom Out, then a double-click: the toggle reads "Wide" and leads there.
    userClick(f.cmdZoomOut);
    userClick(f.cmdWide);
    userClick(f.cmdZoomOut);
    userDoubleClick(f.Image1);
    verifyZoomed(f);
    userClick(f.SSCommand5);
    verifyWide(f);
}

void TestViewModes::doubleClickOnTheWidePicture() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdWide);
    userDoubleClick(f.Image1);
    // Still wide, but the three buttons are enabled again.
    QVERIFY(f.Image1->isVisible());
    QCOMPARE(f.Image1->geometry(), QRect(6, 0, 793, 508));
    QVERIFY(f.cmdZoom->isEnabled() && f.cmdWide->isEnabled() && f.SSCommand2->isEnabled());
    // A second double-click zooms in with the panels still hidden.
    userDoubleClick(f.Image1);
    verifyZoomed(f);
    QVERIFY(!f.SSPanel2->isVisible());
    QVERIFY(!f.StatusDay->isVisible());
    QVERIFY(f.cmdZoom->isEnabled()); // enabled again at once by the double-click
}

void TestViewModes::zoomEntryStartsAtTheTopLeft() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    QCOMPARE(f.picDest->pos(), QPoint(8, 0)); // the 8-pixel margin until the first scroll
    f.HScroll1->setValue(120);
    f.VScr->setValue(200);
    QCOMPARE(f.picDest->geometry(), QRect(-120, -200, 895, 692));
    f.HScroll1->setValue(0);
    QCOMPARE(f.picDest->x(), 0); // the margin is gone
    f.HScroll1->setValue(50);
    userClick(f.cmdZoomOut);
    userClick(f.cmdZoom);
    QCOMPARE(f.VScr->Value(), 0);
    QCOMPARE(f.HScroll1->Value(), 0);
    QCOMPARE(f.picDest->geometry(), QRect(0, 0, 775, 492));
}

void TestViewModes::newAdWhileZoomedStaysZoomed() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    f.VScr->setValue(100);
    b.spinUp();
    verifyZoomed(f);
    QVERIFY(b.showsFile(1964, 1));
    QCOMPARE(f.picDest->ad().cacheKey(), f.PicSrc->ad().cacheKey());
    QCOMPARE(f.VScr->Value(), 0);
}

// Ctrl+wheel, Ctrl+− / Ctrl++ and Ctrl+0 in the zoomed view: the ranges follow
// the zoomed size, the point under the pointer (the view's centre for keys)
// stays, the whole ad is a level, and every zoomed view opens at 100 %.
void TestViewModes::zoomSteps() {
    Browser b;
    startOnYear(b, 1964); // 1000 x 1300 ads
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    QCOMPARE(f.picDest->zoom(), 1.0);
    const auto pointAt = [&f](QPoint client) {
        return QPointF(client - f.picDest->pos()) / f.picDest->zoom();
    };
    const auto rangesFit = [&f](double zoom) {
        QCOMPARE(f.picDest->zoom(), zoom);
        QCOMPARE(f.VScr->Max(), qRound(1300 * zoom) - 492);
        QCOMPARE(f.HScroll1->Max(), qRound(1000 * zoom) - 795);
    };
    const QPoint mouse(500, 300);
    QPointF under = pointAt(mouse);
    QWheelEvent up(QPointF(mouse - f.picDest->pos()), f.picDest->mapToGlobal(QPointF(0, 0)),
                   QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(f.picDest, &up);
    rangesFit(1.5);
    QVERIFY((pointAt(mouse) - under).manhattanLength() < 2);

    const QPoint centre(8 + 775 / 2, 492 / 2);
    QList<double> levels;
    for (int i = 0; i < 4; ++i) {
        under = pointAt(centre);
        QTest::keyClick(f.cmdZoomOut, Qt::Key_Minus, Qt::ControlModifier);
        levels << f.picDest->zoom();
        // Where the bars can still move that far (they stop at their ends).
        if (i == 0)
            QVERIFY((pointAt(centre) - under).manhattanLength() < 2);
    }
    const double whole = 492.0 / 1300;
    QCOMPARE(levels, (QList<double>{1, 2.0 / 3, 0.5, whole}));
    rangesFit(whole);
    const auto* label = f.client()->findChild<QLabel*>(QStringLiteral("zoomLevel"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Zoom: whole ad (38%)"));
    QTRY_VERIFY(!label->isVisible());

    b.spinUp(); // the next ad keeps the level
    rangesFit(whole);
    QTest::keyClick(f.cmdZoomOut, Qt::Key_0, Qt::ControlModifier);
    rangesFit(1);
    QTest::keyClick(f.cmdZoomOut, Qt::Key_Plus, Qt::ControlModifier);
    rangesFit(1.5);
    QCOMPARE(f.picDest->size(), QSize(775 + f.HScroll1->Value(), 492 + f.VScr->Value()));
    userClick(f.cmdZoomOut);
    userClick(f.cmdZoom);
    rangesFit(1);
}

void TestViewModes::copyPanelStaysInFront_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    QTest::newRow("normal, then wide") << "normal"
                                       << "wide";
    QTest::newRow("zoomed, then wide") << "zoom"
                                       << "wide";
    QTest::newRow("wide, then zoom out") << "wide"
                                         << "out";
    QTest::newRow("wide, then zoomed") << "wide"
                                       << "toggle";
}

// The copy panel opened over any view stays usable whatever view comes next.
void TestViewModes::copyPanelStaysInFront() {
    QFETCH(QString, first);
    QFETCH(QString, then);
    Browser b;
    b.app().platform.diskSpace = std::make_shared<AmpleDiskSpace>();
    startOnYear(b, 1964);
    Form1& f = *b.form;
    if (first == QLatin1String("zoom"))
        userClick(f.cmdZoom);
    else if (first == QLatin1String("wide"))
        userClick(f.cmdWide);
    f.mnuCopy->trigger();
    QVERIFY(f.pnlProgress->isVisible());
    const auto panelUsable = [&f] {
        return unreachable({USABLE(f.copyPanel->cmdCopy), USABLE(f.copyPanel->cmdCancel),
                            USABLE(f.copyPanel->ProgressGuage), USABLE(f.copyPanel->Text2)});
    };
    QString covered = panelUsable();
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
    if (then == QLatin1String("wide"))
        userClick(first == QLatin1String("zoom") ? f.SSCommand5 : f.cmdWide);
    else if (then == QLatin1String("out"))
        userClick(f.cmdZoomOut);
    else
        userClick(f.SSCommand5);
    covered = panelUsable();
    QVERIFY2(covered.isEmpty(), qPrintable(covered));
    userClick(f.copyPanel->cmdCancel);
    QVERIFY(!f.pnlProgress->isVisible());
}

// Keys that reach the counter (the disabled Zoom In button hands the focus
// on) leave its text alone.
void TestViewModes::counterIsOnlyADisplay() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    f.Text1->setFocus();
    QTest::keyClicks(f.Text1, QStringLiteral(",.x"));
    QTest::keyClick(f.Text1, Qt::Key_Backspace);
    QCOMPARE(b.counter(), QStringLiteral("1 of 2"));
    // Focus arriving by Tab does not show its text selected.
    f.Text1->clearFocus();
    f.Text1->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!f.Text1->hasSelectedText());
}

// A click on a scroll bar gives it the keyboard, and the keys then scroll the
// picture as the bar's own arrows do.
void TestViewModes::keysScrollTheZoomedAd() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    userClick(f.cmdZoom);
    userClick(f.VScr);
    QCOMPARE(QApplication::focusWidget(), f.VScr);
    const int track = f.VScr->Value(); // the click in the track moved it a page
    QTest::keyClick(f.VScr, Qt::Key_Down);
    QCOMPARE(f.VScr->Value(), track + f.VScr->singleStep());
    QCOMPARE(f.picDest->y(), -f.VScr->Value());
    QTest::keyClick(f.VScr, Qt::Key_End);
    QCOMPARE(f.VScr->Value(), f.VScr->Max());
    QCOMPARE(f.picDest->y(), -f.VScr->Max());
    QTest::keyClick(f.VScr, Qt::Key_Home);
    QCOMPARE(f.VScr->Value(), 0);

    userClick(f.HScroll1);
    QCOMPARE(QApplication::focusWidget(), f.HScroll1);
    const int across = f.HScroll1->Value();
    QTest::keyClick(f.HScroll1, Qt::Key_PageDown);
    QCOMPARE(f.HScroll1->Value(), qMin(f.HScroll1->Max(), across + f.HScroll1->pageStep()));
    QCOMPARE(f.picDest->x(), -f.HScroll1->Value());
    // Right moves the thumb right, Left back.
    QTest::keyClick(f.HScroll1, Qt::Key_Home);
    QTest::keyClick(f.HScroll1, Qt::Key_Right);
    QCOMPARE(f.HScroll1->Value(), f.HScroll1->singleStep());
    QTest::keyClick(f.HScroll1, Qt::Key_Left);
    QCOMPARE(f.HScroll1->Value(), 0);
    // And on the vertical bar Right moves down (towards the maximum), Left up.
    QTest::keyClick(f.VScr, Qt::Key_Right);
    QCOMPARE(f.VScr->Value(), f.VScr->singleStep());
    QTest::keyClick(f.VScr, Qt::Key_Left);
    QCOMPARE(f.VScr->Value(), 0);
}

// The zoomed view by keyboard alone: Enter presses a button, Tab reaches only
// what shows, in the order it shows, and the spin control and counter step.
void TestViewModes::keyboardInTheZoomedView() {
    Browser b;
    startOnYear(b, 1964);
    Form1& f = *b.form;
    f.cmdZoom->setFocus();
    QTest::keyClick(f.cmdZoom, Qt::Key_Return);
    verifyZoomed(f);
    f.VScr->setFocus();
    QList<QWidget*> order;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    QCOMPARE(order, (QList<QWidget*>{f.HScroll1, f.SpinButton1, f.Text1, f.SSCommand5, f.cmdZoomOut,
                                     f.SSCommand1, f.VScr}));
    for (QWidget* w : {static_cast<QWidget*>(f.VScr), static_cast<QWidget*>(f.SpinButton1)}) {
        f.SSCommand1->setFocus();
        const QImage unfocused = w->grab().toImage();
        w->setFocus();
        QVERIFY2(w->grab().toImage() != unfocused, "the focus does not show");
    }
    // One step per key; the focus stays on the control the keys are pressed on.
    const QList<QPair<QWidget*, int>> keys{{f.SpinButton1, Qt::Key_Right},
                                           {f.SpinButton1, Qt::Key_Left},
                                           {f.SpinButton1, Qt::Key_Up},
                                           {f.Text1, Qt::Key_Comma}};
    QStringList counters;
    for (const auto& [w, key] : keys) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), w);
        counters << b.counter();
    }
    QCOMPARE(counters, (QStringList{"2 of 2", "1 of 2", "2 of 2", "1 of 2"}));
    QVERIFY(b.showsFile(1964, 0));
    QTest::keyClick(f.cmdZoomOut, Qt::Key_Enter);
    verifyNormal(f);
}

namespace {

// Columns of a grab, along its middle row, that differ from the next one by
// more than half the grey scale.
int edgesAcross(const QImage& shot) {
    int edges = 0;
    for (int x = 0; x + 1 < shot.width(); ++x)
        edges += qAbs(qGray(shot.pixel(x, shot.height() / 2)) -
                      qGray(shot.pixel(x + 1, shot.height() / 2))) > 128;
    return edges;
}

} // namespace

// Run at several scales (QT_SCALE_FACTOR): an ad of black and white stripes
// one picture pixel wide, as many as the device pixels of the normal view.
// Made at the device size the stripes stay sharp; made at the logical size
// and enlarged they would turn grey.
void TestViewModes::adMeetsTheScreensPixels() {
    const qreal ratio = qApp->devicePixelRatio();
    const QSize device(qCeil(443 * ratio - 0.01), qCeil(555 * ratio - 0.01));
    QImage stripes(device, QImage::Format_RGB32);
    for (int x = 0; x < device.width(); ++x)
        for (int y = 0; y < device.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && stripes.save(&buffer, "JPG", 100));
    Browser b;
    b.addFile(1964, 0, jpeg);
    b.addFile(1964, 1, jpeg); // the look-ahead prepares this one
    b.start();
    b.clickYear(1964);
    Form1& f = *b.form;
    const QImage normal = f.Image1->grab().toImage();
    QCOMPARE(normal.size(), device);
    QVERIFY2(edgesAcross(normal) > device.width() * 9 / 10, qPrintable(QString::number(ratio)));
    QTest::keyClick(f.cmdYear[1], Qt::Key_Period);
    QVERIFY(b.showsFile(1964, 1));
    QVERIFY(edgesAcross(f.Image1->grab().toImage()) > device.width() * 9 / 10);

    // At natural size each picture pixel is a whole number of device pixels
    // wide at a whole ratio, all of them alike.
    if (ratio == std::floor(ratio)) {
        userClick(f.cmdZoom);
        QImage zoomed = f.picDest->grab().toImage();
        zoomed = zoomed.copy(0, 0, qMin(zoomed.width(), device.width() * int(ratio)), 8);
        QCOMPARE(edgesAcross(zoomed), zoomed.width() / int(ratio) - 1);
    }
}

// A 108-megapixel scan: shown at once, stretched from a reduced decode; at
// natural size and on the clipboard the largest reduction within the cap.
void TestViewModes::scanBeyondTheCap() {
    Browser b;
    b.addFile(1964, 0, scanJpeg(QSize(12000, 9000)));
    b.start();
    b.clickYear(1964);
    Form1& f = *b.form;
    QVERIFY(b.env.messages().calls.isEmpty());
    QCOMPARE(f.PicSrc->size(), QSize(9000, 6750)); // six eighths of each side
    QVERIFY(!f.PicSrc->ad().hasWhole());
    const QImage normal = f.Image1->grab().toImage();
    userClick(f.cmdZoom);
    QCOMPARE(f.VScr->Max(), 6750 - 492);
    QCOMPARE(f.HScroll1->Max(), 9000 - 795);
    // The black quarter ends at 2250, 1687 at natural size.
    f.HScroll1->setValue(2240);
    f.VScr->setValue(1677);
    const QImage corner = f.picDest->grab(QRect(2240, 1677, 20, 20)).toImage();
    QVERIFY(qGray(corner.pixel(4, 4)) < 40 && qGray(corner.pixel(15, 15)) > 160);
    // The stretched view is that picture reduced, but for a pixel at its edges.
    const QImage reduced = f.PicSrc->ad().whole().scaled(normal.size(), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation);
    int differ = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            differ += qAbs(qGray(normal.pixel(x, y)) - qGray(reduced.pixel(x, y))) > 24;
    QVERIFY2(differ < normal.width() + normal.height(), qPrintable(QString::number(differ)));
    f.mnuClip->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(9000, 6750));
    QVERIFY(b.env.messages().calls.isEmpty());
}

QTEST_MAIN(TestViewModes)
#include "tst_viewmodes.moc"
