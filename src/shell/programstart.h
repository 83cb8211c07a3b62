// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "form1.h"
#include "form2.h"

#include <QObject>
#include <QPointer>
#include <functional>

struct AppState;

// The program's start: the splash with the hourglass, and after its first
// tick the main window with its load step.
class ProgramStart : public QObject {
    Q_OBJECT
public:
    // `whileSplashShows` runs once the splash's first frame is on the screen
    // (or at its end, if that comes first), before the main window is made.
    explicit ProgramStart(AppState& app, std::function<void()> whileSplashShows = {},
                          QObject* parent = nullptr);
    ~ProgramStart() override;

    Form2* splash() const { return m_splash; }
    Form1* mainWindow() const { return m_form; }

signals:
    // The main window is shown (its load step completed).
    void mainWindowShown(Form1* form);
    // The splash's first frame has been painted.
    void splashShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void splashFinished();
    // The main window and what it needs, made once.
    void buildMainWindow();

    AppState& m_app;
    QPointer<Form2> m_splash;
    QPointer<Form1> m_form;
    std::function<void()> m_whileSplashShows;
    bool m_splashPainted = false;
    QObject* m_splashDrawing = nullptr; // watched for its first paint
};
