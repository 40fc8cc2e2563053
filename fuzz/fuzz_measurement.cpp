// SPDX-License-Identifier: GPL-3.0-or-later
// The window fuzzer: real events decoded from the input on the program's own fitted window, shown offscreen
// on one of the classroom's screens. Besides the soak's events it prints into PDF files, saves the drawing to
// files, asks for the graph of the runs, lets the animation's own timer wake up, moves the window to another
// screen, and gives the pupil's commands (Ctrl+P, Ctrl+Shift+P, Ctrl+E, Ctrl+S, Ctrl+O, Exit) whose dialogs
// it answers itself, some under a file-size limit; Ctrl+O opens the works Ctrl+S saved and files written from
// the input. Nothing may crash, and the window keeps the promises the soak checks.
// One window serves every input: building and opening one costs more than most inputs. Before each input it
// is brought back to the start of a window freshly opened on the input's screen, and checked against such a
// window, control by control and pixel by pixel, so that an input replays alone as it ran.
#include "TestSupport.h"
#include "WindowEvents.h"
#include "about/Form11.h"
#include "common/Colours.h"
#include "demos/RandomSource.h"
#include "main/FittedWindow.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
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
#include <vector>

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
// How often one command's print dialog prints in an input.
constexpr int DialogPrintsMost = 2;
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
    // How often each command's print dialog has printed: twice in an input at most, since a print costs as
    // much as a few hundred events and an input that presses Ctrl+P over and over would take seconds.
    std::array<int, 5> dialogPrints{};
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
    DialogAnswers(const Choice &below, int &prints) : below(below), prints(prints)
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
        // Typed into the file name field, as the pupil types a path: the dialog gives that field the focus,
        // and a file chosen by selectFile() does not replace what a focused field holds.
        if (auto *field = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            field->setText(path);
        else
            files.selectFile(path);
        static_cast<QDialog &>(files).accept();
    }

    // Into a PDF file in the fuzzer's folder, or in a folder that does not exist, or Cancel; Cancel once it has printed
    // twice.
    void answerPrint(QPrintDialog &print)
    {
        const int choice = below(3);
        if (choice == 0 || prints >= DialogPrintsMost) {
            answers << (choice == 0 ? QStringLiteral("Cancel") : QStringLiteral("Cancel, printed enough"));
            print.reject();
            return;
        }
        ++prints;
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
    int &prints;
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
    const DialogAnswers answers(below, state.dialogPrints.at(static_cast<std::size_t>(which)));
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

// The about window paints into an image kept from input to input, since the event loop paints only what
// lies in view: a fresh image of the window's size costs more than the painting.
void paintAbout(Form10 &form)
{
    static QImage frame;
    Form11 *about = inside(form).about.get();
    if (about == nullptr || !about->isVisible())
        return;
    if (frame.size() != about->size())
        frame = QImage(about->size(), QImage::Format_ARGB32_Premultiplied);
    about->render(&frame);
}

// What a control shows and says of itself, the part an input may change and the start gives back.
struct ControlStart {
    bool hidden = false;
    QString text;
    QString accessibleName;
    QString accessibleDescription;
    int value = 0;
};

// The text of a field, a label or a button.
QString shownText(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    return textOf(&control);
}

ControlStart startOf(const QWidget &control)
{
    const auto *slider = qobject_cast<const QAbstractSlider *>(&control);
    return {control.isHidden(), shownText(control), control.accessibleName(), control.accessibleDescription(),
            slider != nullptr ? slider->value() : 0};
}

// Gives a control the start's text, names and visibility; a field is given its text anew, which clears its
// undo, its selection and where its cursor stood.
void restoreControl(QWidget &control, const ControlStart &start)
{
    if (auto *line = qobject_cast<QLineEdit *>(&control))
        line->setText(start.text);
    else if (auto *multiLine = qobject_cast<QPlainTextEdit *>(&control))
        multiLine->setPlainText(start.text);
    else if (auto *label = qobject_cast<QLabel *>(&control); label != nullptr && label->text() != start.text)
        label->setText(start.text);
    else if (auto *button = qobject_cast<QAbstractButton *>(&control);
             button != nullptr && button->text() != start.text)
        button->setText(start.text);
    if (control.accessibleName() != start.accessibleName)
        control.setAccessibleName(start.accessibleName);
    if (control.accessibleDescription() != start.accessibleDescription)
        control.setAccessibleDescription(start.accessibleDescription);
    if (control.isHidden() != start.hidden)
        control.setVisible(!start.hidden);
}

// Where a widget stands in the window: the names and classes from the window down to it.
QString pathOf(const QWidget *widget)
{
    QString path;
    for (; widget != nullptr; widget = widget->parentWidget())
        path.prepend(QLatin1Char('/') + widget->objectName() + QLatin1Char(' ') +
                     QString::fromLatin1(widget->metaObject()->className()));
    return path;
}

// The window and every widget in it, in the order of their places and, where two share one, the order they
// were made: the same in every window. A scroll area stacks its bars anew as it shows and hides them, which
// changes the order of its children but not their places.
QList<QWidget *> widgetsOf(FittedWindow &window)
{
    QList<QWidget *> widgets{&window};
    widgets += window.findChildren<QWidget *>();
    QList<std::pair<QString, QWidget *>> placed;
    placed.reserve(widgets.size());
    for (QWidget *widget : widgets)
        placed.append({pathOf(widget), widget});
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &one, const auto &other) { return one.first < other.first; });
    for (qsizetype i = 0; i < placed.size(); ++i)
        widgets[i] = placed.at(i).second;
    return widgets;
}

// One line for each widget, and what lies outside the widgets: the focus, the shown windows, the lab state,
// whose work it is, the canvas's pen, colour, scale, zoom and cross-hair, the clipboard and the files.
QStringList describeWindow(FittedWindow &window)
{
    QStringList lines;
    for (QWidget *widget : widgetsOf(window)) {
        const ControlStart start = startOf(*widget);
        // A hidden widget is laid out when it is shown: where it stood before says nothing.
        const QRect place = widget->isVisible() ? widget->geometry() : QRect();
        lines << QStringLiteral("%1 %2%3 at %4,%5 %6x%7 font %8%9 \"%10\" named \"%11\" \"%12\" value %13")
                     .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                          start.hidden ? QStringLiteral(" hidden") : QString())
                     .arg(place.x())
                     .arg(place.y())
                     .arg(place.width())
                     .arg(place.height())
                     .arg(widget->font().pointSizeF())
                     .arg(widget->isEnabled() ? QString() : QStringLiteral(" disabled"), start.text,
                          start.accessibleName, start.accessibleDescription)
                     .arg(start.value);
    }
    const QWidget *focus = QApplication::focusWidget();
    lines << QStringLiteral("focus on %1, %2")
                 .arg(focus != nullptr ? focus->objectName() : QStringLiteral("nothing"),
                      QApplication::activeWindow() == &window ? QStringLiteral("the window active")
                                                              : QStringLiteral("another window active"));
    QStringList shown;
    for (const QWidget *topLevel : QApplication::topLevelWidgets())
        if (topLevel->isVisible())
            shown << QString::fromLatin1(topLevel->metaObject()->className());
    shown.sort();
    lines << QStringLiteral("shown: ") + shown.join(QStringLiteral(", "));
    Form10 &form = window.form();
    const LabState &lab = inside(form).lab;
    QStringList numbers;
    for (const double number :
         {lab.Radius, lab.UpperLeg, lab.LowerLeg, lab.UpperPointY, lab.LowerPointY, lab.IndexN, lab.RelError, lab.MeanN,
          lab.FrameDelay, lab.ClickRadius, lab.RefractedX, lab.RefractedY, static_cast<double>(lab.FrameStart)})
        numbers << QString::number(number, 'g', 17);
    for (int row = 1; row <= RunTable::Rows; ++row)
        for (const double number :
             {lab.RunN[row], lab.RunNCopy[row], lab.RunDeltaN[row], lab.RunDeltaNCopy[row], lab.RunUpperErr[row],
              lab.RunLowerErr[row], lab.RunRadius[row], lab.RunUpperLeg[row], lab.RunLowerLeg[row]})
            numbers << QString::number(number, 'g', 17);
    QStringList help;
    for (int line = 1; line <= 23; ++line)
        help << lab.HelpLines[line];
    lines << QStringLiteral("lab %1, runs %2, loop %3, colour %4%5%6; help \"%7\"")
                 .arg(numbers.join(QLatin1Char(' ')))
                 .arg(lab.RunCount)
                 .arg(lab.LoopIndex)
                 .arg(lab.RayColor, 0, 16)
                 .arg(lab.CompareReady ? QStringLiteral(", compare ready") : QString(),
                      lab.PrismRunning ? QStringLiteral(", prism running") : QString(), help.join(QLatin1Char('|')));
    lines << QStringLiteral("pupil \"%1\" \"%2\"%3")
                 .arg(inside(form).pupil.name, inside(form).pupil.className,
                      inside(form).pupilAsked ? QStringLiteral(", asked") : QString());
    const PictureBox &canvas = *inside(form).Picture1;
    const UserRectangle user = canvas.UserRect();
    lines << QStringLiteral("canvas pen %1, back %2, scale %3 %4 %5 %6, ratio %7, zoom %8, cross-hair %9")
                 .arg(canvas.PenWidth())
                 .arg(canvas.BackColor(), 0, 16)
                 .arg(user.x1)
                 .arg(user.y1)
                 .arg(user.x2)
                 .arg(user.y2)
                 .arg(canvas.ScreenRatio())
                 .arg(canvas.Zoom())
                 .arg(canvas.CrossHairShown() ? QStringLiteral("shown") : QStringLiteral("hidden"))
          << QStringLiteral("cross-hair at %1 %2").arg(canvas.CrossHair().x()).arg(canvas.CrossHair().y())
          << QStringLiteral("animation %1").arg(inside(form).prismTimer.isActive() ? "waiting" : "stopped");
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    lines << QStringLiteral("clipboard: ") +
                 (copied != nullptr ? copied->formats().join(QStringLiteral(", ")) : QString())
          << QStringLiteral("files: ") + QDir(outputFolder().path()).entryList(QDir::Files).join(QStringLiteral(", "));
    return lines;
}

// What a window freshly built and opened on a screen shows: its widgets one by one, the description, and its
// picture.
struct StartState {
    QRect place;
    std::vector<ControlStart> controls;
    QStringList description;
    QImage picture;
};

// The window painted into an image, of one colour first wherever it would paint nothing.
void paintInto(QWidget &window, QImage &picture)
{
    if (picture.size() != window.size())
        picture = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::magenta);
    window.render(&picture);
}

QImage pictureOf(QWidget &window)
{
    QImage picture;
    paintInto(window, picture);
    return picture;
}

StartState startStateOf(FittedWindow &window)
{
    StartState start;
    start.place = window.geometry();
    for (const QWidget *widget : widgetsOf(window))
        start.controls.push_back(startOf(*widget));
    start.description = describeWindow(window);
    start.picture = pictureOf(window);
    return start;
}

// The window opened on a screen and made the active one, the canvas with the focus as the window gives it.
void openOn(FittedWindow &window, QScreen *screen)
{
    placeOn(window, screen);
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowExposed(&window);
    settle();
}

// The start of each input on each screen, from a window built and opened there once, when the fuzzer starts.
const std::vector<StartState> &startStates()
{
    static const std::vector<StartState> states = [] {
        std::vector<StartState> made;
        for (QScreen *screen : QGuiApplication::screens()) {
            FittedWindow fresh;
            openOn(fresh, screen);
            made.push_back(startStateOf(fresh));
        }
        return made;
    }();
    return states;
}

// The one window every input is played on, built once: a window costs more to build and open than most inputs
// cost to play.
FittedWindow &playedWindow()
{
    // Never destroyed, as the application is not.
    static auto *const window = new FittedWindow;
    return *window;
}

// Each input's files: none from the inputs before.
void emptyOutputFolder()
{
    for (const QString &name : QDir(outputFolder().path()).entryList(QDir::Files))
        QFile::remove(outputPath(name));
}

// Brings the window back to the start a freshly opened one has on the screen, through the program's own
// steps where it has them: nothing open or running, the lab state, the pupil and the demonstration's random
// numbers as at the start, the canvas erased with no cross-hair, every control's text and visibility as at
// the start, the window opened anew on its screen with the focus on the canvas; and outside it, no settings,
// an empty clipboard and no files.
void startAgain(FittedWindow &window, const StartState &start)
{
    Form10 &form = window.form();
    Form10Probe probe = inside(form);
    probe.lab.PrismRunning = false;
    probe.prismTimer.stop();
    // A fresh window has made no about window yet, nor a class's summary, nor the canvas's menu.
    probe.about.reset();
    delete probe.classSummary.data();
    delete probe.canvasMenu;
    probe.canvasMenu = nullptr;

    StartWithNoSettings();
    QGuiApplication::clipboard()->clear();
    emptyOutputFolder();

    probe.lab = LabState{};
    probe.pupil = Pupil{};
    probe.pupilAsked = false;
    probe.NextRandom = FixedSeedRandom();
    probe.Picture1->SetPenWidth(1);
    probe.Picture1->SetBackColor(Colour::White);
    probe.Picture1->Clear();
    Form10Probe::forgetCrossHair(*probe.Picture1);
    // The scene keeps an image of pixels from before for the next time; a fresh window has none.
    probe.scene = Scene{};
    const QList<QWidget *> widgets = widgetsOf(window);
    if (widgets.size() != static_cast<qsizetype>(start.controls.size())) {
        std::fprintf(stderr, "the window holds %lld widgets, a fresh one %zu\n", static_cast<long long>(widgets.size()),
                     start.controls.size());
        std::abort();
    }
    for (qsizetype i = 0; i < widgets.size(); ++i)
        restoreControl(*widgets.at(i), start.controls.at(static_cast<std::size_t>(i)));
    probe.Form_Load();

    // Exit hid the window: it is shown again where it stood, then given a fresh window's place on the screen,
    // where it fits itself as the fresh one did.
    if (!window.isVisible()) {
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // Moved to another screen, the window fits itself there while the platform still reports the size it
    // was moved with, which it takes once that report comes: the place is given again once it has.
    window.setGeometry(start.place);
    settle();
    window.setGeometry(start.place);
    QApplication::setActiveWindow(&window);
    // Each field given the focus and left, so that none shows its text cursor, as in a fresh window where the
    // focus has not yet been in any.
    for (QWidget *field : std::array<QWidget *, 4>{probe.Text1, probe.Text2, probe.Text3, probe.Text4})
        field->setFocus();
    probe.Picture1->setFocus();
    settle();
    // The scroll bars stand where a fresh window's stood once it was fitted and laid out.
    for (qsizetype i = 0; i < widgets.size(); ++i)
        if (auto *slider = qobject_cast<QAbstractSlider *>(widgets.at(i)))
            slider->setValue(start.controls.at(static_cast<std::size_t>(i)).value);
    settle();
}

// The input before, kept so that a window it left unlike a fresh one can be told from the input that found it.
std::vector<std::uint8_t> &previousInput()
{
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

// Where the window's picture first differs from the fresh one's, and the widgets that lie there; or nothing.
QString pictureDifference(FittedWindow &window, const QImage &fresh)
{
    // Kept from input to input: a fresh image of the window's size costs more than the painting.
    static QImage now;
    paintInto(window, now);
    if (now == fresh)
        return {};
    if (now.size() != fresh.size())
        return QStringLiteral("the window's picture is %1x%2").arg(now.width()).arg(now.height());
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x) {
            if (now.pixel(x, y) == fresh.pixel(x, y))
                continue;
            QStringList under;
            for (QWidget *widget : widgetsOf(window))
                if (widget->isVisible() && QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size()).contains(x, y))
                    under << widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className();
            return QStringLiteral("the window's pixel at %1, %2 is %3, a fresh one's %4, in %5")
                .arg(x)
                .arg(y)
                .arg(now.pixel(x, y), 8, 16)
                .arg(fresh.pixel(x, y), 8, 16)
                .arg(under.join(QStringLiteral(" / ")));
        }
    return {};
}

// The window brought back to its start is the fresh window's, line by line and pixel by pixel; where it is
// not, the input before left something the start does not give back, and it is written out to be replayed
// before this one.
void checkStart(FittedWindow &window, const StartState &start)
{
    const QStringList now = describeWindow(window);
    QString differs;
    for (qsizetype i = 0; i < std::max(now.size(), start.description.size()); ++i)
        if (now.value(i) != start.description.value(i))
            differs += QStringLiteral("fresh: %1\nnow:   %2\n").arg(start.description.value(i), now.value(i));
    if (differs.isEmpty())
        differs = pictureDifference(window, start.picture);
    if (differs.isEmpty())
        return;
    // Beside the fuzzer, where the inputs that fail are written too.
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("start-left-by-previous-input"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char *>(previousInput().data()), static_cast<qint64>(previousInput().size()));
    std::fprintf(stderr,
                 "the window brought back to its start differs from a fresh one; the input before is in %s\n%s\n",
                 qPrintable(path), qPrintable(differs));
    std::abort();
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
    (void)startStates();
    (void)playedWindow();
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

    // The screen the window opens on follows from the input's length, as printing does, so that the seeds
    // keep their events.
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto screen = static_cast<qsizetype>(size / PrintingLengths % static_cast<std::size_t>(screens.size()));
    const StartState &start = startStates().at(static_cast<std::size_t>(screen));
    FittedWindow &window = playedWindow();
    startAgain(window, start);
    checkStart(window, start);
    previousInput().assign(data, data + size);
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
    // The event loop has repainted the window after each event; the about window is painted once more, for
    // what lies behind the main one.
    paintAbout(form);
    return 0;
}
