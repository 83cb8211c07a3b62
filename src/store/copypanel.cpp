// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "copypanel.h"

#include "platform/fonts.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/art.h"
#include "shell/form1.h"
#include "widgets/accessible.h"
#include "widgets/button3d.h"
#include "widgets/designpalette.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

const QColor DarkBlue(0, 0, 128);

QLabel* label(QWidget* parent, const QString& text, QRect rect, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(rect);
    l->setFont(msSansSerif(8.25, bold));
    l->setPalette(designPalette(ControlFace, DarkBlue));
    return l;
}

Panel3D* gauge(QWidget* parent, QRect rect) {
    auto* g = new Panel3D(parent);
    g->setGeometry(rect);
    g->setFont(msSansSerif(8.25, true));
    g->setFloodPercent(0);
    g->setCaption(QStringLiteral("0"));
    return g;
}

Button3D* button(QWidget* parent, const QString& caption, QRect rect) {
    auto* b = new Button3D(caption, parent);
    b->setGeometry(rect);
    b->setFont(msSansSerif(8.25, true));
    return b;
}

void setGauge(Panel3D* g, int percent) {
    g->setFloodPercent(percent);
    g->setCaption(QString::number(g->floodPercent()));
}

} // namespace

CopyPanel::CopyPanel(Form1& form) : QObject(form.pnlProgress), m_form(form) {
    QWidget* panel = form.pnlProgress;
    Label2 = label(panel, QStringLiteral("Copy Ads from CD-ROM to hard drive"),
                   twipsRect(1560, 240, 4695, 375), true);
    Label1 = label(panel, QStringLiteral("Copying file:"), twipsRect(240, 600, 1215, 255), false);

    Text2 = new QLineEdit(panel);
    Text2->setGeometry(twipsRect(1440, 600, 5415, 255));
    Text2->setFont(msSansSerif(8.25));
    Text2->setReadOnly(true);
    renewAccessible(Text2);
    Text2->setFrame(false);
    Text2->setPalette(designPalette(Qt::white, DarkBlue));
    // It only shows the file being copied: no stop for Tab.
    Text2->setFocusPolicy(Qt::NoFocus);

    Label1->setBuddy(Text2); // a screen reader names the file field by its label
    ProgressGuage = gauge(panel, twipsRect(360, 960, 6495, 375));
    ProgressGuage->setAccessibleName(QStringLiteral("File"));

    Image3 = new StretchImage(panel);
    Image3->setGeometry(twipsRect(840, 1800, 5700, 1680));
    showArt(Image3, QStringLiteral("copycar.svg"), QSize(354, 116));
    Image3->setAccessibleName(QStringLiteral("Copying the ads"));

    ProgressGuage2 = gauge(panel, twipsRect(360, 3720, 6495, 375));
    ProgressGuage2->setAccessibleName(QStringLiteral("All ads"));
    // A panel in front of the window that asks to go on or not: a dialog,
    // named by its heading.
    setAccessibleRole(panel, QAccessible::Dialog);
    panel->setAccessibleName(Label2->text());

    cmdCopy = button(panel, QStringLiteral("Copy Ads"), twipsRect(360, 4320, 3255, 495));
    cmdCancel = button(panel, QStringLiteral("Cancel"), twipsRect(3600, 4320, 3255, 495));

    // Keys are the panel's while it is shown (see panelKey).
    m_panel = panel;
    m_client = form.client();
    qApp->installEventFilter(this);
    panel->installEventFilter(this);
}

void CopyPanel::setPanelVisible(bool visible) {
    m_form.pnlProgress->setVisible(visible);
}

void CopyPanel::setButtonsEnabled(bool enabled) {
    cmdCopy->setEnabled(enabled);
    cmdCancel->setEnabled(enabled);
}

void CopyPanel::setBusy(bool busy) {
    m_throttled = busy;
    if (!busy)
        pushProgress();
    m_form.setEnabled(!busy);
}

void CopyPanel::showSource(const QString& path) {
    m_source = path;
    if (!m_throttled)
        pushProgress();
}

void CopyPanel::setFileGauge(int percent) {
    m_fileGauge = percent;
    // A finished file or run is always shown.
    if (!m_throttled || percent == 100)
        setGauge(ProgressGuage, percent);
}

void CopyPanel::setRunGauge(int percent) {
    m_runGauge = percent;
    if (!m_throttled || percent == 100)
        setGauge(ProgressGuage2, percent);
}

void CopyPanel::pushProgress() {
    // Setting the same text again would repaint the box for nothing.
    if (Text2->text() != m_source)
        Text2->setText(m_source);
    setGauge(ProgressGuage, m_fileGauge);
    setGauge(ProgressGuage2, m_runGauge);
}

void CopyPanel::doEvents() {
    // The values change with every block, far faster than a screen can show
    // them: during a run the controls take the latest ones at each of the
    // run's passes through the window's events, which come by the clock.
    pushProgress();
    QCoreApplication::processEvents();
}

void CopyPanel::showProgress() {
    pushProgress();
}

bool CopyPanel::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the program passes here, also while the window is being
    // destroyed: the type first, and the window's parts only through the
    // pointers kept when the panel was made.
    switch (event->type()) {
    case QEvent::Close:
        if (watched == &m_form && m_throttled) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (m_panel->isVisible() && watched->isWidgetType() &&
            m_client->isAncestorOf(static_cast<QWidget*>(watched)))
            return panelKey(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Hide:
        if (watched == m_panel) {
            // The keys go back to where they were before the panel came.
            if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
                m_focusBefore->setFocus(Qt::OtherFocusReason);
            m_focusBefore = nullptr;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool CopyPanel::panelKey(QKeyEvent* key) {
    // The panel stands in front of the window as a dialog would: Tab and
    // Shift+Tab go round its buttons only, wherever a click left the focus,
    // and Escape is Cancel (a run disables the window, so none comes then).
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QList<Button3D*> buttons;
    for (Button3D* b : {cmdCopy, cmdCancel})
        if (b->isEnabled())
            buttons << b;
    if (buttons.isEmpty())
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const qsizetype at = buttons.indexOf(QApplication::focusWidget());
        const qsizetype next = at < 0 ? 0 : (at + (back ? buttons.size() - 1 : 1)) % buttons.size();
        buttons[next]->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Escape:
        if (!cmdCancel->isEnabled())
            return false;
        cmdCancel->click();
        return true;
    default:
        return false;
    }
}

void ShowCopyPanel(Form1& form) {
    const ScreenInfo& screen = *form.app().platform.screen;
    Panel3D* panel = form.pnlProgress;
    // Pixels of the main window's client area: centred on a screen-sized area
    // that starts at its origin, which is the middle of a window that covers
    // the screen.
    const double left = (screen.widthTwips() / TwipsPerPixel - panel->width()) * 0.5;
    const double top = (screen.heightTwips() / TwipsPerPixel - panel->height()) * 0.5;
    QPoint at(int(std::lround(left)), int(std::lround(top)));
    // On a screen larger than the window that place lies partly outside it,
    // and "Copy Ads" may be out of reach: the panel is centred on the client
    // area instead, its top-left corner never above or left of the area's.
    const QRect client = form.client()->rect();
    if (!client.contains(QRect(at, panel->size())))
        at = QPoint(qMax(0, (client.width() - panel->width()) / 2),
                    qMax(0, (client.height() - panel->height()) / 2));
    panel->raise();
    QWidget* focused = QApplication::focusWidget();
    if (!panel->isVisible() && focused && focused->window() == &form)
        form.copyPanel->m_focusBefore = focused;
    panel->show();
    panel->move(at);
    form.copyPanel->cmdCopy->setFocus(Qt::OtherFocusReason);
}
