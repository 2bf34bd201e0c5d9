// The search folding that the floor, product and remembered-user searches
// share: Turkish letters and letter case fold on both sides.
#include <gtest/gtest.h>

#include "Utulity/SearchText.h"

TEST(SearchText, FoldsTurkishLettersAndCaseOnBothSides) {
  struct Case {
    const char* text;
    const char* search;
    bool found;
  } cases[] = {
      {"İŞKEMBE ÇORBASI", "işkem", true},
      {"İŞKEMBE ÇORBASI", "iskem", true},
      {"İŞKEMBE ÇORBASI", "ISKEMBE ÇORBA", true},
      {"IZGARA MENÜ", "ızg", true},
      {"IZGARA MENÜ", "izgara menu", true},
      {"Salon 1", "salon", true},
      {"Salon 1", "SALON 1", true},
      {"Salon 1", "salon 2", false},
      {"Kâğıt Kebabı", "kagit", true},  // circumflex and ğ
      {"Günaydın", "GÜNAYDIN", true},
      {"Борщ", "борщ", true},  // other scripts stay and fold their case
      {"Борщ", "", true},      // the empty search finds everything
      {"", "a", false},
      {"Ayran", "ayranlar", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utulity::searchMatches(c.text, c.search), c.found) << c.text << " / " << c.search;
  EXPECT_EQ(Utulity::searchFold("İŞKEMBE Çorbası ₺"), "iskembe corbasi ");
  EXPECT_EQ(Utulity::searchFold("Борщ"), "борщ");
}
