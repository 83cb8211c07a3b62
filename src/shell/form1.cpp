// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "appstate.h"
#include "art.h"
#include "clock.h"
#include "exitsteps.h"
#include "platform/twips.h"
#include "startup.h"
#include "widgets/button3d.h"
#include "widgets/designpalette.h"
#include "windowfocus.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

Form1::Form1(AppState& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(MainCaption);
    setWindowIcon(programIcon());
    m_client = new QWidget(this);
    // The client area shows the controls' grey face under any desktop scheme;
    // the menu bar above it is the desktop's.
    m_client->setAutoFillBackground(true);
    m_client->setPalette(designPalette(ControlFace, Qt::black));
    setCentralWidget(m_client);
    buildControls();
    buildMenus();
    connectEvents();
    new WindowFocus(this);
    // The designed client area, until the load step sizes the window.
    resize(twipsToPixels(12060), twipsToPixels(7680));
    Timer1->start();
    UpdateClock(*this);
}

Form1::~Form1() = default;

// The outer measures, frame included, as the settings keep them; without a
// window manager the frame is empty and they are the window's own.
WindowTwips Form1::windowTwips() const {
    // Full screen is a passing view: the place kept is the one before it.
    const QRect outer =
        m_fullScreen && m_beforeFullScreen.isValid() ? m_beforeFullScreen : frameGeometry();
    WindowTwips t;
    t.left = double(outer.x()) * TwipsPerPixel;
    t.top = double(outer.y()) * TwipsPerPixel;
    t.width = double(outer.width()) * TwipsPerPixel;
    t.height = double(outer.height()) * TwipsPerPixel;
    return t;
}

void Form1::setWindowTwips(const WindowTwips& t) {
    m_outer =
        QRect(qRound(t.left / TwipsPerPixel), qRound(t.top / TwipsPerPixel),
              qMax(1, qRound(t.width / TwipsPerPixel)), qMax(1, qRound(t.height / TwipsPerPixel)));
    applyOuterGeometry();
    // A window manager tells the frame only once the window is on the screen.
    m_outerPending = !hasFrame();
}

bool Form1::hasFrame() const {
    return frameGeometry().size() != size();
}

void Form1::applyOuterGeometry() {
    const QSize frame = frameGeometry().size() - size();
    move(m_outer.topLeft());
    resize(qMax(1, m_outer.width() - frame.width()), qMax(1, m_outer.height() - frame.height()));
}

// Once the frame is known, the outer measures asked for before are applied
// again with it, so that the frame is not added on top of them.
void Form1::settleOuterGeometry() {
    if (!m_outerPending || !isVisible() || !hasFrame())
        return;
    m_outerPending = false;
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    applyOuterGeometry();
}

void Form1::toggleFullScreen() {
    if (m_fullScreen) {
        m_fullScreen = false;
        setWindowState(m_stateBeforeFullScreen & ~Qt::WindowFullScreen);
        // Where no window manager framed the window, none brings the old
        // place back either.
        if (!m_framedBeforeFullScreen && m_beforeFullScreen.isValid())
            setGeometry(m_beforeFullScreen);
    } else {
        m_stateBeforeFullScreen = windowState();
        m_framedBeforeFullScreen = hasFrame();
        m_beforeFullScreen = frameGeometry();
        m_fullScreen = true;
        setWindowState(windowState() | Qt::WindowFullScreen);
        // Nor does the request alone make it cover the screen then.
        if (!m_framedBeforeFullScreen && screen())
            setGeometry(screen()->geometry());
    }
    emit resized();
}

bool Form1::coversScreen() const {
    return screen() && frameGeometry() == screen()->geometry();
}

// Full screen asked for or left by the desktop itself. Without a window
// manager Qt reads the window's state back as normal, though it still covers
// the screen: full screen ends only once the window no longer does.
void Form1::followFullScreenState() {
    if (isFullScreen()) {
        m_fullScreen = true;
    } else if (m_fullScreen && m_framedBeforeFullScreen && !coversScreen()) {
        m_fullScreen = false;
    }
}

void Form1::connectEvents() {
    connect(Timer1, &QTimer::timeout, this, [this] { UpdateClock(*this); });
    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &Form1::toggleFullScreen);
    // The three exit routes all unload the window; unloading runs the exit steps.
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(SSCommand1, &QPushButton::clicked, this, &QWidget::close);
    connect(SSCommand2, &QPushButton::clicked, this, &QWidget::close);
    // Each subsystem wires the controls it serves.
    if (m_app.connectSubsystems)
        m_app.connectSubsystems(*this);
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    settleOuterGeometry();
    noteNormalPlace();
    emit resized();
}

void Form1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    settleOuterGeometry();
    noteNormalPlace();
}

void Form1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    settleOuterGeometry();
    noteNormalPlace();
}

// The desktop may ask for full screen itself: the place before it is the
// last one seen outside it.
void Form1::noteNormalPlace() {
    followFullScreenState();
    if (isVisible() && !m_fullScreen && !isMinimized() && !coversScreen())
        m_beforeFullScreen = frameGeometry();
}

void Form1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        if (!m_fullScreen && isFullScreen()) {
            m_stateBeforeFullScreen = static_cast<QWindowStateChangeEvent*>(event)->oldState();
            m_framedBeforeFullScreen = true; // only a window manager asks for it
        }
        followFullScreenState();
        emit resized();
    }
}

void Form1::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    RunExitSteps(m_app, *this);
    event->accept();
}
