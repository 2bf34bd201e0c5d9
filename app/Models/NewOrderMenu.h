// The app bar's menu of order entry: three entries whose texts are taken from
// the language file at their first use and kept for the run; a chosen entry
// is recognised by its text.
#pragma once

#include <string>
#include <vector>

class NewOrderMenu {
 public:
  // "fiyat_tipi_degistir": change the price tag of new lines.
  static const std::string& FiyatTipiDegistir();
  // "musteri_sec": choose the order's customer.
  static const std::string& MusteriSec();
  // "fatura_notu": the invoice note of the order.
  static const std::string& FaturaNotu();

  // The three entries in menu order.
  static const std::vector<std::string>& choices();

  // Forgets the texts so that the next use reads them again (tests).
  static void resetForTests();
};
