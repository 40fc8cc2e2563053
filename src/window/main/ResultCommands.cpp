// SPDX-License-Identifier: GPL-3.0-or-later
// The results that leave the program: the construction printed at true size, the report of the whole lab,
// the drawing saved and copied, the recorded runs copied as a table. All of them work from the keyboard and
// leave the canvas as it was.
#include "main/Form10.h"
#include "main/WholeFile.h"
#include "measurement/RunReport.h"
#include "measurement/RunsGraphDrawing.h"
#include "report/LabReport.h"
#include "report/PaperLayout.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include <algorithm>

namespace {

constexpr double GapMm = 4;
// Room kept under a drawing scaled to the page for the table of six runs.
constexpr double TableRoomMm = 70;
constexpr double HeadingPoints = 10;
constexpr double HeadingPointsLeast = 9;
constexpr double TablePoints = 7.5;

QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The heading on one line where it fits at no less than 9 points, else on as many as it takes, broken only
// between its parts; gives the height it took.
double drawHeading(QPainter &painter, const QRectF &area, const QString &heading)
{
    const QString separator = QStringLiteral(" · ");
    QStringList parts = heading.split(separator);
    for (QString &part : parts)
        part.replace(QLatin1Char(' '), QChar::Nbsp);
    const QString text = parts.join(separator);
    QFont font = PaperFont(HeadingPoints);
    if (QFontMetricsF(font, painter.device()).horizontalAdvance(text) > area.width())
        font.setPointSizeF(HeadingPointsLeast);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF taken = painter.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return taken.height();
}

QMenu *newCanvasMenu(QWidget *parent, const QList<QAction *> &actions)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("CanvasMenu"));
    menu->addActions(actions);
    return menu;
}

} // namespace

void Form10::addResultCommands()
{
    const auto command = [this](const QString &text, const QKeySequence &keys, Qt::ShortcutContext context,
                                void (Form10::*handler)()) {
        auto *action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(context);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    printAction = command(QStringLiteral("Печать в натуральную величину…"), QKeySequence::Print, Qt::WindowShortcut,
                          &Form10::PrintTrueSize);
    saveAction = command(QStringLiteral("Сохранить рисунок…"), QKeySequence(Qt::CTRL | Qt::Key_E), Qt::WindowShortcut,
                         &Form10::SaveDrawing);
    saveWorkAction =
        command(QStringLiteral("Сохранить работу…"), QKeySequence::Save, Qt::WindowShortcut, &Form10::SaveWork);
    openWorkAction =
        command(QStringLiteral("Открыть работу…"), QKeySequence::Open, Qt::WindowShortcut, &Form10::OpenWork);
    copyDrawingAction =
        command(QStringLiteral("Копировать рисунок"), QKeySequence::Copy, Qt::WidgetShortcut, &Form10::CopyDrawing);
    copyTableAction =
        command(QStringLiteral("Копировать таблицу измерений"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                Qt::WindowShortcut, &Form10::CopyRunTable);
    graphAction = command(QStringLiteral("График зависимости катетов (Ctrl+G)"), QKeySequence(QStringLiteral("Ctrl+G")),
                          Qt::WindowShortcut, &Form10::ShowRunsGraph);
    reportAction = command(QStringLiteral("Печать отчёта…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
                           Qt::WindowShortcut, &Form10::PrintReport);
    addAction(graphAction);
    addAction(printAction);
    addAction(reportAction);
    addAction(saveAction);
    addAction(saveWorkAction);
    addAction(openWorkAction);
    addAction(copyTableAction);
    // Ctrl+C copies the drawing only while the canvas has the focus; in a field it copies text.
    Picture1->addAction(copyDrawingAction);

    auto *menuOnKeys = new QAction(this);
    menuOnKeys->setShortcut(QKeySequence(QStringLiteral("Shift+F10")));
    menuOnKeys->setShortcutContext(Qt::WidgetShortcut);
    connect(menuOnKeys, &QAction::triggered, this, &Form10::showCanvasMenu);
    Picture1->addAction(menuOnKeys);
    // The menu key opens the canvas's menu too; a right press stays the ray demonstration.
    connect(Picture1, &PictureBox::MenuKeyPressed, this, &Form10::showCanvasMenu);

    Picture1->setToolTip(QStringLiteral("Ctrl+P — печать в натуральную величину, Ctrl+E — сохранить рисунок, "
                                        "Ctrl+C — копировать рисунок, Ctrl+Shift+C — копировать таблицу измерений, "
                                        "Ctrl+S — сохранить работу, Ctrl+O — открыть работу"));
}

QList<QAction *> Form10::canvasMenuActions() const
{
    return {printAction, reportAction,   saveAction,     copyDrawingAction, copyTableAction,
            graphAction, saveWorkAction, openWorkAction, classWorksAction};
}

void Form10::showCanvasMenu()
{
    // Each time a menu closes itself (Escape, a click outside, a chosen command), Qt 6.4 leaves one more
    // connection on the menu's window; a fresh menu for each showing takes the last one's window, and them, along.
    // The first is made at the first showing: the window opens without one.
    if (canvasMenu == nullptr || !canvasMenu->isVisible()) {
        if (canvasMenu != nullptr)
            canvasMenu->deleteLater();
        canvasMenu = newCanvasMenu(this, canvasMenuActions());
    }
    canvasMenu->popup(Picture1->mapToGlobal(QPoint(Picture1->width() / 4, Picture1->height() / 4)));
}

void Form10::printWithDialog(const QString &title, const std::function<void(QPrinter &)> &print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Лучегран"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(title);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

void Form10::PrintTrueSize()
{
    printWithDialog(QStringLiteral("Печать чертежа"), [this](QPrinter &printer) { PrintTo(printer); });
}

void Form10::PrintReport()
{
    // The report heads its page with whose work it is: asked as on the first save when not given yet.
    if (!pupilAsked && !askForPupil())
        return;
    printWithDialog(QStringLiteral("Печать отчёта"), [this](QPrinter &printer) { PrintReportTo(printer); });
}

void Form10::PrintReportTo(QPrinter &printer)
{
    const LabReport report{pupil, todayText(), QSizeF(Picture1->LogicalSize())};
    printWholeAndSay(printer, QStringLiteral("Отчёт"),
                     [&](QPagedPaintDevice &page) { return PrintLabReport(page, report, lab); });
}

// Prints whole, and says where it went: the file's path, or the printer's name; what names the paper,
// "Чертёж" or "Отчёт".
void Form10::printWholeAndSay(QPrinter &printer, const QString &what,
                              const std::function<bool(QPagedPaintDevice &)> &draw)
{
    const PrintOutcome outcome = PrintWhole(printer, draw);
    const bool intoFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (outcome.done)
        confirm(what + (intoFile ? QStringLiteral(" сохранён в файл %1.") : QStringLiteral(" отправлен на принтер %1."))
                           .arg(outcome.where));
    else if (intoFile)
        writeMessage(what + QStringLiteral(" не сохранён в файл %1: %2.").arg(outcome.where, outcome.why));
    else
        writeMessage(QStringLiteral("Печать не удалась: %1.").arg(outcome.why));
}

// On the paper and within the margins the print dialog chose: A4 is only what it offers first. Upright
// always, since the 200 mm frame, its heading and the table fit no page turned on its side.
void Form10::PrintTo(QPagedPaintDevice &printer)
{
    auto *chosen = dynamic_cast<QPrinter *>(&printer);
    if (chosen == nullptr) {
        if (DrawPrint(printer))
            confirm(QStringLiteral("Чертёж отправлен на печать."));
        else
            writeMessage(QStringLiteral("Печать не удалась: принтер не отвечает."));
        return;
    }
    printWholeAndSay(*chosen, QStringLiteral("Чертёж"), [this](QPagedPaintDevice &page) { return DrawPrint(page); });
}

bool Form10::DrawPrint(QPagedPaintDevice &printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&printer);
    if (!painter.isActive())
        return false;
    // Line art: lossless in a PDF, where a photograph's compression would blur every line.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // Millimetres on the page's printable area, from its top-left corner.
    const double dotsPerMm = printer.logicalDpiX() / MmPerInch;
    const QRectF pageMm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const auto toDots = [dotsPerMm](const QRectF &mm) {
        return QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm);
    };

    const double headingMm = drawHeading(painter, toDots(QRectF(0, 0, pageMm.width(), pageMm.height() / 4)),
                                         PrintHeading(scene, todayText())) /
                             dotsPerMm;
    const double drawingTopMm = headingMm + GapMm;

    // The drawing again on a canvas at the print's grain, as many logical pixels to the unit as on the screen,
    // so that its lines and texts keep their proportions.
    const QSizeF screenSize = Picture1->LogicalSize();
    const bool trueSize = scene.InMeasurementScale();
    QSizeF drawingMm;
    ScaleFor scaleFor;
    if (trueSize) {
        // At true size, one unit to the millimetre, and cut to the page's width.
        const double widthMm = std::min(FrameWidthMostMm, pageMm.width());
        drawingMm = QSizeF(widthMm, FrameHeightMm);
        scaleFor = [widthMm](const UserRectangle &) {
            return UserRectangle{-widthMm / 2, -FrameHeightMm / 2, widthMm / 2, FrameHeightMm / 2};
        };
    } else {
        const double sideMm = std::min(pageMm.width(), pageMm.height() - drawingTopMm - GapMm - TableRoomMm);
        drawingMm = QSizeF(screenSize).scaled(QSizeF(sideMm, sideMm), Qt::KeepAspectRatio);
    }
    // A drawing scaled to the page keeps the screen canvas's logical size.
    const double logicalPerMm = trueSize ? screenSize.height() / (MeasurementScale.y2 - MeasurementScale.y1)
                                         : screenSize.width() / drawingMm.width();
    const QImage drawing = PaperDrawing(drawingMm, logicalPerMm, printer.logicalDpiX(),
                                        [&](Canvas &paper) { DrawAgain(paper, scene, scaleFor); });
    const QRectF drawingPlace((pageMm.width() - drawingMm.width()) / 2, drawingTopMm, drawingMm.width(),
                              drawingMm.height());
    painter.drawImage(toDots(drawingPlace), drawing);

    // The table under the drawing, or on a page of its own where the page has too little left of it.
    const PaperTable table(RunReport(lab), printer, TablePoints, pageMm.width() * dotsPerMm);
    const double pageHeight = pageMm.height() * dotsPerMm;
    double tableTop = (drawingPlace.bottom() + GapMm) * dotsPerMm;
    if (tableTop + table.size().height() > pageHeight) {
        printer.newPage();
        tableTop = 0;
    }
    table.draw(painter, QPointF(0, tableTop), QSizeF(pageMm.width() * dotsPerMm, pageHeight - tableTop));
    return painter.end();
}

QString Form10::ProposedSavePath()
{
    // The pictures folder, or the home folder where there is none; never wherever the program was started.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString name = QStringLiteral("Лучегран %1.png")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm")));
    return QDir(folder).filePath(name);
}

void Form10::SaveDrawing()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить рисунок"), ProposedSavePath(),
                                                      QStringLiteral("Рисунок PNG (*.png)"));
    if (!path.isEmpty())
        SaveDrawingTo(path);
}

bool Form10::SaveDrawingTo(const QString &path)
{
    const QString why = WriteWholeFile(path, [this](QIODevice &file, QString &failed) {
        QImageWriter writer(&file, "png");
        if (writer.write(drawingToSave()))
            return true;
        failed = writer.errorString();
        return false;
    });
    if (why.isEmpty()) {
        confirm(QStringLiteral("Рисунок сохранён в файл %1.").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    writeMessage(QStringLiteral("Рисунок не сохранён в файл %1: %2.").arg(QDir::toNativeSeparators(path), why));
    return false;
}

// What a saved picture or a copy takes of the canvas: at the screen's ratio whatever the zoom, and in the lab's
// own colours whatever the mode, since paper and a document want them.
QImage Form10::drawingToSave() const
{
    if (Picture1->Zoom() == 1 && Picture1->ChosenColours() == LabPalette())
        return Picture1->image();
    Canvas plain(Picture1->LogicalSize(), Picture1->ScreenRatio());
    plain.SetScale(Picture1->UserRect());
    DrawAgain(plain, scene);
    return plain.image();
}

void Form10::CopyDrawing()
{
    QGuiApplication::clipboard()->setImage(drawingToSave());
    confirm(QStringLiteral("Рисунок скопирован в буфер обмена."));
}

// Like the chart, the graph erases the canvas and takes a scale of its own; the run table stays as it is.
void Form10::ShowRunsGraph()
{
    Picture1->Clear();
    const RunsGraph graph = RunsGraphOfRuns(lab);
    putOnCanvas(Drawn::Graph{graph});
    ResultNotice->Announce(QStringLiteral("График зависимости катетов. ") +
                           RunsGraphCaption(graph).join(QStringLiteral(". ")));
}

void Form10::CopyRunTable()
{
    const RunReportTable table = RunReport(lab);
    auto *data = new QMimeData;
    data->setText(TabSeparated(table));
    data->setHtml(HtmlTable(table));
    QGuiApplication::clipboard()->setMimeData(data);
    confirm(QStringLiteral("Таблица измерений скопирована в буфер обмена."));
}
