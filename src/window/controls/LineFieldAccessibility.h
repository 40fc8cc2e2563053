// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;

// A screen reader reads a field's text in runs of one look. Qt's own line edit reports every character as a
// run of no length, and Orca then speaks only the first character of a focused field ("5" for 50); a field
// given here reports its whole text as one run and is heard whole, and is a line edit to a screen reader in
// every other way. Call before the field is first shown.
void ReadWholeToScreenReaders(QLineEdit *field);
