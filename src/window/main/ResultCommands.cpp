// SPDX-License-Identifier: GPL-3.0-or-later
// The results that leave the program: the construction printed at true size, the drawing saved and copied,
// the recorded runs copied as a table. All of them work from the keyboard and leave the canvas as it was.
#include "common/ProgramFont.h"
#include "main/Form10.h"
#include "main/WholeFile.h"
#include "measurement/RunReport.h"
#include "measurement/RunsGraphDrawing.h"

#include <QAbstractTextDocumentLayout>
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
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr double MmPerInch = 25.4;
// The construction on paper: the normal's full height, and as much of the boundary as the page is wide.
constexpr double FrameHeightMm = 200;
constexpr double FrameWidthMaxMm = 200;
// Enough for the lines and text of a drawing; a printer's finer grain adds nothing but memory.
constexpr double DrawingDotsPerInchMax = 300;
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

QFont printFont(double points)
{
    QFont font(QString::fromLatin1(ProgramFontFamily));
    font.setPointSizeF(points);
    return font;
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
    QFont font = printFont(HeadingPoints);
    if (QFontMetricsF(font, painter.device()).horizontalAdvance(text) > area.width())
        font.setPointSizeF(HeadingPointsLeast);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF taken = painter.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return taken.height();
}

// The table of runs, each column as wide as its longest word or number, so that none is broken.
void drawRunTable(QPainter &painter, const QPointF &topLeft, double width, const LabState &lab)
{
    QTextDocument table;
    // Laid out at the printer's own grain, so that the point sizes are the paper's.
    table.documentLayout()->setPaintDevice(painter.device());
    table.setDefaultFont(printFont(TablePoints));
    QTextOption wrapAtWords;
    wrapAtWords.setWrapMode(QTextOption::WordWrap);
    table.setDefaultTextOption(wrapAtWords);
    table.setHtml(HtmlTable(RunReport(lab)));
    table.setTextWidth(width);
    painter.save();
    painter.translate(topLeft);
    table.drawContents(&painter);
    painter.restore();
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
    addAction(graphAction);
    addAction(printAction);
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
    canvasMenu = newCanvasMenu(this, canvasMenuActions());

    Picture1->setToolTip(QStringLiteral("Ctrl+P — печать в натуральную величину, Ctrl+E — сохранить рисунок, "
                                        "Ctrl+C — копировать рисунок, Ctrl+Shift+C — копировать таблицу измерений, "
                                        "Ctrl+S — сохранить работу, Ctrl+O — открыть работу"));
}

QList<QAction *> Form10::canvasMenuActions() const
{
    return {printAction, saveAction, copyDrawingAction, copyTableAction, graphAction, saveWorkAction, openWorkAction};
}

void Form10::showCanvasMenu()
{
    // Each time a menu closes itself (Escape, a click outside, a chosen command), Qt 6.4 leaves one more
    // connection on the menu's window; a fresh menu for each showing takes the last one's window, and them, along.
    if (!canvasMenu->isVisible()) {
        canvasMenu->deleteLater();
        canvasMenu = newCanvasMenu(this, canvasMenuActions());
    }
    canvasMenu->popup(Picture1->mapToGlobal(QPoint(Picture1->width() / 4, Picture1->height() / 4)));
}

void Form10::PrintTrueSize()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(QStringLiteral("Лучегран"));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать чертежа"));
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}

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
    const PrintOutcome outcome = PrintWhole(*chosen, [this](QPagedPaintDevice &page) { return DrawPrint(page); });
    const bool intoFile = chosen->outputFormat() == QPrinter::PdfFormat && !chosen->outputFileName().isEmpty();
    if (outcome.done)
        confirm((intoFile ? QStringLiteral("Чертёж сохранён в файл %1.")
                          : QStringLiteral("Чертёж отправлен на принтер %1."))
                    .arg(outcome.where));
    else if (intoFile)
        writeMessage(QStringLiteral("Чертёж не сохранён в файл %1: %2.").arg(outcome.where, outcome.why));
    else
        writeMessage(QStringLiteral("Печать не удалась: %1.").arg(outcome.why));
}

bool Form10::DrawPrint(QPagedPaintDevice &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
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
                                         PrintHeading(shownDrawing, todayText())) /
                             dotsPerMm;
    const double drawingTopMm = headingMm + GapMm;

    // The drawing again on a canvas at the print's grain, as many logical pixels to the unit as on the screen,
    // so that its lines and texts keep their proportions.
    const QSizeF screenSize = Picture1->size();
    const bool trueSize = InMeasurementScale(shownDrawing);
    QSizeF drawingMm;
    ScaleFor scaleFor;
    if (trueSize) {
        // At true size, one unit to the millimetre, and cut to the page's width.
        const double widthMm = std::min(FrameWidthMaxMm, pageMm.width());
        drawingMm = QSizeF(widthMm, FrameHeightMm);
        scaleFor = [widthMm](const UserRectangle &) {
            return UserRectangle{-widthMm / 2, -FrameHeightMm / 2, widthMm / 2, FrameHeightMm / 2};
        };
    } else {
        const double sideMm = std::min(pageMm.width(), pageMm.height() - drawingTopMm - GapMm - TableRoomMm);
        drawingMm = QSizeF(screenSize).scaled(QSizeF(sideMm, sideMm), Qt::KeepAspectRatio);
    }
    const double logicalPerMm = screenSize.height() / (MeasurementScale.y2 - MeasurementScale.y1);
    const double drawingDotsPerMm =
        std::min(DrawingDotsPerInchMax, static_cast<double>(printer.logicalDpiX())) / MmPerInch;
    const QSize logicalSize = trueSize ? (drawingMm * logicalPerMm).toSize() : Picture1->size();
    Canvas paper(logicalSize, drawingDotsPerMm * drawingMm.width() / logicalSize.width());
    DrawAgain(paper, shownDrawing, scaleFor);
    const QRectF drawingPlace((pageMm.width() - drawingMm.width()) / 2, drawingTopMm, drawingMm.width(),
                              drawingMm.height());
    painter.drawImage(toDots(drawingPlace), paper.image());

    const double tableTopMm = drawingPlace.bottom() + GapMm;
    drawRunTable(painter, toDots(QRectF(0, tableTopMm, 0, 0)).topLeft(), pageMm.width() * dotsPerMm, lab);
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
        if (writer.write(Picture1->image()))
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

void Form10::CopyDrawing()
{
    QGuiApplication::clipboard()->setImage(Picture1->image());
    confirm(QStringLiteral("Рисунок скопирован в буфер обмена."));
}

// Like the chart, the graph erases the canvas and takes a scale of its own; the run table stays as it is.
void Form10::ShowRunsGraph()
{
    Picture1->Clear();
    const RunsGraph graph = RunsGraphOfRuns(lab);
    show(Drawn::Graph{graph});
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
