// The measurement frame on the main canvas: the boundary and the normal as axes with ticks every 2 units
// and numbers every 10, and the shaded, labelled air and glass halves. Callers erase the canvas, set the
// default scale and pen width 1 first, and choose the order, which decides what paints over what.
#include "app/Form10.h"
#include "common/Colours.h"
#include "common/NumberRules.h"

using namespace Colour;

void Form10::DrawAxisLines()
{
    Picture1->PlotAt(-100, 0, Black);
    Picture1->LineBy(200, 0, Black);
    Picture1->PlotAt(0, -100, Black);
    Picture1->LineBy(0, 200, Black);
}

void Form10::DrawTicks()
{
    const auto multipleOfTen = [](int position) { return position == 10 * Floor(position / 10.0); };

    for (lab.LoopIndex = -100; lab.LoopIndex <= 100; lab.LoopIndex += 2) {
        const int x = lab.LoopIndex;
        Picture1->PlotAt(x, 0, Black);
        if (multipleOfTen(x)) {
            Picture1->LineBy(0, -4, Black);
            Picture1->PlotAt(x - 4, 2, White);
            Picture1->PrintText(x);
        } else {
            Picture1->LineBy(0, -2, Black);
        }
    }
    // The numbers of the normal read upward, and the origin keeps only the boundary's 0.
    for (lab.LoopIndex = -100; lab.LoopIndex <= 100; lab.LoopIndex += 2) {
        const int y = lab.LoopIndex;
        Picture1->PlotAt(0, y, Black);
        if (multipleOfTen(y) && y != 0) {
            Picture1->LineBy(4, 0, Black);
            Picture1->PlotAt(-10, y - 2, White);
            Picture1->PrintText(-y);
        } else {
            Picture1->LineBy(2, 0, Black);
        }
    }
}

void Form10::ShadeMedia(bool glassBelow, bool paintAir)
{
    const double towardsGlass = glassBelow ? 100 : -100;
    Picture1->PlotAt(-100, 0, Black);
    Picture1->FillBoxBy(200, towardsGlass, LightGrey);
    if (paintAir) {
        Picture1->PlotAt(-100, 0, Black);
        Picture1->FillBoxBy(200, -towardsGlass, White);
    }
    Picture1->PlotAt(-90, glassBelow ? -90 : 90, White);
    Picture1->PrintText(QStringLiteral("Воздух"));
    Picture1->PlotAt(-90, glassBelow ? 90 : -90, White);
    Picture1->PrintText(QStringLiteral("Стекло"));
}
