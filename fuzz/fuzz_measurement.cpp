// SPDX-License-Identifier: GPL-3.0-or-later
// The window fuzzer: real events decoded from the input on a freshly shown offscreen window, the program's own
// fitted window on one of the classroom's screens. Besides the soak's events it prints into PDF files, saves
// the drawing to files, asks for the graph of the runs, lets the animation's own timer wake up, moves the
// window to another screen, and gives the pupil's commands (Ctrl+P, Ctrl+Shift+P, Ctrl+E, Ctrl+S, Ctrl+O,
// Exit) whose dialogs it answers itself, some under a file-size limit. Nothing may crash, and the window
// keeps the promises the soak checks.
#include "TestSupport.h"
#include "WindowEvents.h"
#include "about/Form11.h"
#include "main/FittedWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/resource.h>

namespace {

using std::chrono::microseconds;

// The opening bytes of the fuzzer's own events, one in sixteen: the first four call the window's printing and
// saving directly, the next eight are the pupil's commands with their dialogs, the last four move the window.
constexpr int FuzzerEventsFirst = 0xF0;
constexpr int CommandsFirst = 0xF4 - FuzzerEventsFirst;
constexpr int ScreenMovesFirst = 0xFC - FuzzerEventsFirst;
// How many dialogs one command may ask before the rest are cancelled: a file dialog given a folder stays open.
constexpr int AnswersMost = 6;
// The longest work file an input writes for Ctrl+O to open.
constexpr int OpenedBytesMost = 2048;
// The file sizes a limited input may write, past which a write fails as on a full disk.
constexpr std::array<rlim_t, 3> FileSizeLimits{0, 200, 4096};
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
    // The file-size limit the commands of this input write under, or none.
    std::optional<rlim_t> fileLimit;
    // The wait for the next frame runs in the program, though the soak's events stop its timer after each.
    bool frameDue = false;
    bool mayPrint = false;
    // Exit has ended the program.
    bool ended = false;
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

// The commands write under the input's file-size limit while they run: past it a write fails as on a full disk
// ("File too large") instead of ending the process. The limit and the signal are as before afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::optional<rlim_t> bytes)
    {
        if (!bytes || getrlimit(RLIMIT_FSIZE, &before) != 0)
            return;
        rlimit limited = before;
        limited.rlim_cur = std::min(*bytes, before.rlim_max);
        struct sigaction ignored {};
        ignored.sa_handler = SIG_IGN;
        sigemptyset(&ignored.sa_mask);
        ignoring = sigaction(SIGXFSZ, &ignored, &signalBefore) == 0;
        limiting = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (limiting)
            setrlimit(RLIMIT_FSIZE, &before);
        if (ignoring)
            sigaction(SIGXFSZ, &signalBefore, nullptr);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit before{};
    struct sigaction signalBefore {};
    bool ignoring = false;
    bool limiting = false;
};

// The files the commands are given in their dialogs.
QString savedWorkPath()
{
    return outputPath(QStringLiteral("работа.luchegran"));
}

QString bytesWorkPath()
{
    return outputPath(QStringLiteral("из входа.luchegran"));
}

QString missingFolderPath(const QString &name)
{
    return outputPath(QStringLiteral("нет такой папки/") + name);
}

// Answers each dialog a command asks as the pupil would, each answer chosen by the input: a zero timer finds
// the modal dialog once the dialog's own event loop runs, the questions a dialog asks in turn as well.
class DialogAnswers {
public:
    explicit DialogAnswers(const Choice &below) : below(below)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { answer(); });
        timer.start(0);
    }

    const QStringList &given() const { return answers; }

private:
    // The answer is given from the event loop, not from the timer's own call: a question the answer raises
    // (a file to replace, a file not found) is answered by the timer in turn.
    void answer()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog == answering)
            return;
        answering = dialog;
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                answerNow(dialog);
                answering = nullptr;
            },
            Qt::QueuedConnection);
    }

    void answerNow(QDialog *dialog)
    {
        if (answers.size() >= AnswersMost) {
            answers << QStringLiteral("cancelled");
            dialog->reject();
        } else if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            const QList<QAbstractButton *> buttons = box->buttons();
            QAbstractButton *button = buttons.value(below(static_cast<int>(std::max<qsizetype>(buttons.size(), 1))));
            answers << QStringLiteral("\"%1\"").arg(button != nullptr ? button->text() : QString());
            if (button != nullptr)
                button->click();
            else
                box->reject();
        } else if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            answerFiles(*files);
        } else if (auto *print = qobject_cast<QPrintDialog *>(dialog)) {
            answerPrint(*print);
        } else if (dialog->objectName() == QStringLiteral("PupilDialog")) {
            answerPupil(*dialog);
        } else {
            answers << QStringLiteral("%1 cancelled").arg(dialog->metaObject()->className());
            dialog->reject();
        }
    }

    // A file in the fuzzer's folder, one in a folder that does not exist, the folder itself (the dialog
    // opens it and stays), or Cancel; Ctrl+O is also given the work saved before and the one written from
    // the input.
    void answerFiles(QFileDialog &files)
    {
        const bool opening = files.acceptMode() == QFileDialog::AcceptOpen;
        const bool work = files.nameFilters().join(QString()).contains(QStringLiteral("luchegran"));
        const QString name = work ? QStringLiteral("работа") : QStringLiteral("рисунок.png");
        const std::array<QString, 5> paths{QString(), opening ? bytesWorkPath() : outputPath(name),
                                           opening ? savedWorkPath() : outputPath(name + ".luchegran"),
                                           missingFolderPath(name), outputFolder().path()};
        const QString &path = paths.at(static_cast<std::size_t>(below(static_cast<int>(paths.size()))));
        answers << (path.isEmpty() ? QStringLiteral("Cancel") : path);
        if (path.isEmpty()) {
            files.reject();
            return;
        }
        files.selectFile(path);
        static_cast<QDialog &>(files).accept();
    }

    // Into a PDF file in the fuzzer's folder, or in a folder that does not exist, or Cancel.
    void answerPrint(QPrintDialog &print)
    {
        const int choice = below(3);
        if (choice == 0) {
            answers << QStringLiteral("Cancel");
            print.reject();
            return;
        }
        const QString path = choice == 1 ? outputPath(QStringLiteral("print.pdf")) : missingFolderPath("print.pdf");
        answers << path;
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(path);
        // The dialog takes the file from its own field when it is accepted.
        if (auto *field = print.findChild<QLineEdit *>(QStringLiteral("filename")))
            field->setText(path);
        print.accept();
    }

    void answerPupil(QDialog &dialog)
    {
        static const std::array<QString, 3> names{QString(), QStringLiteral("Петров Пётр"),
                                                  QStringLiteral("Константинопольская-Щедрина ").repeated(8)};
        const int choice = below(static_cast<int>(names.size()) + 1);
        if (choice == static_cast<int>(names.size())) {
            answers << QStringLiteral("Cancel");
            dialog.reject();
            return;
        }
        const QString &name = names.at(static_cast<std::size_t>(choice));
        answers << QStringLiteral("\"%1\"").arg(name);
        if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("PupilName")))
            field->setText(name);
        if (auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("PupilClass")))
            field->setText(name.left(4));
        dialog.accept();
    }

    const Choice &below;
    QTimer timer;
    QPointer<QDialog> answering;
    QStringList answers;
};

// A work file from the input's next bytes, for Ctrl+O to open: a good one as Ctrl+S wrote it, or anything.
QString writeBytesWork(const Choice &below)
{
    QByteArray bytes(below(OpenedBytesMost + 1), '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(below(256));
    QFile file(bytesWorkPath());
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    return QStringLiteral("a work file of %1 bytes from the input%2")
        .arg(bytes.size())
        .arg(written ? "" : ", not written");
}

// Exit as the pupil clicks it, inside the application's own event loop, which it ends.
QString endProgram(FittedWindow &window)
{
    QTimer ending;
    ending.setSingleShot(true);
    QObject::connect(&ending, &QTimer::timeout, &window, [&window] { inside(window.form()).Command6->click(); });
    ending.start(0);
    const int status = QApplication::exec();
    if (status != 0 || window.isVisible()) {
        std::fprintf(stderr, "Exit ended the program with %d, the window %s\n", status,
                     window.isVisible() ? "still shown" : "hidden");
        std::abort();
    }
    return QStringLiteral("Exit");
}

// The pupil's commands with their dialogs, the file-size limit, the work file to open, and Exit.
QString playCommand(FittedWindow &window, int which, const Choice &below, InputState &state)
{
    struct Keys {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    static const std::array<Keys, 5> commands{{{Qt::Key_P, Qt::ControlModifier, "Ctrl+P"},
                                               {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+P"},
                                               {Qt::Key_E, Qt::ControlModifier, "Ctrl+E"},
                                               {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
                                               {Qt::Key_O, Qt::ControlModifier, "Ctrl+O"}}};
    if (which == static_cast<int>(commands.size()))
        return writeBytesWork(below);
    if (which == static_cast<int>(commands.size()) + 1) {
        const rlim_t bytes = FileSizeLimits.at(static_cast<std::size_t>(below(FileSizeLimits.size())));
        state.fileLimit = bytes;
        return QStringLiteral("files limited to %1 bytes").arg(bytes);
    }
    if (which > static_cast<int>(commands.size())) {
        state.ended = true;
        return endProgram(window);
    }
    const Keys &command = commands.at(static_cast<std::size_t>(which));
    // The window is active again, as a pupil's click makes it after a dialog closed.
    QApplication::setActiveWindow(&window);
    const DialogAnswers answers(below);
    {
        const FileSizeLimit limit(state.fileLimit);
        QTest::keyClick(&window.form(), command.key, command.modifiers);
    }
    return QStringLiteral("%1, answered %2; the message \"%3\"")
        .arg(command.name, answers.given().join(QStringLiteral(", ")), inside(window.form()).Label6->text());
}

// One of the fuzzer's own events, chosen by the byte that opened it.
QString playFuzzerEvent(FittedWindow &window, int kind, const Choice &below, InputState &state)
{
    Form10 &form = window.form();
    if (kind >= ScreenMovesFirst)
        return moveToScreen(window, below);
    if (kind >= CommandsFirst)
        return playCommand(window, kind - CommandsFirst, below, state);
    switch (kind) {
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
    for (const QString &name : QDir(outputFolder().path()).entryList(QDir::Files))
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
        if (state.ended)
            break;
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
