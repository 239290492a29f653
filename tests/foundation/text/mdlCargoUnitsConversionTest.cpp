/*
 * Checks the helpers that recognise power units by code or by name, convert between them and work
 * out which of two unit fields holds the wanted unit. Strict look-ups come first, then the looser
 * matching of spelling variants, then the choice of position that rests on such names, and last
 * the rounded arithmetic. Most tests walk a table in which a row holds the input beside its
 * expected results, and nothing is carried from one test to the next.
 */
#include "foundation/text/mdlCargoUnitsConversion.h"

#include <gtest/gtest.h>

using namespace mdlCargoUnitsConversion;

TEST(mdlCargoUnitsConversion, UnitCodes)
{
    // Codes 251 and 214 name each other as the other unit, while 214 gets an empty kilowatt code
    // because it is already that unit. Codes are compared as they stand: " 251" with a leading
    // space is unknown and gives empty texts.
    struct Case { QString code; QString quantity; QString kilowatt; QString other; };
    const Case cases[] = {
        {"251", "мощности двигателя", "214", "214"},
        {"214", "мощности двигателя", "", "251"},
        {"215", "", "", ""},
        {" 251", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PowerUnitQuantityName(c.code), c.quantity) << c.code.toStdString();
        EXPECT_EQ(KilowattCodeFor(c.code), c.kilowatt) << c.code.toStdString();
        EXPECT_EQ(OtherPowerUnitCode(c.code), c.other) << c.code.toStdString();
    }
}

TEST(mdlCargoUnitsConversion, UnitNames)
{
    // Names must match whole, so a trailing dot or space after КВТ spoils the match. The last
    // column follows its own list: "Kilowatt" is a kilowatt name but is not accepted there, while
    // "см3" is accepted only there. A lone comma must match nothing, which a plain substring
    // search in a comma-separated list would get wrong.
    struct Case { QString name; bool kilowatt; bool horsepower; bool powerOrVolume; };
    const Case cases[] = {
        {"кВт", true, false, true},
        {"Kilowatt", true, false, false},
        {"л.с.", false, true, true},
        {"Лошадиная сила", false, true, false},
        {"h.p.", false, true, false},
        {"см3", false, false, true},
        {"КВТ.", false, false, false},
        {"КВТ ", false, false, false},
        {"", false, false, false},
        {",", false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsKilowattName(c.name), c.kilowatt) << c.name.toStdString();
        EXPECT_EQ(IsHorsepowerName(c.name), c.horsepower) << c.name.toStdString();
        EXPECT_EQ(IsPowerOrVolumeUnitName(c.name), c.powerOrVolume) << c.name.toStdString();
    }
}

TEST(mdlCargoUnitsConversion, ConversionFactors)
{
    // Going from 251 to 214 multiplies by 0.75, so 100 becomes 75, and the way back uses 1/0.75.
    // Equal codes or an empty target give 1, which leaves a quantity unchanged.
    EXPECT_DOUBLE_EQ(PowerConversionFactor("251", "214"), 0.75);
    EXPECT_DOUBLE_EQ(PowerConversionFactor("214", "251"), 1.3333333333333333);
    EXPECT_DOUBLE_EQ(PowerConversionFactor("214", "214"), 1);
    EXPECT_DOUBLE_EQ(PowerConversionFactor("251", ""), 1);
}

TEST(mdlCargoUnitsConversion, LoosePatterns)
{
    // Here the letters may have other text around or between them, as in "Л С" or "мощность, квт",
    // but their order counts: "сл", "ph" and "тв к" are refused.
    struct Case { QString name; bool horsepower; bool kilowatt; };
    const Case cases[] = {
        {"л.с.", true, false},
        {"Л С", true, false},
        {"hp", true, false},
        {"HORSE POWER", true, false},
        {"кВт", false, true},
        {"KW", false, true},
        {"мощность, квт", false, true},
        {"сл", false, false},
        {"ph", false, false},
        {"тв к", false, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MatchesPowerUnit(true, c.name), c.horsepower) << c.name.toStdString();
        EXPECT_EQ(MatchesPowerUnit(false, c.name), c.kilowatt) << c.name.toStdString();
    }
}

TEST(mdlCargoUnitsConversion, PowerUnitPosition)
{
    // The position is 1 or 2. One recognised name is enough: with "кВт" first and nothing second,
    // horsepower must be in place 2. When both names fit, the first wins.
    struct Case { bool isHorsepower; QString name1; QString name2; int position; };
    const Case cases[] = {
        {true, "л.с.", "кВт", 1},
        {true, "кВт", "л.с.", 2},
        {false, "л.с.", "кВт", 2},
        {true, "кВт", "", 2},
        {true, "", "кВт", 1},
        {true, "л.с.", "л.с.", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PowerUnitPosition(c.isHorsepower, c.name1, c.name2, false), c.position)
            << c.name1.toStdString() << "|" << c.name2.toStdString();
    }
}

TEST(mdlCargoUnitsConversion, TheSettingDecidesWhenNeitherNameTells)
{
    // Neither "шт" nor "кг" is a power unit, so the last argument decides. True puts horsepower
    // first and kilowatts second, false the other way round.
    EXPECT_EQ(PowerUnitPosition(false, "шт", "", false), 1);
    EXPECT_EQ(PowerUnitPosition(true, "шт", "", false), 2);
    EXPECT_EQ(PowerUnitPosition(true, "шт", "кг", true), 1);
    EXPECT_EQ(PowerUnitPosition(false, "шт", "кг", true), 2);
}

TEST(PowerFactor, RoundedArithmetic)
{
    EXPECT_DOUBLE_EQ(mdlCargoUnitsConversion::MultiplyRounded(150, 0.75, 1), 112.5);
    EXPECT_DOUBLE_EQ(mdlCargoUnitsConversion::DivideRounded(100, 3, 2), 33.33);
    // A zero divisor gives 0 instead of infinity.
    EXPECT_DOUBLE_EQ(mdlCargoUnitsConversion::DivideRounded(1, 0, 2), 0.0);
}
