// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's work as a file, without a window: what a good file gives, why each bad one is refused, and
// that every number is worked out again from the legs.
#include "work/WorkFile.h"

#include <QTest>
#include <QTimeZone>

namespace {

QByteArray workWith(const QByteArray &runs)
{
    return R"({"format": "luchegran-work", "version": 1, "runs": [)" + runs + "]}";
}

const QByteArray GoodRun = R"({"radius": 60, "upperLeg": 50, "lowerLeg": 34})";

} // namespace

class WorkFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsAWork();
    void refusesWhatIsNotAWork_data();
    void refusesWhatIsNotAWork();
    void numbersComeFromTheLegs();
    void writtenWorkReadsBack();
};

void WorkFileTest::readsAWork()
{
    const WorkReading reading = ReadWork(
        R"({"format": "luchegran-work", "version": 1, "saved": "2027-01-02T10:15:00+03:00",
            "pupil": {"name": "Иванова Анна", "class": "8 Б"},
            "fields": {"radius": "60", "upperLeg": "50", "lowerLeg": "3,4"},
            "runs": [{"radius": 60, "upperLeg": 50, "lowerLeg": 34}, {"radius": 60, "upperLeg": 40, "lowerLeg": 27}]})");

    QVERIFY2(reading.work, qPrintable(reading.refusal));
    QCOMPARE(reading.refusal, QString());
    const Work &work = *reading.work;
    QCOMPARE(work.pupil, (Pupil{QStringLiteral("Иванова Анна"), QStringLiteral("8 Б")}));
    QCOMPARE(work.fields, (WorkFields{QStringLiteral("60"), QStringLiteral("50"), QStringLiteral("3,4")}));
    QCOMPARE(work.runs, (QList<WorkRun>{{60, 50, 34}, {60, 40, 27}}));
    QCOMPARE(work.saved, QDateTime(QDate(2027, 1, 2), QTime(7, 15), QTimeZone::utc()));

    // A work with nothing but its format is an empty one.
    const WorkReading empty = ReadWork(R"({"format": "luchegran-work", "version": 1})");
    QVERIFY(empty.work);
    QCOMPARE(*empty.work, Work{});
}

void WorkFileTest::refusesWhatIsNotAWork_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("not JSON") << QByteArray("{\"format\": ") << QStringLiteral("Файл не в формате JSON");
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QStringLiteral("Файл не в формате JSON");
    QTest::newRow("a list, not a work") << QByteArray("[1, 2]") << QStringLiteral("Это не работа Лучеграна");
    QTest::newRow("another format") << QByteArray(R"({"format": "luchegran-report", "version": 1})")
                                    << QStringLiteral("Это не работа Лучеграна");
    QTest::newRow("newer version")
        << QByteArray(R"({"format": "luchegran-work", "version": 2, "runs": "дальше по-новому"})")
        << QStringLiteral("Работа записана более новой версией Лучеграна (формат 2), а эта читает формат 1 и более "
                          "ранние; откройте её в новой версии программы");
    QTest::newRow("no version") << QByteArray(R"({"format": "luchegran-work"})")
                                << QStringLiteral("У работы нет понятного номера версии формата");
    QTest::newRow("version as text") << QByteArray(R"({"format": "luchegran-work", "version": "1"})")
                                     << QStringLiteral("У работы нет понятного номера версии формата");
    QTest::newRow("seven runs") << workWith(GoodRun + ("," + GoodRun).repeated(6))
                                << QStringLiteral("В работе 7 измерений, а их бывает не больше шести");
    QTest::newRow("runs not a list") << QByteArray(R"({"format": "luchegran-work", "version": 1, "runs": 5})")
                                     << QStringLiteral("Измерения записаны не списком");
    QTest::newRow("a run not an object") << workWith(GoodRun + ", 60")
                                         << QStringLiteral("Измерение 2 записано не так, как его пишет Лучегран");
    QTest::newRow("lower leg missing") << workWith(GoodRun + R"(, {"radius": 60, "upperLeg": 40})")
                                       << QStringLiteral("Измерение 2: нет значения «нижний катет»");
    QTest::newRow("upper leg as text") << workWith(R"({"radius": 60, "upperLeg": "50", "lowerLeg": 34})")
                                       << QStringLiteral("Измерение 1: «верхний катет» записан не числом");
    QTest::newRow("radius null") << workWith(R"({"radius": null, "upperLeg": 50, "lowerLeg": 34})")
                                 << QStringLiteral("Измерение 1: нет значения «радиус»");
    QTest::newRow("a zero leg") << workWith(GoodRun + R"(, {"radius": 60, "upperLeg": 0, "lowerLeg": 34})")
                                << QStringLiteral("Измерение 2: радиус или катет равен нулю");
    QTest::newRow("upper leg as long as the radius")
        << workWith(GoodRun + "," + GoodRun + R"(, {"radius": 60, "upperLeg": 60, "lowerLeg": 34})")
        << QStringLiteral("Измерение 3: катет не меньше радиуса");
    QTest::newRow("lower leg longer than the radius") << workWith(R"({"radius": 60, "upperLeg": 50, "lowerLeg": -61})")
                                                      << QStringLiteral("Измерение 1: катет не меньше радиуса");
    QTest::newRow("negative radius") << workWith(R"({"radius": -60, "upperLeg": 50, "lowerLeg": 34})")
                                     << QStringLiteral("Измерение 1: катет не меньше радиуса");
    QTest::newRow("beyond the canvas") << workWith(R"({"radius": 1e200, "upperLeg": 5e199, "lowerLeg": 3e199})")
                                       << QStringLiteral("Измерение 1: числа не умещаются на чертёж");
    QTest::newRow("name not text") << QByteArray(R"({"format": "luchegran-work", "version": 1, "pupil": {"name": 5}})")
                                   << QStringLiteral("Фамилия и имя записано не текстом");
    QTest::newRow("field not text") << QByteArray(
                                           R"({"format": "luchegran-work", "version": 1, "fields": {"upperLeg": 50}})")
                                    << QStringLiteral("Поле верхнего катета записано не текстом");
    QTest::newRow("time unreadable") << QByteArray(R"({"format": "luchegran-work", "version": 1, "saved": "вчера"})")
                                     << QStringLiteral("Время сохранения «вчера» не читается");
    QByteArray large = workWith(GoodRun);
    large.insert(1, QByteArray(WorkFileBytesMax, ' '));
    QTest::newRow("over 1 MB") << large << QStringLiteral("Файл больше 1 МБ, работа Лучеграна такой не бывает");
}

void WorkFileTest::refusesWhatIsNotAWork()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, refusal);

    const WorkReading reading = ReadWork(file);

    QVERIFY(!reading.work);
    QCOMPARE(reading.refusal, refusal);
}

// A file that carries an n of its own gets the n of its legs: 50 and 34 give 1.48 with Δn 0.13, 40 and 27
// give 1.49 (1.4814… rounded up) with Δn 0.17 (relative error 0.05 + 0.074… = 0.12, times 1.49).
void WorkFileTest::numbersComeFromTheLegs()
{
    const WorkReading reading = ReadWork(workWith(R"({"radius": 60, "upperLeg": 50, "lowerLeg": 34, "n": 9.99,
                                                      "deltaN": 0},
                                                     {"radius": 60, "upperLeg": -40, "lowerLeg": 27, "n": 1})"));
    QVERIFY2(reading.work, qPrintable(reading.refusal));

    const RunTable table = ReplayRuns(reading.work->runs);

    QCOMPARE(table.RunCount, 2);
    QCOMPARE(table.RunN[1], 1.48);
    QCOMPARE(table.RunDeltaN[1], 0.13);
    QCOMPARE(table.RunLowerLeg[1], -34.0); // on the other side of the normal, as Start keeps it
    QCOMPARE(table.RunN[2], 1.49);
    QCOMPARE(table.RunDeltaN[2], 0.17);
    QCOMPARE(table.RunLowerLeg[2], 27.0);
}

void WorkFileTest::writtenWorkReadsBack()
{
    Work work;
    work.pupil = {QStringLiteral("Петров Пётр"), QStringLiteral("9 А")};
    work.fields = {QStringLiteral("60\n"), QStringLiteral("5"), QString()};
    work.runs = {{60, 50, -34}, {55, 1.1, -1}, {60, 20, -40}};
    work.saved = QDateTime(QDate(2027, 1, 2), QTime(10, 15), QTimeZone(3 * 3600));

    const QByteArray written = WriteWork(work);
    const WorkReading reading = ReadWork(written);

    QVERIFY2(reading.work, qPrintable(reading.refusal));
    QCOMPARE(*reading.work, work);
    QVERIFY(written.contains(R"("format": "luchegran-work")"));
    QVERIFY(written.contains(R"("saved": "2027-01-02T10:15:00+03:00")"));
    // The numbers for other programs: 20 over 40 gives n = 0.5, Δn = 0.07 (relative error 0.1 + 0.05).
    QVERIFY(written.contains(R"("n": 0.5)"));
    QVERIFY(written.contains(R"("deltaN": 0.07)"));
    QCOMPARE(RunsOfTable(ReplayRuns(work.runs)), work.runs);
}

QTEST_GUILESS_MAIN(WorkFileTest)
#include "tst_workfile.moc"
