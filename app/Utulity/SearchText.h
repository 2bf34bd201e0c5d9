// How the app's search fields compare texts: both sides are folded before a
// text is searched for in another, so that a search typed with or without
// Turkish letters, in any letter case, finds the name ("işkem", "iskem" and
// "ISKEM" all find "İŞKEMBE ÇORBASI"; "ızg" finds "IZGARA MENÜ"; "salon"
// finds "Salon 1").
//
// Folding: the Turkish letters become their base letters as on the printers
// (RemoveSpecialCaharcter: ç→c, ş→s, ğ→g, ö→o, ü→u, İ→I, ı→i, …), the vowels
// with a circumflex (â, î, û) their plain vowels, and then everything is
// lower-cased. Letters of other scripts stay (a Cyrillic name is searched as
// it is written).
#pragma once

#include <string>
#include <string_view>

namespace Utulity {

// The folded form of a text.
std::string searchFold(std::string_view text);
// Whether `text` holds `search` once both are folded; an empty search is
// found in every text.
bool searchMatches(std::string_view text, std::string_view search);

}  // namespace Utulity
