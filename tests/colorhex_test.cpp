/*
 * Checks the conversions between hex text and ARGB colours, and the button colour chosen by
 * product type. ColorHex::getColorFromHex gives kBlack for absent text or a wrong length, while
 * HexColor::fromHex takes short text as a plain number; both throw ColorFormatError on characters
 * that are not hex, and both give six digits the alpha FF.
 */
#include "Utulity/ColorHex.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorHex, LenientConversionOfBackOfficeColours) {
  // Commas are dropped before the length counts: "80,FF,00,00" becomes 80FF0000, eight digits with
  // the alpha first.
  const struct {
    std::optional<std::string> text;
    Argb want;
  } cases[] = {
      {"#1F7A66", 0xFF1F7A66u},     {"1f7a66", 0xFF1F7A66u},
      {"80,FF,00,00", 0x80FF0000u}, {"#12345", kBlack},  // five digits: wrong length
      {"#123456789", kBlack},                            // nine digits: wrong length
      {std::nullopt, kBlack},       {"", kBlack},
      {"#00000000", 0x00000000u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColorHex::getColorFromHex(c.text), c.want) << c.text.value_or("<none>");
}

TEST(ColorHex, FromHexOfFixedAndRecordColours) {
  // "#FFF" is not widened to FFFFFF; its value 0xFFF lands in the low bits and leaves the alpha 0.
  const struct {
    const char* text;
    Argb want;
  } cases[] = {
      {"1F7A66", 0xFF1F7A66u},    {"#1F7A66", 0xFF1F7A66u},
      {"#801F7A66", 0x801F7A66u}, {"#FFF", 0x00000FFFu},  // short: fully transparent
      {"767677", 0xFF767677u},
  };
  for (const auto& c : cases) {
    const Argb got = HexColor::fromHex(c.text);
    EXPECT_EQ(got, c.want) << c.text;
  }
  EXPECT_EQ(argbAlpha(HexColor::fromHex("#FFF")), 0u);
}

TEST(ColorHex, NonHexTextsFailWithFormatError) {
  EXPECT_THROW(HexColor::fromHex("##1F7A66"), ColorFormatError);  // only the first # goes
  EXPECT_THROW(HexColor::fromHex("#GG0000"), ColorFormatError);
  EXPECT_THROW(HexColor::fromHex(""), ColorFormatError);
  // The lenient road forgives the length, not the digits: ZZ0000 has six characters and so reaches
  // the conversion.
  EXPECT_THROW(ColorHex::getColorFromHex(std::string("ZZ0000")), ColorFormatError);
}

TEST(ColorHex, ToHexWritesLowerCaseArgb) {
  EXPECT_EQ(HexColor::toHex(0xFFFF0000u), "#ffff0000");
  EXPECT_EQ(HexColor::toHex(0x0000000Au), "#0000000a");
  // toHex writes eight digits, so the alpha survives the way back, even when it is 0.
  for (Argb c : {0x801F7A66u, 0xFFDF6310u, 0x00000000u}) EXPECT_EQ(HexColor::fromHex(HexColor::toHex(c)), c);
}

TEST(ColorHex, ButtonColoursFollowTheProductType) {
  // Being selected matters only for types with a colour of their own; Seperator stays black even
  // when selected.
  const struct {
    ProductTypes type;
    bool selected;
    Argb want;
  } cases[] = {
      {ProductTypes::ExtraProduct, true, 0xFF1F7A66u},    {ProductTypes::ExtraProduct, false, 0xFF767677u},
      {ProductTypes::Label, true, 0xFF824E85u},           {ProductTypes::Label, false, 0xFF767677u},
      {ProductTypes::Product, true, 0xFFDF6310u},         {ProductTypes::SetMenu, true, 0xFFDF6310u},
      {ProductTypes::SetMenuProduct, false, 0xFF767677u}, {ProductTypes::Seperator, true, kBlack},
      {ProductTypes::Undefined, false, kBlack},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColorHex::getButtonColor(c.type, c.selected), c.want)
        << static_cast<int>(c.type) << " " << c.selected;
  EXPECT_EQ(ColorHex::getButtonColor(ProductTypes::ExtraProduct, true), extra_color_selected);
}

}  // namespace
