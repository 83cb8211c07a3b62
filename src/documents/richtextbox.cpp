// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "richtextbox.h"

#include "media/files.h"
#include "rtf/rtfreader.h"
#include "widgets/accessible.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>

// Selection by mouse and keyboard stays available while editing is off; with nothing editable,
// undo history is switched off too.
RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    renewAccessible(this);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll the document up and down"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll the document across"));
}

bool RichTextBox::LoadFile(const Files& files, const QString& path, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // An empty size means the file is missing; its size is checked before opening so a large file
    // is refused without reading it.
    const auto size = files.FileLen(path);
    if (!size)
        return fail(QStringLiteral("The file cannot be found."));
    if (*size > rtf::MaxFileBytes)
        return fail(QStringLiteral("The file is too large."));
    const auto device = files.openRead(path);
    if (!device)
        return fail(QStringLiteral("The file cannot be opened."));
    // One byte past the limit is read, so a file that grew after the size check is still caught
    // without reading it all.
    const QByteArray data = device->read(rtf::MaxFileBytes + 1);
    if (data.size() > rtf::MaxFileBytes)
        return fail(QStringLiteral("The file is too large."));

    // The new document is parented to the box, which deletes it with itself; if readRtf fails it
    // is deleted at once and the box keeps the document it already showed.
    auto* doc = new QTextDocument(this);
    QFont font = this->font();
    font.setPointSize(12); // RTF's default size
    doc->setDefaultFont(font);
    if (!rtf::readRtf(data, *doc, error)) {
        delete doc;
        return false;
    }
    // The box's first document belongs to its text control, which deletes it.
    const QPointer<QTextDocument> old = document();
    setDocument(doc);
    if (old && old->parent() == this)
        delete old;
    // The cursor goes to the start so a newly loaded document is shown from its top.
    moveCursor(QTextCursor::Start);
    return true;
}

QString RichTextBox::Text() const {
    return rtf::plainText(*document());
}

// The base handler runs first, so its double-click selection still happens before DblClick is
// emitted.
void RichTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextEdit::mouseDoubleClickEvent(event);
    emit DblClick();
}
