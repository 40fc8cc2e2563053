// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedText.h"

#include <QDebug>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>

QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << program << process.readAllStandardError();
    return process.readAllStandardOutput();
}

QList<PrintedWord> printedWords(const QString &pdf, QSizeF *page)
{
    constexpr double MmPerPoint = 25.4 / 72;
    const QString text =
        QString::fromUtf8(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    if (page != nullptr) {
        static const QRegularExpression pageSize(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
        const QRegularExpressionMatch size = pageSize.match(text);
        *page = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) * MmPerPoint;
    }
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PrintedWord> words;
    int pageIndex = -1;
    for (QRegularExpressionMatchIterator matches = word.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        if (match.captured(0) == QStringLiteral("<page ")) {
            ++pageIndex;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({match.captured(5), QRectF(topLeft * MmPerPoint, bottomRight * MmPerPoint), pageIndex});
    }
    return words;
}
