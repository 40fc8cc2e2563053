// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "main/StartUp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(StartUp::Missing)

// The start as a teacher's terminal sees it: the real program started with its command line and its
// environment, its exit code and what it writes; and Qt's own texts in the window, in Russian. The application
// of this test comes from the program's own start, as main() makes it.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void helpNeedsNoDisplay_data();
    void helpNeedsNoDisplay();
    void versionNeedsNoDisplay_data();
    void versionNeedsNoDisplay();
    void wrongCommandLineIsRefused_data();
    void wrongCommandLineIsRefused();
    void missingDisplayIsSaidNotCrashedOn_data();
    void missingDisplayIsSaidNotCrashedOn();
    void missingFontIsSaidAndTheWindowStillOpens_data();
    void missingFontIsSaidAndTheWindowStillOpens();
    void whatIsMissingIsNamedAsTheSystemNamesIt_data();
    void whatIsMissingIsNamedAsTheSystemNamesIt();
    void contextMenusSpeakRussian_data();
    void contextMenusSpeakRussian();
    void programSaysWhoItIs();
    void windowIconIsThePackagedOne();
    void windowScalesWithTheScreen();
};

namespace {

struct Finished {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// The environment of a terminal with no graphical session: none of the three names a screen, nor does the
// session's type. The program started as by a user who has chosen nothing yet: settings in a folder of the
// test's own.
QProcessEnvironment withoutDisplay()
{
    static const QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    for (const QString &variable : {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                    QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("XDG_SESSION_TYPE")})
        environment.remove(variable);
    return environment;
}

Finished run(const QStringList &arguments, const QProcessEnvironment &environment = withoutDisplay())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUCHEGRAN_PROGRAM), arguments);
    // Only a program that never ends runs into this limit; the answers come at once.
    if (!process.waitForFinished(60'000))
        process.kill();
    return {process.exitCode(), process.exitStatus(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QStringList linesOf(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

QStringList menuEntries(QWidget *field)
{
    std::unique_ptr<QMenu> menu;
    if (auto *line = qobject_cast<QLineEdit *>(field))
        menu.reset(line->createStandardContextMenu());
    else if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        menu.reset(text->createStandardContextMenu());
    QStringList entries;
    if (menu) {
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text().section(u'\t', 0, 0);
        }
    }
    return entries;
}

} // namespace

void StartUpTest::helpNeedsNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("short") << "-h";
    QTest::newRow("long") << "--help";
}

void StartUpTest::helpNeedsNoDisplay()
{
    QFETCH(QString, option);
    const Finished finished = run({option});
    QCOMPARE(finished.status, QProcess::NormalExit);
    QCOMPARE(finished.exitCode, 0);
    QCOMPARE(finished.err, QString());
    // Qt's own words for the usage and the two options, as its Russian catalogue has them.
    QVERIFY(finished.out.startsWith(u"Использование: "));
    QVERIFY(finished.out.contains(u"[параметры]"));
    QVERIFY(finished.out.contains(u"Параметры:"));
    QVERIFY(finished.out.contains(u"-h, --help     Вывод справки по параметрам командной строки."));
    QVERIFY(finished.out.contains(u"-v, --version  Показать сведения о версии."));
    // The program's own description.
    QVERIFY(finished.out.contains(u"«Измерение показателя преломления стекла»"));
    QVERIFY(finished.out.contains(u"fonts-dejavu-core"));
}

void StartUpTest::versionNeedsNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("short") << "-v";
    QTest::newRow("long") << "--version";
}

void StartUpTest::versionNeedsNoDisplay()
{
    QFETCH(QString, option);
    const Finished finished = run({option});
    QCOMPARE(finished.status, QProcess::NormalExit);
    QCOMPARE(finished.exitCode, 0);
    QCOMPARE(finished.err, QString());
    QCOMPARE(linesOf(finished.out).value(0), u"luchegran " LUCHEGRAN_VERSION);
    QVERIFY(finished.out.contains(u"GPL-3.0-or-later"));
}

void StartUpTest::wrongCommandLineIsRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown long option") << QStringList{"--frobnicate"} << "Неизвестный параметр «frobnicate».";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "Неизвестный параметр «x».";
    QTest::newRow("a value for the version") << QStringList{"--version=2"} << "Неожиданное значение после «--version».";
    QTest::newRow("a file") << QStringList{"results.txt"} << "Лишний аргумент «results.txt»";
    QTest::newRow("help and an unknown option")
        << QStringList{"--help", "--frobnicate"} << "Неизвестный параметр «frobnicate».";
}

void StartUpTest::wrongCommandLineIsRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const Finished finished = run(arguments);
    QCOMPARE(finished.status, QProcess::NormalExit);
    QCOMPARE(finished.exitCode, 2);
    QCOMPARE(finished.out, QString());
    const QStringList lines = linesOf(finished.err);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].startsWith(QStringLiteral("luchegran: ") + reason), qPrintable(lines[0]));
    QCOMPARE(lines[1], u"Список параметров: luchegran --help");
}

void StartUpTest::missingDisplayIsSaidNotCrashedOn_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("qtWarnsFirst");
    // The platform Qt's own warnings say it tried, where it tried one.
    QTest::addColumn<QString>("tried");
    QTest::newRow("none of the three set")
        << QStringList() << "ни переменная DISPLAY, ни WAYLAND_DISPLAY" << false << QString();
    QTest::newRow("all three empty") << QStringList{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}
                                     << "ни переменная DISPLAY, ни WAYLAND_DISPLAY" << false << QString();
    // No X server can have this name, so the connection fails at once.
    QTest::newRow("a display that cannot answer") << QStringList{"DISPLAY=:-1"} << "(DISPLAY=:-1)" << true << "xcb";
    QTest::newRow("an unknown platform") << QStringList{"QT_QPA_PLATFORM=nosuch"} << "(QT_QPA_PLATFORM=nosuch)" << true
                                         << "nosuch";
    // A Wayland desktop that says nothing else: the sentence names the Wayland display, so Wayland was tried.
    QTest::newRow("a Wayland display that is not there")
        << QStringList{"WAYLAND_DISPLAY=luchegran-nosuch"} << "(WAYLAND_DISPLAY=luchegran-nosuch)" << true << "wayland";
}

void StartUpTest::missingDisplayIsSaidNotCrashedOn()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, named);
    QFETCH(bool, qtWarnsFirst);
    QFETCH(QString, tried);
    QProcessEnvironment environment = withoutDisplay();
    for (const QString &setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    const Finished finished = run({}, environment);
    // Qt's platform plugin would abort with a core dump; the program ends itself first.
    QCOMPARE(finished.status, QProcess::NormalExit);
    QCOMPARE(finished.exitCode, 1);
    QCOMPARE(finished.out, QString());
    // Where Qt tried the platform, its own warnings say what it found; the program's sentence comes last.
    const QStringList lines = linesOf(finished.err);
    QVERIFY2(qtWarnsFirst ? lines.size() > 1 : lines.size() == 1, qPrintable(finished.err));
    const QString &sentence = lines.constLast();
    QVERIFY(sentence.startsWith(u"luchegran: окну негде открыться"));
    QVERIFY2(sentence.contains(named), qPrintable(sentence));
    QVERIFY(sentence.endsWith(u"запустите программу в графическом сеансе."));
    if (!tried.isEmpty())
        QVERIFY2(finished.err.contains(u'"' + tried + u'"'), qPrintable(finished.err));
}

void StartUpTest::missingFontIsSaidAndTheWindowStillOpens_data()
{
    QTest::addColumn<bool>("fontInstalled");
    QTest::newRow("no fonts at all") << false;
    QTest::newRow("DejaVu installed") << true;
}

void StartUpTest::missingFontIsSaidAndTheWindowStillOpens()
{
    QFETCH(bool, fontInstalled);
    // Fontconfig told of one folder only: the DejaVu fonts, or an empty one.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("fonts")));
    const QString fonts =
        fontInstalled ? QStringLiteral("/usr/share/fonts/truetype/dejavu") : folder.filePath(QStringLiteral("fonts"));
    QFile configuration(folder.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(configuration.open(QIODevice::WriteOnly));
    configuration.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir>"
                                       "</fontconfig>\n")
                            .arg(fonts, folder.filePath(QStringLiteral("cache")))
                            .toUtf8());
    configuration.close();

    QProcessEnvironment environment = withoutDisplay();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration.fileName());
    // A runtime folder of the user's own (0700), so that Qt has nothing to warn about.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    // The start-up trace says when the window is shown: every word about the start comes before it.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("luchegran.startup.info=true"));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(LUCHEGRAN_PROGRAM), QStringList());
    QString err;
    while (!err.contains(u"luchegran.startup: window shown") && process.waitForReadyRead(60'000))
        err += QString::fromUtf8(process.readAllStandardError());
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished();
    QVERIFY2(err.contains(u"luchegran.startup: window shown"), qPrintable(err));
    QVERIFY(running);

    const QStringList said = linesOf(err).filter(QRegularExpression(QStringLiteral("^(?!luchegran.startup: )")));
    if (fontInstalled) {
        QCOMPARE(said, QStringList());
        return;
    }
    QCOMPARE(said.size(), 1);
    QVERIFY(said[0].startsWith(u"luchegran: "));
    QVERIFY(said[0].contains(u"«DejaVu Sans»"));
    QVERIFY(said[0].endsWith(u"установите пакет fonts-dejavu-core."));
}

void StartUpTest::whatIsMissingIsNamedAsTheSystemNamesIt_data()
{
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<StartUp::Missing>("missing");
    QTest::addColumn<QString>("named");
    const auto font = StartUp::Missing::Font;
    const auto translation = StartUp::Missing::QtTranslation;
    QTest::newRow("Debian") << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"
                            << font << "пакет fonts-dejavu-core";
    QTest::newRow("Ubuntu, like Debian") << "NAME=\"Ubuntu\"\nID=ubuntu\nID_LIKE=debian\n"
                                         << font << "пакет fonts-dejavu-core";
    QTest::newRow("Linux Mint, like Ubuntu") << "ID=linuxmint\nID_LIKE=\"ubuntu debian\"\n"
                                             << font << "пакет fonts-dejavu-core";
    QTest::newRow("Fedora") << "NAME=\"Fedora Linux\"\nID=fedora\n" << font << "пакет dejavu-sans-fonts";
    QTest::newRow("Rocky, like RHEL") << "ID=\"rocky\"\nID_LIKE=\"rhel centos fedora\"\n"
                                      << font << "пакет dejavu-sans-fonts";
    QTest::newRow("openSUSE Leap") << "ID=\"opensuse-leap\"\nID_LIKE=\"suse opensuse\"\n"
                                   << font << "пакет dejavu-fonts";
    QTest::newRow("Arch") << "ID=arch\n" << font << "пакет ttf-dejavu";
    QTest::newRow("a system the program does not know") << "ID=nosuch\nID_LIKE=other\n" << font << "шрифт DejaVu Sans";
    QTest::newRow("no os-release (Windows, macOS)") << QString() << font << "шрифт DejaVu Sans";
    QTest::newRow("Qt's translation on Fedora")
        << "ID=fedora\n"
        << translation << QStringLiteral("пакет qt%1-qttranslations").arg(QT_VERSION_MAJOR);
    QTest::newRow("Qt's translation on a system the program does not know") << "ID=nosuch\n"
                                                                            << translation << "русский перевод Qt";
}

void StartUpTest::whatIsMissingIsNamedAsTheSystemNamesIt()
{
    QFETCH(QString, osRelease);
    QFETCH(StartUp::Missing, missing);
    QFETCH(QString, named);
    QCOMPARE(StartUp::whatToInstall(missing, osRelease), named);
}

void StartUpTest::contextMenusSpeakRussian_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("radius, several lines") << "Text1";
    QTest::newRow("upper leg, one line") << "Text2";
}

void StartUpTest::contextMenusSpeakRussian()
{
    QFETCH(QString, field);
    ShownForm shown;
    // Qt's catalogue comes once the window's first frame is on the screen, as the program starts.
    StartUp::finishAfterFirstFrame(shown.form);
    QTRY_VERIFY(inside(shown.form).afterFirstFrameDone());
    auto *widget = shown.form.findChild<QWidget *>(field);
    QVERIFY(widget != nullptr);
    // The entries as the Russian catalogue of Qt 6.4 words them.
    const QStringList expected{QStringLiteral("&Отменить действие"), QStringLiteral("&Повторить действие"),
                               QStringLiteral("&Вырезать"),          QStringLiteral("&Копировать"),
                               QStringLiteral("В&ставить"),          QStringLiteral("Удалить"),
                               QStringLiteral("Выделить всё")};
    QCOMPARE(menuEntries(widget), expected);
    // The program's own texts are its own, not the catalogue's.
    QCOMPARE(inside(shown.form).Command1->text(), u"Пуск");
    QCOMPARE(shown.form.windowTitle(), u"Form10");
}

void StartUpTest::programSaysWhoItIs()
{
    StartUp::describeProgram();
    QCOMPARE(QCoreApplication::applicationName(), u"luchegran");
    QCOMPARE(QCoreApplication::applicationVersion(), u"" LUCHEGRAN_VERSION);
    // The name of the installed desktop entry, without its suffix.
    QCOMPARE(QGuiApplication::desktopFileName(), u"ru.luchegran.luchegran");
}

void StartUpTest::windowIconIsThePackagedOne()
{
    const QIcon icon = StartUp::programIcon();
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize size : sizes) {
        const QString packaged = QFINDTESTDATA(QStringLiteral("../packaging/icons/%1.png").arg(size.width()));
        QVERIFY(!packaged.isEmpty());
        QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 QImage(packaged).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

// Run as tst_startup@120dpi, on a screen of 120 dots per inch: the window is drawn at 120 / 96 = 1.25 device
// pixels a pixel, unrounded, on Qt 5 as on Qt 6.
void StartUpTest::windowScalesWithTheScreen()
{
    if (qEnvironmentVariable("QT_FONT_DPI") != u"120")
        QSKIP("for the run on a screen of 120 dots per inch");
    ShownForm shown;
    QCOMPARE(shown.form.devicePixelRatioF(), 1.25);
}

int main(int argc, char *argv[])
{
    // The start sees the program's name alone: the test's own arguments are for the test.
    static int startArgc = 1;
    StartWithNoSettings();
    const StartUp::OpenedProgram program = StartUp::openProgram(startArgc, argv);
    if (!program.application)
        return program.exitCode;
    StartUpTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
