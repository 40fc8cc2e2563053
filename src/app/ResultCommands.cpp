// SPDX-License-Identifier: GPL-3.0-or-later
// The results that leave the program: the construction printed at true size, the drawing saved and copied,
// the recorded runs copied as a table. All of them work from the keyboard and leave the canvas as it was.
#include "app/Form10.h"
#include "common/Colours.h"
#include "measurement/RunReport.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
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
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr double MmPerInch = 25.4;
// The frame on paper: the normal's full height, and at least ±90 mm of the boundary.
constexpr double FrameHeightMm = 200;
constexpr double FrameWidthMaxMm = 200;
// Enough for the lines and text of a construction; a printer's finer grain adds nothing but memory.
constexpr double DrawingDotsPerInchMax = 300;
constexpr double HeadingHeightMm = 8;
constexpr double GapMm = 4;

QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The heading on one line: drawn smaller rather than cut off.
void drawHeading(QPainter &painter, const QRectF &area, const QString &text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    for (int halfPoints = 20; halfPoints >= 10; --halfPoints) {
        font.setPointSizeF(halfPoints / 2.0);
        if (QFontMetricsF(font, painter.device()).horizontalAdvance(text) <= area.width())
            break;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void drawRunTable(QPainter &painter, const QRectF &area, const LabState &lab)
{
    QTextDocument table;
    // Laid out at the printer's own grain, so that the point sizes are the paper's.
    table.documentLayout()->setPaintDevice(painter.device());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7);
    table.setDefaultFont(font);
    table.setHtml(HtmlTable(RunReport(lab)));
    table.setTextWidth(area.width());
    painter.save();
    painter.translate(area.topLeft());
    table.drawContents(&painter, QRectF(QPointF(0, 0), area.size()));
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
    saveAction =
        command(QStringLiteral("Сохранить рисунок…"), QKeySequence::Save, Qt::WindowShortcut, &Form10::SaveDrawing);
    copyDrawingAction =
        command(QStringLiteral("Копировать рисунок"), QKeySequence::Copy, Qt::WidgetShortcut, &Form10::CopyDrawing);
    copyTableAction =
        command(QStringLiteral("Копировать таблицу измерений"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                Qt::WindowShortcut, &Form10::CopyRunTable);
    addAction(printAction);
    addAction(saveAction);
    addAction(copyTableAction);
    // Ctrl+C copies the drawing only while the canvas has the focus; in a field it copies text.
    Picture1->addAction(copyDrawingAction);

    auto *menuOnKeys = new QAction(this);
    menuOnKeys->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuOnKeys->setShortcutContext(Qt::WidgetShortcut);
    connect(menuOnKeys, &QAction::triggered, this, &Form10::showCanvasMenu);
    Picture1->addAction(menuOnKeys);
    Picture1->installEventFilter(this);
    canvasMenu = newCanvasMenu(this, canvasMenuActions());

    Picture1->setToolTip(QStringLiteral("Ctrl+P — печать в натуральную величину, Ctrl+S — сохранить рисунок, "
                                        "Ctrl+C — копировать рисунок, Ctrl+Shift+C — копировать таблицу измерений"));
}

QList<QAction *> Form10::canvasMenuActions() const
{
    return {printAction, saveAction, copyDrawingAction, copyTableAction};
}

// The menu key opens the canvas's menu; a mouse press stays the ray demonstration, so the menu that a right
// press would open is not shown.
bool Form10::canvasMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        showCanvasMenu();
    return true;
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
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&printer);
    if (!painter.isActive()) {
        Label6->setText(QStringLiteral("Печать не удалась: принтер не отвечает."));
        return;
    }
    // Millimetres on the page's printable area, from its top-left corner.
    const double dotsPerMm = printer.logicalDpiX() / MmPerInch;
    const QRectF pageMm = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const auto toDots = [dotsPerMm](const QRectF &mm) {
        return QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm);
    };

    drawHeading(painter, toDots(QRectF(0, 0, pageMm.width(), HeadingHeightMm)),
                PrintHeading(shownDrawing, todayText()));
    const double drawingTopMm = HeadingHeightMm + GapMm;

    double tableTopMm = 0;
    if (shownDrawing.showsFrame()) {
        // The same drawing again on a canvas at the print's grain, one user unit to the millimetre.
        const double widthMm = std::min(FrameWidthMaxMm, pageMm.width());
        const double dotsPerInch = std::min(DrawingDotsPerInchMax, static_cast<double>(printer.logicalDpiX()));
        const double logicalPerMm = 96 / MmPerInch;
        Canvas paper(QSize(static_cast<int>(widthMm * logicalPerMm), static_cast<int>(FrameHeightMm * logicalPerMm)),
                     dotsPerInch / 96);
        paper.SetBackColor(Colour::White);
        paper.SetScale(-widthMm / 2, -FrameHeightMm / 2, widthMm / 2, FrameHeightMm / 2);
        DrawShown(paper, shownDrawing);
        const QRectF frameMm((pageMm.width() - widthMm) / 2, drawingTopMm, widthMm, FrameHeightMm);
        painter.drawImage(toDots(frameMm), paper.image());
        tableTopMm = frameMm.bottom() + GapMm;
    } else {
        // Anything else is printed as it shows, as large as the page allows.
        const QImage &shown = Picture1->image();
        const QSizeF room(pageMm.width(), pageMm.height() - drawingTopMm - GapMm - 60);
        const QSizeF size = QSizeF(shown.size()).scaled(room, Qt::KeepAspectRatio);
        const QRectF pictureMm((pageMm.width() - size.width()) / 2, drawingTopMm, size.width(), size.height());
        painter.drawImage(toDots(pictureMm), shown);
        tableTopMm = pictureMm.bottom() + GapMm;
    }
    drawRunTable(painter, toDots(QRectF(0, tableTopMm, pageMm.width(), pageMm.height() - tableTopMm)), lab);
}

void Form10::SaveDrawing()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString name = QStringLiteral("Лучегран %1.png")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm")));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить рисунок"), QDir(folder).filePath(name), QStringLiteral("Рисунок PNG (*.png)"));
    if (!path.isEmpty())
        SaveDrawingTo(path);
}

bool Form10::SaveDrawingTo(const QString &path)
{
    // Written beside the target and renamed over it at the end, so a failed save leaves no half a file.
    QSaveFile file(path);
    QString why;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        why = QStringLiteral("папки %1 нет").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (!file.open(QIODevice::WriteOnly))
        why = folder.isWritable() ? file.errorString() : QStringLiteral("нет права записи в эту папку");
    else if (QImageWriter writer(&file, "png"); !writer.write(Picture1->image()))
        why = writer.errorString();
    else if (!file.commit())
        why = file.errorString();
    if (why.isEmpty())
        return true;
    file.cancelWriting();
    Label6->setText(QStringLiteral("Рисунок не сохранён в файл %1: %2.").arg(QDir::toNativeSeparators(path), why));
    return false;
}

void Form10::CopyDrawing()
{
    QGuiApplication::clipboard()->setImage(Picture1->image());
}

void Form10::CopyRunTable()
{
    const RunReportTable table = RunReport(lab);
    auto *data = new QMimeData;
    data->setText(TabSeparated(table));
    data->setHtml(HtmlTable(table));
    QGuiApplication::clipboard()->setMimeData(data);
}
