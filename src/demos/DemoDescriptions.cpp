// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoDescriptions.h"

#include "common/NumberRules.h"

QString RayPathDescription(float x, float y, double indexN, const OutgoingRay &ray)
{
    // Press coordinates as the leg fields show them; a press on the boundary counts as air.
    const bool pressInGlass = y > 0;
    QString text = QStringLiteral("Ход лучей. Щелчок в точке (") + LocaleText(FloorTenths(x)) + QStringLiteral("; ") +
                   LocaleText(FloorTenths(y)) + QStringLiteral("), ") +
                   (pressInGlass ? QStringLiteral("в стекле") : QStringLiteral("в воздухе")) + QStringLiteral(", n= ") +
                   SignedText(indexN).trimmed() + QStringLiteral(". ");
    if (!pressInGlass)
        text += QStringLiteral("Луч переходит из воздуха в стекло и преломляется.");
    else if (ray.refractedY > 0)
        text += QStringLiteral("Полное отражение: луч не выходит из стекла и отражается от границы.");
    else
        text += QStringLiteral("Луч выходит из стекла в воздух и преломляется.");
    return text;
}

QString PrismDescription()
{
    return QStringLiteral("Призма. Белый луч входит в призму и выходит из неё цветным лучом на экран; анимация "
                          "идёт, цвет луча пробегает спектр.");
}

QString SpectrumStripDescription()
{
    return QStringLiteral("Полоса спектра, из которой анимация призмы берёт цвета лучей.");
}
