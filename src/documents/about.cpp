// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about.h"

#include "platform/fonts.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/art.h"
#include "shell/form1.h"
#include "shell/startup.h"
#include "weblinks.h"
#include "widgets/accessible.h"
#include "widgets/button3d.h"
#include "widgets/designpalette.h"
#include "widgets/panel3d.h"
#include "widgets/picturebox.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A 3-D panel whose caption is several lines joined by CR LF, each centred.
class LinesPanel : public Panel3D {
public:
    using Panel3D::Panel3D;

protected:
    void paintEvent(QPaintEvent* event) override {
        // QFrame's painting draws only the frame; Panel3D's own caption drawing is bypassed so the
        // lines can be centred one by one here.
        QFrame::paintEvent(event);
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const QStringList lines = caption().split(CRLF);
        const int lineHeight = p.fontMetrics().lineSpacing();
        const QRect inner = contentsRect();
        // The block of lines is centred vertically: three 16-pixel lines in an 80-pixel-high inner
        // rectangle start 16 pixels below its top.
        int y = inner.top() + (inner.height() - lineHeight * int(lines.size())) / 2;
        for (const QString& line : lines) {
            p.drawText(QRect(inner.left(), y, inner.width(), lineHeight), Qt::AlignCenter, line);
            y += lineHeight;
        }
    }
};

Panel3D* panel(QWidget* parent, QRect rect, const QString& caption, const QFont& font) {
    auto* p = new Panel3D(parent);
    p->setGeometry(rect);
    p->setCaption(caption);
    p->setFont(font);
    return p;
}

// This adds italic only; any bold must already be in the font passed in.
QFont boldItalic(QFont f) {
    f.setItalic(true);
    return f;
}

// The designed font, made smaller where the fonts at hand set the text wider
// than its control: a caption is never cut off.
QFont fitted(QFont font, const QStringList& lines, int width) {
    const int room = width - 8;
    for (;;) {
        const QFontMetrics fm(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, fm.horizontalAdvance(line));
        // Each pass shrinks the font by a quarter point until the widest line fits in the width
        // less 8 pixels, so 12 pt text that fits at 11 pt takes four passes. At 6 pt it stops even
        // if the text is still too wide, so the loop always ends.
        if (widest <= room || font.pointSizeF() <= 6)
            return font;
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
}

void fitCaption(Panel3D* panel) {
    // The caption is split at CRLF so each line is measured on its own.
    panel->setFont(fitted(panel->font(), panel->caption().split(CRLF), panel->width()));
}

void fitCaption(QPushButton* button) {
    button->setFont(fitted(button->font(), {button->text()}, button->width()));
}

} // namespace

// A dialog of the main window: a window manager keeps it above the window it
// belongs to (a plain window of its own could fall behind the disabled main
// window, and the program would look frozen).
frmAbout::frmAbout(AppState& app, Form1& main)
    : QWidget(&main, Qt::Dialog | Qt::FramelessWindowHint), m_app(app), m_main(main) {
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the box, so ShowAbout afterwards finds none and builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About"));
    setAccessibleRole(this, QAccessible::Dialog);
    setFixedSize(twipsToPixels(WidthTwips), twipsToPixels(HeightTwips));
    setAutoFillBackground(true);
    setPalette(designPalette(QColor(192, 192, 192), Qt::black));
    buildControls();
    Form_Load();
}

void frmAbout::buildControls() {
    const QFont plainBold = msSansSerif(8.25, true);

    SSPanel3 = panel(this, twipsRect(0, 0, 9375, 4815), QString(), plainBold);
    Image1 = new StretchImage(SSPanel3);
    Image1->setGeometry(twipsRect(240, 240, 8895, 4425));
    showArt(Image1, QStringLiteral("about.svg"), QSize(620, 335));
    Image1->setAccessibleName(QStringLiteral("Kestrun Ads"));

    panAbout = panel(this, twipsRect(0, 4800, 9375, 2175), QString(), plainBold);
    SSPanel6 = panel(panAbout, twipsRect(720, 240, 2655, 600), QStringLiteral("Kestrun Ads"),
                     boldItalic(arial(26.24, true)));
    SSPanel5 = panel(panAbout, twipsRect(840, 840, 2175, 360), QStringLiteral("The Marketing of"),
                     boldItalic(msSansSerif(12, true)));
    SSPanel1 = panel(panAbout, twipsRect(720, 1200, 2415, 360), QStringLiteral("Ruzariz's Zephcar"),
                     boldItalic(msSansSerif(12, true)));
    // The version macro is joined to "v" as a string literal at compile time.
    SSPanel4 = panel(panAbout, twipsRect(1560, 1560, 615, 240), QStringLiteral("v" KESTRUN_VERSION),
                     msSansSerif(8.24, true));

    Picture2 = new PictureBox(panAbout);
    Picture2->setGeometry(twipsRect(3600, 240, 2415, 1215));
    Picture2->setPalette(designPalette(Qt::white, Qt::black));
    showArt(Picture2, QStringLiteral("quillon.svg"), QSize(165, 82));
    Picture2->setAccessibleName(QStringLiteral("Quillon Software"));

    SSCommand1 = new Button3D(QStringLiteral("OK"), panAbout);
    SSCommand1->setGeometry(twipsRect(3600, 1560, 2400, 375));
    SSCommand1->setFont(plainBold);

    SSPanel2 = panel(panAbout, twipsRect(6240, 240, 2655, 360), QString(), plainBold);
    // This is a LinesPanel, so the name and the two address lines set in Form_Load are each
    // centred.
    panQuillon = new LinesPanel(panAbout);
    panQuillon->setGeometry(twipsRect(6240, 600, 2655, 735));
    panQuillon->setFont(plainBold);

    // The button's text is the home-page address it opens.
    SSCommand2 = new Button3D(QuillonHomePage, panAbout);
    SSCommand2->setGeometry(twipsRect(6240, 1560, 2700, 375));
    SSCommand2->setFont(plainBold);
    SSCommand2->setToolTip(QStringLiteral("Opens the Quillon Software home page in your browser."));

    connect(SSCommand1, &QPushButton::clicked, this, &frmAbout::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &frmAbout::SSCommand2_Click);
}

void frmAbout::Form_Load() {
    // Only the about box takes input; as a window of its own it stays enabled.
    m_main.setEnabled(false);
    setEnabled(true);
    const auto screens = m_app.platform.screen->screenRects();
    // With no screen reported the rectangle is invalid, and AboutBoxPosition leaves the position
    // unclamped.
    const QRect screen = screens.isEmpty() ? QRect() : screens.first();
    move(AboutBoxPosition(m_main.windowTwips(), screen));
    panQuillon->setCaption(QStringLiteral("Quillon Software") + CRLF + QuillonStreet + CRLF +
                           QuillonTown);
    SSPanel2->setCaption(QuillonRights);
    // Fitting runs after the captions are set, because fitted measures the text itself.
    for (Panel3D* p : {SSPanel6, SSPanel5, SSPanel1, SSPanel4, SSPanel2, panQuillon})
        fitCaption(p);
    for (QPushButton* b : {SSCommand1, SSCommand2})
        fitCaption(b);
    // OK takes the focus, so Enter closes the box unless the focus is moved.
    SSCommand1->setFocus();
}

void frmAbout::SSCommand1_Click() {
    m_main.setEnabled(true);
    close();
}

void frmAbout::SSCommand2_Click() {
    OpenWebPage(m_app, QuillonHomePage);
    m_main.setEnabled(true);
    close();
}

void frmAbout::closeEvent(QCloseEvent* event) {
    // Every way out (OK, the web button, Escape, the window-close key) leaves
    // the main window usable.
    m_main.setEnabled(true);
    event->accept();
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (SSCommand2->hasFocus() ? SSCommand2 : SSCommand1)->click();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

QPoint AboutBoxPosition(const WindowTwips& main, const QRect& screen) {
    // The box is centred in twips: a main window 12375 twips wide puts the box 1500 twips from the
    // left, which is then divided by TwipsPerPixel. A main window narrower than the box gives a
    // negative value.
    const double left = (main.width - frmAbout::WidthTwips) / 2;
    const double top = (main.height - frmAbout::HeightTwips) / 2;
    QPoint at(qRound(left / TwipsPerPixel), qRound(top / TwipsPerPixel));
    if (screen.isValid()) {
        const QSize box(twipsToPixels(frmAbout::WidthTwips), twipsToPixels(frmAbout::HeightTwips));
        // The position is clamped so the whole box is on screen: right() + 1 is one past the last
        // pixel, so on a screen with right() 1023 a 625-pixel box at x 500 moves to 399. qMax is
        // applied last, so a box wider than the screen keeps its left edge at the screen's left.
        at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - box.width())));
        at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - box.height())));
    }
    return at;
}

frmAbout* ShowAbout(AppState& app, Form1& main) {
    // The box is a direct child of the main window, so a search of direct children finds one still
    // open.
    if (auto* open = main.findChild<frmAbout*>(QString(), Qt::FindDirectChildrenOnly)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* box = new frmAbout(app, main);
    // This uses show, not exec: the box is modeless, and Form_Load has already disabled the main
    // window.
    box->show();
    box->activateWindow();
    return box;
}
