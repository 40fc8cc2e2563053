// SPDX-License-Identifier: GPL-3.0-or-later
#include "SummaryWindow.h"

#include "controls/Announcement.h"
#include "controls/PictureBox.h"
#include "measurement/RunReport.h"
#include "summary/ClassChart.h"
#include "summary/SummaryTexts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int SortRole = Qt::UserRole + 1;
constexpr int RowRole = Qt::UserRole + 2;
// Dark enough to read on white, plainly not the pupils' black.
const QColor RefusedRowColour(0x66, 0x66, 0x66);
const QSize ChartSize(760, 240);
const QSize WindowSize(1000, 680);

} // namespace

SummaryWindow::SummaryWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("SummaryWindow"));
    setWindowTitle(QStringLiteral("Сводка класса"));
    setAccessibleName(QStringLiteral("Сводка класса"));

    folderLine_ = new QLabel(this);
    folderLine_->setObjectName(QStringLiteral("FolderLine"));
    folderLine_->setWordWrap(true);
    folderLine_->setTextFormat(Qt::PlainText);

    model_ = new QStandardItemModel(this);
    model_->setSortRole(SortRole);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("SummaryTable"));
    table_->setAccessibleName(QStringLiteral("Работы класса"));
    table_->setAccessibleDescription(QStringLiteral("Строка — работа ученика. Ctrl+1 … Ctrl+7 — упорядочить по "
                                                    "столбцу, Enter — открыть работу в главном окне"));
    model_->setHorizontalHeaderLabels(SummaryHeader());
    // A click on another column's header orders by it ascending, as Ctrl+1 … Ctrl+7 do, whatever the style.
    for (int column = 0; column < model_->columnCount(); ++column)
        model_->setHeaderData(column, Qt::Horizontal, Qt::AscendingOrder, Qt::InitialSortOrderRole);
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSortingEnabled(true);
    table_->sortByColumn(static_cast<int>(SummaryColumn::Pupil), Qt::AscendingOrder);
    connect(table_, &QTableView::activated, this, &SummaryWindow::openRow);

    classLine_ = new QLabel(this);
    classLine_->setObjectName(QStringLiteral("ClassLine"));
    classLine_->setTextFormat(Qt::PlainText);
    classLine_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // A focus stop, so that a screen reader reads it on the way from the table to the chart.
    classLine_->setFocusPolicy(Qt::StrongFocus);

    chart_ = new PictureBox(ChartSize, this);
    chart_->setObjectName(QStringLiteral("ClassChart"));
    chart_->setAccessibleName(QStringLiteral("График класса"));
    chart_->setFixedSize(ChartSize);
    chart_->setFocusPolicy(Qt::TabFocus);

    notice_ = new Announcement(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(folderLine_);
    layout->addWidget(table_, 1);
    layout->addWidget(classLine_);
    layout->addWidget(chart_, 0, Qt::AlignHCenter);
    // Wide enough for a refusal's sentence beside the numbers, where the screen has the room.
    const QRect room = screen()->availableGeometry();
    resize(std::min(WindowSize.width(), room.width()), std::min(WindowSize.height(), room.height()));

    const auto command = [this](const QString &text, const QKeySequence &keys, auto handler) {
        auto *action = new QAction(text, this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    command(QStringLiteral("Копировать таблицу"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
            &SummaryWindow::CopyTable);
    command(QStringLiteral("Печать сводки…"), QKeySequence::Print, &SummaryWindow::Print);
    for (int column = 0; column < static_cast<int>(SummaryColumn::Count); ++column) {
        command(QStringLiteral("Упорядочить по столбцу «%1»").arg(SummaryHeader().at(column)),
                QKeySequence(QStringLiteral("Ctrl+%1").arg(column + 1)), [this, column] { sortByColumn(column); });
    }
}

void SummaryWindow::ShowFolder(const QString &folder)
{
    summary_ = ReadClassFolder(folder);
    folderLine_->setText(QStringLiteral("Папка: %1").arg(QDir::toNativeSeparators(folder)));
    fillTable();
    classLine_->setText(ClassLine(summary_));
    classLine_->setAccessibleName(classLine_->text());
    drawChart();
    notice_->Announce(classLine_->text());
}

void SummaryWindow::fillTable()
{
    // The columns stay, and with them the order the teacher chose.
    model_->removeRows(0, model_->rowCount());
    for (int i = 0; i < summary_.rows.size(); ++i) {
        const SummaryRow &row = summary_.rows.at(i);
        const QStringList cells = SummaryCells(row);
        QList<QStandardItem *> items;
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QStandardItem(cells.at(column));
            item->setData(SummarySortKey(row, static_cast<SummaryColumn>(column)), SortRole);
            item->setData(i, RowRole);
            if (!row.counted()) {
                item->setForeground(RefusedRowColour);
                item->setToolTip(row.refusal);
            }
            items.append(item);
        }
        model_->appendRow(items);
    }
    const QHeaderView *header = table_->horizontalHeader();
    model_->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    table_->resizeColumnsToContents();
    if (model_->rowCount() > 0)
        table_->setCurrentIndex(model_->index(0, 0));
}

QList<int> SummaryWindow::ShownOrder() const
{
    QList<int> order;
    for (int row = 0; row < model_->rowCount(); ++row)
        order.append(model_->index(row, 0).data(RowRole).toInt());
    return order;
}

void SummaryWindow::sortByColumn(int column)
{
    const QHeaderView *header = table_->horizontalHeader();
    const Qt::SortOrder order =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    table_->sortByColumn(column, order);
    notice_->Announce(QStringLiteral("Упорядочено по столбцу «%1», %2")
                          .arg(SummaryHeader().at(column), order == Qt::AscendingOrder
                                                               ? QStringLiteral("по возрастанию")
                                                               : QStringLiteral("по убыванию")));
}

void SummaryWindow::drawChart()
{
    const ClassChart chart = ClassChartOf(summary_);
    chart_->Clear();
    DrawClassChart(*chart_, chart);
    chart_->Flush();
    chart_->setAccessibleDescription(ClassChartDescription(chart));
}

void SummaryWindow::openRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const SummaryRow &row = summary_.rows.at(index.siblingAtColumn(0).data(RowRole).toInt());
    if (!row.work) {
        notice_->Announce(QStringLiteral("Файл «%1» не открыть: %2").arg(row.fileName, row.refusal));
        return;
    }
    emit WorkChosen(*row.work);
}

void SummaryWindow::CopyTable()
{
    const RunReportTable table = SummaryTable(summary_, ShownOrder());
    auto *data = new QMimeData;
    data->setText(TabSeparated(table));
    data->setHtml(HtmlTable(table));
    QGuiApplication::clipboard()->setMimeData(data);
    notice_->Announce(QStringLiteral("Сводка класса скопирована в буфер обмена."));
}

void SummaryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (QWindow *shownIn = windowHandle(); shownIn != nullptr && shownIn != followedWindow_) {
        followedWindow_ = shownIn;
        connect(shownIn, &QWindow::screenChanged, this, &SummaryWindow::followPixelRatio);
    }
    followPixelRatio();
}

void SummaryWindow::followPixelRatio()
{
    if (devicePixelRatioF() == chart_->DevicePixelRatio())
        return;
    chart_->SetDevicePixelRatio(devicePixelRatioF());
    drawChart();
}
