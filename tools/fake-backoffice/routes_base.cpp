#include "routes_base.h"

namespace {
FakeReply byId(const std::map<int, rec::Json>& records, const FakeRequest& r, const QString& what) {
  const rec::Json body = r.json();
  if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer())
    return FakeBackOffice::invalid("id eksik");
  auto it = records.find(body["id"].get<int>());
  if (it == records.end()) return FakeBackOffice::invalid(what + " bulunamadı", 200);
  return FakeBackOffice::ok(it->second);
}
}  // namespace

BaseRoutes& addBaseRoutes(FakeBackOffice& office, bool caseTransactions) {
  auto* state = new BaseRoutes;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  state->messages[1] = {{"id", 1},
                        {"createDate", "2024-03-05T09:07:00"},
                        {"isRead", false},
                        {"body", "Yarın saat 10:00'da personel toplantısı var."},
                        {"subject", "Toplantı"},
                        {"sendUserID", 1},
                        {"sendUserName", "Yönetici"},
                        {"receiverUserID", 0},
                        {"receiverUserName", nullptr},
                        {"companyID", 1},
                        {"status", 1},
                        {"data", ""},
                        {"messageType", 0},
                        {"isPriority", false},
                        {"notificationType", 3},
                        {"isOpenPopUp", true}};
  office.route("POST", "/api/message/get", [state](const FakeRequest& r, const FakeSession*) {
    return byId(state->messages, r, "Mesaj");
  });
  if (caseTransactions)
    office.route("POST", "/api/CaseTransaction/get", [state](const FakeRequest& r, const FakeSession*) {
      return byId(state->caseTransactions, r, "Kasa hareketi");
    });
  office.route(
      "POST", "/fake/hub/push",
      [&office](const FakeRequest& r, const FakeSession*) {
        const rec::Json body = r.json();
        if (!body.is_object() || !body.contains("method") || !body["method"].is_string() ||
            !body.contains("text") || !body["text"].is_string())
          return FakeBackOffice::invalid("method ve text gerekli");
        std::optional<QString> key;
        if (body.contains("key") && body["key"].is_string())
          key = QString::fromStdString(body["key"].get<std::string>());
        const int count = office.hub().pushText(QString::fromStdString(body["method"].get<std::string>()),
                                                body["text"].get<std::string>(), key);
        return FakeBackOffice::ok(count);
      },
      true);
  return *state;
}
