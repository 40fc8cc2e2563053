// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

#include <memory>
#include <optional>

class Form10;
class QApplication;

// What happens before the main window opens: the program says who it is, answers its command line,
// makes sure there is a screen to open a window on, speaks Russian in Qt's own texts too, and says
// so when the font its texts need is missing. Each step writes its own answer to the terminal.
namespace StartUp {

// Name, version and desktop entry: set before any application object, so that every later step sees them.
void describeProgram();

// The window icon, from the embedded pictures.
QIcon programIcon();

// What the program asks the user to install when it is missing, in the words of the system it runs on, whose
// os-release text (its ID and ID_LIKE) is given: a package where the program knows the system's name for it,
// otherwise what it is.
enum class Missing { Font, QtTranslation };
QString whatToInstall(Missing missing, const QString &osRelease);

// The exit code when the command line asks for the help or the version, or is wrong; nothing when the
// window is to open. Needs no display.
std::optional<int> answerCommandLine(int argc, char **argv);

// Every step in order, as the program starts: the application ready for the window, or, for a start that
// ends before the window (the help, the version, a wrong command line, no display), its exit code.
struct OpenedProgram {
    std::unique_ptr<QApplication> application;
    int exitCode = 0;
};
OpenedProgram openProgram(int &argc, char **argv);

// What the program takes on once the main window's first frame is painted, which waits for neither: Qt's
// own texts in Russian, which no control shows before a pupil acts (a context menu, a dialog's buttons), and
// the window icon, which the title bar and the task switcher show a moment later just as well.
void finishAfterFirstFrame(Form10 &form);

// Start-up trace for whoever diagnoses a start (QT_LOGGING_RULES="luchegran.startup.info=true").
void traceWindowShown();

} // namespace StartUp
