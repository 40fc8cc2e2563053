// SPDX-License-Identifier: GPL-3.0-or-later
// The class's works: a folder of work files in the summary window beside this one, and a pupil's work from
// it taken into this window.
#include "common/Colours.h"
#include "main/Form10.h"
#include "measurement/MeasurementFrame.h"
#include "measurement/MeasurementTexts.h"
#include "measurement/RunErrors.h"
#include "summary/SummaryWindow.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include <variant>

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

void Form10::openWork(const Work &work)
{
    lab.PrismRunning = false;
    prismTimer.stop();
    Command2->setText(QStringLiteral("Очистка"));
    Picture2->setVisible(false);
    pupil = work.pupil;
    Text1->setPlainText(work.fields.radius);
    Text2->setText(work.fields.upperLeg);
    Text3->setText(work.fields.lowerLeg);
    static_cast<RunTable &>(lab) = ReplayRuns(work.runs);
    lab.CompareReady = lab.RunCount > 0;

    Picture1->Clear();
    Picture1->SetBackColor(Colour::White);
    Picture1->SetScale(MeasurementScale);
    Picture1->SetPenWidth(1);
    writeMessage(QStringLiteral(" "));
    const QString whose = work.pupil.name.trimmed().isEmpty() ? QString() : QStringLiteral(": ") + work.pupil.name;
    const int last = lab.RunCount;
    const auto started = last > 0
                             ? StartRunOf({lab.RunRadius[last], lab.RunUpperLeg[last], lab.RunLowerLeg[last]}, last)
                             : std::variant<StartedRun, QString>(QString());
    const auto *run = std::get_if<StartedRun>(&started);
    if (run == nullptr) {
        writeResult(MeasurementText::EnterData);
        confirm(QStringLiteral("Открыта работа без измерений") + whose + QLatin1Char('.'));
        return;
    }
    lab.Radius = run->run.radius;
    lab.UpperLeg = run->run.upperLeg;
    lab.LowerLeg = run->run.lowerLeg;
    lab.UpperPointY = run->upperPointY;
    lab.LowerPointY = run->lowerPointY;
    lab.IndexN = run->run.indexN;
    lab.RelError = RelativeError(lab.RunUpperErr[last], lab.RunLowerErr[last], lab.UpperLeg, lab.LowerLeg);
    writeResult(MeasurementText::IndexText(lab.IndexN));
    const Construction construction{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY};
    putOnCanvas(Drawn::Run{construction, GlassSideFor(lab.IndexN), lab.IndexN, lab.RunDeltaN[last]});
    confirm(QStringLiteral("Открыта работа") + whose + QStringLiteral(", измерений: %1.").arg(last));
}
