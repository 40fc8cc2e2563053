// SPDX-License-Identifier: GPL-3.0-or-later
// The class's works: a folder of work files in the summary window beside this one, and a pupil's work from
// it taken into this window.
#include "main/Form10.h"
#include "summary/SummaryWindow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int GapBesidePixels = 8;

// Beside the main window on its right where the screen has room, else on its left, else over it; never off
// the screen.
void placeBeside(QWidget &window, const QWidget &main)
{
    const QScreen *screen = main.screen() != nullptr ? main.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    const QRect beside = main.frameGeometry();
    QPoint at(beside.right() + GapBesidePixels, beside.top());
    if (at.x() + window.width() > room.right())
        at.setX(beside.left() - GapBesidePixels - window.width());
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - window.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - window.height())));
    window.move(at);
}

} // namespace

void Form10::addClassWorksCommand()
{
    classWorksAction = new QAction(QStringLiteral("Открыть работы класса…"), this);
    classWorksAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    classWorksAction->setShortcutContext(Qt::WindowShortcut);
    connect(classWorksAction, &QAction::triggered, this, &Form10::OpenClassWorks);
    addAction(classWorksAction);
}

void Form10::OpenClassWorks()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Открыть работы класса"),
                                          !classSummary.isNull() ? classSummary->Summary().folder : QDir::homePath());
    if (!folder.isEmpty())
        OpenClassFolder(folder);
}

void Form10::OpenClassFolder(const QString &folder)
{
    const bool first = classSummary.isNull();
    if (first) {
        classSummary = new SummaryWindow(this);
        connect(classSummary, &SummaryWindow::WorkChosen, this, [this](const Work &work) {
            openWork(work);
            activateWindow();
            raise();
        });
    }
    classSummary->ShowFolder(folder);
    if (first || !classSummary->isVisible())
        placeBeside(*classSummary, *this);
    classSummary->show();
    classSummary->raise();
    classSummary->activateWindow();
}

// A row of the summary opens its work as Ctrl+O opens a file.
void Form10::openWork(const Work &work)
{
    takeWork(work);
}
