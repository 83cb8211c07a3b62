// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document_commands.h"

#include "richtextbox.h"
#include "shell/appstate.h"
#include "shell/mediaprompt.h"
#include "txtform.h"

#include <memory>

// Each document is a path under MediaRoot, a window title, the error code shown if it cannot be
// loaded, and whether the title is set only after loading.
DocumentCommand AdsListDocument() {
    return {QStringLiteral("\\RichText\\KestrunAdsList.rtf"),
            QStringLiteral("Kestrun Advertising Checklist "), QStringLiteral("CA001"), false};
}

// This is the only document titled after loading, and its error code is in lower case.
DocumentCommand NoticeDocument() {
    return {QStringLiteral("\\RichText\\notice.rtf"), QStringLiteral("Notice"),
            QStringLiteral("ca001"), true};
}

DocumentCommand RegistrationDocument() {
    return {QStringLiteral("\\RichText\\Register.rtf"),
            QStringLiteral("Quillon Software Registration Form"), QStringLiteral("CA002"), false};
}

void OpenDocument(AppState& app, QWidget* mainWindow, const DocumentCommand& command) {
    // Path pieces start with a backslash and are appended to MediaRoot as they stand.
    const QString path = app.MediaRoot + command.path;
    // The first touch of the viewer loads it: centred, OK widened.
    auto viewer = std::make_unique<txtForm>(app, mainWindow);
    // When captionAfterLoad is set, the title stays unset until the file has loaded.
    if (!command.captionAfterLoad)
        viewer->setWindowTitle(command.caption);
    app.platform.pointer.set(MousePointer::Hourglass);
    const bool loaded = viewer->rtbText->LoadFile(*app.platform.files, path);
    app.platform.pointer.set(MousePointer::Default);
    if (!loaded) {
        viewer.reset(); // never shown empty
        // The code is set before the prompt so it reports this document's code.
        app.MediaErrorCode = command.errorCode;
        // Whatever the answer, the document is not tried again.
        ShowMediaPrompt(app);
        return;
    }
    if (command.captionAfterLoad)
        viewer->setWindowTitle(command.caption);
    // The viewer is modal; the unique_ptr deletes it when this returns.
    viewer->exec();
}

void ShowAdsList(AppState& app, QWidget* mainWindow) {
    OpenDocument(app, mainWindow, AdsListDocument());
}

void ShowNotice(AppState& app, QWidget* mainWindow) {
    OpenDocument(app, mainWindow, NoticeDocument());
}

void ShowRegistrationForm(AppState& app, QWidget* mainWindow) {
    OpenDocument(app, mainWindow, RegistrationDocument());
}
