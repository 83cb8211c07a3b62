// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "appstate.h"
#include "mediaprompt.h"
#include "platform/msgboxstyle.h"
#include "platform/twips.h"
#include "platform/vbnumber.h"

#include <QRect>
#include <cmath>
#include <optional>

// A lock acquired here means this is the only copy, and nothing is shown.
bool CheckSingleInstance(AppState& app) {
    if (app.platform.instanceLock->tryAcquire())
        return true;
    // System-modal and critical, with the executable's name and an empty title.
    app.platform.MsgBox(app.platform.program.EXEName + QStringLiteral(" is already running!"),
                        MsgStyle::Critical + MsgStyle::SystemModal, QString());
    app.platform.terminate();
    // Reached only when terminate returns.
    return false;
}

// True when root\ads holds at least one .jpg: for "E:" the pattern is "E:\ads\*.jpg".
static bool probe(const AppState& app, const QString& root) {
    return !app.platform.files->Dir(root + QStringLiteral("\\ads\\*.jpg")).isEmpty();
}

bool LocateAds(AppState& app) {
    const QString appPath = app.platform.program.Path;
    // With "HWI" both roots are the program folder, with no probe and no prompt.
    if (app.platform.program.Command == QLatin1String("HWI")) {
        app.MediaRoot = appPath;
        app.AdsRoot = appPath;
        return true;
    }
    // Copied ads lie beside the executable, or, when it could not be written
    // there, in the user's own folder.
    const QString copyPath = app.platform.program.CopyPath;
    // Each pass searches anew, so after Retry a medium just inserted is found; only Cancel leaves
    // the loop without a drive.
    for (;;) {
        // Copies beside the executable win; the copy folder counts only when set, different and
        // holding ads.
        if (probe(app, appPath))
            app.AdsRoot = appPath;
        else if (!copyPath.isEmpty() && copyPath != appPath && probe(app, copyPath))
            app.AdsRoot = copyPath;
        // The medium is needed even when copies exist: the first of D: to Z: holding ads becomes
        // MediaRoot, and AdsRoot falls back to it only when no copy was found, e.g. copies in the
        // program folder and the medium in E: give AdsRoot the program path and MediaRoot "E:".
        const QString letters = QStringLiteral("DEFGHIJKLMNOPQRSTUVWXYZ");
        for (QChar letter : letters) {
            const QString root = QString(letter) + QLatin1Char(':');
            if (probe(app, root)) {
                app.MediaRoot = root;
                if (app.AdsRoot.isEmpty())
                    app.AdsRoot = app.MediaRoot;
                return true;
            }
        }
        // No drive holds the ads: the prompt shows CA002, and Retry starts the next pass.
        app.MediaErrorCode = QStringLiteral("CA002");
        if (!ShowMediaPrompt(app))
            return false;
    }
}

bool IsScreenSize(const AppState& app, int width, int height) {
    // 800 × 600 gives 12000 × 9000 twips; the comparison is exact, so any other measure is false.
    const qint64 w = qint64(width) * TwipsPerPixel;
    const qint64 h = qint64(height) * TwipsPerPixel;
    if (app.platform.screen->widthTwips() != double(w))
        return false;
    return app.platform.screen->heightTwips() == double(h);
}

// A window measure the window can take: a pixel count that fits the window
// system's 16-bit coordinates. Anything else is a failed assignment.
static std::optional<double> measure(double twips, bool isSize) {
    // NaN or infinity is refused.
    if (!std::isfinite(twips))
        return std::nullopt;
    // The twips are checked as pixels but returned unchanged: 491520 twips is 32768 pixels and
    // refused, while a left of -15 twips passes and a width of -15 does not.
    const double px = twips / TwipsPerPixel;
    if (px > 32767 || px < (isSize ? 0 : -32768))
        return std::nullopt;
    return twips;
}

static std::optional<double> savedMeasure(const AppState& app, const char* key, double fallback,
                                          bool isSize) {
    const auto& settings = *app.platform.settings;
    const QString title = app.platform.program.Title;
    const QString section = QStringLiteral("Settings");
    // With no saved key the fallback itself must pass the measure check.
    if (!settings.hasSetting(title, section, QLatin1String(key)))
        return measure(fallback, isSize);
    float v = 0;
    // A saved value that is not a number gives nothing, and the caller keeps the current measure.
    if (!textToSingle(settings.GetSetting(title, section, QLatin1String(key)), &v))
        return std::nullopt;
    return measure(v, isSize);
}

WindowPlacement PlaceMainWindow(AppState& app, const WindowTwips& current,
                                const SizingControls& c) {
    WindowPlacement out;
    out.rect = current;
    // Off 800 × 600 the size comes from the controls: with the defaults, (328 + 443) × 15 + 400 =
    // 11965 twips wide and (528 + 25) × 15 + 900 = 9195 high.
    if (!IsScreenSize(app, 800, 600)) {
        out.hideStatusMenu = true;
        out.rect.width = double(c.image1Left + c.image1Width) * TwipsPerPixel + 400;
        out.rect.height = double(c.text1Top + c.text1Height) * TwipsPerPixel + 900;
    } else {
        // On 800 × 600 the saved size is used, by default the whole screen.
        if (auto w = savedMeasure(app, "MainWidth", app.platform.screen->widthTwips(), true))
            out.rect.width = *w;
        if (auto h = savedMeasure(app, "MainHeight", app.platform.screen->heightTwips(), true))
            out.rect.height = *h;
    }
    // The saved position applies on any screen, by default 0, 0.
    if (auto l = savedMeasure(app, "MainLeft", 0, false))
        out.rect.left = *l;
    if (auto t = savedMeasure(app, "MainTop", 0, false))
        out.rect.top = *t;

    // A screen that is gone must not take the window with it.
    const QRect px(qRound(out.rect.left / TwipsPerPixel), qRound(out.rect.top / TwipsPerPixel),
                   qMax(1, qRound(out.rect.width / TwipsPerPixel)),
                   qMax(1, qRound(out.rect.height / TwipsPerPixel)));
    // Sizes of at least one pixel keep the rectangle non-empty, since an empty one intersects
    // nothing.
    bool onScreen = false;
    for (const QRect& s : app.platform.screen->screenRects())
        onScreen = onScreen || s.intersects(px);
    // Only the position is reset; the size is kept.
    if (!onScreen) {
        out.rect.left = 0;
        out.rect.top = 0;
    }
    return out;
}
