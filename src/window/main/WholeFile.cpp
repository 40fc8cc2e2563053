// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

// The system's own words stay in brackets; what went wrong is said in Russian.
QString failureOf(const QSaveFile &file)
{
    const QString system = file.errorString();
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        return QStringLiteral("файл не открылся для записи (%1)").arg(system);
    case QFileDevice::RenameError:
        return QStringLiteral("прежний файл не удалось заменить новым (%1)").arg(system);
    default:
        return QStringLiteral("файл не записан целиком, возможно, на диске нет места (%1)").arg(system);
    }
}

} // namespace

QString WriteWholeFile(const QString &path, const std::function<bool(QIODevice &, QString &why)> &write)
{
    QSaveFile file(path);
    QString why;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        why = QStringLiteral("папки %1 нет").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (QFileInfo(path).isDir())
        why = QStringLiteral("на месте файла стоит папка");
    else if (!folder.isWritable())
        why = QStringLiteral("нет права записи в эту папку");
    // flush writes what is still buffered: commit alone would rename a file whose last write failed.
    else if (!file.open(QIODevice::WriteOnly) || !write(file, why) || !file.flush() || !file.commit())
        why = why.isEmpty() ? failureOf(file) : why;
    if (!why.isEmpty())
        file.cancelWriting();
    return why;
}

QString WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    return WriteWholeFile(path, [&bytes](QIODevice &file, QString &) { return file.write(bytes) == bytes.size(); });
}

PrintOutcome PrintWhole(QPrinter &printer, const std::function<bool(QPagedPaintDevice &)> &draw)
{
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) {
        if (!draw(printer))
            return {false, printer.printerName(), QStringLiteral("принтер не отвечает")};
        return {true, printer.printerName(), {}};
    }
    // The same PDF the printer would write, at its grain and on its page, kept in memory until it is whole.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        drawn = draw(writer);
    }
    const QString where = QDir::toNativeSeparators(path);
    if (!drawn)
        return {false, where, QStringLiteral("чертёж не удалось нарисовать")};
    const QString why = WriteWholeFile(path, pdf.data());
    return {why.isEmpty(), where, why};
}
