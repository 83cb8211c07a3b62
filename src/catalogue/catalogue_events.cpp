// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue_events.h"

#include "lookahead.h"
#include "selectyear.h"
#include "shell/form1.h"
#include "stepping.h"
#include "widgets/button3d.h"
#include "widgets/spinbutton.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int KeyComma = 188;
constexpr int KeyPeriod = 190;

// Comma and period step through the year on view and leave the focus on the
// button they were pressed on; every other key selects that button's year.
void yearKeyDown(Form1& form, int i, int keyCode) {
    if (keyCode == KeyComma || keyCode == KeyPeriod) {
        if (keyCode == KeyComma)
            StepBack(form);
        else
            StepForward(form);
        form.cmdYear[i]->setFocus(Qt::OtherFocusReason);
        return;
    }
    SelectYear(form, i);
}

// Comma and period step through the year on view from the spin control and
// the counter too, and leave the focus where they were pressed.
class StepKeys : public QObject {
public:
    StepKeys(Form1& form) : QObject(&form), m_form(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (reachesForMenuOrModifies(*key))
            return false;
        const int code = virtualKeyCode(key->key());
        if (code != KeyComma && code != KeyPeriod)
            return false;
        if (code == KeyComma)
            StepBack(m_form);
        else
            StepForward(m_form);
        static_cast<QWidget*>(watched)->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    Form1& m_form;
};

} // namespace

void ConnectCatalogueEvents(Form1& form) {
    form.lookAhead = new AdLookAhead(&form);
    for (int i = 0; i < 36; ++i) {
        Button3D* b = form.cmdYear[i];
        QObject::connect(b, &QPushButton::clicked, &form, [&form, i] { SelectYear(form, i); });
        QObject::connect(b, &Button3D::keyDown, &form,
                         [&form, i](int key) { yearKeyDown(form, i, key); });
    }
    auto* stepKeys = new StepKeys(form);
    form.SpinButton1->installEventFilter(stepKeys);
    form.Text1->installEventFilter(stepKeys);
    QObject::connect(form.SpinButton1, &SpinButton::SpinDown, &form, [&form] { StepBack(form); });
    QObject::connect(form.SpinButton1, &SpinButton::SpinUp, &form, [&form] { StepForward(form); });
}
