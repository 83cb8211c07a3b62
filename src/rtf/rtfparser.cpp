// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rtfparser.h"

#include "platform/twips.h"

#include <QTextImageFormat>

namespace rtf {

namespace {

// Anything before the first "{" may be blanks or a UTF-8 byte order mark.
qsizetype rtfStart(QByteArrayView in) {
    qsizetype i = 0;
    // A UTF-8 byte order mark is skipped before the blanks.
    if (in.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < in.size() && (in[i] == ' ' || in[i] == '\t' || in[i] == '\r' || in[i] == '\n'))
        ++i;
    // "{\rtf…", or a fragment that opens with a group and a control word.
    if (i + 2 < in.size() && in[i] == '{' && in[i + 1] == '\\') {
        const char c = in[i + 2];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return i;
    }
    return -1;
}

} // namespace

Parser::Parser(QByteArrayView input) : m_input(input), m_tokens(input) {}

Parser::~Parser() = default;

bool Parser::parse(DocumentModel& out, QString* error) {
    const qsizetype start = rtfStart(m_input);
    // A negative start means the input is not RTF; the error text is written only when the caller
    // asks for it.
    if (start < 0) {
        if (error)
            *error = m_input.isEmpty() ? QStringLiteral("The file is empty.")
                                       : QStringLiteral("The file is not in Rich Text Format.");
        return false;
    }
    // The tokenizer restarts at the brace, so the bytes before it never become tokens.
    m_tokens = Tokenizer(m_input.sliced(start));
    m_out = &out;
    // The table builder appends to the model's blocks, with a cell budget taken from the input
    // size.
    m_tables = std::make_unique<TableBuilder>(out.blocks, TableBuilder::cellBudget(m_input.size()));
    m_groups.reserve(64);
    run();
    return true;
}

void Parser::run() {
    // The document group itself is the first "{".
    for (;;) {
        const Token t = m_tokens.next();
        if (t.kind == Token::End)
            break;
        if (m_groups.isEmpty() && t.kind != Token::GroupStart)
            continue; // only whitespace stands before the document group
        // Tokens inside groups past the depth limit are dropped, but their braces are still
        // counted so the depth balances again.
        if (m_overflowDepth > 0 && t.kind != Token::GroupStart && t.kind != Token::GroupEnd)
            continue; // inside groups nested too deeply
        switch (t.kind) {
        case Token::GroupStart:
            groupStart();
            break;
        case Token::GroupEnd:
            groupEnd();
            break;
        case Token::ControlWord:
            controlWord(t);
            break;
        case Token::ControlSymbol:
            controlSymbol(t.symbol);
            break;
        case Token::HexByte:
            hexByte(t.byte);
            break;
        case Token::Text:
            text(t.data);
            break;
        case Token::Binary:
            binary(t.data);
            break;
        case Token::End:
            break;
        }
        // The flag stays set across "{" and a following "\*", so controlSymbol can tell that "{\*"
        // opens an optional destination.
        m_atGroupStart = t.kind == Token::GroupStart ||
                         (m_atGroupStart && t.kind == Token::ControlSymbol && t.symbol == '*');
        // m_rootClosed is set by groupEnd when the only group left closes.
        if (m_rootClosed)
            break; // what follows the document group is not part of it
    }
    // Files cut short still show what they hold.
    flushText();
    if (!m_spans.isEmpty())
        endParagraph();
    m_tables->finish();
}

void Parser::groupStart() {
    m_ignorable = false;
    m_skipChars = 0;
    // Past MaxGroupDepth, groups are only counted, and run drops their content.
    if (m_overflowDepth > 0 || m_groups.size() >= MaxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    if (m_groups.isEmpty()) {
        m_groups.append(Group());
        return;
    }
    // A child starts with a copy of its parent's state, as RTF scopes properties by group; only
    // the flags that belong to one group are cleared.
    Group child = g();
    child.inUpr = false;
    child.uprChild = false;
    child.fieldStart = false;
    if (g().inUpr) {
        // The plain subgroup of \upr is the fallback for the \ud subgroup.
        child.uprChild = true;
        child.uprDest = g().uprDest;
        child.dest = Dest::Skip;
    }
    m_groups.append(std::move(child));
}

void Parser::groupEnd() {
    m_ignorable = false;
    m_skipChars = 0;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_groups.isEmpty())
        return;
    const Group& closing = g();
    // When the root group closes, the parent's destination counts as Skip.
    const Dest parentDest = m_groups.size() >= 2 ? m_groups[m_groups.size() - 2].dest : Dest::Skip;
    switch (closing.dest) {
    case Dest::Picture:
        // Only the outermost picture group makes a picture; nested picture groups leave m_picture
        // alone.
        if (m_picture && parentDest != Dest::Picture) {
            // The picture shows with the character properties of its group.
            const Span span =
                m_pictures.make(m_picture->picture, charFormat(closing.chars), m_out->pictures);
            m_picture.reset();
            // The picture becomes a span only when it gave an image, its characters are not hidden
            // and its parent group is body text.
            if (span.format.isImageFormat() && !closing.chars.hidden && parentDest == Dest::Text)
                addPictureSpan(span);
        }
        break;
    case Dest::Legacy:
        // The collected \pn settings go into the enclosing group's paragraph properties, so they
        // last until that group closes.
        if (parentDest != Dest::Legacy && m_groups.size() >= 2)
            m_groups[m_groups.size() - 2].para.pn = m_pn;
        break;
    case Dest::FontTable:
        // A font entry in its own group is finished when the group closes, even without a ';'.
        if (parentDest == Dest::FontTable)
            finishFontEntry();
        break;
    default:
        break;
    }
    // The root group is not removed, so g() stays valid for the final flush in run.
    if (m_groups.size() == 1) {
        m_rootClosed = true;
        return;
    }
    // The field is read before removeLast, since closing refers to the group being removed.
    const int endedField = closing.fieldStart ? closing.field : -1;
    m_groups.removeLast();
    if (endedField >= 0)
        finishField(endedField);
}

void Parser::controlSymbol(char c) {
    if (c == '*') {
        // "\*" marks the next word as optional only when it comes right after "{".
        m_ignorable = m_atGroupStart;
        return;
    }
    m_ignorable = false;
    if (g().dest == Dest::Skip)
        return;
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    const Dest d = g().dest;
    if (d != Dest::Text && d != Dest::FieldInst)
        return;
    if (d == Dest::FieldInst) {
        // In a field instruction only escaped backslashes and braces are kept, as their plain
        // characters.
        if (c == '\\' || c == '{' || c == '}') {
            QString& inst = m_fieldInstructions[g().field];
            if (inst.size() < 4096)
                inst += QLatin1Char(c);
        }
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // Escaped characters go through the same byte decoding as text.
        addBytes(QByteArrayView(&c, 1));
        break;
    case '~':
        addChar(0x00A0);
        break;
    case '-':
        addChar(0x00AD);
        break;
    case '_':
        addChar(0x2011);
        break;
    // A backslash before a line feed ends the paragraph as \par does.
    case '\n':
        endParagraph();
        break;
    case '\t':
        addChar(u'\t');
        break;
    default:
        break; // "\:" (index subentry), "\|" (formula) and unknown symbols
    }
}

void Parser::text(QByteArrayView data) {
    m_ignorable = false;
    switch (g().dest) {
    case Dest::Skip:
    case Dest::ListTable:
    case Dest::ListOverride:
    case Dest::Legacy:
        return;
    case Dest::LevelText:
        // Each byte is stored as -1 - byte, the form nextLabel decodes; ';' ends the level text
        // and is dropped.
        for (char c : data) {
            if (m_skipChars > 0)
                --m_skipChars;
            else if (c != ';')
                m_lists.levelTextUnit(-1 - int(static_cast<unsigned char>(c)));
        }
        return;
    case Dest::LegacyText: {
        // \pntxta text goes to after and \pntxtb text to before, each up to about 32 characters.
        QString& t = g().legacyAfter ? m_pn.after : m_pn.before;
        if (t.size() < 32)
            t += QString::fromLatin1(data.data(), qMin<qsizetype>(data.size(), 32));
        return;
    }
    case Dest::Picture:
        if (m_picture)
            m_picture->hexText(data);
        return;
    case Dest::FontTable: {
        // INT_MIN means no font entry is open.
        if (m_currentFontEntry == INT_MIN)
            return;
        for (char c : data) {
            if (c == ';') {
                finishFontEntry();
            } else if (m_currentFontEntry != INT_MIN) {
                FontEntry& f = m_fonts[m_currentFontEntry];
                if (f.nameBytes.size() < 256)
                    f.nameBytes += c;
            }
        }
        return;
    }
    case Dest::ColorTable:
        // Colour values come from control words, so in this text only ';' matters.
        for (char c : data)
            if (c == ';')
                finishColorEntry();
        return;
    case Dest::FieldInst: {
        QString& inst = m_fieldInstructions[g().field];
        if (inst.size() < 4096)
            inst += QString::fromLatin1(data.data(), qMin<qsizetype>(data.size(), 4096));
        return;
    }
    case Dest::Text:
        break;
    }
    if (m_skipChars > 0) {
        const qsizetype skip = qMin<qsizetype>(m_skipChars, data.size());
        m_skipChars -= int(skip);
        data = data.sliced(skip);
    }
    if (!data.isEmpty())
        addBytes(data);
}

void Parser::hexByte(unsigned char b) {
    m_ignorable = false;
    const Dest d = g().dest;
    // Hex bytes in other destinations are ignored.
    if (d != Dest::Text && d != Dest::FontTable && d != Dest::FieldInst && d != Dest::LevelText)
        return;
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    const char c = char(b);
    if (d == Dest::LevelText) {
        m_lists.levelTextUnit(-1 - int(b));
        return;
    }
    if (d == Dest::FontTable) {
        if (m_currentFontEntry != INT_MIN) {
            FontEntry& f = m_fonts[m_currentFontEntry];
            if (f.nameBytes.size() < 256)
                f.nameBytes += c;
        }
        return;
    }
    if (d == Dest::FieldInst) {
        QString& inst = m_fieldInstructions[g().field];
        // A hex byte in an instruction is taken as a Latin-1 character.
        if (inst.size() < 4096)
            inst += QChar(b);
        return;
    }
    addBytes(QByteArrayView(&c, 1));
}

void Parser::binary(QByteArrayView data) {
    m_ignorable = false;
    if (m_skipChars > 0) {
        // \bin data counts as one fallback character.
        --m_skipChars;
        return;
    }
    if (g().dest == Dest::Picture && m_picture)
        m_picture->binary(data);
}

void Parser::controlWord(const Token& t) {
    // The "\*" mark is taken and cleared so that it applies only to this word.
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    const QByteArrayView w = t.word;
    Group& grp = g();
    if (grp.dest == Dest::Skip) {
        // Only the Unicode part of \upr leaves a skipped fallback group.
        if (grp.uprChild && w == "ud")
            grp.dest = grp.uprDest;
        else if (grp.footnote && w == "ftnalt")
            lastMarkIsEndnote();
        return;
    }
    // Known destinations are handled before the ignorable check, so "{\*\knownword" still opens
    // them.
    if (destinationWord(w))
        return;
    if (ignorable) {
        g().dest = Dest::Skip; // an optional destination this reader does not know
        return;
    }
    switch (g().dest) {
    case Dest::FontTable:
        fontTableWord(w, t);
        return;
    case Dest::ColorTable:
        colorTableWord(w, t);
        return;
    case Dest::Picture:
        if (m_picture)
            m_picture->word(w, t.hasParam, t.param);
        return;
    case Dest::ListTable:
    case Dest::LevelText:
    case Dest::ListOverride:
    case Dest::Legacy:
    case Dest::LegacyText:
        listWord(w, t);
        return;
    case Dest::FieldInst:
        return;
    case Dest::Skip:
    case Dest::Text:
        break;
    }
    if (w == "u" && t.hasParam) {
        const int code = t.param < 0 ? t.param + 65536 : t.param;
        if (m_skipChars > 0)
            m_skipChars = 0; // a new character ends the previous fallback
        if (code >= 0 && code <= 0xFFFF)
            addChar(char16_t(code));
        m_skipChars = g().unicodeSkip;
        return;
    }
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    // The handlers are tried in order and the first that takes the word stops the chain; words
    // none of them takes go to documentWord.
    if (characterWord(w, t) || paragraphWord(w, t) || tableWord(w, t) || specialWord(w))
        return;
    documentWord(w, t);
}

} // namespace rtf
