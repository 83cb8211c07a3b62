// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpwindow.h"

#include "shell/art.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

const QString HelpWindow::ContentsTopic = QStringLiteral("contents");

namespace {

// Pixels of the window's inside; on a short screen it may be as low as the
// minimum, a few lines of text below the buttons.
const QSize DefaultSize(560, 480);
constexpr int MinimumHeight = 160;

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kestrun Ads Help"));
    setWindowIcon(programIcon());
    m_browser = new QTextBrowser(this);
    // Links lead to other topics of the file only; the browser is never started from here.
    m_browser->setOpenExternalLinks(false);
    m_contents = new QPushButton(QStringLiteral("Contents"), this);
    m_back = new QPushButton(QStringLiteral("Back"), this);
    m_forward = new QPushButton(QStringLiteral("Forward"), this);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(DefaultSize);

    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // The browser and the buttons pass Escape on to here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::placeBelow(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // Without a window manager a new window sits at the screen's corner,
    // over the main window's menu bar.
    QPoint at = room.topLeft();
    if (owner) {
        at = owner->geometry().topLeft();
        const auto* main = qobject_cast<const QMainWindow*>(owner);
        if (const QWidget* bar = main ? main->menuWidget() : nullptr; bar && bar->isVisible())
            at.setY(bar->mapToGlobal(QPoint(0, bar->height())).y());
    }
    // Frame pixels are known once a window manager framed the window; a
    // window not yet shown has none yet.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize roomInside = room.size().shrunkBy(frame);
    const int below = room.bottom() + 1 - at.y() - frame.top() - frame.bottom();
    // Shorter rather than over the menu bar, down to a height still of use.
    const QSize inside(
        qMin(DefaultSize.width(), roomInside.width()),
        qMin(DefaultSize.height(), qMax(below, qMin(MinimumHeight, roomInside.height()))));
    resize(inside);
    const QSize outer = inside.grownBy(frame);
    move(qBound(room.left(), at.x(), room.right() + 1 - outer.width()),
         qBound(room.top(), at.y(), room.bottom() + 1 - outer.height()));
}

void HelpWindow::openFile(const QString& helpFile) {
    m_file = helpFile;
    const QFileInfo info(helpFile);
    m_readable = info.isFile() && info.isReadable();
    if (!m_readable) {
        m_browser->clearHistory();
        m_browser->setHtml(QStringLiteral("<h3>Help is not available</h3>"
                                          "<p>The help file could not be read:</p><p>%1</p>")
                               .arg(helpFile.toHtmlEscaped()));
    }
}

void HelpWindow::showContents() {
    if (!m_readable)
        return;
    QUrl url = QUrl::fromLocalFile(m_file);
    url.setFragment(ContentsTopic);
    // The file is HTML whatever its name says.
    m_browser->setSource(url, QTextDocument::HtmlResource);
}
