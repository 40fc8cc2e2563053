// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick: a bare Qt Widgets window of the main window's size with one button.
#include <QApplication>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(993, 567);
    auto *button = new QPushButton(QStringLiteral("Пуск"), &window);
    button->setGeometry(864, 464, 113, 41);
    window.show();
    return QApplication::exec();
}
