#include "Utulity/SearchText.h"

#include <QList>
#include <QString>

#include "Utulity/RemoveSpecialCaharcter.h"

namespace Utulity {

std::string searchFold(std::string_view text) {
  const QString in = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  QString out;
  out.reserve(in.size());
  for (uint u : in.toUcs4()) {
    auto c = static_cast<char32_t>(u);
    switch (c) {
      case U'â':
        c = U'a';
        break;
      case U'Â':
        c = U'A';
        break;
      case U'î':
        c = U'i';
        break;
      case U'Î':
        c = U'I';
        break;
      case U'û':
        c = U'u';
        break;
      case U'Û':
        c = U'U';
        break;
      default:
        c = RemoveSpecialCaharcter::foldLetter(c);
        break;
    }
    if (c == 0) continue;
    out += QString::fromUcs4(&c, 1);
  }
  return out.toLower().toStdString();
}

bool searchMatches(std::string_view text, std::string_view search) {
  if (search.empty()) return true;
  return searchFold(text).find(searchFold(search)) != std::string::npos;
}

}  // namespace Utulity
