// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The RTF reader on hostile input: deep nesting, huge binary runs and
// picture sizes, floods of cells, and random or mutated bytes. Every input
// must give a document or a clean error, with structures bounded by the
// input's size. The amount of input is fixed, so the run time is bounded.
#include "demo_medium.h"
#include "rtf/rtftables.h"
#include "rtftesthelpers.h"
#include "testpng.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTextTable>
#include <QtTest>

// Runs the RTF reader over crafted and generated input, and every slot reads through
// readAndLayOut, so layout and plain-text extraction also run on each result. Data-driven slots
// fill rows in their _data partner and fetch them with QFETCH, so each row is a separate case.
// Size checks go through two helpers: tableCells totals the grid slots of all tables, and images
// lists one image format per picture character. The two random slots seed QRandomGenerator with
// fixed values, so every run feeds the same bytes and any failure can be repeated.
class TestRtfFuzz : public QObject {
    Q_OBJECT
private slots:
    void deepNesting_data();
    void deepNesting();
    void hugeBinary_data();
    void hugeBinary();
    void hugePictureSizes_data();
    void hugePictureSizes();
    void pictureDeclaringHugeDimensions();
    void decodedPixelsAreBounded();
    void cellFloodIsBounded();
    void cellsPerRowAreBounded();
    void deepTableLevels();
    void hugeNumbers();
    void hostileLayout_data();
    void hostileLayout();
    void randomBytes();
    void mutatedDocuments();
};

namespace {

// Reads and lays out; false when the reader refused the input.
bool readAndLayOut(const QByteArray& data, QTextDocument& doc) {
    QString error;
    const bool ok = rtf::readRtf(data, doc, &error);
    // A refusal that gives no reason is only logged as a warning. The caller's check on the
    // returned flag decides whether the test passes.
    if (!ok && error.isEmpty())
        qWarning("refused without a reason");
    // A fixed width of 400 gives the layout a line length. size() then forces the whole document
    // to be laid out, and plainText walks it. A hang or crash in layout or text extraction
    // therefore shows up here as well as one in the reader. The results are discarded because only
    // the work matters.
    doc.setTextWidth(400);
    (void)doc.size();
    (void)rtf::plainText(doc);
    return ok;
}

// Counts grid slots, rows times columns, regardless of merging, so a 2 by 63 table counts 126. The
// product is widened to qint64 so that a huge grid cannot overflow int.
qint64 tableCells(const QTextFrame* frame) {
    qint64 n = 0;
    // childFrames lists only direct children, so every child is searched in turn. This finds
    // tables nested in cells or in other frames.
    for (const QTextFrame* child : frame->childFrames()) {
        if (auto* t = qobject_cast<const QTextTable*>(child))
            n += qint64(t->rows()) * t->columns();
        n += tableCells(child);
    }
    return n;
}

QList<QTextImageFormat> images(const QTextDocument& doc) {
    QList<QTextImageFormat> out;
    // Visits every fragment of every block in order. An image fragment adds its format once per
    // character, so three adjacent identical pictures merged into one fragment of length 3 still
    // count as three.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                for (int i = 0; i < it.fragment().length(); ++i) // alike pictures share a fragment
                    out << it.fragment().charFormat().toImageFormat();
    return out;
}

} // namespace

void TestRtfFuzz::deepNesting_data() {
    QTest::addColumn<QByteArray>("rtf");
    // 100000 levels of nesting, far deeper than the reader shows. Each row puts "top" at depth one
    // and "deep" far below it.
    const QByteArray open(100000, '{');
    const QByteArray close(100000, '}');
    QTest::newRow("balanced") << "{\\rtf1 top" + open + "deep" + close + "end}";
    QTest::newRow("never closed") << "{\\rtf1 top" + open + "deep";
    // 50000 nested ignorable destinations that are never closed.
    QTest::newRow("destinations") << "{\\rtf1 top" + QByteArray("{\\*\\x").repeated(50000) + "deep";
    // The first of the 100000 closing braces ends the document group, so "after" and the rest fall
    // outside it.
    QTest::newRow("closed too often") << "{\\rtf1 top" + close + "after";
}

void TestRtfFuzz::deepNesting() {
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    QVERIFY(readAndLayOut(rtf, doc));
    const QString text = rtf::plainText(doc);
    QVERIFY(text.startsWith(QStringLiteral("top")));
    QVERIFY(!text.contains(QStringLiteral("deep"))); // too deep to be shown
    // Under 100 characters means little more than "top" survives, however deep the input went.
    QVERIFY(doc.characterCount() < 100);
}

void TestRtfFuzz::hugeBinary_data() {
    QTest::addColumn<QByteArray>("rtf");
    // Each count reaches far past the bytes that follow it. 2147483647 is the largest 32-bit
    // value, the 20-digit count overflows even 64 bits, and -5 is negative.
    QTest::newRow("longer than the file") << QByteArray("{\\rtf1 a\\bin2147483647 xyz}");
    QTest::newRow("beyond 32 bits") << QByteArray("{\\rtf1 a\\bin99999999999999999999 xyz}");
    QTest::newRow("negative") << QByteArray("{\\rtf1 a\\bin-5 b}");
    QTest::newRow("in a picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip\\bin2147483647 \x89PNG");
    // The four bytes after "\bin4 " are braces taken as data, not structure. The next brace closes
    // the picture, and "b" follows as text.
    QTest::newRow("braces inside") << QByteArray("{\\rtf1 a{\\pict\\bin4 }}}}}b}");
}

void TestRtfFuzz::hugeBinary() {
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    QVERIFY(readAndLayOut(rtf, doc));
    // Whatever the count, the "a" read before the run must survive. Staying under 10 characters
    // shows that no run of the declared length reached the text.
    QVERIFY(rtf::plainText(doc).startsWith(QLatin1Char('a')));
    QVERIFY(doc.characterCount() < 10);
}

void TestRtfFuzz::hugePictureSizes_data() {
    QTest::addColumn<QByteArray>("words");
    // Each row holds only size words; the test slot adds the picture type and the data. The rows
    // cover goals and pixels at the 32-bit maximum, a 2147483647 percent scale, negative goals,
    // and a crop far past the picture.
    QTest::newRow("goal") << QByteArray("\\picwgoal2147483647\\pichgoal2147483647");
    QTest::newRow("scale") << QByteArray("\\picwgoal1440\\pichgoal1440\\picscalex2147483647"
                                         "\\picscaley99999");
    QTest::newRow("pixels") << QByteArray("\\picw2147483647\\pich2147483647");
    QTest::newRow("negative") << QByteArray("\\picwgoal-2147483647\\pichgoal-1");
    QTest::newRow("crop beyond") << QByteArray("\\picwgoal100\\pichgoal100\\piccropl-2147483647");
}

void TestRtfFuzz::hugePictureSizes() {
    QFETCH(QByteArray, words);
    for (const QByteArray kind : {"\\wmetafile8", "\\pngblip", "\\dibitmap"}) {
        QTextDocument doc;
        // The data is just the two hex bytes 0102, so the box size comes from the words alone. The
        // space ends the last word.
        QVERIFY(readAndLayOut("{\\rtf1{\\pict" + kind + words + " 0102}x}", doc));
        for (const QTextImageFormat& f : images(doc)) {
            // 31680 / 15 is 2112 pixels at 15 twips per pixel. Every box, for each of the three
            // picture types, must measure between 1 and 2112 pixels on each side.
            QVERIFY(f.width() >= 1 && f.width() <= 31680 / 15);
            QVERIFY(f.height() >= 1 && f.height() <= 31680 / 15);
        }
    }
}

// The goal width of 144000 twips is 9600 pixels, far over the 2112 cap, while 1440 twips is 96
// pixels. The data from pngDeclaring is written as hex.
void TestRtfFuzz::pictureDeclaringHugeDimensions() {
    const QByteArray rtf = "{\\rtf1{\\pict\\pngblip\\picwgoal144000\\pichgoal1440 " +
                           pngDeclaring(100000, 100000).toHex() + "}x}";
    QTextDocument doc;
    QVERIFY(readAndLayOut(rtf, doc));
    // Not decoded: an empty box of a bounded size stands in.
    const QList<QTextImageFormat> found = images(doc);
    QCOMPARE(found.size(), 1);
    QVERIFY(found[0].width() <= 31680 / 15);
    const QImage box =
        doc.resource(QTextDocument::ImageResource, QUrl(found[0].name())).value<QImage>();
    QVERIFY(box.width() * box.height() <= 48 * 48);
}

void TestRtfFuzz::decodedPixelsAreBounded() {
    // A 3000 by 3000 PNG is 9,000,000 pixels. Twelve copies make 108,000,000, far over the
    // 16,000,000-pixel budget checked below.
    QImage big(3000, 3000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    // \bin with the exact byte count carries the PNG raw, so its bytes are data even where they
    // look like braces or backslashes.
    const QByteArray pict =
        "{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}";
    QTextDocument doc;
    QVERIFY(readAndLayOut("{\\rtf1 " + pict.repeated(12) + "}", doc));
    qint64 pixels = 0;
    QSet<QString> names;
    // Each resource name is counted once, since pictures past the budget may share a name and
    // therefore one image.
    for (const QTextImageFormat& f : images(doc)) {
        if (names.contains(f.name()))
            continue;
        names.insert(f.name());
        const QImage image =
            doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        QVERIFY(image.width() <= 2048 && image.height() <= 2048);
        pixels += qint64(image.width()) * image.height();
    }
    // Each picture keeps its place and size; those past the budget as empty boxes.
    QCOMPARE(images(doc).size(), 12);
    for (const QTextImageFormat& f : images(doc))
        QCOMPARE(f.width(), images(doc).front().width());
    // Fewer names than pictures shows that some pictures share a resource.
    QVERIFY(names.size() < 12);
    // The pixels of all distinct images stay within the budget plus one 48 by 48 empty box.
    QVERIFY(pixels <= 16'000'000 + 48 * 48);
}

void TestRtfFuzz::cellFloodIsBounded() {
    // One row definition with 63 boundaries, from 100 to 6300 twips. Every following row reuses
    // it, because no \trowd repeats.
    QByteArray rtf = "{\\rtf1\\trowd";
    for (int i = 1; i <= 63; ++i)
        rtf += "\\cellx" + QByteArray::number(i * 100);
    rtf += "\\pard\\intbl ";
    // 30000 one-cell rows of "x". A full grid would be 30000 times 63, that is 1,890,000 slots.
    rtf += QByteArray("x\\cell\\row ").repeated(30000);
    rtf += "}";
    QTextDocument doc;
    QVERIFY(readAndLayOut(rtf, doc));
    // The grid must stay within the reader's budget for an input of this length, plus 64 slots of
    // slack.
    QVERIFY(tableCells(doc.rootFrame()) <= rtf::TableBuilder::cellBudget(rtf.size()) + 64);
    // Rows past the limit keep their text as paragraphs, after the table.
    const QString text = rtf::plainText(doc);
    // Every x survives: those inside the table as cells, the rest as paragraphs. So the text
    // begins with the first row's x followed by tabs for its empty cells, and ends with x on
    // separate lines.
    QCOMPARE(text.count(QLatin1Char('x')), 30000);
    QVERIFY(text.endsWith(QStringLiteral("x\nx\nx")));
    QVERIFY(text.startsWith(QStringLiteral("x\t")));
}

void TestRtfFuzz::cellsPerRowAreBounded() {
    QTextDocument doc;
    // 5000 cells in a single row, with no \trowd or \cellx to define them.
    QVERIFY(readAndLayOut(
        "{\\rtf1\\pard\\intbl " + QByteArray("c\\cell ").repeated(5000) + "\\row}", doc));
    auto* table = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    // There are at most 64 columns, yet all 5000 letters remain in the text.
    QVERIFY(table->columns() <= 64);
    QCOMPARE(rtf::plainText(doc).count(QLatin1Char('c')), 5000);
}

void TestRtfFuzz::deepTableLevels() {
    QTextDocument doc;
    // \itap2147483647 asks for the largest 32-bit nesting level, and \itap40 still asks for a deep
    // one. The text "deep" must survive either way.
    QVERIFY(
        readAndLayOut("{\\rtf1\\pard\\intbl\\itap2147483647 deep\\nestcell{\\*\\nesttableprops"
                      "\\trowd\\cellx100\\nestrow}\\pard\\intbl\\itap40 x\\nestcell\\cell\\row}",
                      doc));
    QVERIFY(rtf::plainText(doc).contains(QStringLiteral("deep")));
}

void TestRtfFuzz::hugeNumbers() {
    QTextDocument doc;
    // Extreme or overflowing parameters on font size, indents, list and level numbers, spacing,
    // table gap and boundary, and the Unicode words.
    QVERIFY(readAndLayOut("{\\rtf1\\fs2147483647 a\\fs-2147483648 b\\li99999999999999 c"
                          "\\ls2147483647\\ilvl-5 f\\par\\sl-2147483648\\fi-2147483648 g\\par"
                          "\\trgaph2147483647\\cellx-2147483648\\pard\\intbl h\\cell\\row"
                          "\\uc2147483647\\u2147483647 i\\u-2147483648 j}",
                          doc));
    QVERIFY(rtf::plainText(doc).contains(QLatin1Char('h')));
}

// Documents that Qt's text layout would take minutes or forever over: taller
// than its fixed-point positions reach, or lines it lays out in quadratic time.
void TestRtfFuzz::hostileLayout_data() {
    QTest::addColumn<QByteArray>("rtf");
    // \fs3276 is 1638 points, since font sizes are given in half points.
    QTest::newRow("huge letters") << "{\\rtf1\\fs3276 " + QByteArray("x ").repeated(5000) + "}";
    // 31680 twips is 2112 pixels before each of 5000 paragraphs. Uncapped, that totals 10,560,000
    // pixels, beyond the 8,000,000 bound checked below.
    QTest::newRow("huge spacing") << "{\\rtf1\\sb31680 " + QByteArray("x\\par ").repeated(5000) +
                                         "}";
    // 5000 pictures, each 2112 pixels tall, stack to the same 10,560,000 pixels.
    QTest::newRow("tall pictures")
        << "{\\rtf1 " +
               QByteArray("{\\pict\\wmetafile8\\picwgoal20\\pichgoal31680 0}").repeated(5000) + "}";
    QTest::newRow("one long word") << "{\\rtf1 " + QByteArray(300000, 'x') + "}";
    // 60000 tabs set against a single tab stop at 100 twips.
    QTest::newRow("many tabs") << "{\\rtf1\\tx100 " + QByteArray("\\tab ").repeated(60000) + "}";
}

void TestRtfFuzz::hostileLayout() {
    QFETCH(QByteArray, rtf);
    QTextDocument doc;
    QVERIFY(readAndLayOut(rtf, doc));
    QVERIFY(doc.size().height() > 0);
    // A positive height under 8,000,000 pixels shows that the reader bounded the sizes before
    // layout met them.
    QVERIFY(doc.size().height() < 8'000'000);
}

void TestRtfFuzz::randomBytes() {
    // A fixed seed, so each run feeds the same bytes.
    QRandomGenerator rng(20240601);
    // Bytes biased towards RTF's own characters, after a valid opening.
    static const char alphabet[] = "{}\\\\\\'*abcdefghijklmnopqrstuvwxyz0123456789- ;\r\n\x80\xff";
    // 300 rounds of up to 3999 bytes each. Every third round draws any byte; the others draw from
    // the alphabet, where the repeated backslash makes control words common. Taking sizeof minus
    // one leaves out the terminating zero.
    for (int round = 0; round < 300; ++round) {
        QByteArray data = "{\\rtf1";
        const int length = int(rng.bounded(4000));
        for (int i = 0; i < length; ++i)
            data += round % 3 == 0 ? char(rng.bounded(256))
                                   : alphabet[rng.bounded(int(sizeof(alphabet) - 1))];
        QTextDocument doc;
        // Each input starts with the RTF opening, so each must be read rather than refused.
        QVERIFY(readAndLayOut(data, doc));
    }
}

void TestRtfFuzz::mutatedDocuments() {
    // The seeds are the demo documents plus whichever corpus files open; a file that fails to open
    // is skipped.
    QList<QByteArray> seeds = {demo::adsListRtf(), demo::noticeRtf(), demo::registerRtf()};
    const QDir corpus(QStringLiteral(KESTRUN_TESTDATA "/rtf"));
    for (const QString& name : {QStringLiteral("tika__testRTFVarious.rtf"),
                                QStringLiteral("rtfpipe-phprtflite__images.rtf"),
                                QStringLiteral("striprtf__nested_table.rtf"),
                                QStringLiteral("tika__testRTFJapanese.rtf")}) {
        QFile f(corpus.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            seeds << f.readAll();
    }
    // A fixed seed again. The five tokens are the characters that give RTF its structure, and
    // bounded(5) leaves out the terminating zero.
    QRandomGenerator rng(77);
    static const char tokens[] = "{}\\'*";
    for (const QByteArray& seed : seeds) {
        for (int round = 0; round < 25; ++round) {
            QByteArray data = seed;
            // Each seed gets 25 copies, and each copy gets between 1 and 40 edits.
            const int edits = 1 + int(rng.bounded(40));
            // Edits stop once the data is empty, since a position needs a non-empty buffer.
            for (int e = 0; e < edits && !data.isEmpty(); ++e) {
                const qsizetype at = rng.bounded(qint64(data.size()));
                // Each edit picks one of four: replace a byte, insert a token, remove 0 to 63
                // bytes, or cut off the rest.
                switch (rng.bounded(4)) {
                case 0:
                    data[at] = char(rng.bounded(256));
                    break;
                case 1:
                    data.insert(at, tokens[rng.bounded(5)]);
                    break;
                case 2:
                    data.remove(at, rng.bounded(64));
                    break;
                default:
                    data.truncate(at);
                    break;
                }
            }
            QTextDocument doc;
            // The result is not checked, because an edit to the header may rightly make the input
            // non-RTF. The case passes when reading and layout return.
            readAndLayOut(data, doc);
        }
    }
}

QTEST_MAIN(TestRtfFuzz)
#include "tst_rtffuzz.moc"
