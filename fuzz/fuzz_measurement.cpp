// SPDX-License-Identifier: GPL-3.0-or-later
// The window fuzzer: real events decoded from the input on a freshly shown offscreen window, the program's own
// fitted window on one of the classroom's screens. Besides the soak's events it prints into PDF files, saves
// the drawing to files, asks for the graph of the runs, lets the animation's own timer wake up and moves the
// window to another screen. Nothing may crash, and the window keeps the promises the soak checks.
#include "TestSupport.h"
#include "WindowEvents.h"
#include "about/Form11.h"
#include "main/FittedWindow.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using std::chrono::microseconds;

// The opening bytes of the fuzzer's own events, one in sixteen; the last four move the window.
constexpr int FuzzerEventsFirst = 0xF0;
constexpr int ScreenMovesFirst = 0xFC - FuzzerEventsFirst;
// A print costs as much as a hundred events, three hundred at the printer's grain: only inputs whose length is
// a multiple of this print, once at most, so that most inputs play events and the fuzzer runs fast.
constexpr std::size_t PrintingLengths = 8;
// The longest the fuzzer lets the animation wait for a frame, a few milliseconds.
constexpr int FrameWaitMaxUs = 4000;
// How long a frame that is due may take to come, its wait and the event loop's round under the sanitizers.
constexpr int FrameArrivalMaxMs = 1000;

// Where the prints and the saved pictures go; removed when the fuzzer ends.
const QTemporaryDir &outputFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

QString outputPath(const QString &name)
{
    return outputFolder().filePath(name);
}

// What one input has done so far beyond the events themselves.
struct InputState {
    // The wait for the next frame runs in the program, though the soak's events stop its timer after each.
    bool frameDue = false;
    bool mayPrint = false;
};

QString print(Form10 &form, const Choice &below, InputState &state)
{
    const int choice = below(6);
    const int how = choice % 3;
    const bool report = choice >= 3;
    if (!state.mayPrint)
        return QStringLiteral("a print, left out in this input");
    state.mayPrint = false;
    // At the printer's fine grain as Ctrl+P prints, at the screen's, and to a file that cannot be written;
    // the drawing as Ctrl+P prints it, or the report of Ctrl+Shift+P.
    QPrinter printer(how == 0 ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(how == 2 ? outputPath(QStringLiteral("нет такой папки/print.pdf"))
                                       : outputPath(QStringLiteral("print.pdf")));
    if (report)
        inside(form).PrintReportTo(printer);
    else
        inside(form).PrintTo(printer);
    return QStringLiteral("%1 into a PDF file %2")
        .arg(report ? "the report" : "a print", how == 0   ? "at the printer's resolution"
                                                : how == 1 ? "at the screen's resolution"
                                                           : "in a folder that does not exist");
}

QString save(Form10 &form, const Choice &below)
{
    static const std::array<QString, 3> names{QStringLiteral("Лучегран.png"),
                                              QStringLiteral("нет такой папки/Лучегран.png"), QString()};
    const QString &name = names.at(static_cast<std::size_t>(below(static_cast<int>(names.size()))));
    // The last name is the folder itself, which no file can replace.
    const bool done = inside(form).SaveDrawingTo(name.isEmpty() ? outputFolder().path() : outputPath(name));
    return QStringLiteral("the drawing saved to \"%1\", %2").arg(name, done ? "done" : "refused");
}

// Ctrl+G wherever the focus is, a field too: the shortcut belongs to the window.
QString askForGraph(Form10 &form)
{
    QWidget *focus = form.focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &form, Qt::Key_G, Qt::ControlModifier);
    return QStringLiteral("Ctrl+G");
}

// The frame that is due comes from the timer itself, after a wait cut to a few milliseconds: a stopped
// animation's last wake-up draws nothing, a running one's draws the next frame and waits again.
QString waitForFrame(Form10 &form, const Choice &below, InputState &state)
{
    const microseconds wait = std::min(inside(form).prismTimer.wait(), microseconds(below(FrameWaitMaxUs + 1)));
    if (!state.frameDue)
        return QStringLiteral("a wait for a frame, with none due");
    QSignalSpy frames(&inside(form).prismTimer, &FrameTimer::timeout);
    inside(form).prismTimer.start(wait);
    if (!frames.wait(FrameArrivalMaxMs)) {
        std::fprintf(stderr, "the frame due after %lld us did not come within %d ms\n",
                     static_cast<long long>(wait.count()), FrameArrivalMaxMs);
        std::abort();
    }
    inside(form).prismTimer.stop();
    state.frameDue = inside(form).lab.PrismRunning;
    return QStringLiteral("a frame from the timer after %1 us").arg(wait.count());
}

// The window at its given place on a screen, as the pupil opens it there.
void placeOn(FittedWindow &window, QScreen *screen)
{
    window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(40, 30), window.size()));
}

QString moveToScreen(FittedWindow &window, const Choice &below)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = screens.at(below(static_cast<int>(screens.size())));
    placeOn(window, screen);
    return QStringLiteral("the window moved to the screen %1").arg(screen->name());
}

// One of the fuzzer's own events, chosen by the byte that opened it.
QString playFuzzerEvent(FittedWindow &window, int kind, const Choice &below, InputState &state)
{
    Form10 &form = window.form();
    if (kind >= ScreenMovesFirst)
        return moveToScreen(window, below);
    switch (kind % 4) {
    case 0:
        return print(form, below, state);
    case 1:
        return save(form, below);
    case 2:
        return askForGraph(form);
    default:
        return waitForFrame(form, below, state);
    }
}

// Both windows paint into images kept from input to input: a fresh image of the window's size costs more
// than the painting.
void paintWindows(FittedWindow &window)
{
    Form10 &form = window.form();
    static QImage mainFrame;
    static QImage aboutFrame;
    const auto paint = [](QWidget &shown, QImage &frame) {
        if (frame.size() != shown.size())
            frame = QImage(shown.size(), QImage::Format_ARGB32_Premultiplied);
        shown.render(&frame);
    };
    paint(window, mainFrame);
    if (inside(form).about && inside(form).about->isVisible())
        paint(*inside(form).about, aboutFrame);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    // The classroom's screens side by side, of other sizes, ratios and panels.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" LUCHEGRAN_SCREENS);
    static int argc = 1;
    static char name[] = "fuzz_measurement";
    static char *argv[] = {name, nullptr};
    // Never destroyed: the fuzzer ends by exit(), and Qt's input devices must not outlive their statics.
    [[maybe_unused]] static auto *const application = new QApplication(argc, argv);
    quietOffscreenPlatform();
    StartWithNoSettings();
    if (!outputFolder().isValid()) {
        std::fprintf(stderr, "no temporary folder for the prints: %s\n", qPrintable(outputFolder().errorString()));
        std::abort();
    }
    return 0;
}

// The input is a run of choices, one byte each, two where there are more than 256 to choose from (a pixel on
// the canvas); the first chooses the kind of event and the next its details, until the input ends.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // LUCHEGRAN_FUZZ_TRACE=1 prints each event as it is played, for an input that fails.
    static const bool traced = qEnvironmentVariableIntValue("LUCHEGRAN_FUZZ_TRACE") != 0;
    std::size_t next = 0;
    const Choice below = [&](int count) {
        int value = 0;
        for (int bytes = count > 256 ? 2 : 1; bytes > 0; --bytes)
            value = value << 8 | (next < size ? data[next++] : 0);
        return value % count;
    };

    // Each input starts with no print and no picture of the inputs before it.
    for (const QString &name : {QStringLiteral("print.pdf"), QStringLiteral("Лучегран.png")})
        QFile::remove(outputPath(name));
    // The screen the window opens on follows from the input's length, as printing does, so that the seeds
    // keep their events.
    const QList<QScreen *> screens = QGuiApplication::screens();
    FittedWindow window;
    placeOn(window,
            screens.at(static_cast<qsizetype>(size / PrintingLengths % static_cast<std::size_t>(screens.size()))));
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowExposed(&window);
    Form10 &form = window.form();
    InputState state;
    state.mayPrint = size % PrintingLengths == 0;
    while (next < size) {
        // An event opened by a byte from FuzzerEventsFirst up is one of the fuzzer's own, any other is the
        // soak's: the seeds written for the soak's events keep their meaning.
        const int opening = data[next];
        QString what;
        if (opening >= FuzzerEventsFirst) {
            ++next;
            what = playFuzzerEvent(window, opening - FuzzerEventsFirst, below, state);
        } else {
            what = playEvent(form, below);
        }
        state.frameDue = state.frameDue || inside(form).lab.PrismRunning;
        if (traced)
            std::fprintf(stderr, "%s\n", qPrintable(what));
        settle();
        const QString broken = brokenPromise(form);
        if (!broken.isEmpty()) {
            std::fprintf(stderr, "after %s: %s\n", qPrintable(what), qPrintable(broken));
            std::abort();
        }
    }
    // The event loop has repainted the window after each event; painting both once more covers what is
    // hidden, such as the about window behind the main one.
    paintWindows(window);
    return 0;
}
