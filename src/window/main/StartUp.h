// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include <memory>
#include <optional>

class QApplication;
class QCoreApplication;

// What happens before the main window opens: the program says who it is, answers its command line,
// makes sure there is a screen to open a window on, speaks Russian in Qt's own texts too, and says
// so when the font its texts need is missing. Each step writes its own answer to the terminal.
namespace StartUp {

// The exit codes of a start that ends before the window; the help and the version end with 0.
constexpr int NoDisplay = 1;
constexpr int BadCommandLine = 2;

// Name, version and desktop entry: set before any application object, so that every later step sees them.
void describeProgram();

// The exit code when the command line asks for the help or the version, or is wrong; nothing when the
// window is to open. Needs no display.
std::optional<int> answerCommandLine(int argc, char **argv);

// True when a display or a platform is named in the environment; otherwise says so on standard error.
// Qt would abort on the missing display, so this comes before the QApplication.
bool displayNamed();

// The application on the platform the environment names. When that platform does not open (a display
// that does not answer, an unknown platform), says so and ends the process with NoDisplay, where Qt would
// abort.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv);

// Qt's own texts (context menus, the command line's help) in Russian, whatever the user's locale:
// the whole interface is Russian. The translator belongs to the application.
void installQtTranslation(QCoreApplication &application);

// The program's font for every widget; a missing font is said on standard error, the program goes on.
void useProgramFont();

// The window icon, from the embedded pictures.
QIcon programIcon();

// Every step above in order, as the program starts: the application ready for the window, or, for a start
// that ends before the window (the help, the version, a wrong command line, no display), its exit code.
struct OpenedProgram {
    std::unique_ptr<QApplication> application;
    int exitCode = 0;
};
OpenedProgram openProgram(int &argc, char **argv);

// Start-up trace for whoever diagnoses a start (QT_LOGGING_RULES="luchegran.startup.info=true").
void traceWindowShown();

} // namespace StartUp
