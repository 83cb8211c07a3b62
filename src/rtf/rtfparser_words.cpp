// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control words of the RTF reader, by the property they set.
#include "rtffields.h"
#include "rtfparser.h"

#include <algorithm>
#include <string_view>

namespace rtf {

namespace {

// Destinations whose content is never shown, sorted for binary search.
constexpr std::string_view kSkipped[] = {
    "aftncn",    "aftnsep",      "aftnsepc",     "annotation", "atnauthor",    "atndate",
    "atnicn",    "atnid",        "atnparent",    "atnref",     "atntime",      "atrfend",
    "atrfstart", "author",       "bkmkend",      "bkmkstart",  "buptim",       "colorschememapping",
    "comment",   "company",      "creatim",      "datafield",  "datastore",    "do",
    "doccomm",   "docvar",       "falt",         "ffdeftext",  "ffentrymcr",   "ffexitmcr",
    "ffformat",  "ffhelptext",   "ffl",          "ffname",     "ffstattext",   "filetbl",
    "fldtype",   "fname",        "footer",       "footerf",    "footerl",      "footerr",
    "footnote",  "formfield",    "ftncn",        "ftnsep",     "ftnsepc",      "generator",
    "header",    "headerf",      "headerl",      "headerr",    "hlinkbase",    "info",
    "keywords",  "latentstyles", "levelnumbers", "listname",   "listpicture",  "listtext",
    "mmath",     "mmathPr",      "nonesttables", "nonshppict", "objalias",     "objclass",
    "objdata",   "objname",      "objsect",      "objtime",    "oldcprops",    "oldpprops",
    "oldsprops", "oldtprops",    "operator",     "panose",     "passwordhash", "pgdsctbl",
    "picprop",   "pnseclvl",     "pntext",       "printim",    "private",      "protusertbl",
    "revtbl",    "revtim",       "rsidtbl",      "rxe",        "shpinst",      "shprslt",
    "sn",        "sp",           "stylesheet",   "subject",    "sv",           "tc",
    "template",  "themedata",    "title",        "txe",        "userprops",    "wgrffmtfilter",
    "xe",        "xmlattrname",  "xmlattrvalue", "xmlclose",   "xmlnstbl",     "xmlopen",
};

// std::binary_search needs kSkipped sorted in byte order, where capitals sort before lowercase.
// The key views the word's bytes without copying them.
bool isSkipped(QByteArrayView w) {
    const std::string_view key(w.data(), size_t(w.size()));
    return std::binary_search(std::begin(kSkipped), std::end(kSkipped), key);
}

// The encoding of a font that has one of its own, else 0.
int specialFontOf(const QString& name) {
    // The name must match the whole name, with case ignored.
    if (name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return CodePage::Symbol;
    if (name.compare(QLatin1String("Wingdings"), Qt::CaseInsensitive) == 0)
        return CodePage::Wingdings;
    return 0;
}

// A toggle word with no parameter, or any nonzero one, turns the property on, so \b sets bold and
// \b0 clears it.
bool on(const Token& t) {
    return !t.hasParam || t.param != 0;
}

// Lengths are kept within ±31680 twips, which is 22 inches.
int clampTwips(int v) {
    return qBound(-31680, v, 31680);
}

} // namespace

// Handles the words that change what a group's content is. It returns false for any other word.
bool Parser::destinationWord(QByteArrayView w) {
    Group& grp = g();
    if (w == "fonttbl") {
        grp.dest = Dest::FontTable;
        // Font words that come before the first \f in the table have no entry to go to.
        m_currentFontEntry = INT_MIN;
    } else if (w == "colortbl") {
        grp.dest = Dest::ColorTable;
        // -1 marks a component as unset. An entry that sets none of the three becomes the
        // automatic colour.
        m_red = m_green = m_blue = -1;
    } else if (w == "field") {
        // Once there are 100000 instructions, new fields share the last entry.
        if (m_fieldInstructions.size() < 100000)
            m_fieldInstructions.append(QString());
        grp.field = int(m_fieldInstructions.size()) - 1;
        grp.fieldStart = true;
    } else if (w == "fldinst") {
        // A \fldinst without an enclosing \field gets an entry of its own.
        if (grp.field < 0) {
            m_fieldInstructions.append(QString());
            grp.field = int(m_fieldInstructions.size()) - 1;
        }
        grp.dest = Dest::FieldInst;
    } else if (w == "fldrslt") {
        grp.dest = Dest::Text;
        if (grp.field >= 0) {
            grp.chars.href = hyperlinkTarget(m_fieldInstructions[grp.field]);
            // The count of shown items is noted when the result begins. finishField can then tell
            // whether the stored result showed anything.
            m_fieldResultFrom.insert(grp.field, m_shown);
        }
    } else if (w == "pict") {
        // Only one picture is read at a time, and only inside shown text. A \pict nested in
        // another picture, or in any other destination, is skipped.
        if (grp.dest == Dest::Text && !m_picture) {
            grp.dest = Dest::Picture;
            m_picture = std::make_unique<PictureBuilder>();
        } else {
            grp.dest = Dest::Skip;
        }
    } else if (w == "listtable") {
        grp.dest = Dest::ListTable;
    } else if (w == "list" && grp.dest == Dest::ListTable) {
        m_lists.beginList();
    } else if (w == "listlevel" && grp.dest == Dest::ListTable) {
        m_lists.beginLevel();
    } else if (w == "leveltext" || w == "listlevel" || w == "list") {
        // Parts of a list definition outside the list table are not shown.
        grp.dest = grp.dest == Dest::ListTable && w == "leveltext" ? Dest::LevelText : Dest::Skip;
    } else if (w == "listoverridetable") {
        grp.dest = Dest::ListOverride;
    } else if (w == "listoverride" && grp.dest == Dest::ListOverride) {
        m_lists.beginOverride();
    } else if (w == "pn" && grp.dest == Dest::Text) {
        // \pn starts from fresh settings, so nothing from an earlier \pn group carries over.
        grp.dest = Dest::Legacy;
        m_pn = LegacyNumbering();
        m_pn.active = true;
    } else if ((w == "pntxtb" || w == "pntxta") && grp.dest == Dest::Legacy) {
        grp.dest = Dest::LegacyText;
        // The chosen text is cleared, so the group's content replaces any earlier before or after
        // text.
        grp.legacyAfter = w == "pntxta";
        (grp.legacyAfter ? m_pn.after : m_pn.before).clear();
    } else if (w == "nesttableprops") {
        grp.nestTableProps = true;
    } else if (w == "upr") {
        grp.inUpr = true;
        grp.uprDest = grp.dest;
    } else if (w == "ud" || w == "shppict") {
        // Containers of shown content: the group keeps its destination.
    } else if (w == "footnote") {
        grp.dest = Dest::Skip; // the note's text is not shown, only its mark
        grp.footnote = true;
    } else if (isSkipped(w)) {
        grp.dest = Dest::Skip;
    } else {
        return false;
    }
    return true;
}

// \plain resets every character property except the hyperlink target. Text later in a field result
// therefore stays linked.
bool Parser::characterWord(QByteArrayView w, const Token& t) {
    CharProps& c = g().chars;
    if (w == "plain") {
        const QString href = c.href;
        c = CharProps();
        c.href = href;
    } else if (w == "b") {
        c.bold = on(t);
    } else if (w == "i") {
        c.italic = on(t);
    } else if (w == "strike" || w == "striked") {
        c.strike = on(t);
    } else if (w == "v") {
        c.hidden = on(t);
    } else if (w == "caps") {
        c.caps = on(t) ? 1 : 0;
    } else if (w == "scaps") {
        c.caps = on(t) ? 2 : 0;
    } else if (w == "ul" || w == "uldb" || w == "ulth" || w == "ulw") {
        c.underline = on(t) ? QTextCharFormat::SingleUnderline : 0;
    } else if (w == "ulnone") {
        c.underline = 0;
    } else if (w == "uld" || w == "ulthd") {
        c.underline = on(t) ? QTextCharFormat::DotLine : 0;
    } else if (w == "uldash" || w == "uldashd" || w == "uldashdd" || w == "ulldash" ||
               w == "ulthdash" || w == "ulthdashd" || w == "ulthdashdd" || w == "ulthldash") {
        c.underline = on(t) ? QTextCharFormat::DashUnderline : 0;
    } else if (w == "ulwave" || w == "ulhwave" || w == "ululdbwave") {
        c.underline = on(t) ? QTextCharFormat::WaveUnderline : 0;
    } else if (w == "fs") {
        // The size is clamped to 2 to 3276 half points. \fs with no number restores 24, which is
        // 12 pt.
        c.fontSize = t.hasParam ? qBound(2, t.param, 3276) : 24;
    } else if (w == "f") {
        if (t.hasParam)
            c.font = t.param;
    } else if (w == "cf") {
        // Index 0, a missing number or a negative number all mean automatic.
        c.foreground = t.param > 0 ? t.param : -1;
    } else if (w == "cb" || w == "chcbpat" || w == "highlight") {
        c.background = t.param > 0 ? t.param : -1;
    } else if (w == "super") {
        c.vertical = 1;
    } else if (w == "sub") {
        c.vertical = 2;
    } else if (w == "nosupersub") {
        c.vertical = 0;
    } else if (w == "up") {
        c.vertical = t.param > 0 ? 1 : 0;
    } else if (w == "dn") {
        c.vertical = t.param > 0 ? 2 : 0;
    } else {
        return false;
    }
    return true;
}

bool Parser::paragraphWord(QByteArrayView w, const Token& t) {
    ParaProps& p = g().para;
    if (w == "pard") {
        // \pard clears everything, tab stops and list membership included.
        p = ParaProps();
    } else if (w == "ql") {
        p.alignment = 0;
    } else if (w == "qc") {
        p.alignment = 1;
    } else if (w == "qr") {
        p.alignment = 2;
    } else if (w == "qj" || w == "qd") {
        p.alignment = 3;
    } else if (w == "li" || w == "lin") {
        p.leftIndent = clampTwips(t.param);
    } else if (w == "ri" || w == "rin") {
        p.rightIndent = clampTwips(t.param);
    } else if (w == "fi") {
        p.firstIndent = clampTwips(t.param);
    } else if (w == "sb") {
        // Spacing before and after can't be negative, so it is bounded below at 0.
        p.spaceBefore = qBound(0, t.param, 31680);
    } else if (w == "sa") {
        p.spaceAfter = qBound(0, t.param, 31680);
    } else if (w == "sl") {
        // \sl may be negative, which means an exact height, so both sides are clamped.
        p.lineSpacing = clampTwips(t.param);
    } else if (w == "slmult") {
        p.lineMultiple = on(t);
    } else if (w == "intbl") {
        p.inTable = true;
    } else if (w == "itap") {
        // The table level is bounded by TableBuilder::MaxLevel.
        p.tableLevel = qBound(0, t.param, TableBuilder::MaxLevel);
    } else if (w == "pagebb") {
        p.pageBreakBefore = on(t);
    } else if (w == "rtlpar") {
        p.rightToLeft = true;
    } else if (w == "ltrpar") {
        p.rightToLeft = false;
    } else if (w == "ls") {
        // A negative \ls becomes 0, so -1 still means that no \ls was given.
        p.listOverride = qMax(0, t.param);
    } else if (w == "ilvl") {
        // The list level is bounded to the levels that ListTable keeps.
        p.listLevel = qBound(0, t.param, ListTable::MaxLevels - 1);
    } else if (w == "tqc") {
        // \tqc, \tqr and \tqdec set the kind of the next \tx only, which then goes back to left.
        p.pendingTabType = 1;
    } else if (w == "tqr") {
        p.pendingTabType = 2;
    } else if (w == "tqdec") {
        p.pendingTabType = 3;
    } else if (w == "tx") {
        // A paragraph keeps at most 64 tab stops. Beyond that, \tx still resets the pending kind.
        if (p.tabs.size() < 64)
            p.tabs << TabStop{qBound(0, t.param, 31680), p.pendingTabType};
        p.pendingTabType = 0;
    } else {
        return false;
    }
    return true;
}

bool Parser::tableWord(QByteArrayView w, const Token& t) {
    if (w == "trowd") {
        // Row words describe the outermost table unless they come inside \nesttableprops. There
        // they describe the paragraph's table level, at least 2.
        m_definitionLevel = g().nestTableProps ? qMax(2, g().para.level()) : 1;
        m_tables->resetDefinition(m_definitionLevel);
        m_borderTarget = 0;
        return true;
    }
    if (w == "cell" || w == "nestcell") {
        // \cell always ends a cell of the outermost table.
        const int level = w == "cell" ? 1 : qMax(2, g().para.level());
        endParagraph(level);
        m_tables->endCell(level);
        return true;
    }
    if (w == "row" || w == "nestrow") {
        const int level = w == "row" ? 1 : qMax(2, g().para.level());
        // Text after the last cell becomes a paragraph only if something is left once it is
        // flushed. An empty tail makes no extra paragraph.
        flushText();
        if (!m_spans.isEmpty())
            endParagraph(level);
        m_tables->endRow(level);
        return true;
    }
    // Every word below writes into the row definition or pending cell of the level set by the last
    // \trowd.
    RowDef& def = m_tables->definition(m_definitionLevel);
    CellDef& cell = m_tables->pendingCell(m_definitionLevel);
    if (w == "cellx") {
        // \cellx closes the pending cell at this boundary. Border style words that follow belong
        // to nothing until a \clbrdr or \trbrdr word.
        m_tables->addCellBoundary(m_definitionLevel, clampTwips(t.param));
        m_borderTarget = 0;
    } else if (w == "trleft") {
        def.left = clampTwips(t.param);
    } else if (w == "trgaph") {
        def.gap = qBound(0, t.param, 1440);
    } else if (w == "trql") {
        def.alignment = Qt::AlignLeft;
    } else if (w == "trqc") {
        def.alignment = Qt::AlignHCenter;
    } else if (w == "trqr") {
        def.alignment = Qt::AlignRight;
    } else if (w == "clcbpat") {
        // Index 0, an index past the table or an automatic entry all give an invalid colour, which
        // means no background.
        cell.background = t.param > 0 && t.param < m_colors.size() ? m_colors[t.param] : QColor();
    } else if (w == "clmgf") {
        cell.mergeFirst = true;
    } else if (w == "clmrg") {
        cell.mergeNext = true;
    } else if (w == "clvmgf") {
        cell.verticalFirst = true;
    } else if (w == "clvmrg") {
        cell.verticalNext = true;
    } else if (w.startsWith("clbrdr")) {
        m_borderTarget = 1;
    } else if (w.startsWith("trbrdr")) {
        m_borderTarget = 2;
    } else if (w.startsWith("brdr")) {
        const bool style = w != "brdrnone" && w != "brdrnil" && w != "brdrw" && w != "brdrcf" &&
                           w != "brdrbtw" && w != "brdrbar" && w != "brdrtbl" && w != "brdrsp";
        if (style && m_borderTarget == 1)
            cell.border = true;
        else if (style && m_borderTarget == 2)
            def.border = true;
    } else {
        return false;
    }
    return true;
}

bool Parser::specialWord(QByteArrayView w) {
    char16_t c = 0;
    // \sect ends the paragraph just as \par does.
    if (w == "par" || w == "sect") {
        endParagraph();
        return true;
    }
    // The paragraph ends only if it has content, so \par\page makes no empty paragraph. The next
    // paragraph gets the page break.
    if (w == "page") {
        flushText();
        if (!m_spans.isEmpty())
            endParagraph();
        m_pageBreakPending = true;
        return true;
    }
    if (w == "chftn") {
        // The word counts as handled even where no mark is shown, in hidden text or outside shown
        // text.
        if (g().dest == Dest::Text && !g().chars.hidden)
            noteMark();
        return true;
    }
    // \line becomes U+2028, the line separator, which breaks a line inside the same block.
    if (w == "line")
        c = 0x2028;
    else if (w == "tab")
        c = u'\t';
    else if (w == "emdash")
        c = 0x2014;
    else if (w == "endash")
        c = 0x2013;
    else if (w == "bullet")
        c = 0x2022;
    else if (w == "lquote")
        c = 0x2018;
    else if (w == "rquote")
        c = 0x2019;
    else if (w == "ldblquote")
        c = 0x201C;
    else if (w == "rdblquote")
        c = 0x201D;
    else if (w == "emspace")
        c = 0x2003;
    else if (w == "enspace")
        c = 0x2002;
    else if (w == "qmspace")
        c = 0x2005;
    else if (w == "zwj")
        c = 0x200D;
    else if (w == "zwnj")
        c = 0x200C;
    else if (w == "ltrmark")
        c = 0x200E;
    else if (w == "rtlmark")
        c = 0x200F;
    else
        return false;
    addChar(c);
    return true;
}

// List words go to whichever list structure the group's destination is reading, and words in other
// destinations are ignored.
void Parser::listWord(QByteArrayView w, const Token& t) {
    switch (g().dest) {
    case Dest::ListTable:
        m_lists.listWord(w, t.hasParam, t.param);
        break;
    case Dest::LevelText:
        if (w == "u" && t.hasParam) {
            m_lists.levelTextUnit(t.param < 0 ? t.param + 65536 : t.param);
            m_skipChars = g().unicodeSkip;
        }
        break;
    case Dest::ListOverride:
        m_lists.overrideWord(w, t.hasParam, t.param);
        break;
    case Dest::Legacy:
        // \pnlvlcont paragraphs get no label of their own (see endParagraph).
        if (w == "pnlvlblt")
            m_pn.bullet = true;
        else if (w == "pnlvlcont")
            m_pn.cont = true;
        else if (w == "pnlvlbody")
            m_pn.level = 10;
        else if (w == "pnlvl")
            m_pn.level = qBound(0, t.param, 9);
        else if (w == "pndec")
            m_pn.format = 0;
        else if (w == "pnucrm")
            m_pn.format = 1;
        else if (w == "pnlcrm")
            m_pn.format = 2;
        else if (w == "pnucltr")
            m_pn.format = 3;
        else if (w == "pnlcltr")
            m_pn.format = 4;
        else if (w == "pnstart")
            m_pn.start = t.param;
        else if (w == "pnf")
            m_pn.font = t.param;
        break;
    default:
        break;
    }
}

void Parser::documentWord(QByteArrayView w, const Token& t) {
    // \pc and \pca name the DOS code pages 437 and 850. \ansicpg applies only with a positive
    // number.
    if (w == "ansi")
        m_codePage = CodePage::Ansi;
    else if (w == "mac")
        m_codePage = CodePage::MacRoman;
    else if (w == "pc")
        m_codePage = 437;
    else if (w == "pca")
        m_codePage = 850;
    else if (w == "ansicpg" && t.param > 0)
        m_codePage = t.param;
    else if (w == "deff" && t.hasParam)
        m_defaultFont = t.param;
    else if (w == "deftab" && t.param > 0)
        m_out->defaultTabTwips = qBound(15, t.param, 14400);
    else if (w == "uc")
        g().unicodeSkip = qBound(0, t.param, 16);
    else if (w == "ftnstart")
        m_footnoteStart = t.param;
    else if (w == "aftnstart")
        m_endnoteStart = t.param;
    else if (w.startsWith("ftnn") || w.startsWith("aftnn")) {
        // ar: 1, 2, 3; alc/auc: a, b, c; rlc/ruc: i, ii, iii.
        const QByteArrayView kind = w.sliced(w.startsWith("ftnn") ? 4 : 5);
        // The suffix after the prefix picks the format. For example, "aftnnrlc" gives "rlc", which
        // is 2, and "ar" or any unknown suffix gives decimal.
        const int format = kind == "auc"   ? 3
                           : kind == "alc" ? 4
                           : kind == "ruc" ? 1
                           : kind == "rlc" ? 2
                                           : 0;
        (w.startsWith("ftnn") ? m_footnoteFormat : m_endnoteFormat) = format;
    }
}

// Footnote marks are numbered from the start value up, so the third mark with \ftnstart1 shows 3.
// The span's index is kept in case the note turns out to be an endnote.
void Parser::noteMark() {
    flushText();
    const int n = m_footnoteStart + m_footnoteNumber++;
    m_spans << Span{ListTable::formatNumber(n, m_footnoteFormat), charFormat(g().chars)};
    m_lastNoteSpan = m_spans.size() - 1;
}

// The footnote number is handed back so the next footnote reuses it, and the mark's text is
// rewritten with the next endnote number. The index is checked against the current paragraph and
// then cleared, so a mark is never converted twice.
void Parser::lastMarkIsEndnote() {
    if (m_lastNoteSpan < 0 || m_lastNoteSpan >= m_spans.size())
        return;
    --m_footnoteNumber;
    const int n = m_endnoteStart + m_endnoteNumber++;
    m_spans[m_lastNoteSpan].text = ListTable::formatNumber(n, m_endnoteFormat);
    m_lastNoteSpan = -1;
}

void Parser::fontTableWord(QByteArrayView w, const Token& t) {
    if (w == "f" && t.hasParam) {
        // At most 10000 distinct font numbers are kept. Past that, a new \f leaves no current
        // entry, so its words are dropped until a known number returns.
        if (m_fonts.size() >= 10000 && !m_fonts.contains(t.param)) {
            m_currentFontEntry = INT_MIN;
            return;
        }
        m_currentFontEntry = t.param;
        // A repeated \f number starts that entry again from its defaults.
        m_fonts[t.param] = FontEntry();
        return;
    }
    if (m_currentFontEntry == INT_MIN)
        return;
    FontEntry& f = m_fonts[m_currentFontEntry];
    if (w == "fcharset")
        f.charset = t.param;
    else if (w == "cpg")
        f.codePage = t.param;
    else if (w == "froman")
        f.family = 1;
    else if (w == "fswiss")
        f.family = 2;
    else if (w == "fmodern")
        f.family = 3;
    else if (w == "fscript")
        f.family = 4;
    else if (w == "fdecor")
        f.family = 5;
}

void Parser::colorTableWord(QByteArrayView w, const Token& t) {
    // Each component is clamped to 0 to 255.
    const int v = qBound(0, t.param, 255);
    if (w == "red")
        m_red = v;
    else if (w == "green")
        m_green = v;
    else if (w == "blue")
        m_blue = v;
}

// The name is decoded with the font's own code page, or the document's when the charset gives none
// or gives Symbol. The Symbol or Wingdings encoding is then decided from the decoded name.
void Parser::finishFontEntry() {
    if (m_currentFontEntry == INT_MIN)
        return;
    FontEntry& f = m_fonts[m_currentFontEntry];
    int cp = f.codePage > 0 ? f.codePage : codePageOfCharset(f.charset);
    if (cp <= 0 || cp == CodePage::Symbol)
        cp = m_codePage;
    QString name;
    m_decoder.decode(cp, f.nameBytes, name);
    f.name = name.trimmed();
    f.nameBytes.clear();
    f.special = specialFontOf(f.name);
    m_currentFontEntry = INT_MIN;
}

// A case-insensitive linear search over the table.
int Parser::fontNamed(const QString& name) {
    for (auto it = m_fonts.cbegin(); it != m_fonts.cend(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    // A font the table does not list gets an entry of its own, numbered
    // beyond what documents use.
    constexpr int FirstUnlisted = 0x40000000;
    // Keys for unlisted fonts count up from FirstUnlisted to the first free one. After 1000 such
    // fonts, -1 is returned and the caller keeps its current font.
    int key = FirstUnlisted;
    while (m_fonts.contains(key))
        ++key;
    if (key - FirstUnlisted >= 1000)
        return -1;
    FontEntry& f = m_fonts[key];
    f.name = name;
    f.special = specialFontOf(name);
    return key;
}

void Parser::finishColorEntry() {
    // The colour table keeps at most 10000 entries, and the components are reset even when the
    // table is full.
    if (m_colors.size() < 10000) {
        // An entry with no components is automatic. A missing component otherwise counts as 0, so
        // \red255; gives (255, 0, 0).
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors << QColor();
        else
            m_colors << QColor(qMax(m_red, 0), qMax(m_green, 0), qMax(m_blue, 0));
    }
    m_red = m_green = m_blue = -1;
}

} // namespace rtf
