// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Printing the ad to a PDF file and to CUPS queues of the test's own, Print
// Setup, copying to the clipboard, and the pop-up menu on the picture.
#include "browser.h"
#include "cupsserver.h"
#include "documents/printrichtext.h"
#include "pdfcheck.h"
#include "platform/clipboard.h"
#include "platform/msgboxstyle.h"
#include "platform/printer.h"
#include "view/popupmenu.h"
#include "widgets/button3d.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

// Each private slot is one test; Qt Test runs initTestCase once before the others. Slots that need
// a print server guard themselves with REQUIRE_CUPS against the shared m_cups.
class TestAdPrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printsTheAdAtItsOwnSize();
    void answeringNoPrintsNothing();
    void beforeAnyYearPrintsTheCover();
    void largePictureIsClippedToOnePage();
    void scanShownReducedPrintsWhole_data();
    void scanShownReducedPrintsWhole();
    void noPrinterIsReported();
    void printSystemAnswerIsReported_data();
    void printSystemAnswerIsReported();
    void printSetupChoiceIsUsed_data();
    void printSetupChoiceIsUsed();
    void popupOffersPrintAndCopy();
    void noPopupBeforeAnyYear();
    void copyingTwiceLeavesOnePicture();
    void clipboardFailureIsReported();

private:
    // One server for the whole run, so its queues keep jobs from earlier tests and rows. The tests
    // therefore compare job lists taken before and after, never absolute counts.
    CupsServer m_cups;
};

namespace {

// The exact confirmation text; several tests check that the first message box shows it.
const QString PrintQuestion = QStringLiteral("Would you like to print this Kestrun Advertisement?");

// A solid picture, so that the page can be measured.
QByteArray solidJpeg(QSize size, QColor color) {
    // A single uniform colour gives the printed page one block that colourBox can find and
    // measure.
    QImage img(size, QImage::Format_RGB32);
    img.fill(color);
    QByteArray out;
    // The buffer writes straight into out, which is returned as the JPEG bytes.
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG", 95);
    return out;
}

// A Browser whose printer writes to a PDF file, so each print can be counted with pdfPageCount and
// rendered for measuring.
struct PdfBrowser : Browser {
    QString pdf;
    PdfBrowser() {
        // The file sits under the environment's root. answeringNoPrintsNothing checks that it does
        // not exist after a No.
        pdf = env.root() + QStringLiteral("/out.pdf");
        auto printer = std::make_shared<PrinterService>();
        printer->setOutputPdf(pdf);
        // The printer is replaced in the constructor, before any test calls start(), so the print
        // menu uses this PDF service.
        env.app().platform.printer = printer;
    }
    // Prints what is on view, answering yes, and gives the first page as
    // printed; a null image when pdftoppm is not installed.
    QImage printedPage() {
        // The replies are queued in order: Yes to the question, then Ok to the result message.
        env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
        form->mnuPrint->trigger();
        // Rendering happens only when exactly one page was written, so a multi-page or missing PDF
        // also gives a null image.
        return pdfPageCount(pdf) == 1 ? renderPdfPage(pdf) : QImage();
    }
};

// The queues of the test's CUPS server.
const QString AdQueue = QStringLiteral("AdQueue");
// The queue that Print Setup switches to from AdQueue in printSetupChoiceIsUsed.
const QString ChosenQueue = QStringLiteral("ChosenQueue");
// initTestCase leaves each of these last three queues in one faulty state, one per failing row of
// printSystemAnswerIsReported_data.
const QString RejectingQueue = QStringLiteral("RejectingQueue");
const QString StoppedQueue = QStringLiteral("StoppedQueue");
const QString ForbiddingQueue = QStringLiteral("ForbiddingQueue");

} // namespace

void TestAdPrint::initTestCase() {
    // If the server does not start, setup returns without failing and leaves no queues. Tests that
    // need them rely on REQUIRE_CUPS.
    m_cups.start();
    if (!m_cups.ok())
        return;
    // All five queues exist before any of them is rejected, stopped or forbidden.
    for (const QString& q : {AdQueue, ChosenQueue, RejectingQueue, StoppedQueue, ForbiddingQueue})
        QVERIFY(m_cups.addQueue(q));
    QVERIFY(m_cups.reject(RejectingQueue));
    QVERIFY(m_cups.stop(StoppedQueue));
    QVERIFY(m_cups.forbid(ForbiddingQueue));
}

void TestAdPrint::printsTheAdAtItsOwnSize() {
    PdfBrowser b;
    b.addFile(1964, 0, solidJpeg(QSize(60, 80), Qt::red));
    b.start();
    b.clickYear(1964);
    b.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    b.form->mnuPrint->trigger();
    const auto& calls = b.env.messages().calls;
    // Exactly two message boxes: the question and the result. A third would mean an extra error or
    // notice.
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].text, PrintQuestion);
    QCOMPARE(calls[0].style, 4 + 32);
    QCOMPARE(calls[0].title, ProductTitle);
    QCOMPARE(calls[1].text, QStringLiteral("Kestrun Advertisement printed!"));
    QCOMPARE(calls[1].style, 48);
    QCOMPARE(calls[1].title, ProductTitle);
    // One page only: the 60 × 80 picture must not spill onto a second page.
    QCOMPARE(pdfPageCount(b.pdf), 1);

    const QImage page = renderPdfPage(b.pdf);
    if (page.isNull())
        SKIP_OR_FAIL("pdftoppm is not installed; the page was not measured.");
    // 60 × 80 pixels at 15 twips each: 900 × 1200 twips, 45 × 60 points, at
    // the top-left corner of the printable area.
    const QRect box = colourBox(page, Qt::red);
    const QMarginsF margins =
        b.app().platform.printer->printer().pageLayout().margins(QPageLayout::Point);
    // Compared in points, so the page must be rendered at one pixel per point. The one-point
    // tolerance covers rounding in rendering.
    QVERIFY2(qAbs(box.width() - 45) <= 1 && qAbs(box.height() - 60) <= 1,
             qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    // The top-left of the red box must meet the left and top margins, so the ad is drawn at the
    // origin of the printable area.
    QVERIFY(qAbs(box.left() - margins.left()) <= 1);
    QVERIFY(qAbs(box.top() - margins.top()) <= 1);
}

void TestAdPrint::answeringNoPrintsNothing() {
    PdfBrowser b;
    b.addAds(1964, {0});
    b.start();
    b.clickYear(1964);
    b.env.messages().replies = {MsgReply::No};
    b.form->mnuPrint->trigger();
    // Only the question was shown; after No, no result message follows and no PDF file is written.
    QCOMPARE(b.env.messages().calls.size(), 1);
    QVERIFY(!QFile::exists(b.pdf));
}

void TestAdPrint::beforeAnyYearPrintsTheCover() {
    PdfBrowser b;
    b.addAds(1964, {0});
    b.start();
    // No year has been clicked, so printing takes what the picture shows before any selection.
    const QImage page = b.printedPage();
    QCOMPARE(b.env.messages().calls.size(), 2);
    QCOMPARE(pdfPageCount(b.pdf), 1);
    if (page.isNull())
        SKIP_OR_FAIL("pdftoppm is not installed; the page was not measured.");
    // The 475 × 555 cover: 356 × 416 points, mostly dark.
    const QRect box = colourBox(page, QColor(20, 30, 60)) | colourBox(page, QColor(10, 15, 35));
    // At 0.75 points a pixel, 475 pixels give 356.25 points. The upper bound of 357 allows for
    // rounding, and the lower bound allows for the lighter parts of the cover not being counted.
    QVERIFY2(box.width() > 300 && box.width() <= 357, qPrintable(QString::number(box.width())));
}

void TestAdPrint::largePictureIsClippedToOnePage() {
    PdfBrowser b;
    b.addFile(1964, 0, solidJpeg(QSize(1100, 1400), Qt::blue));
    b.start();
    b.clickYear(1964);
    const QImage page = b.printedPage();
    QCOMPARE(pdfPageCount(b.pdf), 1);
    if (page.isNull())
        SKIP_OR_FAIL("pdftoppm is not installed; the page was not measured.");
    // 825 × 1050 points do not fit: the picture runs to the page's edges, unscaled.
    const QRect box = colourBox(page, Qt::blue);
    const QMarginsF m =
        b.app().platform.printer->printer().pageLayout().margins(QPageLayout::Point);
    // QRect::right() is inclusive, hence the +1. The blue must reach the printable right edge
    // within a point, which shows the picture was clipped, not scaled.
    QVERIFY(box.right() + 1 >= page.width() - m.right() - 1);
    QVERIFY(box.bottom() + 1 >= page.height() - m.bottom() - 1);
}

void TestAdPrint::scanShownReducedPrintsWhole_data() {
    QTest::addColumn<QSize>("scan");
    QTest::addColumn<QSize>("whole");
    // A picture small enough is copied at its own size.
    QTest::newRow("12 megapixels") << QSize(4000, 3000) << QSize(4000, 3000);
    // Each side is cut to three quarters: 12000 × 0.75 = 9000 and 9000 × 0.75 = 6750.
    QTest::newRow("108 megapixels, beyond the cap") << QSize(12000, 9000) << QSize(9000, 6750);
}

// A scan shown stretched from a reduced decode is copied and printed whole.
void TestAdPrint::scanShownReducedPrintsWhole() {
    QFETCH(QSize, scan);
    QFETCH(QSize, whole);
    PdfBrowser b;
    b.addFile(1964, 0, scanJpeg(scan));
    b.start();
    b.clickYear(1964);
    // The shown picture lacks its whole decode, yet copying must still give the full size.
    QVERIFY(!b.form->PicSrc->ad().hasWhole()); // the stretched view was decoded reduced
    b.form->mnuClip->trigger();
    QCOMPARE(QApplication::clipboard()->image().size(), whole);
    const QImage page = b.printedPage();
    QCOMPARE(b.env.messages().calls.size(), 2);
    if (page.isNull())
        SKIP_OR_FAIL("pdftoppm is not installed; the page was not measured.");
    // The black quarter at 15 twips a pixel: past the page's right edge, and
    // 562.5 points high or past its bottom.
    const QRect box = colourBox(page, Qt::black);
    const QMarginsF m =
        b.app().platform.printer->printer().pageLayout().margins(QPageLayout::Point);
    QVERIFY(box.right() + 1 >= page.width() - m.right() - 1);
    // Integer division first: 3000 / 4 = 750 rows × 0.75 = 562.5 points; 6750 / 4 = 1687 rows ×
    // 0.75 = 1265.25 points.
    const double high = whole.height() / 4 * 0.75;
    // If the black quarter's full height fits above the bottom margin, its height is checked.
    // Otherwise it must be clipped at that margin.
    if (box.top() + high < page.height() - m.bottom())
        QVERIFY2(qAbs(box.height() - high) <= 1.5, qPrintable(QString::number(box.height())));
    else
        QVERIFY(box.bottom() + 1 >= page.height() - m.bottom() - 1);
}

void TestAdPrint::noPrinterIsReported() {
    Browser b;
    // A fresh service replaces the default one before start(), so the app prints through it.
    b.env.app().platform.printer = std::make_shared<PrinterService>();
    b.env.app().platform.printer->printer().setOutputFormat(
        QPrinter::PdfFormat); // no file: nowhere to go
    b.addAds(1964, {0});
    b.start();
    b.clickYear(1964);
    b.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    b.form->mnuPrint->trigger();
    const auto& calls = b.env.messages().calls;
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].text,
             QStringLiteral("No printer is available.\r\n\r\nInstall a printer, then try again."));
    QCOMPARE(calls[1].style, 48);
    QCOMPARE(calls[1].title, ProductTitle);
    // After the failure no override cursor may be left set on the application.
    QVERIFY(!QApplication::overrideCursor());
}

void TestAdPrint::printSystemAnswerIsReported_data() {
    QTest::addColumn<QString>("queue");
    // For failing rows, the reason expected right after the "Nothing was printed." heading.
    QTest::addColumn<QString>("why"); // empty: printed
    QTest::newRow("queue takes the job") << AdQueue << QString();
    QTest::newRow("queue rejects jobs")
        << RejectingQueue << QStringLiteral("The printer \"RejectingQueue\" does not accept jobs.");
    QTest::newRow("queue stopped")
        << StoppedQueue << QStringLiteral("The printer \"StoppedQueue\" is stopped.");
    QTest::newRow("job refused when handed over")
        << ForbiddingQueue << QStringLiteral("The print system refused the job: ");
}

void TestAdPrint::printSystemAnswerIsReported() {
    QFETCH(QString, queue);
    QFETCH(QString, why);
    REQUIRE_CUPS(m_cups);
    Browser b;
    b.addAds(1964, {0});
    b.start();
    b.clickYear(1964);
    // The queue is chosen on the app's own printer service after start(), so this print goes to
    // the row's queue.
    printerOf(b.app().platform).printer().setPrinterName(queue);
    // Job ids already in the queue, including those from earlier rows, are recorded so that only
    // this print counts.
    const QList<int> before = m_cups.jobs(queue);
    b.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    b.form->mnuPrint->trigger();
    const auto& calls = b.env.messages().calls;
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[1].style, 48);
    QCOMPARE(calls[1].title, ProductTitle);
    const QList<int> after = m_cups.jobs(queue);
    if (why.isEmpty()) {
        QCOMPARE(calls[1].text, QStringLiteral("Kestrun Advertisement printed!"));
        QCOMPARE(after.size(), before.size() + 1);
        // The job the queue took holds a one-page PDF of the ad.
        QCOMPARE(pdfPageCountOf(m_cups.document(after.last())), 1);
    } else {
        QVERIFY2(calls[1].text.startsWith(QStringLiteral("Nothing was printed.\r\n\r\n") + why),
                 qPrintable(calls[1].text));
        // A refused or rejected print must leave no job waiting either.
        QCOMPARE(after, before); // nothing waits in the queue either
    }
}

void TestAdPrint::printSetupChoiceIsUsed_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// The real dialog, driven: another printer and landscape paper, then OK or
// Cancel; the next ad and document go where the dialog left the printer.
void TestAdPrint::printSetupChoiceIsUsed() {
    QFETCH(bool, accept);
    REQUIRE_CUPS(m_cups);
    Browser b;
    b.addAds(1964, {0});
    b.start();
    b.clickYear(1964);
    PrinterService& service = printerOf(b.app().platform);
    service.printer().setPrinterName(AdQueue);

    QString okText;
    // The zero-delay timer fires inside the modal event loop that mnuSetup's trigger runs below,
    // once the dialog is active.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // A QVERIFY failing in this lambda returns only from the lambda, so okText is checked
        // again after the dialog closes.
        QVERIFY(dialog);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(buttons);
        okText = buttons->button(QDialogButtonBox::Ok)->text();
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        printers->setCurrentIndex(printers->findText(ChosenQueue));
        // Queued before the properties button opens its own modal dialog, so it fires inside that
        // dialog's loop, chooses landscape and presses OK.
        QTimer::singleShot(0, [] {
            QWidget* properties = QApplication::activeModalWidget();
            QVERIFY(properties);
            auto* radio = properties->findChild<QRadioButton*>(QStringLiteral("landscape"));
            QVERIFY(radio);
            radio->click();
            properties->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("properties"))->click();
        // Runs after the properties dialog has closed. Cancel must drop both the printer and the
        // paper choice.
        buttons->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    b.form->mnuSetup->trigger();
    QCOMPARE(okText, QStringLiteral("OK"));
    QVERIFY(b.env.messages().calls.isEmpty());

    // With Cancel both jobs must stay on AdQueue; with OK both go to ChosenQueue.
    const QString expected = accept ? ChosenQueue : AdQueue;
    const QString other = accept ? AdQueue : ChosenQueue;
    const QList<int> before = m_cups.jobs(expected);
    const QList<int> otherBefore = m_cups.jobs(other);
    b.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    b.form->mnuPrint->trigger();
    QTextDocument doc(QStringLiteral("A document after Print Setup."));
    // A second job, from a rich-text document, through the same service the dialog changed.
    QCOMPARE(PrintRichText(service, doc, 1440, 1440, 1440, 1440).outcome, PrintResult::Printed);

    const QList<int> after = m_cups.jobs(expected);
    // Two new jobs: the ad and the document. The other queue must gain none.
    QCOMPARE(after.size(), before.size() + 2);
    QCOMPARE(m_cups.jobs(other), otherBefore);
    // Each new job is landscape exactly when the dialog was accepted.
    for (int job : after.mid(before.size()))
        QCOMPARE(pdfIsLandscape(m_cups.document(job)), accept);
}

void TestAdPrint::popupOffersPrintAndCopy() {
    PdfBrowser b;
    // Two ads of 900 × 900 for 1964.
    b.addAds(1964, {0, 1}, QSize(900, 900));
    b.start();
    Form1& f = *b.form;
    b.clickYear(1964);

    // Right button on the stretched picture, then the print item.
    QStringList items;
    // The menu is opened by the right click below and blocks in its own loop. The 100 ms delay
    // lets it appear before the lambda looks for it.
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu, f.mnuCopyPrint);
        for (QAction* a : menu->actions())
            items << a->text();
        f.mnuPrintCopy[1]->trigger();
        // Closing the menu ends its loop, so the mouse click below returns.
        menu->close();
    });
    b.env.messages().replies = {MsgReply::Yes, MsgReply::Ok};
    QTest::mouseClick(f.Image1, Qt::RightButton, {}, QPoint(50, 50));
    QCOMPARE(items, (QStringList{"Print this Ad?", "Copy this Ad to the Windows Clipboard?"}));
    QCOMPARE(b.env.messages().calls.size(), 2);
    QCOMPARE(b.env.messages().calls[0].text, PrintQuestion);
    QCOMPARE(pdfPageCount(b.pdf), 1);

    // In the zoomed view, on picDest: the copy item.
    QTest::mouseClick(f.cmdZoom, Qt::LeftButton);
    // The clipboard is emptied first, so the comparison below can only pass through this copy.
    QApplication::clipboard()->clear();
    QTimer::singleShot(100, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        f.mnuPrintCopy[2]->trigger();
        menu->close();
    });
    QTest::mouseClick(f.picDest, Qt::RightButton, {}, QPoint(50, 50));
    QCOMPARE(QApplication::clipboard()->image(), f.Image1->ad().whole());
    // Copying shows no message, so the count stays at the two from printing.
    QCOMPARE(b.env.messages().calls.size(), 2); // no message after copying

    // Left and middle buttons open nothing; Escape dismisses without a click.
    QTest::mouseClick(f.picDest, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!QApplication::activePopupWidget());
    QTimer::singleShot(100, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::mouseClick(f.picDest, Qt::RightButton, {}, QPoint(50, 50));
    // Escape closed the menu without running an item, so no message was added.
    QCOMPARE(b.env.messages().calls.size(), 2);
}

void TestAdPrint::noPopupBeforeAnyYear() {
    Browser b;
    b.addAds(1964, {0});
    b.start();
    Form1& f = *b.form;
    bool opened = false;
    // The lambda records any popup and closes it, so a menu that wrongly opens cannot block the
    // test.
    QTimer::singleShot(100, [&] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            menu->close();
        }
    });
    QTest::mouseClick(f.Image1, Qt::RightButton, {}, QPoint(50, 50)); // disabled: ignored
    // Enabled by a failed first selection, but still without a picture.
    b.env.messages().replies = {MsgReply::Retry};
    b.clickYear(1990);
    QVERIFY(f.Image1->isEnabled());
    // The handler is called directly because the picture is enabled now but still has no ad.
    Image1_MouseUp(f, Qt::RightButton);
    // The 200 ms wait outlasts the 100 ms timer, so opened reflects any popup.
    QTest::qWait(200);
    QVERIFY(!opened);
}

void TestAdPrint::copyingTwiceLeavesOnePicture() {
    Browser b;
    b.addAds(1964, {0}, QSize(70, 90));
    b.start();
    b.clickYear(1964);
    // Text is placed first; the check below shows copying replaced it rather than adding to it.
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    b.form->mnuClip->trigger();
    // A second copy must still leave one picture, equal to the ad's whole image.
    b.form->mnuClip->trigger();
    const QImage onClipboard = QApplication::clipboard()->image();
    QCOMPARE(onClipboard.size(), QSize(70, 90));
    QCOMPARE(onClipboard, b.form->Image1->ad().whole());
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    QVERIFY(b.env.messages().calls.isEmpty());
}

void TestAdPrint::clipboardFailureIsReported() {
    struct Unreachable : ClipboardService {
        // Only clear() is overridden to fail; this failure alone must stop the copy.
        bool clear() override { return false; }
    };
    Browser b;
    b.env.app().platform.clipboard = std::make_shared<Unreachable>();
    b.addAds(1964, {0});
    b.start();
    b.clickYear(1964);
    b.env.messages().replies = {MsgReply::Ok};
    b.form->mnuClip->trigger();
    // A single message box, answered with the one queued Ok.
    QCOMPARE(b.env.messages().calls.size(), 1);
    QCOMPARE(b.env.messages().calls[0].text,
             QStringLiteral("The clipboard could not be opened. The Kestrun Advertisement was "
                            "not copied."));
    QCOMPARE(b.env.messages().calls[0].style, 48);
    QCOMPARE(b.env.messages().calls[0].title, ProductTitle);
}

QTEST_MAIN(TestAdPrint)
#include "tst_adprint.moc"
