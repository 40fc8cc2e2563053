// SPDX-License-Identifier: GPL-3.0-or-later
#include "Form11.h"

#include "common/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>

Form11::Form11()
{
    setWindowTitle(QStringLiteral("Form1"));
    setAccessibleName(QStringLiteral("О программе"));
    setFixedSize(TwipsSize(7350, 5250));

    Image1 = new ImageBox(QStringLiteral(":/assets/portrait.png"), this);
    Image1->move(TwipsPoint(120, 240));
    Image1->setAccessibleName(QStringLiteral("Портрет"));
    Image1->setAccessibleDescription(QStringLiteral("Рисунок: ученик в очках за лабораторной работой; над его "
                                                    "плечом луч света преломляется, входя в стеклянный брусок."));
    Image2 = new ImageBox(QStringLiteral(":/assets/qr-code.png"), this);
    Image2->move(TwipsPoint(3000, 600));
    Image2->setAccessibleName(QStringLiteral("QR-код с описанием программы"));
    // What a phone reads from the code, for those who cannot point one at it.
    Image2->setAccessibleDescription(
        QStringLiteral("Текст QR-кода: Лучегран — учебная программа: измерение показателя преломления стекла"));

    connect(Image1, &ImageBox::Click, this, &QWidget::hide);
    connect(Image2, &ImageBox::Click, this, &QWidget::hide);
}

void Form11::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    hide();
}

void Form11::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        hide();
    } else {
        QWidget::keyPressEvent(event);
    }
}
