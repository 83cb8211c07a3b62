// SPDX-FileCopyrightText: Kestrun Ads developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The baselines of the start-up and memory benchmarks: a bare main window,
// optionally holding one picture decoded twice, or as many times as the second
// argument says (then measured once painted).
#include "benchutil.h"

#include <QApplication>
#include <QImageReader>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// Reports once it has been painted: a window on view holds its picture on
// the screen's pixels, as the viewer's does when its peak is taken.
class BareWindow : public QMainWindow {
public:
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (painted)
            QTimer::singleShot(0, this, std::exchange(painted, nullptr));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(798, 613);
    QImage first, second;
    // "--painted": the start-up benchmark's first-frame baseline.
    const bool firstFrame = argc > 1 && QByteArray(argv[1]) == "--painted";
    if (argc > 1 && !firstFrame) {
        QImageReader::setAllocationLimit(0); // a scan of any size
        first = QImageReader(QString::fromLocal8Bit(argv[1])).read();
        if (argc < 3 || QByteArray(argv[2]).toInt() > 1)
            second = QImageReader(QString::fromLocal8Bit(argv[1])).read();
    }
    const auto report = [&] {
        std::printf("shown %lld\n", peakMemoryKb());
        std::fflush(stdout);
        app.quit();
    };
    // Holding a picture it is the memory benchmark's baseline, taken once the
    // window is painted; with "--painted" the start-up benchmark's first
    // frame; with neither, its window shown, taken as soon as it is shown.
    if (argc > 1)
        window.painted = report;
    window.show();
    if (argc <= 1)
        QTimer::singleShot(0, report);
    return app.exec();
}
