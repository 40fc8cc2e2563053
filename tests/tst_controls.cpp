// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own controls. A label keeps the size its text was fitted at until its text, font or size
// changes; after each change it looks exactly like a label made that way from the start.
#include "app/Controls.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

#include <functional>
#include <memory>

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void labelFitsAgainAfterAChange_data();
    void labelFitsAgainAfterAChange();
    void labelDrawsAsDrawTextDoes_data();
    void labelDrawsAsDrawTextDoes();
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

// What Qt's own drawText shows of a word-wrapped text in a widget of the label's size, look and font.
class DrawnText : public QWidget {
public:
    DrawnText(const FittingLabel &label, const QFont &font)
        : text_(label.text()), flags_(static_cast<int>(label.alignment()) | Qt::TextWordWrap), font_(font)
    {
        resize(label.size());
    }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter painter(this);
        painter.setFont(font_);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), flags_, text_);
    }

private:
    QString text_;
    int flags_;
    QFont font_;
};

bool fitsAt(const FittingLabel &label, double points)
{
    QFont font = label.font();
    font.setPointSizeF(points);
    const QRect needed = QFontMetrics(font).boundingRect(
        label.rect(), static_cast<int>(label.alignment()) | Qt::TextWordWrap, label.text());
    return needed.height() <= label.height() && needed.width() <= label.width();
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

void ControlsTest::labelDrawsAsDrawTextDoes_data()
{
    QTest::addColumn<LabelLook>("look");
    QTest::addColumn<Qt::Alignment>("alignment");

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignTop;
    QTest::newRow("one line") << LabelLook{Short} << left;
    QTest::newRow("one line, centred") << LabelLook{Short} << centred;
    QTest::newRow("wrapped, made smaller") << LabelLook{Long} << left;
    QTest::newRow("wrapped, centred") << LabelLook{Long, 12, QSize(250, 120)} << centred;
    QTest::newRow("a line break of its own") << LabelLook{u"Лучегран\nn = 1,50"_qs, 13.5, QSize(160, 90)} << centred;
    QTest::newRow("cut off at the smallest size") << LabelLook{Long + u' ' + Long, 12, QSize(80, 25)} << left;
    QTest::newRow("a tab and a carriage return") << LabelLook{u"n\t= 1,50\rΔn = 0,02"_qs} << left;
    QTest::newRow("no text") << LabelLook{QString()} << left;
}

// The label shows its text exactly as drawText does at the size it was fitted at, and that size is the
// largest half point at which Qt measures the text to fit.
void ControlsTest::labelDrawsAsDrawTextDoes()
{
    QFETCH(LabelLook, look);
    QFETCH(Qt::Alignment, alignment);

    const auto label = makeLabel(look);
    label->setAlignment(alignment);
    const double points = label->shownPointSize();
    QVERIFY(points == 7.5 || fitsAt(*label, points));
    if (points < look.points)
        QVERIFY(!fitsAt(*label, points + 0.5));

    QFont font = label->font();
    font.setPointSizeF(points);
    DrawnText drawn(*label, font);
    QCOMPARE(label->grab().toImage(), drawn.grab().toImage());
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
