// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoDescriptions.h"

#include "common/NumberRules.h"
#include "common/NumberTexts.h"

namespace {

// A point given in user units of the measurement scale, where y grows downward, as the axes number it:
// x as it is, y upward, "(30; 40)" for the user point (30, -40).
QString pointOnAxes(double x, double y)
{
    // Tenths floored as the leg fields floor them, after the turn upward; 0 - y keeps a zero unsigned.
    return QLatin1Char('(') + MeasuredNumber(FloorTenths(x)) + QStringLiteral("; ") +
           MeasuredNumber(FloorTenths(0 - y)) + QLatin1Char(')');
}

} // namespace

QString CrossHairDescription(double x, double y)
{
    return QStringLiteral("Перекрестие в точке ") + pointOnAxes(x, y) + QLatin1Char('.');
}

QString WhatTheRayDid(float y, const OutgoingRay &ray)
{
    // A press on the boundary counts as air.
    if (y <= 0)
        return QStringLiteral("Луч переходит из воздуха в стекло и преломляется.");
    if (ray.refractedY > 0)
        return QStringLiteral("Полное отражение: луч не выходит из стекла и отражается от границы.");
    return QStringLiteral("Луч выходит из стекла в воздух и преломляется.");
}

QString RayPathDescription(float x, float y, double indexN, const OutgoingRay &ray)
{
    return QStringLiteral("Ход лучей. Щелчок в точке ") + pointOnAxes(x, y) + QStringLiteral(", ") +
           (y > 0 ? QStringLiteral("в стекле") : QStringLiteral("в воздухе")) + QStringLiteral(", n= ") +
           IndexNumber(indexN) + QStringLiteral(". ") + WhatTheRayDid(y, ray);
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
