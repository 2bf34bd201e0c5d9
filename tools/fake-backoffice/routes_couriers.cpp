/*
 * Answers the courier and online-order routes over one JSON list of orders and pushes hub messages
 * when an order changes. An order moves from ready (9) to on the way (2) and delivered (3), or to
 * cancelled (6) when its confirmation is refused. With a floor the rows are the floor's, otherwise
 * the state's own, and list() makes that choice for the other methods. The tile server at the end
 * stands apart and shares nothing with the courier state.
 */
#include "routes_couriers.h"

#include <QDateTime>
#include <QTcpSocket>
#include <memory>

#include "route_helpers.h"
#include "routes_floor.h"

using rec::Json;

namespace {

// Local time to the second, with no zone offset in the text.
std::string nowText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

using fakeroutes::idOf;

// Status 200 makes the refusal a validation entry in a normal answer, not an HTTP error.
FakeReply refused(const QString& message) {
  return FakeBackOffice::invalid(message, 200);
}

}  // namespace

// Answers a reference, so edits made through it land in the shared list itself.
Json& CourierRoutes::list() {
  return floor ? floor->vendorOrders : orders;
}

// With the demo's categories "R-11" gives "Ürün kalmadı", while an unlisted "X-9" comes back as
// "X-9".
std::string CourierRoutes::reasonText(const std::string& vendorCancelID) const {
  for (const Json& category : cancelCategories)
    for (const Json& reason : category.value("vendorOrderCancelReasons", Json::array()))
      if (reason.value("vendorCancelID", std::string()) == vendorCancelID)
        return reason.value("name", vendorCancelID);
  return vendorCancelID;
}

// The pointer reaches into the array, so use it before anything is added to or removed from the
// list. Null means no row has the id.
Json* CourierRoutes::orderById(std::int64_t id) {
  for (Json& o : list())
    if (idOf(o, "id") == id) return &o;
  return nullptr;
}

// The detail is nested as text: it is dumped into "data", and the whole message is dumped again as
// the payload of the hub message. A receiver has to parse each layer in turn.
void CourierRoutes::pushOnlineOrder(const Json& detail, bool isOpenPopUp) {
  Json message{{"id", 0},
               {"body", "Yeni sipariş"},
               {"subject", "Yeni sipariş"},
               {"sendUserName", "Merkez"},
               {"data", detail.dump()},
               {"messageType", 2},
               {"isOpenPopUp", isOpenPopUp}};
  office->hub().pushText("ReceiveMessage", fakeroutes::hubMessage(*office, 8, message.dump()).dump());
}

// The payload is empty, so a receiver learns that something changed but not which order, and has
// to ask for the list again.
void CourierRoutes::pushVendorStatus() {
  office->hub().pushText("ReceiveMessage", fakeroutes::hubMessage(*office, 6, "").dump());
}

void CourierRoutes::seedDemo() {
  const std::string created =
      QDateTime::currentDateTime().addSecs(-20 * 60).toString(Qt::ISODate).toStdString();
  // Empties only the state's own list, so seeding again without a floor does not double the rows.
  orders = Json::array();
  const struct {
    int id, checkNo, status;
    const char* vendorCheckNo;
    const char* customer;
    const char* address;
    const char* position;
  } demo[] = {
      {9001, 501, 9, "YS-1001", "Ayla Demir", "Moda Cd. 12 Kadıköy", "40.9862,29.0255"},
      {9002, 502, 9, "GT-2002", "Kerem Aksoy", "Bağdat Cd. 88 Suadiye", "40.9637,29.0854"},
      {9003, 503, 2, "TY-3003", "Selin Kaya", "Barbaros Blv. 5 Beşiktaş", "41.0430,29.0070"},
  };
  for (const auto& d : demo) {
    // Only the row with status 2 has a courier (user 1) and a dispatch date. The ready rows carry
    // user 0 and a null date. Vendor type 4 is what lets the rows through the package list's
    // filter when there is a floor.
    const Json row{{"id", d.id},
                   {"vendorTypeID", 4},
                   {"checkNo", d.checkNo},
                   {"vendorCheckNo", d.vendorCheckNo},
                   {"vendorID", 2},
                   {"vendorName", "YemekSepeti"},
                   {"vendorShortName", "Merkez"},
                   {"vendorDeliveryStatusID", d.status},
                   {"vendorDeliveryUserID", d.status == 2 ? 1 : 0},
                   {"vendorDeliveryUserName", d.status == 2 ? "Kurye" : ""},
                   {"customerName", d.customer},
                   {"customerAddress", d.address},
                   {"navigationAddress", d.position},
                   {"amount", 245.5},
                   {"netAmount", 220.0},
                   {"paymentRequestTypeName", "Nakit"},
                   {"createDate", created},
                   {"dispatchedDate", d.status == 2 ? Json(created) : Json()}};
    if (floor) {
      floor->addVendorOrder(row);
    } else {
      orders.push_back(row);
    }
  }
  // "vendorCancelID" is the key that reasonText() looks up, so it must match what a rejection
  // sends as "reason"; the numeric "id" plays no part there.
  cancelCategories = Json::parse(R"([
    {"id": 1, "name": "Restoran", "vendorOrderCancelReasons": [
      {"id": 11, "categoryID": 1, "vendorID": 2, "name": "Ürün kalmadı", "vendorCancelID": "R-11"},
      {"id": 12, "categoryID": 1, "vendorID": 2, "name": "Restoran kapalı", "vendorCancelID": "R-12"}]},
    {"id": 2, "name": "Müşteri", "vendorOrderCancelReasons": [
      {"id": 21, "categoryID": 2, "vendorID": 2, "name": "Adres hatalı", "vendorCancelID": "C-21"}]}])");
}

// With a floor, the three shared package routes are not added here and `floor` must outlive the
// requests, because the state keeps only the pointer.
CourierRoutes& addCourierRoutes(FakeBackOffice& office, bool serveDetails, FloorRoutes* floor) {
  auto* state = new CourierRoutes();
  state->office = &office;
  state->floor = floor;
  // The state lives as long as the office.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("POST", "/api/carrier/GetPackageAll", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const std::int64_t status = idOf(body, "vendorDeliveryStatusID");
    const std::int64_t user = idOf(body, "vendorDeliveryUserID");
    Json out = Json::array();
    for (const Json& o : state->list()) {
      if (state->floor && idOf(o, "vendorTypeID") != 4)
        continue;  // take-away and quick sales are no courier's
      if (idOf(o, "vendorDeliveryStatusID") != status) continue;
      // Ready orders belong to nobody yet, so every courier sees them; any other status is matched
      // by user too. In the demo, status 9 gives 9001 and 9002 for any user, while status 2 gives
      // 9003 for user 1 and nothing for user 5.
      if (status != 9 && idOf(o, "vendorDeliveryUserID") != user) continue;
      out.push_back(o);
    }
    return FakeBackOffice::ok(out);
  });

  if (!floor)
    office.route("POST", "/api/Carrier/SetCarrierUser", [state](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      Json* order = state->orderById(idOf(body, "checksID"));
      if (!order) return refused(QStringLiteral("Sipariş bulunamadı"));
      // Only a ready order can be taken. A second courier asking for the same order finds status 2
      // and is refused, so the first one keeps it.
      if (idOf(*order, "vendorDeliveryStatusID") != 9)
        return refused(QStringLiteral("Sipariş teslim alınamaz"));
      (*order)["vendorDeliveryStatusID"] = 2;
      (*order)["vendorDeliveryUserID"] = idOf(body, "userID");
      (*order)["dispatchedDate"] = nowText();
      // Pushed after the row is complete, so a page that reloads on the push reads the new state.
      if (state->pushOnChange) state->pushVendorStatus();
      return FakeBackOffice::ok(nullptr);
    });

  if (!floor)
    office.route("POST", "/api/Carrier/PaidByVendor", [state](const FakeRequest& r, const FakeSession*) {
      // Only an unknown id is refused; the current status is not looked at. The courier's id stays
      // on the row, which is how the delivered list finds it.
      Json* order = state->orderById(idOf(r.json(), "checksID"));
      if (!order) return refused(QStringLiteral("Sipariş bulunamadı"));
      (*order)["vendorDeliveryStatusID"] = 3;
      (*order)["deliveredDate"] = nowText();
      if (state->pushOnChange) state->pushVendorStatus();
      return FakeBackOffice::ok(nullptr);
    });

  office.route("POST", "/api/order/OrderConfirmation", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    // Recorded before the checks, so refused calls are in `confirmations` as well.
    state->confirmations.push_back(body);
    const std::int64_t id = idOf(body, "checksID");
    auto it = state->details.find(id);
    // Without a floor the row stays null even if `orders` has the id; then only an entry in
    // `details` makes the order known.
    Json* row = state->floor ? state->orderById(id) : nullptr;
    if (it == state->details.end() && !row) return refused(QStringLiteral("Sipariş bulunamadı"));
    // A body without "isConfirm" counts as a rejection.
    const bool confirm = body.value("isConfirm", false);
    // A missing or null flag means not answered yet; true or false means answered, and a floor
    // order takes only one answer. An order known by its detail alone can be answered again.
    if (row && row->contains("isVendorConfirm") && (*row)["isVendorConfirm"].is_boolean())
      return refused(QStringLiteral("Sipariş zaten yanıtlanmış"));
    if (it != state->details.end()) {
      Json& detail = it->second;
      if (detail.contains("checksVendor") && detail["checksVendor"].is_object())
        detail["checksVendor"]["isVendorConfirm"] = confirm;
    }
    if (row) {
      // The platform's answer: a confirmed order goes on to the kitchen and
      // the courier; a rejected one is cancelled with its reason.
      (*row)["isVendorConfirm"] = confirm;
      // Rejecting with "R-11" sets status 6 and the cancel reason "Ürün kalmadı".
      if (!confirm) {
        (*row)["vendorDeliveryStatusID"] = 6;
        (*row)["cancelReason"] = state->reasonText(body.value("reason", std::string()));
      }
      // Runs once the row holds its final values and before the push, so whatever the callback
      // updates is in place when pages reload.
      if (state->answered) state->answered(*row);
      if (state->pushOnChange) state->pushVendorStatus();
    }
    return FakeBackOffice::ok(nullptr);
  });

  if (!floor)
    office.route("POST", "/api/Carrier/VendorOrderCancelReasons",
                 [state](const FakeRequest&, const FakeSession*) {
                   return FakeBackOffice::ok(state->cancelCategories);
                 });

  if (serveDetails) {
    office.route("POST", "/api/order/GetVendorOrderDetail",
                 [state](const FakeRequest& r, const FakeSession*) {
                   // The detail also carries the confirmation flag that OrderConfirmation wrote
                   // into its "checksVendor".
                   auto it = state->details.find(idOf(r.json(), "checksID"));
                   if (it == state->details.end()) return refused(QStringLiteral("Adisyon bulunamadı"));
                   return FakeBackOffice::ok(it->second);
                 });
  }
  return *state;
}

// ---- tiles -------------------------------------------------------------------------------

FakeTileServer::FakeTileServer(QByteArray tile, QObject* parent) : QObject(parent), tile_(std::move(tile)) {
  QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
    // One signal may stand for several waiting connections, so take them until none is left.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      // A request can arrive in pieces, so each connection gathers its bytes in a buffer that
      // lives as long as its handler.
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // The blank line ends the headers; until it arrives there is nothing to answer.
        if (!buffer->contains("\r\n\r\n")) return;
        // "GET /3/4/2.png HTTP/1.1" splits into three parts, and the second, "/3/4/2.png", is the
        // path kept.
        const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
        const QString path = first.size() > 1 ? QString::fromUtf8(first[1]) : QString();
        paths << path;
        QByteArray reply =
            "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
            QByteArray::number(tile_.size()) + "\r\n\r\n" + tile_;
        socket->write(reply);
        // Closes only after the pending bytes are written, so the picture is not cut short. Each
        // connection serves one tile.
        socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

bool FakeTileServer::listen() {
  // Port 0 lets the system pick a free port, so several servers can run side by side.
  return server_.listen(QHostAddress::LocalHost, 0);
}

QString FakeTileServer::urlTemplate() const {
  // Call after listen() has succeeded: before that the port is 0. Only %1 is filled in; the braces
  // stay for the map to replace.
  return QStringLiteral("http://127.0.0.1:%1/{z}/{x}/{y}.png").arg(server_.serverPort());
}
