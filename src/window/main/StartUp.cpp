// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include "Form10.h"
#include "Settings.h"
#include "common/EmbeddedPicture.h"
#include "common/ProgramFont.h"
#include "common/QtCompat.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontInfo>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace StartUp {

namespace {

Q_LOGGING_CATEGORY(startUpTrace, "luchegran.startup", QtWarningMsg)

const QString ProgramFont = QString::fromLatin1(ProgramFontFamily);

// One line to the terminal, in UTF-8 whatever the locale.
void say(std::FILE *stream, const QString &text)
{
    std::fputs((text + u'\n').toUtf8().constData(), stream);
}

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

// The program's options. The help's and the version's descriptions are Qt's own words, so the installed
// translation says them; made after the translator is installed, they are Russian.
class CommandLine {
public:
    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Лучегран — учебная программа к лабораторной работе «Измерение показателя преломления стекла».\n"
            "Ученик вводит радиус окружности и два катета, измеренные на своём построении, а программа\n"
            "строит тот же чертёж в масштабе, вычисляет показатель преломления стекла n с погрешностью,\n"
            "хранит до шести измерений и сравнивает их на диаграмме со средним значением. Кроме того,\n"
            "она показывает ход луча через границу воздуха и стекла и дисперсию света в призме."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(contrast);
    }

    // Whether the window is to open in the contrast mode.
    [[nodiscard]] bool asksForContrast() const { return parsed && parser.isSet(contrast); }

    // True when the arguments ask for nothing but the window.
    bool asksForWindowOnly(const QStringList &arguments)
    {
        parsed = parser.parse(arguments);
        return parsed && !parser.isSet(help) && !parser.isSet(version) && parser.positionalArguments().isEmpty();
    }

    // Prints what the arguments ask for and gives the exit code.
    [[nodiscard]] int answer() const
    {
        if (!parsed)
            return refuse(parser.errorText());
        if (!parser.positionalArguments().isEmpty())
            return refuse(QStringLiteral("Лишний аргумент «%1»: программа не открывает файлов и принимает "
                                         "только параметры.")
                              .arg(parser.positionalArguments().constFirst()));
        if (parser.isSet(help)) {
            std::fputs(parser.helpText().toUtf8().constData(), stdout);
            say(stdout,
                QStringLiteral("\nБез параметров программа открывает своё окно. Ему нужен графический сеанс:\n"
                               "переменная окружения DISPLAY (X11) или WAYLAND_DISPLAY (Wayland); QT_QPA_PLATFORM\n"
                               "задаёт платформу Qt явно. Для русских надписей нужен шрифт DejaVu Sans\n"
                               "из пакета fonts-dejavu-core."));
            return 0;
        }
        say(stdout, QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion());
        say(stdout, QStringLiteral("Лицензия GPL-3.0-or-later: GNU General Public License версии 3 или более "
                                   "поздней.\nЭто свободная программа: её можно изменять и распространять. "
                                   "Гарантий нет\nв пределах, допускаемых законом."));
        return 0;
    }

private:
    static int refuse(const QString &reason)
    {
        say(stderr, QStringLiteral("luchegran: %1\nСписок параметров: luchegran --help").arg(reason));
        return BadCommandLine;
    }

    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QCoreApplication::translate("QCommandLineParser", "Displays version information.")};
    QCommandLineOption contrast{QStringLiteral("contrast"),
                                QStringLiteral("Контрастный режим: чертежи, заметные и на проекторе (его включают и "
                                               "выключают также клавиши Ctrl+Shift+K).")};
    bool parsed = false;
};

QtMessageHandler messagesBeforeTheWindow = nullptr;

// Qt's last word when the platform does not open is a fatal message; the program has a clearer one.
void answerPlatformFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        messagesBeforeTheWindow(type, context, message);
        return;
    }
    QString named;
    for (const char *variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            named = QStringLiteral("%1=%2").arg(QString::fromLatin1(variable), qEnvironmentVariable(variable));
            break;
        }
    }
    say(stderr, QStringLiteral("luchegran: окну негде открыться — графический экран (%1) не открылся; "
                               "запустите программу в графическом сеансе.")
                    .arg(named));
    // The half-built application cannot be taken down in order.
    std::_Exit(NoDisplay);
}

} // namespace

void describeProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("luchegran"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUCHEGRAN_VERSION));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.luchegran.luchegran"));
}

std::optional<int> answerCommandLine(int argc, char **argv)
{
    // The usual start asks for nothing and costs no application object of its own.
    if (CommandLine window; window.asksForWindowOnly(argumentsOf(argc, argv))) {
        if (window.asksForContrast())
            Settings::ContrastForThisStart();
        return std::nullopt;
    }
    // Whatever is printed uses Qt's texts, and a translation needs an application to be installed in.
    QCoreApplication application(argc, argv);
    installQtTranslation(application);
    CommandLine commandLine;
    commandLine.asksForWindowOnly(QCoreApplication::arguments());
    return commandLine.answer();
}

// Only X11 and Wayland are found through the environment; Windows and macOS always have their window system.
bool displayNamed()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    say(stderr, QStringLiteral("luchegran: окну негде открыться — не задана ни переменная DISPLAY, ни "
                               "WAYLAND_DISPLAY; запустите программу в графическом сеансе."));
    return false;
#else
    return true;
#endif
}

std::unique_ptr<QApplication> openApplication(int &argc, char **argv)
{
    messagesBeforeTheWindow = qInstallMessageHandler(answerPlatformFailure);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(messagesBeforeTheWindow);
    return application;
}

void installQtTranslation(QCoreApplication &application)
{
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QtCompat::translationsFolder();
    if (!translator->load(QStringLiteral("qtbase_ru"), folder)) {
        say(stderr, QStringLiteral("luchegran: русского перевода Qt (qtbase_ru в %1) нет, контекстные меню "
                                   "будут по-английски; установите пакет %2.")
                        .arg(folder, QtCompat::translationsPackage()));
        return;
    }
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
    qCInfo(startUpTrace, "Qt translation from %s", qUtf8Printable(folder));
}

void useProgramFont()
{
    const QFont font(ProgramFont);
    QApplication::setFont(font);
    if (QtCompat::fontFamilies().contains(ProgramFont) && QFontInfo(font).family() == ProgramFont) {
        qCInfo(startUpTrace, "font %s", qUtf8Printable(ProgramFont));
        return;
    }
    say(stderr, QStringLiteral("luchegran: шрифта «%1» нет, и русские надписи могут выйти пустыми "
                               "квадратиками; установите пакет fonts-dejavu-core.")
                    .arg(ProgramFont));
}

QStringList programIconPictures()
{
    QStringList pictures;
    for (const int size : {16, 32, 48, 64})
        pictures << QStringLiteral(":/icons/%1.png").arg(size);
    return pictures;
}

QIcon programIcon()
{
    QIcon icon;
    for (const QString &picture : programIconPictures())
        icon.addPixmap(QPixmap::fromImage(readEmbeddedPng(picture)));
    return icon;
}

OpenedProgram openProgram(int &argc, char **argv)
{
    QtCompat::scaleLikeQt6();
    describeProgram();
    if (const std::optional<int> exitCode = answerCommandLine(argc, argv))
        return {nullptr, *exitCode};
    if (!displayNamed())
        return {nullptr, NoDisplay};

    std::unique_ptr<QApplication> application = openApplication(argc, argv);
    installQtTranslation(*application);
    useProgramFont();
    QApplication::setWindowIcon(programIcon());
    return {std::move(application), 0};
}

void traceWindowShown()
{
    qCInfo(startUpTrace, "window shown");
}

} // namespace StartUp
