// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's work in the window: Ctrl+S asks whose it is and saves it, Ctrl+O opens one, a bad file changes
// nothing, and every file the program writes is whole or not written at all.
#include "MeasurementChecks.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a pupil sees of the work: the fields, the result, the canvas, the copied table and whose it is.
struct WorkSeen {
    QString radius;
    QString upperLeg;
    QString lowerLeg;
    QString result;
    QImage canvas;
    QString table;
    int runCount = 0;
    Pupil pupil;
    bool operator==(const WorkSeen &) const = default;
};

WorkSeen seen(Form10 &form)
{
    inside(form).Text2->setFocus();
    QTest::keyClick(inside(form).Text2, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    return {textOf(inside(form).Text1),
            textOf(inside(form).Text2),
            textOf(inside(form).Text3),
            textOf(inside(form).Text4),
            inside(form).Picture1->image().copy(),
            QGuiApplication::clipboard()->mimeData()->text(),
            inside(form).lab.RunCount,
            inside(form).pupil};
}

// Three runs, and the fields left with what the pupil typed after the last.
void threeRuns(Form10 &form)
{
    startWith(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    startWith(form, QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("27"));
    startWith(form, QStringLiteral("55"), QStringLiteral("-20"), QStringLiteral("14"));
    retype(inside(form).Text2, QStringLiteral("3,5"));
    inside(form).pupil = {QStringLiteral("Иванова Анна"), QStringLiteral("8 Б")};
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs step in a child process of this test, as a program that meets a full disk (no file it writes may
// grow beyond limitBytes) or, with asOther, a folder it has no right to write into even when the test runs
// as root. Gives whether step said yes there.
bool inChild(const std::function<bool()> &step, rlim_t limitBytes, bool asOther = false)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Writes past the limit fail as on a full disk instead of ending the program.
        std::signal(SIGXFSZ, SIG_IGN);
        if (limitBytes > 0) {
            const rlimit limit{limitBytes, limitBytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        constexpr uid_t Nobody = 65534;
        if (asOther && geteuid() == 0 && (setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(2);
        _exit(step() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whatever a modal dialog asks next, answered by answer once it is up: the timer fires in the dialog's loop.
void whenDialogShows(QTimer &timer, const std::function<void(QWidget *)> &answer)
{
    timer.setSingleShot(true);
    QObject::disconnect(&timer, &QTimer::timeout, nullptr, nullptr);
    QObject::connect(&timer, &QTimer::timeout, [answer] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        answer(dialog);
    });
    timer.start(0);
}

// Ctrl and key on the window, made active again as a pupil's click would after a dialog closed; what it asks
// is answered with answer.
void pressCtrl(Qt::Key key, Form10 &form, QTimer &timer, const std::function<void(QWidget *)> &answer,
               Qt::KeyboardModifiers added = Qt::NoModifier)
{
    form.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.window()));
    whenDialogShows(timer, answer);
    QTest::keyClick(&form, key, Qt::ControlModifier | added);
}

// An answer that notes the dialog's class in asked and cancels it.
std::function<void(QWidget *)> noteAndCancel(QStringList &asked)
{
    return [&asked](QWidget *dialog) {
        asked << dialog->metaObject()->className();
        qobject_cast<QDialog *>(dialog)->reject();
    };
}

void pressCtrlS(Form10 &form, QTimer &timer, const std::function<void(QWidget *)> &answer)
{
    pressCtrl(Qt::Key_S, form, timer, answer);
}

} // namespace

class WorkTest : public QObject {
    Q_OBJECT
private slots:
    void savedWorkOpensAsItWas();
    void badFileLeavesTheWork_data();
    void badFileLeavesTheWork();
    void openedWorkIsHeard();
    void saveAsksWhoseWorkOnce();
    void reportAsksWhoseWorkWhenNotGiven();
    void saveDialogStartsInTheDocumentsFolder_data();
    void saveDialogStartsInTheDocumentsFolder();
    void openDialogOffersTheWorks();
    void failedWriteLeavesTheEarlierFile_data();
    void failedWriteLeavesTheEarlierFile();
    void printIntoAFileSaysWhere();
};

// Saved and opened again, in the same window after Очистка and in a fresh one, the work gives the same table,
// the same canvas, the same fields and result.
void WorkTest::savedWorkOpensAsItWas()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("работа.luchegran"));
    ShownForm first;
    threeRuns(first.form);
    const WorkSeen before = seen(first.form);
    QCOMPARE(before.runCount, 3);
    QVERIFY(inside(first.form).SaveWorkTo(path));

    QTest::mouseClick(inside(first.form).Command2, Qt::LeftButton);
    startWith(first.form, QStringLiteral("70"), QStringLiteral("30"), QStringLiteral("20"));
    QVERIFY(inside(first.form).OpenWorkFrom(path));
    QCOMPARE(seen(first.form), before);

    ShownForm fresh;
    QVERIFY(inside(fresh.form).OpenWorkFrom(path));
    QCOMPARE(seen(fresh.form), before);
    QCOMPARE(inside(fresh.form).lab.IndexN, 1.43); // 20 over 14, as the last Start gave it
    QCOMPARE(inside(fresh.form).Text4->toPlainText(), QStringLiteral("n=  1.43"));
}

void WorkTest::badFileLeavesTheWork_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray head = R"({"format": "luchegran-work", "version": 1, "runs": [)";
    const QByteArray run = R"({"radius": 60, "upperLeg": 50, "lowerLeg": 34})";

    QTest::newRow("not JSON") << QByteArray("Иванова, 8 Б: 1,48") << "Работа не открыта. Файл не в формате JSON.";
    QTest::newRow("newer version") << QByteArray(R"({"format": "luchegran-work", "version": 3})")
                                   << "Работа не открыта. Работа записана более новой версией Лучеграна (формат 3), "
                                      "а эта читает формат 1 и более ранние; откройте её в новой версии программы.";
    QTest::newRow("seven runs") << head + run + QByteArray("," + run).repeated(6) + "]}"
                                << "Работа не открыта. В работе 7 измерений, а их бывает не больше шести.";
    QTest::newRow("third run's leg as long as the radius")
        << head + run + "," + run + R"(, {"radius": 60, "upperLeg": 50, "lowerLeg": 60}]})"
        << "Работа не открыта. Измерение 3: катет не меньше радиуса.";
    QTest::newRow("a leg not a number") << head + R"({"radius": 60, "upperLeg": "пятьдесят", "lowerLeg": 34}]})"
                                        << "Работа не открыта. Измерение 1: «верхний катет» записан не числом.";
    QTest::newRow("over 1 MB") << QByteArray(1024 * 1024 + 1, ' ')
                               << "Работа не открыта. Файл больше 1 МБ, работа Лучеграна такой не бывает.";
}

void WorkTest::badFileLeavesTheWork()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("чужая.luchegran"));
    writeFile(path, file);
    ShownForm shown;
    threeRuns(shown.form);
    const WorkSeen before = seen(shown.form);
    const QList<WorkRun> runsBefore = RunsOfTable(inside(shown.form).lab);

    QVERIFY(!inside(shown.form).OpenWorkFrom(path));

    QCOMPARE(inside(shown.form).Label6->text(), message);
    QCOMPARE(seen(shown.form), before);
    QCOMPARE(RunsOfTable(inside(shown.form).lab), runsBefore);
}

void WorkTest::openedWorkIsHeard()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("работа.luchegran"));
    ShownForm shown;
    threeRuns(shown.form);
    QVERIFY(inside(shown.form).SaveWorkTo(path));
    QCOMPARE(inside(shown.form).CommandNotice->accessibleName(),
             QStringLiteral("Работа сохранена в файл %1.").arg(path));

    QVERIFY(inside(shown.form).OpenWorkFrom(path));
    QCOMPARE(inside(shown.form).CommandNotice->accessibleName(),
             QStringLiteral("Работа открыта: Иванова Анна, 8 Б, измерений 3"));
}

// The report asks whose work it is as the first save does, then opens its print dialog; given once, the next
// report asks no more. Cancelled, no print dialog opens.
void WorkTest::reportAsksWhoseWorkWhenNotGiven()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QStringList asked;
    QTimer askingWho;
    QTimer askingWhere;
    const auto answerPrintDialog = noteAndCancel(asked);
    const auto pressCtrlShiftP = [&](QTimer &timer, const std::function<void(QWidget *)> &answer) {
        pressCtrl(Qt::Key_P, form, timer, answer, Qt::ShiftModifier);
    };

    pressCtrlShiftP(askingWho, [&](QWidget *dialog) {
        asked << dialog->objectName();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    QCOMPARE(asked, QStringList{QStringLiteral("PupilDialog")});

    asked.clear();
    pressCtrlShiftP(askingWho, [&](QWidget *dialog) {
        asked << dialog->objectName();
        typeText(dialog->findChild<QLineEdit *>(QStringLiteral("PupilName")), QStringLiteral("Петров Пётр"));
        whenDialogShows(askingWhere, answerPrintDialog);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(asked, (QStringList{QStringLiteral("PupilDialog"), QStringLiteral("QPrintDialog")}));
    QCOMPARE(inside(form).pupil.name, QStringLiteral("Петров Пётр"));

    asked.clear();
    pressCtrlShiftP(askingWhere, answerPrintDialog);
    QCOMPARE(asked, QStringList{QStringLiteral("QPrintDialog")});
}

// The name and the class are asked on the first Ctrl+S, typed and confirmed with Enter; the next Ctrl+S goes
// straight to the file. Cancelled, nothing is asked further and nothing changes.
void WorkTest::saveAsksWhoseWorkOnce()
{
    ShownForm shown;
    Form10 &form = shown.form;
    QStringList asked;
    QTimer askingWho;
    QTimer askingWhere;
    const auto answerFileDialog = noteAndCancel(asked);

    pressCtrlS(form, askingWho, [&](QWidget *dialog) {
        asked << dialog->objectName();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    QCOMPARE(asked, QStringList{QStringLiteral("PupilDialog")});
    QCOMPARE(inside(form).pupil, Pupil{});

    asked.clear();
    pressCtrlS(form, askingWho, [&](QWidget *dialog) {
        asked << dialog->objectName();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("PupilName"));
        QCOMPARE(name->accessibleName(), QStringLiteral("Фамилия и имя"));
        typeText(name, QStringLiteral("Петров Пётр"));
        QTest::keyClick(name, Qt::Key_Tab);
        typeText(dialog->findChild<QLineEdit *>(QStringLiteral("PupilClass")), QStringLiteral("9 А"));
        whenDialogShows(askingWhere, answerFileDialog);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(asked, (QStringList{QStringLiteral("PupilDialog"), QStringLiteral("QFileDialog")}));
    QCOMPARE(inside(form).pupil, (Pupil{QStringLiteral("Петров Пётр"), QStringLiteral("9 А")}));

    asked.clear();
    pressCtrlS(form, askingWhere, answerFileDialog);
    QCOMPARE(asked, QStringList{QStringLiteral("QFileDialog")});
}

void WorkTest::saveDialogStartsInTheDocumentsFolder_data()
{
    QTest::addColumn<bool>("documentsFolder");
    QTest::newRow("a documents folder") << true;
    QTest::newRow("none: the home folder, not where the program was started") << false;
}

void WorkTest::saveDialogStartsInTheDocumentsFolder()
{
    QFETCH(bool, documentsFolder);
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    if (documentsFolder)
        QVERIFY(QDir().mkpath(documents));

    ShownForm shown;
    QString folder;
    QString name;
    QStringList filters;
    QTimer askingWho;
    QTimer askingWhere;
    pressCtrlS(shown.form, askingWho, [&](QWidget *pupilDialog) {
        whenDialogShows(askingWhere, [&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            folder = files->directory().absolutePath();
            name = QFileInfo(files->selectedFiles().value(0)).fileName();
            filters = files->nameFilters();
            files->reject();
        });
        QTest::keyClick(pupilDialog->focusWidget(), Qt::Key_Return);
    });
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    QCOMPARE(folder, documentsFolder ? documents : home.path());
    static const QRegularExpression dated(QStringLiteral(R"(^Лучегран \d\d\.\d\d\.\d{4}\.luchegran$)"));
    QVERIFY2(dated.match(name).hasMatch(), qPrintable(name));
    QCOMPARE(name,
             QStringLiteral("Лучегран %1.luchegran").arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    QCOMPARE(filters, QStringList{QStringLiteral("Работы Лучеграна (*.luchegran)")});
}

// Ctrl+O looks in the documents folder for works only; the one chosen there is opened.
void WorkTest::openDialogOffersTheWorks()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(documents));
    const QString path = QDir(documents).filePath(QStringLiteral("Иванова.luchegran"));
    writeFile(path, R"({"format": "luchegran-work", "version": 1, "pupil": {"name": "Иванова Анна"},
                        "runs": [{"radius": 60, "upperLeg": 40, "lowerLeg": 27}]})");

    ShownForm shown;
    QString folder;
    QStringList filters;
    QTimer asking;
    pressCtrl(Qt::Key_O, shown.form, asking, [&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        folder = files->directory().absolutePath();
        filters = files->nameFilters();
        files->selectFile(path);
        static_cast<QDialog *>(files)->accept();
    });
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    QCOMPARE(folder, documents);
    QCOMPARE(filters, QStringList{QStringLiteral("Работы Лучеграна (*.luchegran)")});
    QCOMPARE(inside(shown.form).lab.RunCount, 1);
    QCOMPARE(inside(shown.form).Text4->toPlainText(), QStringLiteral("n=  1.49"));
    QCOMPARE(inside(shown.form).pupil.name, QStringLiteral("Иванова Анна"));
}

using WriteStep = std::function<bool(Form10 &, const QString &path)>;
Q_DECLARE_METATYPE(WriteStep)

void WorkTest::failedWriteLeavesTheEarlierFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<WriteStep>("write");
    QTest::addColumn<QString>("refusal"); // %1 the file's path
    QTest::addColumn<bool>("fullDisk");   // else a folder with no right to write

    const WriteStep work = [](Form10 &form, const QString &path) { return inside(form).SaveWorkTo(path); };
    const WriteStep picture = [](Form10 &form, const QString &path) { return inside(form).SaveDrawingTo(path); };
    const WriteStep print = [](Form10 &form, const QString &path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        inside(form).PrintTo(printer);
        return !inside(form).Label6->text().startsWith(QStringLiteral("Чертёж не сохранён"));
    };
    for (const bool fullDisk : {true, false}) {
        const char *how = fullDisk ? "full disk" : "no right to write";
        QTest::addRow("work, %s", how) << "работа.luchegran" << work << "Работа не сохранена в файл %1: " << fullDisk;
        QTest::addRow("picture, %s", how) << "рисунок.png" << picture << "Рисунок не сохранён в файл %1: " << fullDisk;
        QTest::addRow("print, %s", how) << "чертёж.pdf" << print << "Чертёж не сохранён в файл %1: " << fullDisk;
    }
}

// A save or a print that runs out of room, or has no right to write, says so and why, announces nothing as
// done, and leaves the file saved before byte for byte, with no half a file beside it.
void WorkTest::failedWriteLeavesTheEarlierFile()
{
    QFETCH(QString, name);
    QFETCH(WriteStep, write);
    QFETCH(QString, refusal);
    QFETCH(bool, fullDisk);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    ShownForm shown;
    Form10 &form = shown.form;
    startWith(form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QVERIFY(write(form, path));
    const QByteArray earlier = contentsOf(path);
    QVERIFY(earlier.size() > 300);
    startWith(form, QStringLiteral("60"), QStringLiteral("40"), QStringLiteral("27"));
    if (!fullDisk)
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));

    const bool refused = inChild(
        [&] {
            const QString before = QStringLiteral("(nothing announced)");
            inside(form).CommandNotice->setAccessibleName(before);
            const bool written = write(form, path);
            const QString message = inside(form).Label6->text();
            const bool said = message.startsWith(refusal.arg(path)) && message.size() > refusal.arg(path).size() + 2;
            if (written || !said || inside(form).CommandNotice->accessibleName() != before)
                std::fprintf(stderr, "written %d, message %s\n", int(written), qPrintable(message));
            return !written && said && inside(form).CommandNotice->accessibleName() == before;
        },
        fullDisk ? 200 : 0, !fullDisk);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(refused);
    QCOMPARE(contentsOf(path), earlier);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void WorkTest::printIntoAFileSaysWhere()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("чертёж.pdf"));
    ShownForm shown;
    startWith(shown.form, QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("34"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    inside(shown.form).PrintTo(printer);

    QCOMPARE(inside(shown.form).CommandNotice->accessibleName(),
             QStringLiteral("Чертёж сохранён в файл %1.").arg(path));
    const QByteArray pdf = contentsOf(path);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
}

LUCHEGRAN_TEST_MAIN(WorkTest)
#include "tst_work.moc"
