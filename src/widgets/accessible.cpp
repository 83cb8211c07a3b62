// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible.h"

#include "button3d.h"
#include "panel3d.h"
#include "platform/crlf.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextTable>

namespace {

// The dynamic property that setAccessibleRole writes and givenRole reads. A widget without it
// yields an invalid QVariant.
const char* const RoleProperty = "kestrunAccessibleRole";

QVariant givenRole(const QObject* object) {
    return object->property(RoleProperty);
}

class AccessiblePanel : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessiblePanel(Panel3D* panel) : QAccessibleWidget(panel) {}

    // A role given by setAccessibleRole wins. Otherwise a gauge is a progress bar, a panel whose
    // caption is blank or only spaces is a pane, and any other panel is static text.
    QAccessible::Role role() const override {
        if (const QVariant given = givenRole(panel()); given.isValid())
            return QAccessible::Role(given.toInt());
        if (panel()->isGauge())
            return QAccessible::ProgressBar;
        return panel()->caption().trimmed().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        // A caption of several lines (an address) is spoken as one.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return oneLine(panel()->caption(), QStringLiteral(", "));
        // Only a gauge reports a value, as its flood percentage in digits.
        if (t == QAccessible::Value && panel()->isGauge())
            return QString::number(panel()->floodPercent());
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The value interface is offered only for a gauge, so a plain panel is never asked for a
        // value.
        if (type == QAccessible::ValueInterface && panel()->isGauge())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The range 0 to 100 in steps of 1 matches the percentage that text() gives as the value.
    QVariant currentValue() const override { return panel()->floodPercent(); }
    void setCurrentValue(const QVariant&) override {} // a gauge only shows
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    Panel3D* panel() const { return static_cast<Panel3D*>(widget()); }
};

// A push button as the platform presents one, and, for a button that is one
// choice of a set (a year), whether it is the chosen one. Pressing it clicks
// it: it is never toggled by a screen reader behind the program's back.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(Button3D* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            QString caption = button()->text();
            // A single & marks a mnemonic and && stands for a literal ampersand. Doubled ones are
            // parked as a null character while single ones are removed, then put back, so "Save &&
            // &Quit" reads "Save & Quit".
            caption.replace(QLatin1String("&&"), QChar(QChar::Null));
            caption.remove(QLatin1Char('&'));
            caption.replace(QChar(QChar::Null), QLatin1Char('&'));
            return caption;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The button is checkable only once setChosen has made it a choice, so a plain command
        // button never reports checked.
        s.checkable = button()->isChoice();
        s.checked = button()->isChosen();
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // The press action is listed first, and only while the button is enabled.
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (widget()->isEnabled())
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    Button3D* button() const { return static_cast<Button3D*>(widget()); }
};

// Text that can be read and selected but not edited. Offsets are those of the
// widget's own text, so the caret and selection events the widget sends agree.
class ReadOnlyText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // Reported in the role of a text field, while state() marks it read-only and not editable.
    explicit ReadOnlyText(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return reading();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int start, int end) const override {
        const QString all = reading();
        // Bounds are clamped into the text, and a negative end means the text's end. For a text of
        // 10, start −3 and end −1 give 0..10, while start 8 and end 4 give an empty string.
        start = qBound(0, start, int(all.size()));
        end = qBound(start, end < 0 ? int(all.size()) : end, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(reading().size()); }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        const auto [from, to] = selected();
        if (index == 0 && from != to) {
            *start = from;
            *end = to;
        }
    }
    int selectionCount() const override {
        const auto [from, to] = selected();
        return from != to ? 1 : 0;
    }
    void addSelection(int start, int end) override { select(start, end); }
    void removeSelection(int index) override {
        // Removing the selection collapses it at the caret.
        if (index == 0)
            select(cursorPosition(), cursorPosition());
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            select(start, end);
    }
    void setCursorPosition(int position) override { select(position, position); }

    // -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(at(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(at(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(at(offset), type, start, end);
    }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        // No formatting is reported: an empty run at the offset.
        return QString();
    }

protected:
    virtual QString reading() const = 0;
    virtual std::pair<int, int> selected() const = 0;
    virtual void select(int start, int end) = 0;

private:
    int at(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

class ReadOnlyLine : public ReadOnlyText {
public:
    explicit ReadOnlyLine(QLineEdit* edit) : ReadOnlyText(edit) {}

    int cursorPosition() const override { return edit()->cursorPosition(); }
    int offsetAtPoint(const QPoint& point) const override {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    QRect characterRect(int offset) const override {
        // The line edit scrolls a long text: the first character on view is
        // where the caret would go at the text's left edge.
        const QString all = reading();
        // An offset outside the text gets an empty rectangle.
        if (offset < 0 || offset >= all.size())
            return QRect();
        const QRect room = edit()->rect().marginsRemoved(edit()->textMargins());
        // The position under a point 2 pixels inside the text's left edge is the first character
        // on view.
        const int first = edit()->cursorPositionAt(QPoint(room.left() + 2, room.center().y()));
        const QFontMetrics fm(edit()->font());
        // The character's left edge lies past the width of the text from the first character on
        // view to it. Its box is its own advance wide and one line high, centred on the line.
        const int x = room.left() + 2 + fm.horizontalAdvance(all.mid(first, offset - first));
        const QRect r(x, room.center().y() - fm.height() / 2, fm.horizontalAdvance(all.at(offset)),
                      fm.height());
        // Assistive technology takes screen coordinates.
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    void scrollToSubstring(int start, int end) override {
        // The line edit scrolls to bring the end on view, then the start, and the caret is left at
        // the start.
        edit()->setCursorPosition(end);
        edit()->setCursorPosition(start);
    }

protected:
    QString reading() const override { return edit()->text(); }
    std::pair<int, int> selected() const override {
        // With no selection, selectionStart gives −1, so 0..0 stands for none.
        if (!edit()->hasSelectedText())
            return {0, 0};
        return {edit()->selectionStart(), edit()->selectionEnd()};
    }
    // QLineEdit takes a start and a length; an end before the start gives a negative length, which
    // selects backwards.
    void select(int start, int end) override { edit()->setSelection(start, end - start); }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
};

// A document: the text engine marks where frames and table cells begin and
// end with characters of its own. Each is read as the break it stands for,
// one for one, so every offset stays the document's position: a tab between
// the cells of a row, a line break everywhere else.
class ReadOnlyDocument : public ReadOnlyText {
public:
    explicit ReadOnlyDocument(QTextEdit* edit) : ReadOnlyText(edit) {}

    QAccessible::State state() const override {
        QAccessible::State s = ReadOnlyText::state();
        s.multiLine = true;
        return s;
    }

    int cursorPosition() const override { return edit()->textCursor().position(); }
    int offsetAtPoint(const QPoint& point) const override {
        // The point is mapped into the viewport, where the text edit lays out its document.
        return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
    }
    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        QTextCursor c(edit()->document());
        c.setPosition(offset);
        QRect r = edit()->cursorRect(c);
        c.setPosition(offset + 1);
        const QRect next = edit()->cursorRect(c);
        // The caret rectangle's width comes from the next position when that lies further right on
        // the same line. At a line end or a wrap, the average character width is used instead.
        r.setWidth(next.top() == r.top() && next.left() > r.left()
                       ? next.left() - r.left()
                       : edit()->fontMetrics().averageCharWidth());
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    void scrollToSubstring(int start, int) override {
        QTextCursor c(edit()->document());
        c.setPosition(qBound(0, start, characterCount()));
        const QRect r = edit()->cursorRect(c);
        QScrollBar* bar = edit()->verticalScrollBar();
        // Scrolls only when the start lies above or below the viewport, by its top's distance from
        // the viewport's top, which puts that line at the top.
        if (r.top() < 0 || r.bottom() > edit()->viewport()->height())
            bar->setValue(bar->value() + r.top());
    }

protected:
    // A screen reader asks for a few characters at a time: the text is made
    // once for each state of the document.
    QString reading() const override {
        QTextDocument* doc = edit()->document();
        // The QPointer goes null when the document is deleted, so a new document at the same
        // address is never taken for the cached one.
        if (doc == m_document && doc->revision() == m_revision)
            return m_text;
        QTextCursor all(doc);
        all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        // Selected text keeps one character per document position, with paragraph breaks as
        // U+2029, so offsets in the reading match positions.
        QString text = all.selectedText();
        for (QChar& ch : text) {
            const char16_t u = ch.unicode();
            // Frame markers and the two separators become line breaks one for one, so the length
            // never changes.
            if (u == 0xFDD0 || u == 0xFDD1 || u == QChar::ParagraphSeparator ||
                u == QChar::LineSeparator)
                ch = QLatin1Char('\n');
        }
        // Tabs are written afterwards, over the line breaks just made at cell markers.
        tabCells(doc->rootFrame(), text);
        m_document = doc;
        m_revision = doc->revision();
        m_text = text;
        return text;
    }
    std::pair<int, int> selected() const override {
        const QTextCursor c = edit()->textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }
    void select(int start, int end) override {
        QTextCursor c(edit()->document());
        c.setPosition(qBound(0, start, characterCount()));
        c.setPosition(qBound(0, end, characterCount()), QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }

private:
    QTextEdit* edit() const { return static_cast<QTextEdit*>(widget()); }

    mutable QPointer<QTextDocument> m_document;
    // While m_document is null, the first reading always builds the text.
    mutable int m_revision = -1;
    mutable QString m_text;

    // A cell's marker stands just before the cell's first position.
    static void tabCells(QTextFrame* frame, QString& text) {
        // Recursing through every child frame also finds tables nested inside frames or cells.
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child)) {
                for (int row = 0; row < table->rows(); ++row)
                    for (int col = 1; col < table->columns(); ++col) {
                        const QTextTableCell cell = table->cellAt(row, col);
                        const int marker = cell.firstPosition() - 1;
                        // For a merged cell, cellAt returns the spanning cell, whose row or column
                        // differs; its marker is changed only from its own top-left place.
                        if (cell.row() == row && cell.column() == col && marker >= 0 &&
                            marker < text.size())
                            text[marker] = QLatin1Char('\t');
                    }
            }
            tabCells(child, text);
        }
    }
};

QAccessibleInterface* controlFactory(const QString& className, QObject* object) {
    // Anything not handled here returns null, so Qt's own factories and default interfaces apply.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("Panel3D"))
        return new AccessiblePanel(static_cast<Panel3D*>(object));
    if (className == QLatin1String("Button3D"))
        return new AccessibleButton(static_cast<Button3D*>(object));
    if (className == QLatin1String("PictureBox") || className == QLatin1String("StretchImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // Only read-only line and text edits are taken over; editable ones keep Qt's interfaces. This
    // is why renewAccessible is needed after a box is made read-only.
    if (className == QLatin1String("QLineEdit") && static_cast<QLineEdit*>(widget)->isReadOnly())
        return new ReadOnlyLine(static_cast<QLineEdit*>(widget));
    if (className == QLatin1String("QTextEdit") && static_cast<QTextEdit*>(widget)->isReadOnly())
        return new ReadOnlyDocument(static_cast<QTextEdit*>(widget));
    const QVariant given = givenRole(object);
    // Qt asks the factories once for each class up the object's hierarchy. The class-name check
    // builds the given-role interface only at the object's own, most-derived class.
    if (given.isValid() && className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(widget, QAccessible::Role(given.toInt()));
    return nullptr;
}

} // namespace

void ensureAccessibleControls() {
    // A function-local static runs the lambda once, so the factory is installed only once however
    // often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(controlFactory);
        return true;
    }();
    (void)installed;
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(RoleProperty, int(role));
    // Any interface already built with the old role is dropped, so the new role is reported.
    renewAccessible(widget);
}

void renewAccessible(QWidget* widget) {
    ensureAccessibleControls();
    // Without an active accessibility client no interfaces exist. Otherwise, deleting the cached
    // interface sends the next query through the factory again.
    if (!QAccessible::isActive())
        return; // nothing was made yet
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
