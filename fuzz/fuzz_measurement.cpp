// SPDX-License-Identifier: GPL-3.0-or-later
// The window fuzzer: real events decoded from the input on a freshly shown offscreen window, both windows
// painted after each one. Nothing may crash, and the window keeps the promises the soak checks.
#include "TestSupport.h"
#include "WindowEvents.h"
#include "about/Form11.h"

#include <QApplication>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_measurement";
    static char *argv[] = {name, nullptr};
    // Never destroyed: the fuzzer ends by exit(), and Qt's input devices must not outlive their statics.
    new QApplication(argc, argv);
    quietOffscreenPlatform();
    return 0;
}

// The input is a run of choices, one byte each, two where there are more than 256 to choose from (a pixel on
// the canvas); the first chooses the kind of event and the next its details, until the input ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::size_t next = 0;
    const Choice below = [&](int count) {
        int value = 0;
        for (int bytes = count > 256 ? 2 : 1; bytes > 0; --bytes)
            value = value << 8 | (next < size ? data[next++] : 0);
        return value % count;
    };

    // Both windows paint into images kept from input to input: a fresh image of the window's size for every
    // event costs more than the painting.
    static QImage mainFrame;
    static QImage aboutFrame;
    const auto paint = [](QWidget &window, QImage &frame) {
        if (frame.size() != window.size())
            frame = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&frame);
    };

    ShownForm shown;
    Form10 &form = shown.form;
    while (next < size) {
        const QString what = playEvent(form, below);
        settle();
        paint(form, mainFrame);
        if (inside(form).about && inside(form).about->isVisible())
            paint(*inside(form).about, aboutFrame);
        const QString broken = brokenPromise(form);
        if (!broken.isEmpty()) {
            std::fprintf(stderr, "after %s: %s\n", qPrintable(what), qPrintable(broken));
            std::abort();
        }
    }
    return 0;
}
