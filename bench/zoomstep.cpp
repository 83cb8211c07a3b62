// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A zoom step in the zoomed-in view on a 2400 x 3000 scan, the new level
// drawn, against drawing the view again at the same level: the step itself
// must stay within 50 ms.
#include "benchutil.h"
#include "catalogue/selectyear.h"
#include "view/viewmodes.h"
#include "view/zoomsteps.h"
#include "widgets/picturebox.h"

#include <QApplication>

#include <algorithm>

namespace {

double drawnMs(Form1& form, const std::function<void()>& work) {
    return timeMs([&] {
        work();
        form.picDest->repaint();
    });
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString scale = scaleFromArguments(argc, argv);
    QApplication qapp(argc, argv);
    BenchViewer v;
    const QSize scan = quickMode() ? QSize(600, 750) : QSize(2400, 3000);
    v.writeAd(1964, 0, scan, 7);
    v.show();
    Form1& form = *v.form;
    SelectYear(form, 0);
    QCoreApplication::processEvents();
    cmdZoom_Click(form);
    form.picDest->repaint();

    // Down through every level to the smallest and up again to 400 %.
    const QPoint centre = ZoomViewCentre(form);
    QList<double> steps, redraws;
    const int rounds = workload(3, 1);
    for (int round = 0; round < rounds; ++round)
        for (int direction : {-1, +1})
            for (int i = 0; i < 12; ++i) {
                steps << drawnMs(form, [&] { ZoomStep(form, direction, centre); });
                redraws << drawnMs(form, [&] { form.picDest->update(); });
            }
    if (!form.picDest->isVisible() || form.PicSrc->size() != scan)
        benchFailed(QStringLiteral("the scan is not on view zoomed in"));
    reportBound(QStringLiteral("Zoom step on a 2400x3000 scan, drawn (median of %1)%2")
                    .arg(steps.size())
                    .arg(scale),
                median(steps), median(redraws), 50);
    // The slowest step is the one a user feels: a reduction made anew.
    reportBound(QStringLiteral("Zoom step on a 2400x3000 scan, the slowest%1").arg(scale),
                *std::max_element(steps.begin(), steps.end()), median(redraws), 50);
    if (scale.isEmpty())
        runAtTwiceTheScale();
    return benchExit();
}
