// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery file: kept while the program runs, gone after Exit or a closed window, offered by the next
// start when the program was killed, never taken by a second program running beside the first.
#include "MeasurementChecks.h"
#include "TestSupport.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList worksIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.luchegran")}, QDir::Files, QDir::Name);
}

void threeRuns(Form10 &form)
{
    inside(form).pupil = {QStringLiteral("Иванова Анна"), QStringLiteral("8 Б")};
    startWith(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    startWith(form, QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("27"));
    startWith(form, QStringLiteral("55"), QStringLiteral("-20"), QStringLiteral("14"));
}

// A window as the program opens it, keeping its work in folder; what it asks on start is answered with
// answer (Да or Нет) and its text kept in asked.
struct StartedForm {
    StartedForm(const QString &folder, const QString &answer = QStringLiteral("Нет"))
    {
        const auto answerQuestion = [this, answer] {
            auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (question == nullptr)
                return;
            asked << question->text();
            for (QAbstractButton *button : question->buttons())
                if (button->text() == answer)
                    button->click();
        };
        // Asked once the window stands on the screen, in the question's own loop.
        QObject::connect(&asking, &QTimer::timeout, answerQuestion);
        asking.start(0);
        shown.form.StartRecovery(folder);
        while (!inside(shown.form).recoveryOffered())
            QCoreApplication::processEvents();
        asking.stop();
    }
    ShownForm shown;
    QStringList asked;
    QTimer asking;
};

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void twoProgramsAtOnce();
    void killedProgramsWorkIsOffered_data();
    void killedProgramsWorkIsOffered();
    void unreadableFileIsSetAside();
    void lockOfAGoneProgramWithoutWorkGoes();
    // Last: Exit ends the application's event loop, and under Qt 5 no dialog runs in this process after it.
    void keptWhileRunningAndGoneAfterExit_data();
    void keptWhileRunningAndGoneAfterExit();
};

void RecoveryTest::keptWhileRunningAndGoneAfterExit_data()
{
    QTest::addColumn<bool>("byExit"); // else the window is closed
    QTest::newRow("Exit") << true;
    QTest::newRow("the window closed") << false;
}

void RecoveryTest::keptWhileRunningAndGoneAfterExit()
{
    QFETCH(bool, byExit);
    QTemporaryDir folder;
    {
        StartedForm first(folder.path());
        QCOMPARE(first.asked, QStringList{});
        QCOMPARE(worksIn(folder.path()), QStringList{}); // nothing written before the first run
        threeRuns(first.shown.form);
        QCOMPARE(worksIn(folder.path()).size(), 1);
        QFile kept(inside(first.shown.form).recoveryPath());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const WorkReading reading = ReadWork(kept.readAll());
        QVERIFY2(reading.work, qPrintable(reading.refusal));
        QCOMPARE(reading.work->runs.size(), 3);
        QCOMPARE(reading.work->pupil.name, QStringLiteral("Иванова Анна"));

        if (byExit)
            QTest::mouseClick(inside(first.shown.form).Command6, Qt::LeftButton);
        else
            first.shown.form.window()->close();
        QCOMPARE(worksIn(folder.path()), QStringList{});
    }
    StartedForm next(folder.path());
    QCOMPARE(next.asked, QStringList{});
    QCOMPARE(inside(next.shown.form).lab.RunCount, 0);
}

// The second program beside the first has a file of its own and offers nothing of the first one's.
void RecoveryTest::twoProgramsAtOnce()
{
    QTemporaryDir folder;
    StartedForm first(folder.path());
    threeRuns(first.shown.form);
    const QString firstFile = inside(first.shown.form).recoveryPath();
    QFile kept(firstFile);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const QByteArray firstWork = kept.readAll();
    kept.close();

    StartedForm second(folder.path());
    QCOMPARE(second.asked, QStringList{});
    startWith(second.shown.form, QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("20"));

    QCOMPARE(worksIn(folder.path()).size(), 2);
    QVERIFY(inside(second.shown.form).recoveryPath() != firstFile);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), firstWork);
}

// A program killed before it kept any work leaves only its lock; the next start removes it, and leaves the
// lock of a program still running.
void RecoveryTest::lockOfAGoneProgramWithoutWorkGoes()
{
    QTemporaryDir folder;
    const QString gone = folder.filePath(QStringLiteral("work-1-1.luchegran.lock"));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(gone);
        lock.tryLock(0);
        // Ended as a kill ends it: the lock stays behind.
        std::_Exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(QFile::exists(gone));
    const QString stillRunning = folder.filePath(QStringLiteral("work-2-2.luchegran.lock"));
    QLockFile running(stillRunning);
    QVERIFY(running.tryLock(0));

    StartedForm next(folder.path());

    QCOMPARE(next.asked, QStringList{});
    QVERIFY(!QFile::exists(gone));
    QVERIFY(QFile::exists(stillRunning));
}

void RecoveryTest::killedProgramsWorkIsOffered_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Да restores the work") << QStringLiteral("Да");
    QTest::newRow("Нет removes it") << QStringLiteral("Нет");
}

// A program killed after three runs (a child of this test, ended by SIGKILL) leaves its work; the next start
// asks over its window, Да gives the three runs back as Ctrl+O would, Нет leaves the window as it starts.
void RecoveryTest::killedProgramsWorkIsOffered()
{
    QFETCH(QString, answer);
    QTemporaryDir folder;
    std::array<int, 2> ready{};
    QVERIFY(pipe(ready.data()) == 0);
    // The killed program's window is made here, where the platform's threads run; the child, which has
    // none of them, keeps the work from its first run on and makes the third run itself.
    ShownForm killed;
    inside(killed.form).pupil = {QStringLiteral("Иванова Анна"), QStringLiteral("8 Б")};
    startWith(killed.form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    startWith(killed.form, QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("27"));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        killed.form.StartRecovery(folder.path());
        inside(killed.form).Text1->setPlainText(QStringLiteral("55"));
        inside(killed.form).Text2->setText(QStringLiteral("-20"));
        inside(killed.form).Text3->setText(QStringLiteral("14"));
        inside(killed.form).Command1_Click();
        const char done = 1;
        (void)write(ready.at(1), &done, 1);
        for (;;)
            pause();
    }
    char done = 0;
    QCOMPARE(read(ready.at(0), &done, 1), ssize_t(1));
    QCOMPARE(kill(child, SIGKILL), 0);
    int status = 0;
    waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(worksIn(folder.path()).size(), 1);
    const QString leftBehind = worksIn(folder.path()).constFirst();

    StartedForm next(folder.path(), answer);

    QCOMPARE(next.asked.size(), 1);
    static const QRegularExpression question(QStringLiteral(
        R"(^Восстановить работу, не сохранённую при прошлом запуске \(Иванова Анна, измерений 3, \d\d\.\d\d\.\d{4} \d\d:\d\d\)\?$)"));
    QVERIFY2(question.match(next.asked.constFirst()).hasMatch(), qPrintable(next.asked.constFirst()));
    QVERIFY(!worksIn(folder.path()).contains(leftBehind));
    Form10 &form = next.shown.form;
    if (answer == QStringLiteral("Да")) {
        QCOMPARE(inside(form).lab.RunCount, 3);
        QCOMPARE(inside(form).lab.RunN[2], 1.49);
        QCOMPARE(inside(form).Text4->toPlainText(), QStringLiteral("n=  1.43"));
        QCOMPARE(inside(form).pupil.className, QStringLiteral("8 Б"));
        // The restored work is this program's to keep now.
        QCOMPARE(worksIn(folder.path()).size(), 1);
    } else {
        QCOMPARE(inside(form).lab.RunCount, 0);
        ShownForm startUp;
        QCOMPARE(textOf(inside(form).Text1), textOf(inside(startUp.form).Text1));
        QCOMPARE(textOf(inside(form).Text4), textOf(inside(startUp.form).Text4));
        QCOMPARE(inside(form).Picture1->image(), inside(startUp.form).Picture1->image());
        QCOMPARE(worksIn(folder.path()), QStringList{});
    }
}

void RecoveryTest::unreadableFileIsSetAside()
{
    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("work-1-1.luchegran")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(R"({"format": "luchegran-work", "version": 1, "ru)");
    broken.close();

    StartedForm next(folder.path());

    QCOMPARE(next.asked, QStringList{});
    QCOMPARE(inside(next.shown.form).Label6->text(),
             QStringLiteral(
                 "Работа, не сохранённая при прошлом запуске, не читается (Файл не в формате JSON); файл отложен: %1.")
                 .arg(broken.fileName() + QStringLiteral(".unreadable")));
    QCOMPARE(worksIn(folder.path()), QStringList{});
    QVERIFY(QFile::exists(broken.fileName() + QStringLiteral(".unreadable")));
}

LUCHEGRAN_TEST_MAIN(RecoveryTest)
#include "tst_recovery.moc"
