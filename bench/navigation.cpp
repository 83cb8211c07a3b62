// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Selecting a year and stepping through its ads, against decoding the same
// picture with QImageReader and scaling it smoothly to the normal view's
// device pixels; selecting a year whose first ad is a 48-megapixel scan,
// against the same; then all at twice the scale.
#include "benchutil.h"
#include "catalogue/lookahead.h"
#include "catalogue/selectyear.h"
#include "catalogue/stepping.h"
#include "widgets/picturebox.h"

#include <QApplication>
#include <QImageReader>

namespace {

double baselineMs(const QString& path, QSize device) {
    bool decoded = false;
    const double ms = timeMs([&] {
        QImageReader reader(path);
        const QImage img = reader.read();
        const QImage scaled = img.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        decoded = !scaled.isNull();
    });
    if (!decoded)
        benchFailed(QStringLiteral("the baseline could not decode %1").arg(path));
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString scale = scaleFromArguments(argc, argv);
    QApplication qapp(argc, argv);
    BenchViewer v;
    const QSize photo(1200, 1600);
    // Twenty-four years with one first picture each: every selection is cold.
    const int years = workload(24, 4);
    QList<QString> firsts;
    for (int i = 0; i < years; ++i)
        firsts << v.writeAd(1964 + i, 0, photo, i);
    // A twelve-ad year to step through.
    const int adsInYear = workload(12, 3);
    QList<QString> twelve;
    for (int n = 0; n < adsInYear; ++n)
        twelve << (n == 0 ? firsts[0] : v.writeAd(1964, n, photo, 100 + n));
    // 1999: one ad, a photo-like scan (the quick run's is smaller).
    const QString scan =
        v.writeScan(1999, 0, quickMode() ? QSize(2000, 1500) : QSize(8000, 6000), 7);
    v.show();
    Form1& form = *v.form;
    const QSize device = form.Image1->deviceSize();

    QList<double> ours, base;
    // A stride of 7 years: never the year the look-ahead prepared.
    for (int k = 0; k < years - 1; ++k) {
        const int i = 1 + (k * 7) % (years - 1);
        ours << settledStepMs(form, [&] { SelectYear(form, i); });
        base << baselineMs(firsts[i], device);
    }
    report(QStringLiteral("SelectYear, cold 1200x1600 first picture (median of %1)%2")
               .arg(ours.size())
               .arg(scale),
           median(ours), median(base), 1.2);

    SelectYear(form, 0);
    QCoreApplication::processEvents();
    form.lookAhead->waitForDone();
    QList<double> fwd, back, baseStep;
    for (int round = 0; round < 2; ++round)
        for (int n = 1; n <= adsInYear; ++n) {
            fwd << settledStepMs(form, [&] { StepForward(form); });
            baseStep << baselineMs(twelve[n % adsInYear], device);
        }
    for (int round = 0; round < 2; ++round)
        for (int n = 0; n < adsInYear; ++n)
            back << settledStepMs(form, [&] { StepBack(form); });
    report(QStringLiteral("StepForward through a %1-ad year (median per ad)%2")
               .arg(adsInYear)
               .arg(scale),
           median(fwd), median(baseStep), 0.3);
    report(
        QStringLiteral("StepBack through a %1-ad year (median per ad)%2").arg(adsInYear).arg(scale),
        median(back), median(baseStep), 0.3);

    // The baseline decodes the scan whole, as a viewer without reduced decoding must.
    QImageReader::setAllocationLimit(0);
    QList<double> scanOurs, scanBase;
    for (int round = 0; round < workload(7, 1); ++round) {
        scanOurs << settledStepMs(form, [&] { SelectYear(form, 35); });
        if (form.PicSrc->size() != QImageReader(scan).size())
            benchFailed(QStringLiteral("the scan did not show"));
        scanBase << baselineMs(scan, device);
    }
    report(QStringLiteral("SelectYear, %1-megapixel photo-like scan (median of %2)%3")
               .arg(qint64(QImageReader(scan).size().width()) * QImageReader(scan).size().height() /
                    1000000)
               .arg(scanOurs.size())
               .arg(scale),
           median(scanOurs), median(scanBase), 0.6);
    if (scale.isEmpty())
        runAtTwiceTheScale();
    return benchExit();
}
