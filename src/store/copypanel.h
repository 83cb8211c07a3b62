// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "copyads.h"

#include <QObject>
#include <QPointer>

class Form1;
class Panel3D;
class Button3D;
class StretchImage;
class QLabel;
class QLineEdit;
class QKeyEvent;

// The copy panel's controls, made inside the main window's pnlProgress at
// their designed places, and the copy run they show. A child of pnlProgress,
// so it goes with the window.
struct CopyPanel : public QObject, public CopyView {
    explicit CopyPanel(Form1& form);

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text2 = nullptr;
    Panel3D* ProgressGuage = nullptr;
    StretchImage* Image3 = nullptr;
    Panel3D* ProgressGuage2 = nullptr;
    Button3D* cmdCopy = nullptr;
    Button3D* cmdCancel = nullptr;

    CopyRun run;

    void setPanelVisible(bool visible) override;
    void setButtonsEnabled(bool enabled) override;
    void setBusy(bool busy) override;
    void showSource(const QString& path) override;
    void setFileGauge(int percent) override;
    void setRunGauge(int percent) override;
    void doEvents() override;
    void showProgress() override;

protected:
    // While a run is busy the main window cannot be closed: a copy run
    // cannot be interrupted. While the panel is shown the keys are its own.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void ShowCopyPanel(Form1& form);
    // A key for a control of the main window while the panel is shown; true
    // when the panel took it.
    bool panelKey(QKeyEvent* key);

    // Shows the latest source path and gauge values on the controls.
    void pushProgress();

    Form1& m_form;
    bool m_throttled = false;
    QString m_source;
    int m_fileGauge = 0;
    int m_runGauge = 0;
    QPointer<QWidget> m_focusBefore; // where the keys were before the panel came
    QWidget* m_panel = nullptr;      // pnlProgress
    QWidget* m_client = nullptr;     // the main window's client area
};

// Brings the copy panel in front and centres it on a screen-sized area that
// starts at the main window's client origin, or on the client area where that
// place is not wholly inside it; cmdCopy takes the focus.
void ShowCopyPanel(Form1& form);
