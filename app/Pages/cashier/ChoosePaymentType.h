// Full-screen chooser of a payment type: by default loads the company's
// payment types ("/api/ChangePaymentType/getpaymenttypes") after its first
// frame; given a list, it offers that list and loads nothing. Answers the
// chosen PaymentTypes; nothing for the back arrow.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChoosePaymentType());
//   if (v) { PaymentTypes t = v->value<PaymentTypes>(); }
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "Models/Payment/PaymentTypes.h"
#include "ui/Navigator.h"

class QVBoxLayout;

class ChoosePaymentType final : public Page {
  Q_OBJECT
 public:
  explicit ChoosePaymentType(std::optional<std::vector<PaymentTypes>> offered = std::nullopt);

  const std::vector<PaymentTypes>& shown() const { return types_; }
  // Loads the payment types: an empty or failed answer leaves the list empty.
  QCoro::Task<> Search();
  void choose(const PaymentTypes& type);

 protected:
  void afterFirstFrame() override;

 private:
  void getSearchResult();

  std::vector<PaymentTypes> types_;
  bool load_ = true;
  QVBoxLayout* list_ = nullptr;
};

Q_DECLARE_METATYPE(PaymentTypes)
