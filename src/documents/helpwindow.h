// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QKeyEvent;
class QTextBrowser;
class QPushButton;

// The help window: the help file's topics in a browser, with a way back to
// the contents and through the topics seen. A button and Escape close it, so
// that no window manager's close box is needed.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Puts the window just below the menu bar of `owner` (the window help was
    // asked from), or at the top of the screen without one; the whole window,
    // frame included, stays on the screen, smaller when it must.
    void placeBelow(const QWidget* owner);

    // Loads the help file; a file that cannot be read is said so in the window.
    void openFile(const QString& helpFile);
    // The file's first topic, its contents.
    void showContents();

    QString helpFile() const { return m_file; }
    QTextBrowser* browser() const { return m_browser; }

    static const QString ContentsTopic;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_file;
    bool m_readable = false;
    QTextBrowser* m_browser = nullptr;
    QPushButton* m_contents = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_close = nullptr;
};
