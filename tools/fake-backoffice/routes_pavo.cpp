/*
 * Relays payment-terminal requests between clients of the fake back office through hub messages
 * and records what passed. Each relay kind has its own PUT route, which maps the kind to a process
 * type, picks the receiving user from the body and pushes the body on as text. The state shared by
 * the handlers is deleted with the office. Instant-message routes are added per user afterwards,
 * on the returned state.
 */
#include "routes_pavo.h"

#include <QObject>
#include <memory>

int PavoRoutes::processType(const std::string& kind) {
  static const std::map<std::string, int> types{{"payment_request", 21},
                                                {"payment_reload", 22},
                                                {"payment_close", 23},
                                                {"invoice_cancel", 24},
                                                {"payment_transaction_reload", 25},
                                                {"z_report", 26}};
  auto it = types.find(kind);
  return it == types.end() ? 0 : it->second;
}

// The handler captures `this`, so call it only on the state returned by addPavoRoutes, where
// `office` is set and the lifetime is tied to it.
void PavoRoutes::acceptMessagesFor(const std::string& guid) {
  office->route(
      "PUT", QString::fromStdString("/api/instantmessaging/" + guid + "/sent_message"),
      [this, guid](const FakeRequest& r, const FakeSession*) {
        rec::Json body = r.json();
        // A body that is not an object, or has no "message", is still counted, as an empty text.
        messages[guid].push_back(body.is_object() ? body.value("message", std::string()) : std::string());
        return FakeBackOffice::ok(nullptr);
      });
}

PavoRoutes& addPavoRoutes(FakeBackOffice& office, bool payments) {
  auto* owned = new PavoRoutes;
  owned->office = &office;
  // The state dies with the office.
  QObject::connect(&office, &QObject::destroyed, [owned] { delete owned; });
  PavoRoutes& state = *owned;

  for (const char* kind : {"payment_request", "payment_reload", "payment_close", "invoice_cancel",
                           "payment_transaction_reload", "z_report"}) {
    // Each handler captures its own copy, so it keeps its kind after the loop has moved on.
    const std::string k = kind;
    office.route("PUT", QString::fromStdString("/api/payment/" + k + "/p2p_communication"),
                 [&state, &office, k](const FakeRequest& r, const FakeSession* s) {
                   rec::Json info = r.json();
                   if (!info.is_object())
                     return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"), 400);
                   const int type = PavoRoutes::processType(k);
                   // Types 22 and 23 travel back to the user who made the request; the others go
                   // to the register holder.
                   const bool toRequester = type == 22 || type == 23;
                   const std::string key = info.value(
                       toRequester ? "cashRegisterDemandingUserGuid" : "cashRegisterUserGuid", std::string());
                   // "Values" holds the body exactly as received, as a string inside the message,
                   // so its key order and number format survive.
                   rec::Json message{{"UserGUID", key},
                                     {"CompanyGUID", s ? s->companyGuid.toStdString() : std::string()},
                                     {"ProcessType", type},
                                     {"ProcessValue", nullptr},
                                     {"Values", r.body.toStdString()},
                                     {"sound_id", 2}};
                   int delivered = 0;
                   // Without a key only the z_report (26) is pushed, to every client; other kinds
                   // reach nobody and are recorded with 0 delivered.
                   if (!key.empty())
                     delivered =
                         office.hub().pushText("ReceiveMessage", message.dump(), QString::fromStdString(key));
                   else if (type == 26)
                     delivered = office.hub().pushText("ReceiveMessage", message.dump());
                   state.relays.push_back(PavoRoutes::Relay{k, type, info, delivered});
                   return FakeBackOffice::ok(nullptr);
                 });
  }
  // Returns before the cashier routes, so that another module can serve those paths.
  if (!payments) return state;
  office.route("POST", "/api/Cashier/pay", [&state](const FakeRequest& r, const FakeSession*) {
    state.payments.push_back(r.json());
    return FakeBackOffice::ok(state.remainingText);
  });
  office.route("POST", "/api/Cashier/deletepayment", [&state](const FakeRequest& r, const FakeSession*) {
    state.deletions.push_back(r.json());
    return FakeBackOffice::ok(nullptr);
  });
  return state;
}
