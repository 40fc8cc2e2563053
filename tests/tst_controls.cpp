// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own controls. A label keeps the size its text was fitted at until its text, font or size
// changes; after each change it looks exactly like a label made that way from the start.
#include "app/Controls.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <functional>
#include <memory>

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void labelFitsAgainAfterAChange_data();
    void labelFitsAgainAfterAChange();
};

namespace {

struct LabelLook {
    QString text;
    double points = 12;
    QSize size{169, 61};
};

const QString Long = QStringLiteral("Введите радиус окружности в миллиметрах и нажмите Enter");
const QString Short = QStringLiteral("Результат");

QFont boldFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPointSizeF(points);
    return font;
}

std::unique_ptr<FittingLabel> makeLabel(const LabelLook &look)
{
    auto label = std::make_unique<FittingLabel>(look.text, nullptr);
    label->setFont(boldFont(look.points));
    label->resize(look.size);
    return label;
}

// Made that way, then changed to it.
void becomes(FittingLabel &label, const LabelLook &look)
{
    label.setText(look.text);
    label.setFont(boldFont(look.points));
    label.resize(look.size);
}

} // namespace

Q_DECLARE_METATYPE(LabelLook)

void ControlsTest::labelFitsAgainAfterAChange_data()
{
    QTest::addColumn<LabelLook>("before");
    QTest::addColumn<LabelLook>("after");

    const LabelLook longText{Long};
    QTest::newRow("long text made short") << longText << LabelLook{Short};
    QTest::newRow("short text made long") << LabelLook{Short} << longText;
    QTest::newRow("font made larger") << LabelLook{Short, 9} << LabelLook{Short, 13.5};
    QTest::newRow("font made smaller") << LabelLook{Long, 13.5} << LabelLook{Long, 8};
    QTest::newRow("made larger") << longText << LabelLook{Long, 12, QSize(250, 120)};
    QTest::newRow("made narrower") << LabelLook{Short} << LabelLook{Short, 12, QSize(60, 61)};
}

void ControlsTest::labelFitsAgainAfterAChange()
{
    QFETCH(LabelLook, before);
    QFETCH(LabelLook, after);

    const auto changed = makeLabel(before);
    const double fittedBefore = changed->shownPointSize();
    (void)changed->grab();
    becomes(*changed, after);
    const auto madeSo = makeLabel(after);

    // Each row changes the size the text is drawn at, so a label that kept its old fit would show.
    QVERIFY(madeSo->shownPointSize() != fittedBefore);
    QCOMPARE(changed->shownPointSize(), madeSo->shownPointSize());
    QCOMPARE(changed->grab().toImage(), madeSo->grab().toImage());
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
