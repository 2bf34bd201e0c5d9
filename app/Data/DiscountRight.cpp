#include "Data/DiscountRight.h"

#include <QString>

#include "Data/Cashier.h"
#include "localization/AppLocalizations.h"

namespace discountright {

std::optional<std::string> refusal(double amount, double owed, double rate) {
  if (!(amount > 0)) return std::nullopt;
  if (rate == 0) return std::string(kNoDiscountRight);
  if (Cashier::discountAllowed(amount, owed, rate)) return std::nullopt;
  return (AppLocalizations::of(QStringLiteral("indirim_yetkisi_asildi")) + QString::number(rate))
      .toStdString();
}

}  // namespace discountright
