// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "programstart.h"

#include "appstate.h"
#include "form1.h"
#include "form1_load.h"
#include "form2.h"
#include "widgets/picturebox.h"

#include <QEvent>
#include <QTimer>
#include <utility>

ProgramStart::ProgramStart(AppState& app, std::function<void()> whileSplashShows, QObject* parent)
    : QObject(parent), m_app(app), m_whileSplashShows(std::move(whileSplashShows)) {
    m_splash = new Form2;
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    // Its drawing is the last of it painted (its panels cover the window itself).
    m_splashDrawing = m_splash->Picture2;
    m_splashDrawing->installEventFilter(this);
    m_app.platform.pointer.set(MousePointer::Hourglass);
    m_splash->show();
    connect(m_splash, &Form2::finished, this, &ProgramStart::splashFinished);
}

bool ProgramStart::eventFilter(QObject* watched, QEvent* event) {
    // Only the pointers are compared: the splash may be part way through its
    // destruction when its last events pass here.
    if (event->type() == QEvent::Paint && watched == m_splashDrawing && !m_splashPainted) {
        m_splashPainted = true;
        watched->removeEventFilter(this);
        // Once this frame is on the screen: the user sees the splash while
        // the rest is made.
        QTimer::singleShot(0, this, [this] {
            emit splashShown();
            buildMainWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}

void ProgramStart::buildMainWindow() {
    if (m_whileSplashShows)
        std::exchange(m_whileSplashShows, nullptr)();
    if (!m_form)
        m_form = new Form1(m_app);
}

ProgramStart::~ProgramStart() {
    delete m_splash;
    delete m_form;
}

void ProgramStart::splashFinished() {
    m_app.platform.pointer.set(MousePointer::Default);
    m_splash->close();
    buildMainWindow();
    if (!Form1_Load(m_app, *m_form))
        return;
    m_form->show();
    emit mainWindowShown(m_form);
}
