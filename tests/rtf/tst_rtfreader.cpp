// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The RTF reader on small hand-written documents: formatting, paragraphs,
// special characters, code pages, Unicode, fields, destinations, lists,
// tables and pictures.
#include "rtftesthelpers.h"

#include <QBuffer>
#include <QImage>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

// Checks what the RTF reader builds from small hand-written documents: character and paragraph
// formats, text, lists, tables and pictures. Most slots read with readDoc or textOf and inspect
// the result through formatOf, blockFormatOf or rtf::plainText. Data-driven slots pair a _data
// table with a slot that fetches each row. Lengths in the documents are twips, which the checks
// expect at 15 twips per pixel, so 720 twips is 48 pixels. Two local helpers, hexPng and
// firstImage, build picture data and find the first image in a document.
class TestRtfReader : public QObject {
    Q_OBJECT
private slots:
    void characterFormatting();
    void plainResetsAndGroupsRestore();
    void colours();
    void paragraphs();
    void alignment_data();
    void alignment();
    void specialCharacters_data();
    void specialCharacters();
    void codePages_data();
    void codePages();
    void fontCharsetOverridesDocumentCodePage();
    void doubleByteCodePage();
    void symbolFontIsUnicode();
    void unicode_data();
    void unicode();
    void fieldsShowTheirResult();
    void symbolFields_data();
    void symbolFields();
    void destinationsNotShown_data();
    void destinationsNotShown();
    void ignorableMarkInsideAGroup();
    void footnoteMarksAreNumbered();
    void listNumbering();
    void legacyNumbering();
    void unnumberedParagraphsOfAList();
    void simpleTable();
    void tableColumnsFromBoundaries();
    void nestedTable();
    void mergedCells();
    void textAfterTable_data();
    void textAfterTable();
    void pngPictureAtGoalSize();
    void pictureScaledAndBinary();
    void metafileBecomesEmptyBox();
    void notRtf_data();
    void notRtf();
    void contentAfterDocumentGroupIsIgnored();
    void truncatedDocumentKeepsItsText();
};

void TestRtfReader::characterFormatting() {
    const auto doc =
        readDoc(R"({\rtf1\ansi{\fonttbl{\f0\froman Times New Roman;}{\f1\fmodern Courier New;}})"
                R"({\b bold}{\i italic}{\ul under}{\ulnone none}{\strike struck}{\fs40 big})"
                R"({\f1 mono}{\super up}{\sub down}{\uldb double}\par})");
    QVERIFY(formatOf(*doc, "bold").font().bold());
    QVERIFY(!formatOf(*doc, "italic").font().bold());
    QVERIFY(formatOf(*doc, "italic").fontItalic());
    QCOMPARE(formatOf(*doc, "under").underlineStyle(), QTextCharFormat::SingleUnderline);
    QCOMPARE(formatOf(*doc, "none").underlineStyle(), QTextCharFormat::NoUnderline);
    QVERIFY(formatOf(*doc, "struck").fontStrikeOut());
    // \fs counts half points, so \fs40 is 20 points.
    QCOMPARE(formatOf(*doc, "big").fontPointSize(), 20.0);
    QCOMPARE(formatOf(*doc, "bold").fontPointSize(), 12.0); // \fs24 unless written
    // \f1 picks the second entry of the font table.
    QCOMPARE(formatOf(*doc, "mono").fontFamilies().toStringList(),
             QStringList{QStringLiteral("Courier New")});
    QCOMPARE(formatOf(*doc, "bold").fontFamilies().toStringList(),
             QStringList{QStringLiteral("Times New Roman")}); // \deff0
    QCOMPARE(formatOf(*doc, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    QCOMPARE(formatOf(*doc, "down").verticalAlignment(), QTextCharFormat::AlignSubScript);
    QCOMPARE(formatOf(*doc, "double").underlineStyle(), QTextCharFormat::SingleUnderline);
}

void TestRtfReader::plainResetsAndGroupsRestore() {
    // The group around \b0 restores bold after it, while \plain resets every character property to
    // its default. Of the two spaces after \plain, the first ends the word.
    const auto doc = readDoc(R"({\rtf1\b\i\fs30 one {\b0 two} three\plain  four\par})");
    QVERIFY(formatOf(*doc, "one").font().bold());
    QVERIFY(!formatOf(*doc, "two").font().bold());
    QVERIFY(formatOf(*doc, "two").fontItalic()); // only \b0 was in the group
    QVERIFY(formatOf(*doc, "three").font().bold());
    // \fs30 is 15 points; after \plain the size is back to 12.
    QCOMPARE(formatOf(*doc, "three").fontPointSize(), 15.0);
    QVERIFY(!formatOf(*doc, "four").font().bold());
    QVERIFY(!formatOf(*doc, "four").fontItalic());
    QCOMPARE(formatOf(*doc, "four").fontPointSize(), 12.0);
}

void TestRtfReader::colours() {
    // The colour table opens with an empty entry, so index 0 is the automatic colour and red, blue
    // and yellow are 1 to 3.
    const auto doc = readDoc(
        R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;\red255\green255)"
        R"(\blue0;}{\cf1 red}{\cb2 onblue}{\highlight3 marked}{\cf0 auto} {\cf9 none}\par})");
    QCOMPARE(formatOf(*doc, "red").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatOf(*doc, "onblue").background().color(), QColor(0, 0, 255));
    // \highlight sets the background, just as \cb does.
    QCOMPARE(formatOf(*doc, "marked").background().color(), QColor(255, 255, 0));
    // Both \cf0 and an index past the table's end leave the text with no foreground brush.
    QCOMPARE(formatOf(*doc, "auto").foreground().style(), Qt::NoBrush);
    QCOMPARE(formatOf(*doc, "none").foreground().style(), Qt::NoBrush); // no such colour
}

void TestRtfReader::paragraphs() {
    // 720, 360, -360, 120 and 240 twips become 48, 24, -24, 8 and 16 pixels.
    const auto doc = readDoc(
        R"({\rtf1\pard\li720\ri360\fi-360\sb120\sa240 first\par second\line same\tab tab\par)"
        R"(\pard after pard\page next page\par})");
    // \tab becomes a tab character, and \page starts a new paragraph with a page break before it.
    QCOMPARE(rtf::plainText(*doc),
             QStringLiteral("first\nsecond\nsame\ttab\nafter pard\nnext page"));
    const QTextBlockFormat first = blockFormatOf(*doc, "first");
    QCOMPARE(first.leftMargin(), 48.0); // 720 twips at 15 twips per pixel
    QCOMPARE(first.rightMargin(), 24.0);
    QCOMPARE(first.textIndent(), -24.0);
    QCOMPARE(first.topMargin(), 8.0);
    QCOMPARE(first.bottomMargin(), 16.0);
    // Paragraph properties last until \pard.
    QCOMPARE(blockFormatOf(*doc, "second").leftMargin(), 48.0);
    QCOMPARE(blockFormatOf(*doc, "after").leftMargin(), 0.0);
    QCOMPARE(blockFormatOf(*doc, "next page").pageBreakPolicy(),
             QTextFormat::PageBreak_AlwaysBefore);
    // \line stays inside the paragraph as a line separator.
    QVERIFY(doc->find(QStringLiteral("same")).block().text().contains(QChar::LineSeparator));
}

void TestRtfReader::alignment_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<int>("alignment");
    QTest::newRow("ql") << QByteArray("ql") << int(Qt::AlignLeft);
    QTest::newRow("qc") << QByteArray("qc") << int(Qt::AlignHCenter);
    QTest::newRow("qr") << QByteArray("qr") << int(Qt::AlignRight);
    QTest::newRow("qj") << QByteArray("qj") << int(Qt::AlignJustify);
}

void TestRtfReader::alignment() {
    QFETCH(QByteArray, word);
    QFETCH(int, alignment);
    const auto doc = readDoc("{\\rtf1\\pard\\" + word + " text\\par}");
    // Only the horizontal bits are compared, since the alignment may also carry vertical flags.
    QCOMPARE(int(blockFormatOf(*doc, "text").alignment() & Qt::AlignHorizontal_Mask), alignment);
}

void TestRtfReader::specialCharacters_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("escapes") << QByteArray(R"(a\\b\{c\})") << QStringLiteral("a\\b{c}");
    QTest::newRow("non-breaking space") << QByteArray(R"(a\~b)") << QStringLiteral("a\u00A0b");
    QTest::newRow("optional hyphen") << QByteArray(R"(a\-b)") << QStringLiteral("a\u00ADb");
    QTest::newRow("non-breaking hyphen") << QByteArray(R"(a\_b)") << QStringLiteral("a\u2011b");
    QTest::newRow("dashes") << QByteArray(R"(\emdash\endash)") << QStringLiteral("\u2014\u2013");
    QTest::newRow("bullet") << QByteArray(R"(\bullet)") << QStringLiteral("\u2022");
    QTest::newRow("quotes") << QByteArray(R"(\lquote x\rquote \ldblquote y\rdblquote)")
                            << QStringLiteral("\u2018x\u2019\u201Cy\u201D");
    // Bare line ends are not text.
    QTest::newRow("line ends ignored") << QByteArray("a\r\nb\nc") << QStringLiteral("abc");
    // A backslash before a newline ends the paragraph.
    QTest::newRow("backslash newline is a paragraph")
        << QByteArray("a\\\nb") << QStringLiteral("a\nb");
    // One space ends the control word and is consumed; the second space is text.
    QTest::newRow("delimiting space eaten") << QByteArray(R"(\b  x)") << QStringLiteral(" x");
    // An unknown word is dropped together with its number and its delimiting space.
    QTest::newRow("unknown word ignored") << QByteArray(R"(a\foo12 b)") << QStringLiteral("ab");
}

void TestRtfReader::specialCharacters() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(textOf("{\\rtf1\\ansi " + rtf + "}"), text);
}

void TestRtfReader::codePages_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Each row gives a header that sets the code page, the escaped bytes, and the text they must
    // become. \ansi alone means 1252, \pc means 437 and \pca means 850.
    QTest::newRow("1250") << QByteArray("\\ansi\\ansicpg1250") << QByteArray("\\'b9")
                          << QStringLiteral("\u0105");
    QTest::newRow("1251") << QByteArray("\\ansi\\ansicpg1251") << QByteArray("\\'c0")
                          << QStringLiteral("\u0410");
    QTest::newRow("1252") << QByteArray("\\ansi") << QByteArray("\\'80\\'e9")
                          << QStringLiteral("\u20AC\u00E9");
    QTest::newRow("1253") << QByteArray("\\ansicpg1253") << QByteArray("\\'e1")
                          << QStringLiteral("\u03B1");
    QTest::newRow("1254") << QByteArray("\\ansicpg1254") << QByteArray("\\'fd")
                          << QStringLiteral("\u0131");
    QTest::newRow("1255") << QByteArray("\\ansicpg1255") << QByteArray("\\'e0")
                          << QStringLiteral("\u05D0");
    QTest::newRow("1256") << QByteArray("\\ansicpg1256") << QByteArray("\\'c7")
                          << QStringLiteral("\u0627");
    QTest::newRow("1257") << QByteArray("\\ansicpg1257") << QByteArray("\\'e0")
                          << QStringLiteral("\u0105");
    QTest::newRow("1258") << QByteArray("\\ansicpg1258") << QByteArray("\\'d2")
                          << QStringLiteral("\u0309");
    QTest::newRow("437") << QByteArray("\\pc") << QByteArray("\\'82") << QStringLiteral("\u00E9");
    QTest::newRow("850") << QByteArray("\\pca") << QByteArray("\\'d0") << QStringLiteral("\u00F0");
    QTest::newRow("874") << QByteArray("\\ansicpg874") << QByteArray("\\'a1")
                         << QStringLiteral("\u0E01");
    QTest::newRow("mac") << QByteArray("\\mac") << QByteArray("\\'8e") << QStringLiteral("\u00E9");
    // Under 65001, two escapes together form one UTF-8 character.
    QTest::newRow("utf-8") << QByteArray("\\ansicpg65001") << QByteArray("\\'c3\\'a9")
                           << QStringLiteral("\u00E9");
    // A raw byte above 127 is decoded by the code page, just like an escape.
    QTest::newRow("raw 8-bit byte")
        << QByteArray("\\ansicpg1251") << QByteArray("\xc0") << QStringLiteral("\u0410");
    // \' followed by non-hex digits yields no character, leaving "zz" as plain text.
    QTest::newRow("broken escape")
        << QByteArray("\\ansi") << QByteArray("\\'zz") << QStringLiteral("zz");
}

void TestRtfReader::codePages() {
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(textOf("{\\rtf1" + header + " " + bytes + "}"), text);
}

void TestRtfReader::fontCharsetOverridesDocumentCodePage() {
    // The same byte \'b9 gives one character under the document's 1252 and another under font 1,
    // whose charset wins. \cpg sets a font's code page directly.
    const QByteArray rtf =
        R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;})"
        R"({\f2\fcharset204 Arial Cyr;}{\f3\cpg1253 Greek;}}\'b9{\f1\'b9}{\f2\'c0})"
        R"({\f3\'e1}})";
    QCOMPARE(textOf(rtf), QStringLiteral("\u00B9\u0105\u0410\u03B1"));
}

void TestRtfReader::doubleByteCodePage() {
    // Shift-JIS "あい" as escapes and a raw lead byte followed by an escape.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}"
                           "\\'82\\'a0\x82\\'a2}";
    // A lead byte and its trail byte combine into one character whether each is escaped or raw.
    QCOMPARE(textOf(rtf), QStringLiteral("\u3042\u3044"));
}

void TestRtfReader::symbolFontIsUnicode() {
    const QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})"
                           R"({\f1 a\'b7\u61623 ?}})";
    QCOMPARE(textOf(rtf), QStringLiteral("\u03B1\u2022\u2022"));
}

void TestRtfReader::unicode_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("one fallback character")
        << QByteArray(R"(\u8364?x)") << QStringLiteral("\u20ACx");
    // A \' escape counts as one fallback character.
    QTest::newRow("fallback escape") << QByteArray(R"(\u8364\'80x)") << QStringLiteral("\u20ACx");
    QTest::newRow("uc2") << QByteArray(R"(\uc2\u8364 EUx)") << QStringLiteral("\u20ACx");
    QTest::newRow("uc0") << QByteArray(R"(\uc0\u8364 x)") << QStringLiteral("\u20ACx");
    QTest::newRow("uc in a group only")
        << QByteArray(R"({\uc0\u8364 x}\u8364?y)") << QStringLiteral("\u20ACx\u20ACy");
    // Negative values wrap by 65536: -4064 gives 61472, that is 0xF020.
    QTest::newRow("negative") << QByteArray(R"(\u-4064?)") << QStringLiteral("\uF020");
    // -10179 and -9047 wrap to 0xD83D and 0xDCA9, a surrogate pair that forms one character.
    QTest::newRow("surrogate pair")
        << QByteArray(R"(\u-10179?\u-9047?)") << QString::fromUtf8("\xF0\x9F\x92\xA9");
    // Half a pair, high or low, becomes U+FFFD.
    QTest::newRow("unpaired high") << QByteArray(R"(\u-10179?x)") << QStringLiteral("\uFFFDx");
    QTest::newRow("unpaired low") << QByteArray(R"(x\u-9047?)") << QStringLiteral("x\uFFFD");
    QTest::newRow("fallback cut by a group")
        << QByteArray(R"(\uc3\u8364 a{b}c)") << QStringLiteral("\u20ACbc");
}

void TestRtfReader::unicode() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QCOMPARE(textOf("{\\rtf1\\ansi " + rtf + "}"), text);
}

void TestRtfReader::fieldsShowTheirResult() {
    // The instruction is hidden and only the result is shown. A HYPERLINK instruction turns its
    // result into a link to the quoted address.
    const auto doc = readDoc(
        R"({\rtf1 See {\field{\*\fldinst {HYPERLINK "http://example.com/"}}{\fldrslt {\ul site}}})"
        R"( and {\field{\fldinst PAGE}{\fldrslt 7}}.\par})");
    QCOMPARE(rtf::plainText(*doc), QStringLiteral("See site and 7."));
    const QTextCharFormat link = formatOf(*doc, "site");
    QVERIFY(link.isAnchor());
    QCOMPARE(link.anchorHref(), QStringLiteral("http://example.com/"));
    // A PAGE field shows its stored 7 without becoming a link.
    QVERIFY(!formatOf(*doc, "7").isAnchor());
}

void TestRtfReader::symbolFields_data() {
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("points");
    // In these raw strings, \\f is an escaped backslash, so the instruction reads \f "Symbol".
    // SYMBOL 183 in Symbol gives a bullet, and \s 10 sets 10 points.
    QTest::newRow("empty result, with size")
        << QByteArray(R"({\field{\*\fldinst SYMBOL 183 \\f "Symbol" \\s 10}{\fldrslt }})")
        << QStringLiteral("\u2022") << QStringLiteral("Symbol") << 10.0;
    // With no result at all, the instruction alone yields the character, 97 giving alpha even from
    // inside a subgroup.
    QTest::newRow("no result, instruction in a subgroup")
        << QByteArray(R"({\field{\*\fldinst {SYMBOL 97 \\f "Symbol"}}})")
        << QStringLiteral("\u03B1") << QStringLiteral("Symbol") << 12.0;
    // A font outside the font table is used as named, and character 90 stays Z.
    QTest::newRow("font not in the table")
        << QByteArray(R"({\field{\*\fldinst SYMBOL 90 \\f "Courier New"}{\fldrslt}})")
        << QStringLiteral("Z") << QStringLiteral("Courier New") << 12.0;
    QTest::newRow("hexadecimal, Unicode, plain font")
        << QByteArray(R"({\field{\*\fldinst SYMBOL 0x2192 \\u}})") << QStringLiteral("\u2192")
        << QStringLiteral("Arial") << 12.0;
    // A stored result that already holds the character is shown once, not again from the
    // instruction.
    QTest::newRow("stored result shown once")
        << QByteArray(R"({\field{\*\fldinst SYMBOL 183 \\f "Symbol"}{\fldrslt \f1\fs20 \'b7}})")
        << QStringLiteral("\u2022") << QStringLiteral("Symbol") << 10.0;
}

void TestRtfReader::symbolFields() {
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QFETCH(QString, font);
    QFETCH(double, points);
    const auto doc =
        readDoc(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}a)" + field + "b}");
    QCOMPARE(rtf::plainText(*doc), "a" + text + "b");
    const QTextCharFormat f = formatOf(*doc, text);
    QCOMPARE(f.fontFamilies().toStringList().value(0), font);
    QCOMPARE(f.fontPointSize(), points);
    // The field's font does not carry over to the text after the field.
    QCOMPARE(formatOf(*doc, "b").fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
}

void TestRtfReader::destinationsNotShown_data() {
    QTest::addColumn<QByteArray>("group");
    QTest::newRow("font table") << QByteArray(R"({\fonttbl{\f0 Hidden Font;}})");
    QTest::newRow("colour table") << QByteArray(R"({\colortbl;\red1\green2\blue3;})");
    QTest::newRow("stylesheet") << QByteArray(R"({\stylesheet{\s1 Heading Style;}})");
    QTest::newRow("info") << QByteArray(R"({\info{\title The Title}{\author Someone}})");
    QTest::newRow("header") << QByteArray(R"({\header Page header text\par})");
    QTest::newRow("footer") << QByteArray(R"({\footerr Footer text\par})");
    QTest::newRow("ignorable unknown") << QByteArray(R"({\*\mynewthing secret words})");
    QTest::newRow("ignorable known") << QByteArray(R"({\*\bkmkstart mark})");
    QTest::newRow("comment") << QByteArray(R"({\*\annotation a remark})");
    QTest::newRow("field instruction") << QByteArray(R"({\field{\*\fldinst TIME}})");
    QTest::newRow("no-nesting fallback") << QByteArray(R"({\nonesttables fallback\par})");
    QTest::newRow("hidden text") << QByteArray(R"({\v hidden})");
    QTest::newRow("Unicode fallback of upr") << QByteArray(R"({\upr{ansi version}{\*\ud{}}})");
}

void TestRtfReader::destinationsNotShown() {
    QFETCH(QByteArray, group);
    // Each group sits between before and after, which must join with nothing in between.
    QCOMPARE(textOf("{\\rtf1\\ansi before" + group + "after}"), QStringLiteral("beforeafter"));
}

// A \* at a group's start still hides the whole group, as with mynewthing. The second space after
// \mynewword is text, giving "bold text".
void TestRtfReader::ignorableMarkInsideAGroup() {
    // Older office suites write "\*" before a style word in the middle of a
    // formatting group: only that word may be passed over, not the group.
    QCOMPARE(textOf(R"({\rtf1\ansi{\fonttbl{\f2 Times;}}{\loch\f2 Hello \b0\*\cs7\cf0 world})"
                    R"({\b bold\*\mynewword  text}{\*\mynewthing unseen}\par})"),
             QStringLiteral("Hello worldbold text"));
}

void TestRtfReader::footnoteMarksAreNumbered() {
    const QByteArray rtf = R"({\rtf1 One{\super\chftn}{\footnote{\super\chftn} Note one.} two)"
                           R"({\super\chftn}{\footnote\ftnalt{\super\chftn} An endnote.} three)"
                           R"({\super\chftn}{\footnote Note two.}\par})";
    // Each \chftn shows the number of its note. Footnotes count 1 and 2, the \ftnalt endnote keeps
    // its own count shown as i, and note bodies are not shown.
    QCOMPARE(textOf(rtf), QStringLiteral("One1 twoi three2"));
}

void TestRtfReader::listNumbering() {
    // List 7 level 0 counts in decimal from 3 with text "number."; level 1 uses lowercase letters,
    // with text holding the level 0 number, a dot, the letter and a bracket. List 8 is a Symbol
    // bullet followed by a space, since \levelfollow1 asks for one. \ls1 and \ls2 reach these
    // lists through the override table.
    const QByteArray rtf =
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})"
        R"({\*\listtable{\list{\listlevel\levelnfc0\levelstartat3{\leveltext\'02\'00.;}{\levelnumbers\'01;}})"
        R"({\listlevel\levelnfc4\levelstartat1{\leveltext\'04\'00.\'01);}{\levelnumbers\'01\'03;}})"
        R"(\listid7}{\list{\listlevel\levelnfc23\levelfollow1{\leveltext\'01\'b7;}\f1}\listid8}})"
        R"({\*\listoverridetable{\listoverride\listid7\ls1}{\listoverride\listid8\ls2}})"
        R"({\listtext 9.\tab}\pard\ls1 one\par\pard\ls1\ilvl1 sub a\par\pard\ls1\ilvl1 sub b\par)"
        R"(\pard\ls1 two\par\pard\ls2 dot\par\pard\ls5 no such list\par\pard plain\par})";
    // The written \listtext is replaced by the computed number. The sublevel runs a, b; the top
    // level then continues to 4; and \ls5, which has no override, leaves its paragraph unnumbered.
    QCOMPARE(textOf(rtf),
             QStringLiteral("3.\tone\n3.a)\tsub a\n3.b)\tsub b\n4.\ttwo\n\u2022 dot\nno such "
                            "list\nplain"));
}

void TestRtfReader::legacyNumbering() {
    const QByteArray rtf =
        R"({\rtf1\ansi{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}one\par)"
        R"({\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}two\par\pard plain\par)"
        R"({\*\pn\pnlvlblt\pnf1{\pntxtb \'b7}}dot\par})";
    // Each \pn paragraph counts on from the last, giving 1 then 2, and the \pntext fallback is not
    // shown. After \pard, a \pnlvlblt bullet takes its character from \pntxtb.
    QCOMPARE(textOf(rtf), QStringLiteral("1.\tone\n2.\ttwo\nplain\n\u2022\tdot"));
}

void TestRtfReader::unnumberedParagraphsOfAList() {
    // Paragraphs that continue an item show no number, keep their indent and
    // leave the numbers of the items around them as they are.
    const QByteArray item = R"(\pard{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}})";
    // \pnlvlcont and \ls0 mark paragraphs that continue an item. The last, plain \li720 paragraph
    // sets the indent the continuations must match.
    const auto doc =
        readDoc(R"({\rtf1\ansi )" + item + R"(one\par\pard\li720{\*\pn\pnlvlcont})" +
                R"(more of one\par)" + item + R"(two\par\pard\li720\ls0 more of two\par)" + item +
                R"(three\par\pard\li720 plain\par})");
    QCOMPARE(rtf::plainText(*doc),
             QStringLiteral("1.\tone\nmore of one\n2.\ttwo\nmore of two\n3.\tthree\nplain"));
    const qreal indent = blockFormatOf(*doc, "plain").leftMargin();
    QVERIFY(indent > 0);
    QCOMPARE(blockFormatOf(*doc, "more of one").leftMargin(), indent);
    QCOMPARE(blockFormatOf(*doc, "more of two").leftMargin(), indent);
}

void TestRtfReader::simpleTable() {
    // Two rows of three cells at 1000, 2000 and 3000 twips become one 2 by 3 table.
    const auto doc =
        readDoc(R"({\rtf1\trowd\cellx1000\cellx2000\cellx3000\pard\intbl a\cell b\cell c\cell\row)"
                R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl d\cell e\cell f\cell\row})");
    const QList<QTextFrame*> frames = doc->rootFrame()->childFrames();
    QCOMPARE(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames[0]);
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    // Selects the last cell's text, at row 1 column 2, up to the end of its block.
    QTextCursor c = table->cellAt(1, 2).firstCursorPosition();
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QCOMPARE(c.selectedText(), QStringLiteral("f"));
    // Cells are joined by tabs and rows by newlines.
    QCOMPARE(rtf::plainText(*doc), QStringLiteral("a\tb\tc\nd\te\tf"));
}

void TestRtfReader::tableColumnsFromBoundaries() {
    // A row of two cells spanning the three columns of the row below.
    const auto doc =
        readDoc(R"({\rtf1\trowd\cellx1000\cellx3000\pard\intbl wide\cell right\cell\row)"
                R"(\trowd\cellx1000\cellx2000\cellx3000\pard\intbl x\cell y\cell z\cell\row})");
    auto* table = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    // The boundaries of all rows are merged: 1000 and 3000 plus 1000, 2000 and 3000 give three
    // columns. So "right", which spans 1000 to 3000 twips, covers two of them.
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(0, 1).columnSpan(), 2);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    QCOMPARE(widths.size(), 3);
    // 1000 twips at 15 twips per pixel is about 66.7 pixels.
    QCOMPARE(widths[0].rawValue(), 1000.0 / 15);
    QCOMPARE(rtf::plainText(*doc), QStringLiteral("wide\tright\nx\ty\tz"));
}

void TestRtfReader::nestedTable() {
    // \itap2 puts in1 and in2 in a table nested in the outer cell. Their row ends at \nestrow
    // inside \nesttableprops, which also gives its boundaries, and the \nonesttables fallback is
    // dropped.
    const auto doc = readDoc(
        R"({\rtf1\trowd\cellx5000\cellx8000\pard\intbl\itap2 in1\nestcell in2\nestcell)"
        R"({\*\nesttableprops\trowd\cellx2000\cellx4000\nestrow}{\nonesttables fallback\par})"
        R"(\pard\intbl outer\cell second\cell\row\pard after\par})");
    auto* outer = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().value(0));
    QVERIFY(outer);
    QCOMPARE(outer->rows(), 1);
    QCOMPARE(outer->columns(), 2);
    const QList<QTextFrame*> inner = outer->childFrames();
    QCOMPARE(inner.size(), 1);
    auto* nested = qobject_cast<QTextTable*>(inner[0]);
    QVERIFY(nested);
    QCOMPARE(nested->columns(), 2);
    // The inner table lies in the first cell of the outer row.
    QCOMPARE(outer->cellAt(nested->firstPosition()).column(), 0);
    const QString text = rtf::plainText(*doc);
    QVERIFY2(!text.contains(QStringLiteral("fallback")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("in1\tin2")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("outer\tsecond\nafter")), qPrintable(text));
}

void TestRtfReader::mergedCells() {
    // \clvmgf starts a vertical merge that \clvmrg continues in the next row. \clmgf starts a
    // horizontal merge that \clmrg joins.
    const auto doc = readDoc(
        R"({\rtf1\trowd\clvmgf\cellx1000\clmgf\cellx2000\clmrg\cellx3000)"
        R"(\pard\intbl tall\cell joined\cell\cell\row)"
        R"(\trowd\clvmrg\cellx1000\cellx2000\cellx3000\pard\intbl\cell b\cell c\cell\row})");
    auto* table = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QCOMPARE(table->columns(), 3);
    QCOMPARE(table->cellAt(0, 0).rowSpan(), 2);
    QCOMPARE(table->cellAt(0, 1).columnSpan(), 2);
    QCOMPARE(table->cellAt(1, 0).row(), 0); // covered by the tall cell
}

void TestRtfReader::textAfterTable_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("text");
    // An extra \par before or after the table must show up as an empty line.
    QTest::newRow("no empty line") << QByteArray() << QByteArray() << "before\nin\nafter";
    QTest::newRow("empty line before")
        << QByteArray("\\par") << QByteArray() << "before\n\nin\nafter";
    QTest::newRow("empty line after")
        << QByteArray() << QByteArray("\\par") << "before\nin\n\nafter";
}

// An empty paragraph beside a table keeps its line, on screen as in the text.
void TestRtfReader::textAfterTable() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, text);
    // Builds a paragraph, a one-cell table and a closing paragraph, with b placed before the table
    // and a placed after its \pard.
    const auto rtf = [](const QByteArray& b, const QByteArray& a) {
        return "{\\rtf1 before\\par" + b + "\\trowd\\cellx1000\\pard\\intbl in\\cell\\row\\pard" +
               a + " after\\par}";
    };
    QCOMPARE(textOf(rtf(before, after)), text);
    // The height without extra paragraphs serves as the baseline.
    const qreal plain = readDoc(rtf({}, {}))->size().height();
    // An extra empty line must add over 5 pixels of height, exactly in the rows that have one.
    QCOMPARE(readDoc(rtf(before, after))->size().height() > plain + 5, !(before + after).isEmpty());
}

static QByteArray hexPng(QSize size) {
    // Fills an image of the given size with red and saves it as PNG into memory. The hex form is
    // what \pict takes as data.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

static QTextImageFormat firstImage(const QTextDocument& doc) {
    // Returns the first image format in document order, or a default, invalid format when there is
    // none.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    return {};
}

void TestRtfReader::pngPictureAtGoalSize() {
    // Goals of 1500 and 750 twips become 100 by 50 pixels.
    const auto doc =
        readDoc("{\\rtf1 a{\\pict\\pngblip\\picw20\\pich10\\picwgoal1500\\pichgoal750 " +
                hexPng(QSize(20, 10)) + "}b}");
    const QTextImageFormat image = firstImage(*doc);
    QVERIFY(image.isValid());
    QCOMPARE(image.width(), 100.0); // 1500 twips
    QCOMPARE(image.height(), 50.0);
    const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(image.name()));
    // The resource keeps the picture's own 20 by 10 pixels; only the shown size follows the goals.
    QCOMPARE(resource.value<QImage>().size(), QSize(20, 10));
    // Pictures add nothing to the plain text.
    QCOMPARE(rtf::plainText(*doc), QStringLiteral("ab"));
}

void TestRtfReader::pictureScaledAndBinary() {
    // With no goal sizes, the shown size comes from the pixels and the scale words.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // Binary data may hold braces and backslashes.
    const QByteArray rtf = "{\\rtf1{\\pict\\jpegblip\\picscalex50\\picscaley200\\bin" +
                           QByteArray::number(jpeg.size()) + " " + jpeg + "}after}";
    const auto doc = readDoc(rtf);
    const QTextImageFormat format = firstImage(*doc);
    QVERIFY(format.isValid());
    QCOMPARE(format.width(), 4.0);  // 8 pixels at 50 %
    QCOMPARE(format.height(), 8.0); // 4 pixels at 200 %
    QCOMPARE(rtf::plainText(*doc), QStringLiteral("after"));
}

void TestRtfReader::metafileBecomesEmptyBox() {
    const auto doc = readDoc(
        R"({\rtf1{\pict\wmetafile8\picw2540\pich1270\picwgoal2880\pichgoal1440 0100090000}x})");
    const QTextImageFormat format = firstImage(*doc);
    QVERIFY(format.isValid());
    QCOMPARE(format.width(), 192.0); // two inches
    QCOMPARE(format.height(), 96.0);
    // A metafile is not drawn, yet a resource exists to fill its box.
    QVERIFY(!doc->resource(QTextDocument::ImageResource, QUrl(format.name())).isNull());
    // Without goal sizes a metafile's size is in hundredths of a millimetre.
    const auto sized = readDoc(R"({\rtf1{\pict\emfblip\picw2540\pich5080 00}})");
    // 2540 hundredths of a millimetre is one inch, or 96 pixels; 5080 is two inches, or 192
    // pixels.
    QCOMPARE(firstImage(*sized).width(), 96.0);
    QCOMPARE(firstImage(*sized).height(), 192.0);
}

void TestRtfReader::notRtf_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Just some words.");
    QTest::newRow("control word without group") << QByteArray("\\rtf1 text");
    QTest::newRow("something before the group") << QByteArray("x{\\rtf1 text}");
    QTest::newRow("group without control word") << QByteArray("{text}");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
}

void TestRtfReader::notRtf() {
    QFETCH(QByteArray, data);
    QTextDocument doc;
    // The old text shows that a refused read still clears the document.
    doc.setPlainText(QStringLiteral("old"));
    QString error;
    // Each input is refused, with a reason that fits on one line.
    QVERIFY(!rtf::readRtf(data, doc, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(QLatin1Char('\n')));
    QVERIFY(doc.isEmpty());
}

void TestRtfReader::contentAfterDocumentGroupIsIgnored() {
    // Text after the document's closing brace is ignored.
    QCOMPARE(textOf("{\\rtf1 inside} outside {more}"), QStringLiteral("inside"));
    QCOMPARE(textOf("  \xEF\xBB\xBF{\\rtf1 bom}"), QString()); // the mark must come first
    // Spaces after the mark are allowed.
    QCOMPARE(textOf("\xEF\xBB\xBF  {\\rtf1 bom}"), QStringLiteral("bom"));
}

void TestRtfReader::truncatedDocumentKeepsItsText() {
    // Unclosed groups keep their text.
    QCOMPARE(textOf("{\\rtf1 one\\par two {\\b three"), QStringLiteral("one\ntwo three"));
    // A cut escape takes the single hex digit left, giving U+0004.
    QCOMPARE(textOf("{\\rtf1 cut\\'4"), QStringLiteral("cut\u0004"));
    // A trailing backslash is dropped.
    QCOMPARE(textOf("{\\rtf1 cut\\"), QStringLiteral("cut"));
    // A binary run longer than the remaining input drops everything after it.
    QCOMPARE(textOf("{\\rtf1 x\\bin99999 abc"), QStringLiteral("x"));
}

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
