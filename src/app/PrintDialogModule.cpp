// SPDX-License-Identifier: GPL-3.0-or-later
// The print module: Qt's print dialog and printer, which only a print needs. The program loads it on the
// first print and calls its one entry point.
#include "PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT void luchegranPrintWithDialog(const PrintModule::PrintRequest &request)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(request.documentName);
    QPrintDialog dialog(&printer, request.parent);
    dialog.setWindowTitle(request.dialogTitle);
    if (dialog.exec() == QDialog::Accepted)
        request.printOn(printer);
}
