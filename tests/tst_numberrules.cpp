// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/NumberRules.h"
#include "common/NumberTexts.h"

#include <QLocale>
#include <QTest>

#include <limits>

class NumberRulesTest : public QObject {
    Q_OBJECT
private slots:
    void parseNumber_data();
    void parseNumber();
    void signedText_data();
    void signedText();
    void localeText_data();
    void localeText();
    void flooring_data();
    void flooring();
    void numberTexts_data();
    void numberTexts();
};

void NumberRulesTest::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("whole") << "60" << 60.0;
    QTest::newRow("point") << "60.5" << 60.5;
    QTest::newRow("comma as on a Russian keyboard") << "60,5" << 60.5;
    QTest::newRow("second separator ends the number") << "1.5.3" << 1.5;
    QTest::newRow("comma then point") << "1,5.3" << 1.5;
    QTest::newRow("blanks, tabs and line feeds anywhere") << " \t6 0\n,\r\n5 " << 60.5;
    QTest::newRow("Enter's line break before the number") << "\n 60" << 60.0;
    QTest::newRow("negative") << "-34" << -34.0;
    QTest::newRow("plus sign") << "+34" << 34.0;
    QTest::newRow("sign apart from its digits") << "- 34" << -34.0;
    QTest::newRow("no zero before the point") << ".5" << 0.5;
    QTest::newRow("separator at the end") << "5," << 5.0;
    QTest::newRow("exponent") << "1.5e2" << 150.0;
    QTest::newRow("negative exponent") << "15E-1" << 1.5;
    QTest::newRow("exponent without digits") << "5e" << 5.0;
    QTest::newRow("exponent sign without digits") << "5e-" << 5.0;
    QTest::newRow("stops at a letter") << "34мм" << 34.0;
    QTest::newRow("letters first") << "мм34" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("blank") << "   " << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("separator alone") << "," << 0.0;
    QTest::newRow("two signs") << "--5" << 0.0;
    QTest::newRow("beyond double range") << "1e999" << 0.0;
    QTest::newRow("negative beyond double range") << "-1e999" << 0.0;
    QTest::newRow("below double range") << "1e-999" << 0.0;
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
}

void NumberRulesTest::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ParseNumber(text), expected);
}

void NumberRulesTest::signedText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");

    QTest::newRow("index") << 1.48 << " 1.48";
    QTest::newRow("whole") << 60.0 << " 60";
    QTest::newRow("negative whole") << -100.0 << "-100";
    QTest::newRow("zero") << 0.0 << " 0";
    QTest::newRow("half without a zero") << 0.5 << " .5";
    QTest::newRow("negative quarter") << -0.25 << "-.25";
    QTest::newRow("binary noise is not shown") << 0.1 + 0.2 << " .3";
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << " .333333333333333";
    QTest::newRow("small") << 0.0001 << " .0001";
    QTest::newRow("smaller goes to exponent") << 0.00001 << " 1E-05";
    QTest::newRow("fifteen integer digits") << 123456789012345.0 << " 123456789012345";
    QTest::newRow("large goes to exponent") << 1.5e20 << " 1.5E+20";
    QTest::newRow("negative large") << -2e300 << "-2E+300";
}

void NumberRulesTest::signedText()
{
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(SignedText(x), expected);
    QCOMPARE(PrintNumber(x), expected + ' ');
}

void NumberRulesTest::localeText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("singlePrecision");
    QTest::addColumn<QString>("expected");

    QTest::newRow("C radius") << "C" << 50.0 << false << "50";
    QTest::newRow("C tenths") << "C" << 23.4 << false << "23.4";
    QTest::newRow("C half keeps its zero") << "C" << 0.5 << false << "0.5";
    QTest::newRow("C negative") << "C" << -23.5 << false << "-23.5";
    QTest::newRow("C no grouping") << "C" << 1234.5 << false << "1234.5";
    QTest::newRow("Russian comma") << "ru_RU" << 23.4 << false << "23,4";
    QTest::newRow("Russian half") << "ru_RU" << 0.5 << false << "0,5";
    QTest::newRow("Russian no grouping") << "ru_RU" << 1234.5 << false << "1234,5";
    QTest::newRow("Russian negative") << "ru_RU" << -20.0 << false << "-20";
    QTest::newRow("Swedish comma and the ASCII minus") << "sv_SE" << -21.1 << false << "-21,1";
    QTest::newRow("Swiss point without grouping") << "de_CH" << -1234.5 << false << "-1234.5";
    QTest::newRow("Egyptian Arabic: ASCII digits and a point") << "ar_EG" << 44.9 << false << "44.9";
    QTest::newRow("Persian: ASCII minus, zero before the point") << "fa_IR" << -0.5 << false << "-0.5";
    QTest::newRow("Hindi: point") << "hi_IN" << -23.4 << false << "-23.4";
    QTest::newRow("Bengali: ASCII digits") << "bn_IN" << 1234.5 << false << "1234.5";
    QTest::newRow("large numbers keep the ASCII exponent") << "fa_IR" << -1.5e20 << false << "-1.5e+20";
    QTest::newRow("single precision has seven digits") << "C" << double(23.45F) << true << "23.45";
    QTest::newRow("double has fifteen") << "C" << double(23.45F) << false << "23.4500007629395";
}

void NumberRulesTest::localeText()
{
    QFETCH(QString, locale);
    QFETCH(double, x);
    QFETCH(bool, singlePrecision);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    const QString text = singlePrecision ? LocaleText(static_cast<float>(x)) : LocaleText(x);
    QLocale::setDefault(QLocale::c());
    QCOMPARE(text, expected);
}

void NumberRulesTest::flooring_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("hundredths");
    QTest::addColumn<double>("tenths");

    QTest::newRow("ratio of the legs rounds away from zero") << 50.0 / -34.0 << -1.48 << -1.5;
    QTest::newRow("already whole hundredths, negative") << 1.1 / -1.0 << -1.1 << -1.1;
    QTest::newRow("already whole hundredths, positive") << 1.13 << 1.13 << 1.1;
    QTest::newRow("1.15 is not pushed down") << 1.15 << 1.15 << 1.1;
    QTest::newRow("relative error") << 2.0 / 50 + 2.0 / 34 << 0.09 << 0.0;
    QTest::newRow("absolute error") << 0.09 * 1.48 << 0.13 << 0.1;
    QTest::newRow("negative tenths go down") << -23.45 << -23.45 << -23.5;
    QTest::newRow("just below a tenth") << 23.39999 << 23.39 << 23.3;
    QTest::newRow("whole") << 60.0 << 60.0 << 60.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("tiny negative") << -1e-300 << -0.01 << -0.1;
    QTest::newRow("huge") << 1e300 << 1e300 << 1e300;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << std::numeric_limits<double>::max()
                                    << std::numeric_limits<double>::max();
    // Quotients that are whole hundredths in decimals but land a binary step off them.
    QTest::newRow("11.3 over 10, a step above 1.13") << 11.3 / 10 << 1.13 << 1.1;
    QTest::newRow("11.3 over 10 with the sign rule") << 11.3 / -10 << -1.13 << -1.2;
    QTest::newRow("10.8 over 15 with the sign rule") << 10.8 / -15 << -0.72 << -0.8;
    QTest::newRow("a step below three tenths") << 0.7 - 0.4 << 0.3 << 0.3;
    QTest::newRow("a step above minus three tenths") << -(0.1 + 0.2) << -0.3 << -0.3;
    QTest::newRow("a remainder in the fifteenth digit counts") << -1.23000000000001 << -1.24 << -1.3;
    QTest::newRow("a remainder in the sixteenth digit does not") << -1.230000000000001 << -1.23 << -1.3;
}

void NumberRulesTest::flooring()
{
    QFETCH(double, x);
    QFETCH(double, hundredths);
    QFETCH(double, tenths);
    QCOMPARE(FloorHundredths(x), hundredths);
    QCOMPARE(FloorTenths(x), tenths);
    QCOMPARE(Floor(-2.5), -3.0);
}

void NumberRulesTest::numberTexts_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("places"); // -1: as measured
    QTest::addColumn<QString>("expected");

    QTest::newRow("n to hundredths, with its zero") << 1.5 << 2 << "1,50";
    QTest::newRow("Δn below 1: a zero before the comma") << 0.13 << 2 << "0,13";
    QTest::newRow("a difference's binary tail") << -0.0900000000000001 << 2 << "-0,09";
    QTest::newRow("1.46 + 1.55, not 3.0100000000000002") << 1.46 + 1.55 << 2 << "3,01";
    QTest::newRow("no minus before a zero") << -0.001 << 2 << "0,00";
    QTest::newRow("rounded to the nearest") << 0.0253 << 2 << "0,03";
    QTest::newRow("an angle to tenths") << 56.44269 << 1 << "56,4";
    QTest::newRow("a whole angle keeps its tenth") << 30.0 << 1 << "30,0";
    QTest::newRow("the standard error to thousandths") << 0.06813 << 3 << "0,068";
    QTest::newRow("no digit grouping") << 12345.678 << 2 << "12345,68";
    QTest::newRow("a leg as typed") << 50.0 << -1 << "50";
    QTest::newRow("a leg with its tenth") << 33.5 << -1 << "33,5";
    QTest::newRow("the lower leg as recorded") << -34.0 << -1 << "-34";
    QTest::newRow("a measurement's binary tail") << 0.1 + 0.2 << -1 << "0,3";
    QTest::newRow("a huge one with an exponent") << 1e20 << -1 << "1E+20";
}

// The same texts whatever the desktop's language: the program writes its numbers in Russian.
void NumberRulesTest::numberTexts()
{
    QFETCH(double, x);
    QFETCH(int, places);
    QFETCH(QString, expected);
    for (const QLocale &desktop : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Russian)}) {
        QLocale::setDefault(desktop);
        QCOMPARE(places < 0 ? MeasuredNumber(x) : NumberWithPlaces(x, places), expected);
    }
    QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(NumberRulesTest)
#include "tst_numberrules.moc"
