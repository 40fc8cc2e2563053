// The program's own start-up, as main() does it, up to its first painted frame.
#include "FirstFrame.h"
#include "app/Form10.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    Form10 window;
    return RunToFirstFrame(window);
}
