// Printer text folding, kitchen-slip item lines, barcode digits and logos.
#include <gtest/gtest.h>
#include <png.h>

#include <QByteArray>
#include <cstring>

#include "Data/SlipText.h"
#include "EscPosReader.h"
#include "Utulity/RemoveSpecialCaharcter.h"

using escpos::Generator;
using escpos::PaperSize;

namespace {

// Runs the printer bytes through the fake reader and keeps just the text of each line, so the
// wrapping tests compare plain strings. Leading blanks stay in, since the tests check the hanging
// indent by them.
std::vector<std::string> lineTexts(const escpos::Bytes& bytes) {
  std::vector<std::string> out;
  for (const auto& line : fakeprinter::readEscPos(bytes).lines) out.push_back(line.text());
  return out;
}

// Builds a real PNG of one colour in memory and gives it as base64. A failed write answers an
// empty string, which the caller's check of the first five letters turns into a test failure.
std::string pngBase64(int w, int h) {
  escpos::Image img = escpos::Image::filled(w, h, 0, 0, 0);
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = w;
  png.height = h;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer this call only works out how many bytes are needed. The second call writes them
  // and sets size to the bytes in use, which is why the encoding below goes by size and not by the
  // length of out.
  png_image_write_to_memory(&png, nullptr, &size, 0, img.rgba.data(), 0, nullptr);
  std::vector<char> out(size);
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, img.rgba.data(), 0, nullptr)) return {};
  return QByteArray(out.data(), qsizetype(size)).toBase64().toStdString();
}

}  // namespace

TEST(RemoveSpecialCaharcter, FoldsTurkishLettersAndDropsTheRest) {
  struct Case {
    std::string in;
    std::string out;
  };
  // A dropped character leaves nothing in its place, and the blanks around it stay: "€5 ☕" loses
  // both signs and keeps the blank between them, giving "5 ". Tab, carriage return and line feed
  // are the control characters that survive here; 0x01 and 0x7F go.
  const Case cases[] = {
      {"Çiğ köfte ₺25", "Cig kofte 25"},
      {"ÇŞÖĞİÜ çşöğıü", "CSOGIU csogiu"},
      {"Hâlâ", "Hl"},  // a circumflex letter is dropped, not folded
      {"a\tb\r\nc", "a\tb\r\nc"},
      {"~ !", "~ !"},
      {"\x01x\x7F", "x"},
      {"€5 ☕", "5 "},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveSpecialCaharcter::remove(c.in), c.out) << c.in;
  // No text at all, as an empty optional or a null pointer, gives an empty string just as "" does.
  EXPECT_EQ(RemoveSpecialCaharcter::remove(std::optional<std::string>()), "");
  EXPECT_EQ(RemoveSpecialCaharcter::remove(static_cast<const char*>(nullptr)), "");
}

TEST(SentenceSeparation, LinesOfAnItemAtDifferentWidths) {
  struct Case {
    std::string name;
    double quantity;
    std::string serviceType;
    std::int64_t parentID;
    bool printCategory;
    int width;
    std::vector<std::string> lines;
  };
  // "2 PORSIYON " is 11 characters long, so a continued name starts under its own first letter.
  const std::string pad11(11, ' ');
  // The width counts the name alone, not the prefix: "MERCIMEK CORBASI" takes 16 of 17, and SICAK
  // would make it 22, so it moves down. An empty unit still leaves its two blanks, as in "1
  // KUZU". An item without a name prints no line, even with a quantity and a unit.
  const Case cases[] = {
      {"Adana Kebap", 2, "Porsiyon", 0, false, 14, {"2 PORSIYON ADANA KEBAP"}},
      {"Adana Kebap", 2, "Porsiyon", 0, false, 5, {"2 PORSIYON ADANA", pad11 + "KEBAP"}},
      // words stay whole; only a word longer than the width is cut
      {"Mercimek Çorbası Sıcak",
       1,
       "Porsiyon",
       0,
       false,
       17,
       {"1 PORSIYON MERCIMEK CORBASI", pad11 + "SICAK"}},
      {"Kuzu Tandır", 1, "", 0, false, 4, {"1  KUZU", "   TAND", "   IR"}},
      {"Ayran", 0.5, "Adet", 7, false, 32, {" - 0.5 ADET AYRAN"}},
      {"Çay", 10, "Bardak", 0, false, 42, {"10 BARDAK CAY"}},
      {"Su", 1.25, "", 0, false, 48, {"1.25  SU"}},
      {"Şiş", 3, "Porsiyon", 0, true, 14, {"3 PORSIYON ICECEK / SIS"}},
      {"", 1, "Adet", 0, false, 14, {}},
  };
  for (const Case& c : cases) {
    // The call rewrites the item it is given, so each row builds its own.
    OrdersItem item;
    item.name = c.name;
    item.quantity = c.quantity;
    item.serviceTypeName = c.serviceType;
    item.parentID = c.parentID;
    item.isPrintCategory = c.printCategory;
    item.fullCategoryName = "İçecek";
    Generator gen(PaperSize::mm80);
    EXPECT_EQ(lineTexts(Utulity::sentenceSeparation(item, c.width, gen, {})), c.lines)
        << c.name << " " << c.width;
  }
}

TEST(SentenceSeparation, WordsWrapWithinThePrintedLine) {
  // At 1 × 2 in font A an 80 mm line holds 24 characters: beside the prefix
  // "1 PORSIYON " (11) the name gets 13, fewer than the width of 17, so that
  // the printer never breaks a word.
  struct Case {
    PaperSize paper;
    escpos::Style style;
    std::string name, unit;
    bool category;
    int width;
    std::vector<std::string> lines;
  };
  // Height comes first, then width: it is the double width that halves the line to 24 characters.
  const escpos::Style tall = escpos::Style{}.sized(1, 2).withFont(escpos::Font::a);
  const escpos::Style smallA = escpos::Style{}.withFont(escpos::Font::a);
  const std::string pad11(11, ' ');
  // The name gets the smaller of the asked width and the room beside the prefix. In the first row
  // that is 13, and "MERCIMEK CORBA" needs 14, so it breaks; in the second the full 17 apply and
  // it stays whole. In the 58 mm row BOY would make 23 characters, which fits 25 but not the 21
  // there are. The last prefix takes 22 of 24.
  const Case cases[] = {
      {PaperSize::mm80,
       tall,
       "Mercimek Çorba",
       "Porsiyon",
       true,
       17,
       {"1 PORSIYON CORBALAR /", pad11 + "MERCIMEK", pad11 + "CORBA"}},
      {PaperSize::mm80,
       smallA,
       "Mercimek Çorba",
       "Porsiyon",
       true,
       17,
       {"1 PORSIYON CORBALAR /", pad11 + "MERCIMEK CORBA"}},
      // 58 mm, 32 characters: 21 beside the prefix, fewer than the width of 25
      {PaperSize::mm58,
       smallA,
       "Karışık Pizza Büyük Boy Ekstra",
       "Porsiyon",
       false,
       25,
       {"1 PORSIYON KARISIK PIZZA BUYUK", pad11 + "BOY EKSTRA"}},
      // a prefix that leaves no room: the name goes under it
      {PaperSize::mm80,
       escpos::Style{}.sized(2, 2).withFont(escpos::Font::a),
       "Ayran",
       "Büyük Şişe Porsiyon",
       false,
       17,
       {"1 BUYUK SISE PORSIYON", "  AYRAN"}},
  };
  for (const Case& c : cases) {
    OrdersItem item;
    item.name = c.name;
    item.quantity = 1;
    item.serviceTypeName = c.unit;
    item.isPrintCategory = c.category;
    item.fullCategoryName = "Çorbalar";
    Generator gen(c.paper);
    const auto lines = lineTexts(Utulity::sentenceSeparation(item, c.width, gen, c.style));
    EXPECT_EQ(lines, c.lines) << c.name;
    // A check apart from the expected texts: no line may pass what the generator says fits in this
    // style. Bytes can be counted as characters because the printed text is already folded to
    // ASCII.
    const std::size_t room = static_cast<std::size_t>(gen.charsPerLine(c.style));
    for (const auto& l : lines) EXPECT_LE(l.size(), room) << l;
  }
  // A member of a set: led by the indent, marked " - " whatever its parent id.
  OrdersItem member;
  member.name = "Patates Kızartması";
  member.quantity = 1;
  Generator gen(PaperSize::mm80);
  // Indent (2), " - " (3) and "1  " (3) make a prefix of 8, which leaves 16 of the 24 characters.
  // "PATATES KIZARTMASI" needs 18, so the second word goes under the first.
  EXPECT_EQ(lineTexts(Utulity::sentenceSeparation(member, 17, gen, tall, "  ", true)),
            (std::vector<std::string>{"   - 1  PATATES", "        KIZARTMASI"}));
}

// The item is changed in place: its name comes back folded, in capitals and with the category in
// front. A caller that still needs the name as entered has to copy it before the call.
TEST(SentenceSeparation, ChangesTheItemAndKeepsTheStyle) {
  OrdersItem item;
  item.name = "Köfte";
  item.serviceTypeName = "Porsiyon";
  item.fullCategoryName = "Izgara";
  item.isPrintCategory = true;
  item.quantity = 1;
  Generator gen(PaperSize::mm58);
  const auto slip = fakeprinter::readEscPos(
      Utulity::sentenceSeparation(item, 10, gen, escpos::Style{}.bolded().sized(2, 1)));
  EXPECT_EQ(item.name, "IZGARA / KOFTE");
  EXPECT_EQ(item.serviceTypeName, "PORSIYON");
  ASSERT_EQ(slip.lines.size(), 2u);
  // Both lines are checked because a wrapped line must carry the style as well, not just the
  // first.
  for (const auto& line : slip.lines) {
    EXPECT_TRUE(line.segments[0].bold);
    EXPECT_EQ(line.segments[0].height, 2);
  }
  // A width of 0 leaves no column for a single letter and is refused with an exception.
  EXPECT_THROW(Utulity::sentenceSeparation(item, 0, gen, {}), std::invalid_argument);
}

TEST(SlipNumbers, ShortestAndZeroCut) {
  // A whole number keeps its ".0", so 18 becomes "18.0".
  const std::pair<double, const char*> shortest[] = {
      {2, "2.0"}, {0.5, "0.5"}, {18, "18.0"}, {0.1, "0.1"}, {1234.56, "1234.56"}};
  for (auto [v, s] : shortest) EXPECT_EQ(slip::shortest(v), s);
  // At most one final zero is cut, and the point goes with it when nothing follows: "2.0" gives
  // "2", but "12.00" gives "12.0". The zero of "10" before the point is kept.
  const std::pair<const char*, const char*> cut[] = {{"2.0", "2"},      {"10.0", "10"},     {"12.50", "12.5"},
                                                     {"12.00", "12.0"}, {"12.34", "12.34"}, {"0.0", "0"}};
  for (auto [in, out] : cut) EXPECT_EQ(slip::zeroCut(in), out) << in;
}

TEST(NumberToList, PadsToTwelveDigits) {
  // Zeros go in front: five digits get seven of them. Twelve is the least length and not a limit,
  // as the 14 digits below show.
  EXPECT_EQ(NumberToList::toList("12345"), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(NumberToList::toList(""), std::vector<int>(12, 0));
  EXPECT_EQ(NumberToList::toList("98765432101234").size(), 14u);  // longer texts are not cut
  // Anything but a digit throws, including a sign, a decimal point or a leading blank.
  for (const char* bad : {"12a", "-5", "1.5", " 1"})
    EXPECT_THROW(NumberToList::toList(bad), NumberToList::FormatError) << bad;
}

TEST(Base64ToByte, PictureOrFallbackText) {
  const std::string png = pngBase64(16, 4);
  // Every PNG starts with the same signature bytes, and "iVBOR" is how they begin in base64.
  ASSERT_EQ(png.substr(0, 5), "iVBOR");
  Generator gen(PaperSize::mm80);
  const auto logo = fakeprinter::readEscPos(Utulity::base_64_to_byte(png, "Şube", gen));
  ASSERT_EQ(logo.rasters.size(), 1u);
  EXPECT_EQ(logo.rasters[0].size(), 4u);
  // Only the first 16 dots are compared, so the row may be wider than the picture.
  EXPECT_EQ(logo.rasters[0][0].substr(0, 16), std::string(16, '#'));

  // Each of these must end in the fallback text and no raster. The second holds a good PNG, but
  // its header comes first, so the text does not start as a picture does. The last is valid base64
  // of a format that is not printed.
  const std::optional<std::string> fallbacks[] = {
      std::nullopt,
      std::string("data:image/png;base64,") + png,  // a data-URL header
      std::string("iVBOR!!!not base64"),
      std::string("iVBO"),
      std::string("/9j/4AAQ"),  // JPEG start that does not decode
      QByteArray("GIF89a....").toBase64().toStdString(),
  };
  for (const auto& picture : fallbacks) {
    Generator g(PaperSize::mm80);
    const auto slip = fakeprinter::readEscPos(Utulity::base_64_to_byte(picture, "Şube Çarşı", g));
    EXPECT_TRUE(slip.rasters.empty());
    ASSERT_EQ(slip.lines.size(), 1u) << picture.value_or("none");
    // The name stands in for the logo, so it is folded like other printer text, centred, bold and
    // three times as high and wide.
    const auto& seg = slip.lines[0].segments[0];
    EXPECT_EQ(slip.lines[0].text(), "Sube Carsi");
    EXPECT_TRUE(seg.bold);
    EXPECT_EQ(seg.align, 'C');
    EXPECT_EQ(seg.height, 3);
    EXPECT_EQ(seg.width, 3);
  }
}
