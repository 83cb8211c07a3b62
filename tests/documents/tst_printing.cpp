// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Rich text printed page by page to a PDF file: page counts, one-inch
// margins from the paper's edges, documents that are empty or long, and the
// ways a job can fail, on CUPS queues of the test's own too.
#include "cupsserver.h"
#include "documents/printrichtext.h"
#include "documents/richtextpages.h"
#include "pdfcheck.h"
#include "platform/printer.h"
#include "rtftesthelpers.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>
#include <climits>

// Tests that rich text printed through PrintRichText gets the right page count, one-inch margins
// measured from the paper's edges, and a clear outcome when a job cannot print. Most tests point a
// PrinterService at a PDF in m_dir, print with every margin at 1440, then read the PDF back for
// its page count and word boxes. Word checks need pdftotext and go through SKIP_OR_FAIL when it is
// missing. The CUPS server starts once in initTestCase. printSystemAnswer makes its four queues on
// its first row only, and m_queuesMade keeps the later rows from making them again.
class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void onePage();
    void marginsFromThePaperEdges_data();
    void marginsFromThePaperEdges();
    void emptyDocument();
    void manyPages();
    void pageBreakStartsAPage();
    void pictureTallerThanThePage();
    void noPrinter();
    void marginsLeaveNoRoom_data();
    void marginsLeaveNoRoom();
    void outputCannotBeWritten();
    void printSystemAnswer_data();
    void printSystemAnswer();
    void formatRangeAnswersTheFirstCharacterThatDidNotFit();

private:
    // Shared by every test: it is started once, and printSystemAnswer adds its queues and reads
    // back their jobs.
    CupsServer m_cups;
    // Set after the queues exist, so the later data rows of printSystemAnswer reuse them.
    bool m_queuesMade = false;
    QTemporaryDir m_dir;
    // The file is named after the test, so each data row of a data-driven test overwrites the same
    // PDF.
    QString pdf(const QString& name) const { return m_dir.filePath(name + ".pdf"); }
};

namespace {

// A margin of 1440 comes out as one inch, so text should start 72 points in from the paper's edge.
constexpr double Inch = 72.0; // points
// Slack in points allowed between a word's box and the margin it should touch.
constexpr double Tolerance = 3.0;

// Each paragraph starts with a three-digit number, so i = 7 gives "Line007". pdftotext reads it as
// a single word that tests can compare in order.
QByteArray paragraphs(int count) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\fs24 ";
    for (int i = 1; i <= count; ++i)
        rtf +=
            "Line" + QByteArray::number(i).rightJustified(3, '0') + " of the long document\\par ";
    return rtf + "}";
}

// Sets the output file before printing, so the job goes to the PDF and not to a queue.
PrintResult printTo(PrinterService& service, const QString& file, const QByteArray& rtf) {
    service.setOutputPdf(file);
    const auto doc = readDoc(rtf);
    return PrintRichText(service, *doc, 1440, 1440, 1440, 1440);
}

} // namespace

void TestPrinting::initTestCase() {
    // No queue yet: until printSystemAnswer the print system has no printer.
    m_cups.start();
}

void TestPrinting::onePage() {
    PrinterService service;
    const QString file = pdf(QStringLiteral("one"));
    const PrintResult r = printTo(service, file, "{\\rtf1 Hello printed world.\\par}");
    QCOMPARE(r.outcome, PrintResult::Printed);
    QCOMPARE(r.pages, 1);
    QCOMPARE(pdfPageCount(file), 1);
    // The page count is checked before this point, so a missing pdftotext only drops the word
    // checks.
    if (!havePdfToText())
        SKIP_OR_FAIL("pdftotext is not installed");
    const QList<PdfWord> words = pdfWords(file);
    // The full stop stays attached to "world.", which is why three words are expected.
    QCOMPARE(words.size(), 3);
    QCOMPARE(words[0].text, QStringLiteral("Hello"));
}

void TestPrinting::marginsFromThePaperEdges_data() {
    QTest::addColumn<QMarginsF>("unprintable"); // millimetres
    QTest::addColumn<int>("pageSize");
    QTest::newRow("no border, A4") << QMarginsF(0, 0, 0, 0) << int(QPageSize::A4);
    QTest::newRow("wide border, A4") << QMarginsF(15, 20, 10, 12) << int(QPageSize::A4);
    QTest::newRow("border, Letter") << QMarginsF(6, 6, 6, 6) << int(QPageSize::Letter);
}

// The printer's unprintable border must not shift the text. With the wide A4 row, a 15 mm left
// border is about 42.5 points. If the margin were measured from the printable area, text would
// start near 114.5 points and fail the check against 72.
void TestPrinting::marginsFromThePaperEdges() {
    QFETCH(QMarginsF, unprintable);
    QFETCH(int, pageSize);
    if (!havePdfToText())
        SKIP_OR_FAIL("pdftotext is not installed");
    PrinterService service;
    const QString file = pdf(QStringLiteral("margins"));
    service.setOutputPdf(file);
    service.printer().setPageSize(QPageSize(QPageSize::PageSizeId(pageSize)));
    service.printer().setPageMargins(unprintable, QPageLayout::Millimeter);
    // Long enough to reach the bottom margin and the right margin.
    QByteArray rtf = "{\\rtf1\\qj ";
    for (int i = 0; i < 120; ++i)
        rtf += "Words fill the page from margin to margin. ";
    const auto doc = readDoc(rtf + "}");
    QCOMPARE(PrintRichText(service, *doc, 1440, 1440, 1440, 1440).outcome, PrintResult::Printed);
    QSizeF paper;
    const QList<PdfWord> words = pdfWords(file, &paper);
    QVERIFY(!words.isEmpty());
    // The starting extremes lie outside any page, so the first word on page 0 replaces all four.
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    for (const PdfWord& w : words) {
        if (w.page != 0)
            continue;
        left = qMin(left, w.box.left());
        top = qMin(top, w.box.top());
        right = qMax(right, w.box.right());
        bottom = qMax(bottom, w.box.bottom());
    }
    QVERIFY2(qAbs(left - Inch) < Tolerance, qPrintable(QString::number(left)));
    QVERIFY2(top >= Inch - Tolerance && top < Inch + Tolerance, qPrintable(QString::number(top)));
    // Justified text reaches the right margin; nothing goes beyond either margin.
    QVERIFY2(qAbs(right - (paper.width() - Inch)) < Tolerance, qPrintable(QString::number(right)));
    // Only an upper bound is used here, because the last line on the page need not reach the
    // bottom margin exactly.
    QVERIFY2(bottom <= paper.height() - Inch + Tolerance, qPrintable(QString::number(bottom)));
}

void TestPrinting::emptyDocument() {
    PrinterService service;
    const QString file = pdf(QStringLiteral("empty"));
    const PrintResult r = printTo(service, file, "{\\rtf1}");
    QCOMPARE(r.outcome, PrintResult::Printed);
    // An empty document still produces one blank page, not zero.
    QCOMPARE(r.pages, 1);
    QCOMPARE(pdfPageCount(file), 1);
    if (havePdfToText())
        QVERIFY(pdfWords(file).isEmpty());
}

void TestPrinting::manyPages() {
    PrinterService service;
    const QString file = pdf(QStringLiteral("many"));
    const PrintResult r = printTo(service, file, paragraphs(200));
    QCOMPARE(r.outcome, PrintResult::Printed);
    // At \fs24 (12 points), 200 single-line paragraphs cannot fit on three pages inside one-inch
    // margins.
    QVERIFY(r.pages >= 4);
    QCOMPARE(pdfPageCount(file), r.pages);
    if (!havePdfToText())
        SKIP_OR_FAIL("pdftotext is not installed");
    // Every line printed once, in order, each page starting at the top margin.
    QStringList lines;
    int lastPage = -1;
    for (const PdfWord& w : pdfWords(file)) {
        // Only the numbered word of each line is kept; the words "of the long document" are
        // skipped.
        if (!w.text.startsWith(QStringLiteral("Line")))
            continue;
        lines << w.text;
        // The first numbered word on each new page must sit at the top margin, so no page starts
        // partway down.
        if (w.page != lastPage) {
            QVERIFY(qAbs(w.box.top() - Inch) < Tolerance);
            lastPage = w.page;
        }
    }
    QCOMPARE(lines.size(), 200);
    for (int i = 0; i < 200; ++i)
        QCOMPARE(lines[i], QStringLiteral("Line%1").arg(i + 1, 3, 10, QLatin1Char('0')));
    // The last line falls on the last page, so no blank page trails the document.
    QCOMPARE(lastPage, r.pages - 1);
}

void TestPrinting::pageBreakStartsAPage() {
    PrinterService service;
    const QString file = pdf(QStringLiteral("break"));
    // Each \page starts a new page, even though all three pieces would fit on one.
    const PrintResult r = printTo(service, file, "{\\rtf1 first\\page second\\page third\\par}");
    QCOMPARE(r.pages, 3);
    QCOMPARE(pdfPageCount(file), 3);
}

void TestPrinting::pictureTallerThanThePage() {
    // 30 inches of picture: more than any page holds; the job still ends.
    PrinterService service;
    const QString file = pdf(QStringLiteral("tall"));
    const PrintResult r = printTo(
        service, file,
        "{\\rtf1 above{\\pict\\wmetafile8\\picwgoal1440\\pichgoal43200 00}below\\par after\\par}");
    QCOMPARE(r.outcome, PrintResult::Printed);
    // The upper bound shows that the picture, which never fits, does not make layout add pages
    // without end.
    QVERIFY(r.pages >= 1 && r.pages <= 4);
    QCOMPARE(pdfPageCount(file), r.pages);
}

namespace {

// Reports no printer even though a PDF output is set, so PrintRichText must stop before writing
// anything.
class NoPrinterService : public PrinterService {
public:
    bool available() const override { return false; }
};

} // namespace

void TestPrinting::noPrinter() {
    NoPrinterService service;
    const QString file = pdf(QStringLiteral("none"));
    const auto doc = readDoc("{\\rtf1 text}");
    // A printer that has no output at all: the system's, on a machine without one.
    PrinterService bare;
    // This check runs only on a machine with no system printer; elsewhere only the subclass is
    // tested.
    if (!bare.available())
        QCOMPARE(PrintRichText(bare, *doc, 1440, 1440, 1440, 1440).outcome, PrintResult::NoPrinter);
    service.setOutputPdf(file);
    const PrintResult r = PrintRichText(service, *doc, 1440, 1440, 1440, 1440);
    QCOMPARE(r.outcome, PrintResult::NoPrinter);
    QCOMPARE(r.pages, 0);
    // A NoPrinter outcome leaves no file behind.
    QVERIFY(!QFile::exists(file));
}

void TestPrinting::marginsLeaveNoRoom_data() {
    QTest::addColumn<qint32>("left");
    QTest::addColumn<double>("other");
    // 20000 units is about 13.9 inches on each side, more than the paper's width.
    QTest::newRow("wider than the paper") << qint32(1440) << 20000.0;
    // Each of these rows gives a margin that no page can hold, whether huge, negative or NaN. Each
    // must fail with a reason and create no file.
    QTest::newRow("left beyond 32 bits") << qint32(INT_MIN) << 1440.0;
    QTest::newRow("others beyond 32 bits") << qint32(1440) << 1e11;
    QTest::newRow("not a number") << qint32(1440) << std::numeric_limits<double>::quiet_NaN();
}

void TestPrinting::marginsLeaveNoRoom() {
    QFETCH(qint32, left);
    QFETCH(double, other);
    PrinterService service;
    const QString file = pdf(QStringLiteral("nomargin"));
    service.setOutputPdf(file);
    const auto doc = readDoc("{\\rtf1 text}");
    const PrintResult r = PrintRichText(service, *doc, left, other, other, other);
    QCOMPARE(r.outcome, PrintResult::Failed);
    QVERIFY(!r.reason.isEmpty());
    QVERIFY(!QFile::exists(file));
}

void TestPrinting::outputCannotBeWritten() {
    PrinterService service;
    const PrintResult r =
        printTo(service, m_dir.filePath(QStringLiteral("no/such/folder/x.pdf")), "{\\rtf1 text}");
    QCOMPARE(r.outcome, PrintResult::Failed);
    QVERIFY(!r.reason.isEmpty());
}

void TestPrinting::printSystemAnswer_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("printed");
    QTest::newRow("takes the job") << QStringLiteral("Takes") << true;
    QTest::newRow("rejects jobs") << QStringLiteral("Rejects") << false;
    QTest::newRow("stopped") << QStringLiteral("Stopped") << false;
    QTest::newRow("refuses the job handed over") << QStringLiteral("Forbids") << false;
}

// Printed only when the print system took the job; a stopped queue would
// keep it unprinted, so it must not get it.
void TestPrinting::printSystemAnswer() {
    QFETCH(QString, queue);
    QFETCH(bool, printed);
    REQUIRE_CUPS(m_cups);
    // The four queues are made on the first row and used by every row.
    if (!m_queuesMade) {
        for (const char* q : {"Takes", "Rejects", "Stopped", "Forbids"})
            QVERIFY(m_cups.addQueue(QLatin1String(q)));
        QVERIFY(m_cups.reject(QStringLiteral("Rejects")));
        QVERIFY(m_cups.stop(QStringLiteral("Stopped")));
        QVERIFY(m_cups.forbid(QStringLiteral("Forbids")));
        m_queuesMade = true;
    }
    // No PDF output is set, so the job goes to the named queue.
    PrinterService service;
    service.printer().setPrinterName(queue);
    // Job lists taken before and after: a taken job adds exactly one entry, and a refused one
    // leaves the list unchanged.
    const QList<int> before = m_cups.jobs(queue);
    // 80 paragraphs are enough for at least two pages.
    const auto doc = readDoc(paragraphs(80));
    const PrintResult r = PrintRichText(service, *doc, 1440, 1440, 1440, 1440);
    const QList<int> after = m_cups.jobs(queue);
    if (printed) {
        QCOMPARE(r.outcome, PrintResult::Printed);
        QVERIFY(r.pages >= 2);
        QCOMPARE(after.size(), before.size() + 1);
        QTemporaryFile pdf;
        QVERIFY(pdf.open());
        // The queued document is copied into a file so that its page count can be compared with
        // what PrintRichText reported.
        pdf.write(m_cups.document(after.last()));
        pdf.close();
        QCOMPARE(pdfPageCount(pdf.fileName()), r.pages);
    } else {
        QCOMPARE(r.outcome, PrintResult::Failed);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(after, before);
    }
}

void TestPrinting::formatRangeAnswersTheFirstCharacterThatDidNotFit() {
    const auto doc = readDoc(paragraphs(100));
    QPdfWriter writer(pdf(QStringLiteral("pages")));
    writer.setResolution(300);
    // At 300 dpi the page box is 1950 by 900 device units.
    const RichTextPages pages(*doc, &writer, QSizeF(6.5 * 300, 3 * 300)); // 6.5 x 3 inches
    QVERIFY(pages.pageCount() > 3);
    // The document's character count includes one final paragraph separator that the pages do not
    // lay out.
    QCOMPARE(pages.textLength(), doc->characterCount() - 1);
    int cpMin = 0;
    int page = 0;
    for (;;) {
        QCOMPARE(pages.pageOf(cpMin), page);
        // With no painter, the call only measures. It returns the position of the first character
        // that did not fit on the page starting at cpMin.
        const int next = pages.formatRange(nullptr, QPointF(), cpMin);
        // Each page must move forward, or the loop would never end.
        QVERIFY(next > cpMin);
        if (next >= pages.textLength())
            break;
        // The next page starts with a whole line of the document.
        QTextCursor c(doc.get());
        c.setPosition(next);
        QVERIFY(c.atBlockStart());
        cpMin = next;
        ++page;
    }
    // The pages walked one by one match pageCount.
    QCOMPARE(page + 1, pages.pageCount());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
