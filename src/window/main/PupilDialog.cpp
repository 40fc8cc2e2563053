// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/PupilDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

std::optional<Pupil> AskForPupil(QWidget *parent, const Pupil &given)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PupilDialog"));
    dialog.setWindowTitle(QStringLiteral("Чья это работа"));
    auto *name = new QLineEdit(given.name, &dialog);
    name->setObjectName(QStringLiteral("PupilName"));
    name->setAccessibleName(QStringLiteral("Фамилия и имя"));
    auto *className = new QLineEdit(given.className, &dialog);
    className->setObjectName(QStringLiteral("PupilClass"));
    className->setAccessibleName(QStringLiteral("Класс"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // Enter in either field accepts, as the default button answers it.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("&Фамилия и имя:"), name);
    layout->addRow(QStringLiteral("&Класс:"), className);
    layout->addRow(buttons);
    name->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Pupil{name->text().trimmed(), className->text().trimmed()};
}
