// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's work as a file: Ctrl+S saves it, Ctrl+O opens one, and the recovery file keeps it for the next
// start when this one ends by a crash. A file read in changes nothing unless it is good.
#include "common/Colours.h"
#include "main/Form10.h"
#include "main/PupilDialog.h"
#include "main/RecoveryFile.h"
#include "main/WholeFile.h"
#include "measurement/MeasurementFrame.h"
#include "measurement/MeasurementTexts.h"
#include "measurement/RunReport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString WorkFilter = QStringLiteral("Работы Лучеграна (*.luchegran)");
const QString WorkSuffix = QStringLiteral("luchegran");

// The documents folder, or the home folder where there is none; never wherever the program was started.
QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

// "Иванова Анна, 8 Б, измерений 3": what is given of the pupil, then the runs.
QString workSummary(const Work &work)
{
    QStringList parts;
    for (const QString &part : {work.pupil.name, work.pupil.className})
        if (!part.isEmpty())
            parts << part;
    parts << QStringLiteral("измерений %1").arg(work.runs.size());
    return parts.join(QStringLiteral(", "));
}

// A file read in whole, or why not; nothing larger than a work can be is read.
WorkReading readWorkFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("Файл не открылся (%1)").arg(file.errorString())};
    return ReadWork(file.read(WorkFileBytesMax + 1));
}

} // namespace

bool Form10::askForPupil()
{
    const std::optional<Pupil> given = AskForPupil(this, pupil);
    if (!given)
        return false;
    const bool changed = *given != pupil;
    pupil = *given;
    pupilAsked = true;
    if (changed)
        keepForRecovery();
    return true;
}

Work Form10::currentWork() const
{
    // Written with the offset of the place it was saved in, as a teacher elsewhere reads it.
    const QDateTime now = QDateTime::currentDateTime();
    return {pupil,
            {Text1->toPlainText(), Text2->text(), Text3->text()},
            RunsOfTable(lab),
            now.toOffsetFromUtc(now.offsetFromUtc())};
}

QString Form10::ProposedWorkPath()
{
    const QString name =
        QStringLiteral("Лучегран %1.luchegran").arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    return QDir(documentsFolder()).filePath(name);
}

void Form10::SaveWork()
{
    // Whose work it is is asked on the first save; the next ones keep the answer.
    if (!pupilAsked && !askForPupil())
        return;
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить работу"), ProposedWorkPath(), WorkFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + WorkSuffix;
    SaveWorkTo(path);
}

bool Form10::SaveWorkTo(const QString &path)
{
    const QString why = WriteWholeFile(path, WriteWork(currentWork()));
    if (why.isEmpty()) {
        confirm(QStringLiteral("Работа сохранена в файл %1.").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    writeMessage(QStringLiteral("Работа не сохранена в файл %1: %2.").arg(QDir::toNativeSeparators(path), why));
    return false;
}

void Form10::OpenWork()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Открыть работу"), documentsFolder(), WorkFilter);
    if (!path.isEmpty())
        OpenWorkFrom(path);
}

bool Form10::OpenWorkFrom(const QString &path)
{
    const WorkReading reading = readWorkFile(path);
    if (!reading.work) {
        writeMessage(QStringLiteral("Работа не открыта. %1.").arg(reading.refusal));
        return false;
    }
    takeWork(*reading.work);
    return true;
}

// The work replaces the window's: the fields as typed, the runs recorded again one Start after another, and
// the canvas and the result as the last Start left them.
void Form10::takeWork(const Work &work)
{
    Picture1->Clear();
    Command2->setText(QStringLiteral("Очистка"));
    lab.CompareReady = true;
    lab.PrismRunning = false;
    Picture2->setVisible(false);
    Picture1->SetBackColor(Colour::White);
    Picture1->SetScale(MeasurementScale);
    writeMessage(QStringLiteral(" "));

    static_cast<RunTable &>(lab) = ReplayRuns(work.runs);
    pupil = work.pupil;
    pupilAsked = true;
    Text1->setPlainText(work.fields.radius);
    Text2->setText(work.fields.upperLeg);
    Text3->setText(work.fields.lowerLeg);
    if (lab.RunCount > 0) {
        const auto last = std::get<StartedRun>(StartRunOf(work.runs.at(lab.RunCount - 1), lab.RunCount));
        lab.Radius = last.run.radius;
        lab.UpperLeg = last.run.upperLeg;
        lab.LowerLeg = last.run.lowerLeg;
        lab.UpperPointY = last.upperPointY;
        lab.LowerPointY = last.lowerPointY;
        lab.IndexN = last.run.indexN;
        lab.RelError = RunReportRows(lab).back().relativeError;
        Picture1->SetPenWidth(1);
        writeResult(MeasurementText::IndexText(lab.IndexN));
        const Construction construction{lab.Radius, lab.UpperLeg, lab.UpperPointY, lab.LowerLeg, lab.LowerPointY};
        putOnCanvas(Drawn::Run{construction, GlassSideFor(lab.IndexN), lab.IndexN, lab.RunDeltaN[lab.RunCount]});
    } else {
        Text4->clear();
    }
    confirm(QStringLiteral("Работа открыта: ") + workSummary(work));
    keepForRecovery();
}

void Form10::StartRecovery(const QString &folder)
{
    recovery = std::make_unique<RecoveryFile>(folder);
    // Asked over the window, once it stands on the screen: after its first frame, which the look round the
    // folder does not hold up.
    AfterFirstFrame([this] { offerRecovery(); });
}

void Form10::keepForRecovery()
{
    if (!recovery)
        return;
    const QString why = recovery->keep(WriteWork(currentWork()));
    if (!why.isEmpty())
        writeMessage(QStringLiteral("Работа не сохранена для восстановления после сбоя: %1.").arg(why));
}

void Form10::endRecovery()
{
    if (recovery)
        recovery->remove();
}

void Form10::offerRecovery()
{
    if (!recovery)
        return;
    for (RecoveryFile::LeftBehind &file : recovery->leftBehind()) {
        const WorkReading reading = readWorkFile(file.path);
        if (!reading.work) {
            const QString aside = RecoveryFile::setAside(file);
            writeMessage(
                QStringLiteral("Работа, не сохранённая при прошлом запуске, не читается (%1); файл отложен: %2.")
                    .arg(reading.refusal, QDir::toNativeSeparators(aside)));
            continue;
        }
        QString when = reading.work->saved.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        QString about = workSummary(Work{{reading.work->pupil.name, {}}, {}, reading.work->runs, {}});
        if (!when.isEmpty())
            about += QStringLiteral(", ") + when;
        QMessageBox question(QMessageBox::Question, QStringLiteral("Восстановление работы"),
                             QStringLiteral("Восстановить работу, не сохранённую при прошлом запуске (%1)?").arg(about),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("RecoveryQuestion"));
        question.setDefaultButton(QMessageBox::No);
        question.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        question.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        // Restored, the work is in this program's own recovery file before the old one goes.
        const bool restore = question.exec() == QMessageBox::Yes;
        if (restore)
            takeWork(*reading.work);
        RecoveryFile::forget(file);
        if (restore)
            break;
    }
}
