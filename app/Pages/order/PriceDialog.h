// The price-change dialog of an Order page line: a note and the new price.
// "tamam" reads the price ("," as ".", shown in the field) and posts
// "/api/order/UpdatePrice"; a price that is no number shows "fiyati_dogru_gir"
// and sends nothing; a refusal shows why and the dialog stays. An accepted
// change reloads the Order page's sale and answers true; "kapat" answers
// false, a tap outside nothing.
#pragma once

#include <cstdint>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Checks.h"
#include "Pages/order/OrderContext.h"
#include "ui/Navigator.h"

class QLineEdit;
class QPushButton;

namespace orderpage {

class PriceDialog final : public Page {
  Q_OBJECT
 public:
  PriceDialog(OrderContext page, OrdersItem line);

  QLineEdit* noteField() const { return note_; }
  QLineEdit* priceField() const { return price_; }
  QCoro::Task<> confirm();

 protected:
  void afterFirstFrame() override;

 private:
  OrderContext page_;
  OrdersItem line_;
  bool sending_ = false;
  QLineEdit* note_ = nullptr;
  QLineEdit* price_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace orderpage
