// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "summary/ClassSummary.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class Announcement;
class PictureBox;
class QLabel;
class QModelIndex;
class QPagedPaintDevice;
class QStandardItemModel;
class QTableView;
class QWindow;

// "Сводка класса": every work file of a folder, one row a file, the class's n under them and the chart of the
// pupils' n. A window of its own beside the main window, which owns it; a new folder replaces what it shows.
//
// Keys: a click on a column's header or Ctrl+1 … Ctrl+7 orders the rows by that column (again: the other way
// round), Ctrl+Shift+C copies the table, Ctrl+P prints, Enter or a double click opens the row's work.
class SummaryWindow : public QWidget {
    Q_OBJECT
public:
    explicit SummaryWindow(QWidget *owner);

    // Reads the folder and shows it.
    void ShowFolder(const QString &folder);
    [[nodiscard]] const ClassSummary &Summary() const { return summary_; }
    // The summary's rows in the order the table shows them.
    [[nodiscard]] QList<int> ShownOrder() const;

    void CopyTable();
    void Print();
    void PrintTo(QPagedPaintDevice &printer);
    // The heading of the print: "Сводка класса · папка … · дата".
    [[nodiscard]] QString PrintHeading() const;

    [[nodiscard]] QTableView *Table() const { return table_; }
    [[nodiscard]] QLabel *ClassLineLabel() const { return classLine_; }
    [[nodiscard]] PictureBox *Chart() const { return chart_; }

signals:
    // Enter or a double click on a pupil's row.
    void WorkChosen(const Work &work);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTable();
    void drawChart();
    void sortByColumn(int column);
    void openRow(const QModelIndex &index);
    void followPixelRatio();

    ClassSummary summary_;
    QStandardItemModel *model_ = nullptr;
    QTableView *table_ = nullptr;
    QLabel *folderLine_ = nullptr;
    QLabel *classLine_ = nullptr;
    PictureBox *chart_ = nullptr;
    Announcement *notice_ = nullptr;
    QPointer<QWindow> followedWindow_;
};
