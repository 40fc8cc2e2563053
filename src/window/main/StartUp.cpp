// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartUp.h"

#include "Form10.h"
#include "UserSettings.h"
#include "common/EmbeddedPicture.h"
#include "common/ProgramFont.h"
#include "common/QtCompat.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFontInfo>
#include <QLoggingCategory>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace StartUp {

namespace {

// The exit codes of a start that ends before the window; the help and the version end with 0.
constexpr int NoDisplay = 1;
constexpr int BadCommandLine = 2;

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

// The family of package names of the system the os-release text describes: its own ID, or the first of the
// IDs it is like, that the program knows; empty for any other.
QString packageFamilyOf(const QString &osRelease)
{
    QStringList ids;
    for (const QString &key : {QStringLiteral("ID="), QStringLiteral("ID_LIKE=")}) {
        for (const QString &line : osRelease.split(u'\n')) {
            if (line.startsWith(key)) {
                QString value = line.mid(key.size()).trimmed();
                value.remove(u'"').remove(u'\'');
                ids << value.split(u' ', Qt::SkipEmptyParts);
            }
        }
    }
    const std::initializer_list<std::pair<const char *, QStringList>> families = {
        {"debian", {QStringLiteral("debian"), QStringLiteral("ubuntu")}},
        {"fedora", {QStringLiteral("fedora"), QStringLiteral("rhel"), QStringLiteral("centos")}},
        {"suse",
         {QStringLiteral("suse"), QStringLiteral("opensuse"), QStringLiteral("opensuse-leap"),
          QStringLiteral("opensuse-tumbleweed"), QStringLiteral("sles")}},
        {"arch", {QStringLiteral("arch")}}};
    for (const QString &id : ids) {
        for (const auto &[family, members] : families) {
            if (members.contains(id))
                return QString::fromLatin1(family);
        }
    }
    return {};
}

// The text of os-release on this system; empty where there is none (Windows, macOS).
QString thisOsRelease()
{
    for (const QString &path : {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}

// The package of the program's font on a system of the family given, or nothing where the program knows none.
QString fontPackage(const QString &family)
{
    for (const auto &[name, package] : {std::pair{"debian", "fonts-dejavu-core"},
                                        {"fedora", "dejavu-sans-fonts"},
                                        {"suse", "dejavu-fonts"},
                                        {"arch", "ttf-dejavu"}}) {
        if (family == QLatin1String(name))
            return QString::fromLatin1(package);
    }
    return {};
}

} // namespace

QString whatToInstall(Missing missing, const QString &osRelease)
{
    const QString family = packageFamilyOf(osRelease);
    const QString package = missing == Missing::Font ? fontPackage(family) : QtCompat::translationsPackage(family);
    if (!package.isEmpty())
        return QStringLiteral("пакет ") + package;
    return missing == Missing::Font ? QStringLiteral("шрифт DejaVu Sans") : QStringLiteral("русский перевод Qt");
}

namespace {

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
            const QString package = fontPackage(packageFamilyOf(thisOsRelease()));
            say(stdout,
                QStringLiteral("\nБез параметров программа открывает своё окно. Ему нужен графический сеанс:\n"
                               "переменная окружения DISPLAY (X11) или WAYLAND_DISPLAY (Wayland); QT_QPA_PLATFORM\n"
                               "задаёт платформу Qt явно. Для русских надписей нужен шрифт DejaVu Sans%1.")
                    .arg(package.isEmpty() ? QString() : QStringLiteral("\nиз пакета ") + package));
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
// The screen as the user's environment names it, read before the program chooses a platform of its own.
QString screenNamed;

// Qt's last word when the platform does not open is a fatal message; the program has a clearer one.
void answerPlatformFailure(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        messagesBeforeTheWindow(type, context, message);
        return;
    }
    say(stderr, QStringLiteral("luchegran: окну негде открыться — графический экран (%1) не открылся; "
                               "запустите программу в графическом сеансе.")
                    .arg(screenNamed));
    // The half-built application cannot be taken down in order.
    std::_Exit(NoDisplay);
}

// Qt's own texts (context menus, the command line's help) in Russian, whatever the user's locale: the whole
// interface is Russian. The translator belongs to the application.
void installQtTranslation(QCoreApplication &application)
{
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QtCompat::translationsFolder();
    if (!translator->load(QStringLiteral("qtbase_ru"), folder)) {
        say(stderr, QStringLiteral("luchegran: русского перевода Qt (qtbase_ru в %1) нет, контекстные меню "
                                   "будут по-английски; установите %2.")
                        .arg(folder, whatToInstall(Missing::QtTranslation, thisOsRelease())));
        return;
    }
    translator->setParent(&application);
    QCoreApplication::installTranslator(translator.release());
    qCInfo(startUpTrace, "Qt translation from %s", qUtf8Printable(folder));
}

// The program's font for every widget; a missing font is said on standard error, the program goes on.
void useProgramFont()
{
    const QFont font(ProgramFont);
    QApplication::setFont(font);
    if (QtCompat::fontFamilies().contains(ProgramFont) && QFontInfo(font).family() == ProgramFont) {
        qCInfo(startUpTrace, "font %s", qUtf8Printable(ProgramFont));
        return;
    }
    say(stderr, QStringLiteral("luchegran: шрифта «%1» нет, и русские надписи могут выйти пустыми "
                               "квадратиками; установите %2.")
                    .arg(ProgramFont, whatToInstall(Missing::Font, thisOsRelease())));
}

// True when a display or a platform is named in the environment; otherwise says so on standard error. Qt would
// abort on the missing display, so this comes before the QApplication. Only X11 and Wayland are found through
// the environment; Windows and macOS always have their window system.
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

// The application on the platform the environment names. When that platform does not open (a display that
// does not answer, an unknown platform), says so and ends the process with NoDisplay, where Qt would abort.
std::unique_ptr<QApplication> openApplication(int &argc, char **argv)
{
    for (const char *variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            screenNamed = QStringLiteral("%1=%2").arg(QString::fromLatin1(variable), qEnvironmentVariable(variable));
            break;
        }
    }
    QtCompat::choosePlatformLikeQt6();
    messagesBeforeTheWindow = qInstallMessageHandler(answerPlatformFailure);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(messagesBeforeTheWindow);
    return application;
}

QStringList programIconPictures()
{
    QStringList pictures;
    for (const int size : {16, 32, 48, 64})
        pictures << QStringLiteral(":/icons/%1.png").arg(size);
    return pictures;
}

} // namespace

// The exit code when the command line asks for the help or the version, or is wrong; nothing when the
// window is to open. Needs no display.
std::optional<int> answerCommandLine(int argc, char **argv)
{
    // The usual start asks for nothing and costs no application object of its own.
    if (CommandLine window; window.asksForWindowOnly(argumentsOf(argc, argv))) {
        if (window.asksForContrast())
            UserSettings::ContrastForThisStart();
        return std::nullopt;
    }
    // Whatever is printed uses Qt's texts, and a translation needs an application to be installed in.
    QCoreApplication application(argc, argv);
    installQtTranslation(application);
    CommandLine commandLine;
    commandLine.asksForWindowOnly(QCoreApplication::arguments());
    return commandLine.answer();
}

void describeProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("luchegran"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUCHEGRAN_VERSION));
    // Lets the desktop match the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.luchegran.luchegran"));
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
    useProgramFont();
    return {std::move(application), 0};
}

void finishAfterFirstFrame(Form10 &form)
{
    form.AfterFirstFrame([] {
        installQtTranslation(*QCoreApplication::instance());
        QApplication::setWindowIcon(programIcon());
    });
}

void traceWindowShown()
{
    qCInfo(startUpTrace, "window shown");
}

} // namespace StartUp
