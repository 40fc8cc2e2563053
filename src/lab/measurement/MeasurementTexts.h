// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The texts the measurement shows in the result field and the message area.
namespace MeasurementText {
inline const QString EnterData = QStringLiteral("Введите данные");
inline const QString LegTooLong = QStringLiteral("Катет должен быть меньше. Введите катет заново");
inline const QString LegLongerThanHypotenuse = QStringLiteral("Катет не может быть больше гипотенузы!");
inline const QString PressStart = QStringLiteral("Введите данные в миллиметрах и нажмите 'Пуск'");

// What the result field shows for n: "n= " and n as SignedText gives it.
QString IndexText(double indexN);
} // namespace MeasurementText
