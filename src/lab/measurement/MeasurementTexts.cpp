// SPDX-License-Identifier: GPL-3.0-or-later
#include "MeasurementTexts.h"

#include "common/NumberRules.h"

QString MeasurementText::IndexText(double indexN)
{
    return QStringLiteral("n= ") + SignedText(indexN);
}
