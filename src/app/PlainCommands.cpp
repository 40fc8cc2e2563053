// SPDX-License-Identifier: GPL-3.0-or-later
// The plain commands of the main window: Clear, Help and Exit.
#include "app/Form10.h"
#include "measurement/MeasurementFrame.h"

void Form10::Command2_Click()
{
    // The one stop is said with the message that follows it, so that neither cuts the other short.
    const bool stopping = Command2->text() == QStringLiteral("Стоп");
    lab.PrismRunning = false; // a running animation ends at its next frame
    Command2->setText(QStringLiteral("Очистка"));

    lab.CompareReady = false;
    ClearRuns(lab, lab.LoopIndex);
    lab.MeanN = 0;

    Picture1->Clear();
    Picture1->SetPenWidth(1);
    Picture1->SetScale(MeasurementScale);
    show(Drawn::Axes{});

    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
    const QString message = QStringLiteral("Введите данные в миллиметрах.");
    writeMessage(message, stopping ? QStringLiteral("Анимация призмы остановлена. ") + message : QString());
}

void Form10::Command3_Click()
{
    lab.HelpLines[1] = QStringLiteral("Выполните работу по описанию в учебнике. ");
    lab.HelpLines[2] =
        QStringLiteral("После выполнения построений, измерьте катеты и введите их в соответствующие окна программы. ");
    lab.HelpLines[3] =
        QStringLiteral("Результаты выпишите в тетрадь. После 2-3-х измерений сравните результат и сделайте вывод.");
    lab.HelpLines[4] = QStringLiteral(" Нажмите 'Пуск', смотрите образец, а также ход лучей в призме.");
    writeMessage(lab.HelpLines[1] + lab.HelpLines[2] + lab.HelpLines[3] + lab.HelpLines[4]);
}

void Form10::Command6_Click()
{
    EndProgram();
}
