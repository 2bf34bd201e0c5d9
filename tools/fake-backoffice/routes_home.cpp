#include "routes_home.h"

int HomeRoutes::addAnnouncement(const std::string& title, const std::string& content, bool isRequiredRead) {
  int next = 1;
  for (const Item& a : announcements) next = std::max(next, a.id + 1);
  Item item;
  item.id = next;
  item.title = title;
  item.content = content;
  item.isRequiredRead = isRequiredRead;
  announcements.push_back(item);
  return next;
}

HomeRoutes::Item* HomeRoutes::find(int id) {
  for (Item& a : announcements)
    if (a.id == id) return &a;
  return nullptr;
}

rec::Json HomeRoutes::toJson(const Item& item) {
  rec::Json j;
  j["id"] = item.id;
  j["title"] = item.title;
  j["content"] = item.content;
  j["createDate"] = item.createDate;
  j["status"] = 1;
  j["isRequiredRead"] = item.isRequiredRead;
  j["isRead"] = item.isRead;
  return j;
}

int HomeRoutes::pushNewAnnouncement(const std::optional<QString>& userKey) {
  rec::Json body;
  body["UserGUID"] = "";
  body["CompanyGUID"] = "";
  body["ProcessType"] = 12;  // NewAnnouncement
  body["ProcessValue"] = "";
  body["Values"] = "";
  body["sound_id"] = 2;
  return office->hub().pushText("ReceiveMessage", body.dump(), userKey);
}

namespace {

// The "id" query item as a number; nullopt when missing or not a number.
std::optional<int> idOf(const FakeRequest& r) {
  bool ok = false;
  const int id = r.query.queryItemValue("id").toInt(&ok);
  if (!ok) return std::nullopt;
  return id;
}

}  // namespace

HomeRoutes& addHomeRoutes(FakeBackOffice& office, bool messageCount) {
  auto* state = new HomeRoutes;
  state->office = &office;
  // The state dies with the office.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("GET", "/api/announcement/all", [state](const FakeRequest& r, const FakeSession*) {
    const bool unreadOnly = r.query.queryItemValue("isNotRead") == "1";
    rec::Json list = rec::Json::array();
    for (const auto& a : state->announcements)
      if (!unreadOnly || !a.isRead) list.push_back(HomeRoutes::toJson(a));
    return FakeBackOffice::ok(list);
  });
  office.route("GET", "/api/announcement/get", [state](const FakeRequest& r, const FakeSession*) {
    const auto id = idOf(r);
    const HomeRoutes::Item* a = id ? state->find(*id) : nullptr;
    if (!a) return FakeBackOffice::invalid("Duyuru bulunamadı");
    return FakeBackOffice::ok(HomeRoutes::toJson(*a));
  });
  office.route("GET", "/api/announcement/set_read", [state](const FakeRequest& r, const FakeSession*) {
    const auto id = idOf(r);
    HomeRoutes::Item* a = id ? state->find(*id) : nullptr;
    if (!a) return FakeBackOffice::invalid("Duyuru bulunamadı");
    a->isRead = true;
    return FakeBackOffice::ok(true);
  });
  if (messageCount)
    office.route("POST", "/api/message/count", [state](const FakeRequest&, const FakeSession*) {
      return FakeBackOffice::ok(std::to_string(state->unreadMessageCount));
    });
  return *state;
}
