/*
 * Keeps one process-wide pointer to the session's source and answers with a do-nothing object
 * while it is null.
 */
#include "Data/OrderSendContext.h"

namespace {

class NoContext final : public OrderSendContext {
 public:
  Users signedInUser() const override { return Users(); }
  void endIncomingCall() override {}
  void showOnDualScreen(const DualScreenTemplate&) override {}
  bool runsDualScreen() const override { return false; }
};

// The local static is ready at first use, even when install runs during static initialisation.
OrderSendContext*& installed() {
  static OrderSendContext* source = nullptr;
  return source;
}

}  // namespace

void OrderSendContext::install(OrderSendContext* source) {
  installed() = source;
}

OrderSendContext& OrderSendContext::current() {
  static NoContext none;
  return installed() ? *installed() : none;
}
