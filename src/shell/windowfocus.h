// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back to the program's windows where no window manager
// does (a kiosk session): the main window takes it when it is shown, and when
// one of the program's windows closes (a dialog, a message box, the document
// viewer) while none has it, the one the user was in before takes it again.
// Under a window manager the manager has done so already and nothing happens.
class WindowFocus : public QObject {
public:
    explicit WindowFocus(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateLatest();

    QWidget* m_main;
    QList<QPointer<QWidget>> m_recent; // windows that had the keyboard, latest last
};
