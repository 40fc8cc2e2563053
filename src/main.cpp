#include "app/Form10.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    Form10 window;
    window.show();
    return QApplication::exec();
}
