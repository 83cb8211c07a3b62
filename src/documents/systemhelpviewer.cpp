// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "systemhelpviewer.h"

#include "helpwindow.h"
#include "platform/platform.h"

#include <QApplication>

SystemHelpViewer::~SystemHelpViewer() {
    delete m_window;
}

HelpWindow* SystemHelpViewer::window() const {
    return m_window;
}

void SystemHelpViewer::ShowHelp(const QString& helpFile, int command) {
    if (!m_window) {
        m_window = new HelpWindow;
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        // Asked for from the main window's menu, which it must leave in view.
        m_window->placeBelow(QApplication::activeWindow());
    }
    m_window->openFile(helpFile);
    if (command == Contents)
        m_window->showContents();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

HelpViewer& helpViewer(Platform& platform) {
    return requireService(platform.helpViewer, "help viewer");
}
