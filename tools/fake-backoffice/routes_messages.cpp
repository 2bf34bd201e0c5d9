#include "routes_messages.h"

#include <QObject>

namespace {

std::optional<std::int64_t> idOfBody(const FakeRequest& r) {
  const rec::Json body = r.json();
  if (!body.is_object() || !body.contains("id") || !body["id"].is_number_integer()) return std::nullopt;
  return body["id"].get<std::int64_t>();
}

}  // namespace

int MessageRoutes::addMessage(const std::string& subject, const std::string& body, const std::string& sender,
                              const std::string& createDate) {
  const int id = nextId++;
  messages.push_back(rec::Json{{"id", id},
                               {"createDate", createDate},
                               {"isRead", false},
                               {"body", body},
                               {"subject", subject},
                               {"sendUserID", 1},
                               {"sendUserName", sender},
                               {"receiverUserID", 1},
                               {"receiverUserName", nullptr},
                               {"companyID", 1},
                               {"status", 1},
                               {"data", ""},
                               {"messageType", 0},
                               {"isPriority", false},
                               {"notificationType", 3},
                               {"isOpenPopUp", false}});
  return id;
}

int MessageRoutes::addTicket(const std::string& content, int userId, const std::string& createDate) {
  const int id = nextId++;
  tickets.insert(tickets.begin(), rec::Json{{"id", id},
                                            {"iscomplate", false},
                                            {"status", 1},
                                            {"userId", userId},
                                            {"content", content},
                                            {"companyId", 1},
                                            {"branchId", 1},
                                            {"createDate", createDate}});
  return id;
}

int MessageRoutes::unreadCount() const {
  int n = 0;
  for (const auto& m : messages)
    if (!m.value("isRead", false)) ++n;
  return n;
}

int MessageRoutes::pushTicketAnswer(int processType, const std::optional<QString>& userKey) {
  rec::Json body;
  body["UserGUID"] = "";
  body["CompanyGUID"] = "";
  body["ProcessType"] = processType;
  body["ProcessValue"] = "";
  body["Values"] = "Destek talebinize cevap verildi.";
  body["sound_id"] = 64;
  return office->hub().pushText("ReceiveMessage", body.dump(), userKey);
}

void MessageRoutes::seedDemo() {
  addMessage("Toplantı", "Yarın saat 10:00'da personel toplantısı var.", "Yönetici", "2026-12-16T17:45:00");
  const int read = addMessage("Menü değişikliği", "Pazartesiden itibaren kahvaltı menüsü güncellendi.",
                              "Merkez", "2026-12-15T08:10:00");
  for (auto& m : messages)
    if (m["id"] == read) m["isRead"] = true;
  addTicket("Adisyon yazıcısı kağıt sıkıştırıyor.", 2, "2026-12-16T11:02:00");
  addTicket("Yazıcının kapağını açıp rulo yuvasını temizleyiniz; devam ederse bizi arayınız.", 0,
            "2026-12-16T11:20:00");
}

MessageRoutes& addMessageRoutes(FakeBackOffice& office) {
  auto* state = new MessageRoutes;
  state->office = &office;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("POST", "/api/message/GetAll", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->messages);
  });
  office.route("POST", "/api/message/read", [state](const FakeRequest& r, const FakeSession*) {
    const auto id = idOfBody(r);
    for (auto& m : state->messages)
      if (id && m["id"].get<std::int64_t>() == *id) m["isRead"] = true;
    return FakeBackOffice::ok(true);
  });
  office.route("POST", "/api/message/count", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(std::to_string(state->unreadCount()));
  });
  office.route("POST", "/api/message/delete", [state](const FakeRequest& r, const FakeSession*) {
    const auto id = idOfBody(r);
    rec::Json kept = rec::Json::array();
    for (const auto& m : state->messages)
      if (!id || m["id"].get<std::int64_t>() != *id) kept.push_back(m);
    state->messages = std::move(kept);
    return FakeBackOffice::ok(true);
  });
  office.route("POST", "/api/message/deleteall", [state](const FakeRequest&, const FakeSession*) {
    state->messages = rec::Json::array();
    return FakeBackOffice::ok(true);
  });
  office.route("GET", "/api/ticket/gets", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->tickets);
  });
  office.route("POST", "/api/ticket/insert", [state](const FakeRequest& r, const FakeSession*) {
    if (state->refuseTickets)
      return FakeBackOffice::invalid(QString::fromStdString(*state->refuseTickets), 200);
    const rec::Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz talep"));
    state->addTicket(body.value("content", std::string()), 1, body.value("createDate", std::string()));
    return FakeBackOffice::ok(true);
  });
  return *state;
}
