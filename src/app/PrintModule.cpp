// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintModule.h"

#include <QDir>
#include <QLibrary>

namespace PrintModule {

QStringList folders(const QString &programFolder)
{
    return {QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(LUCHEGRAN_PRINT_MODULE_FOLDER))),
            programFolder};
}

Entry load(const QStringList &searched, QString *failure)
{
    QStringList failures;
    for (const QString &folder : searched) {
        QLibrary library(QDir(folder).filePath(QString::fromLatin1(FileStem)));
        if (const auto entry = reinterpret_cast<Entry>(library.resolve(EntryName)))
            return entry;
        failures << library.errorString();
    }
    *failure = failures.join(QLatin1Char('\n'));
    return nullptr;
}

} // namespace PrintModule
