/*
 * Serves the menu texts from one cache that the first getter call fills; later calls return
 * references into the stored strings. resetForTests empties the cache, so references taken before
 * it must not be used afterwards.
 */
#include "Models/NewOrderMenu.h"

#include <optional>

#include "localization/AppLocalizations.h"

namespace {

struct Texts {
  std::string fiyatTipiDegistir;
  std::string musteriSec;
  std::string faturaNotu;
  std::vector<std::string> choices;
};

std::optional<Texts>& cache() {
  static std::optional<Texts> texts;
  return texts;
}

const Texts& texts() {
  auto& t = cache();
  if (!t) {
    // Built aside and moved in whole, so a lookup that throws leaves the cache empty rather than
    // half filled.
    Texts fresh;
    fresh.fiyatTipiDegistir = AppLocalizations::of(QStringLiteral("fiyat_tipi_degistir")).toStdString();
    fresh.musteriSec = AppLocalizations::of(QStringLiteral("musteri_sec")).toStdString();
    fresh.faturaNotu = AppLocalizations::of(QStringLiteral("fatura_notu")).toStdString();
    fresh.choices = {fresh.fiyatTipiDegistir, fresh.musteriSec, fresh.faturaNotu};
    t = std::move(fresh);
  }
  return *t;
}

}  // namespace

const std::string& NewOrderMenu::FiyatTipiDegistir() {
  return texts().fiyatTipiDegistir;
}
const std::string& NewOrderMenu::MusteriSec() {
  return texts().musteriSec;
}
const std::string& NewOrderMenu::FaturaNotu() {
  return texts().faturaNotu;
}
const std::vector<std::string>& NewOrderMenu::choices() {
  return texts().choices;
}
void NewOrderMenu::resetForTests() {
  cache().reset();
}
