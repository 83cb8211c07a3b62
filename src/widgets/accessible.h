// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QWidget;

// Tells assistive technology what the program's own controls are: a panel
// reads as its caption in one line (a progress bar with its value when it is
// a gauge, a pane when it only holds other controls), a 3-D button as a push
// button that says whether it is the chosen one of its set, a picture box as
// an image named by its accessible name, and a read-only text box as text
// that can be read and not edited, a document's tables as cells separated by
// tabs and rows by line breaks. Installed once, by the first such control.
void ensureAccessibleControls();

// A window or a panel of ours that stands for a dialog or a window of its
// own, rather than a plain container: assistive technology is told `role`.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// For a control whose kind of text was settled after it was made (a text box
// made read-only): what assistive technology may have been told of it before
// is forgotten, so that it is asked again.
void renewAccessible(QWidget* widget);
