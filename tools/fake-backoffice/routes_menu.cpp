#include "routes_menu.h"

#include "route_helpers.h"
#include "routes_customers.h"
#include "routes_orders.h"

namespace {

using Json = rec::Json;

using fakeroutes::idOf;

FakeReply refused(const QString& message) {
  FakeReply r;
  r.body = FakeBackOffice::envelope(nullptr, {message}, 0, 400);
  return r;
}

// An accepted answer that carries an "id".
FakeReply okWithId(std::int64_t id) {
  const Json body{
      {"result", nullptr}, {"valid", Json::array()}, {"id", id}, {"recordCount", 0}, {"status", 200}};
  FakeReply r;
  r.body = QByteArray::fromStdString(body.dump());
  return r;
}

Json customer(std::int64_t id, const char* name, const char* gsm, std::int64_t addressId,
              const char* address) {
  return Json{{"id", id},
              {"name", name},
              {"surname", ""},
              {"gsm", gsm},
              {"companyID", 1},
              {"status", 1},
              {"customerTypeID", 1},
              {"customerAddress", Json::array({Json{{"id", addressId},
                                                    {"companyID", 1},
                                                    {"customerID", id},
                                                    {"name", "Ev"},
                                                    {"address", address},
                                                    {"isSelected", true}}})}};
}

std::int64_t queryId(const FakeRequest& r, const char* key) {
  bool ok = false;
  const std::int64_t v = r.query.queryItemValue(QString::fromLatin1(key)).toLongLong(&ok);
  return ok ? v : 0;
}

}  // namespace

MenuRoutes& addMenuRoutes(FakeBackOffice& office, OrderRoutes& orders, CustomerRoutes* customerList,
                          bool serviceFeeCancel) {
  auto* state = new MenuRoutes;
  state->office = &office;
  state->orders = &orders;
  state->customers = {customer(301, "Ayşe Yılmaz", "05321112233", 401, "Moda Cad. 12, Kadıköy"),
                      customer(302, "Mehmet Demir", "05334445566", 402, "Bağdat Cad. 200, Maltepe")};
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  auto tellFloors = [state] {
    const Json message{{"UserGUID", ""},   {"CompanyGUID", state->office->seed().companyGuid().toStdString()},
                       {"ProcessType", 2}, {"ProcessValue", ""},
                       {"Values", ""},     {"sound_id", 2}};
    state->office->hub().pushText("ReceiveMessage", message.dump());
  };
  auto findCustomer = [state, customerList](std::int64_t id) -> const Json* {
    if (customerList) return customerList->byId(id);
    for (const Json& c : state->customers)
      if (idOf(c, "id") == id) return &c;
    return nullptr;
  };

  office.route("POST", "/api/table/UnlockReceipt",
               [state, tellFloors](const FakeRequest& r, const FakeSession*) {
                 const int tableId = static_cast<int>(idOf(r.json(), "tableID"));
                 Json* table = state->orders->table(tableId);
                 if (!table) return refused(QStringLiteral("Masa bulunamadı"));
                 if (idOf(*table, "tableStatusID") == 6) {
                   state->orders->setTableStatus(tableId, 2);
                   tellFloors();
                 }
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/table/changetable",
               [state, tellFloors](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 OrderRoutes& o = *state->orders;
                 const int from = static_cast<int>(idOf(body, "fromTableID"));
                 const int to = static_cast<int>(idOf(body, "toTableID"));
                 const std::int64_t checksId = idOf(body, "checksID");
                 Json* sale = o.saleById(checksId);
                 if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                 if (!o.table(to)) return refused(QStringLiteral("Masa bulunamadı"));
                 if (o.saleOfTable.count(to)) return refused(QStringLiteral("Masa dolu"));
                 auto held = o.saleOfTable.find(from);
                 if (held == o.saleOfTable.end() || held->second != checksId)
                   return refused(QStringLiteral("Adisyon bu masada değil"));
                 o.saleOfTable.erase(held);
                 o.freeTable(from);
                 (*sale)["tableID"] = to;
                 o.seatSale(to, checksId);
                 tellFloors();
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/table/RemoveTableName",
               [state, tellFloors](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 const int tableId = static_cast<int>(idOf(body, "tableID"));
                 if (!state->orders->table(tableId)) return refused(QStringLiteral("Masa bulunamadı"));
                 const std::int64_t checksId = idOf(body, "checksID");
                 if (checksId > 0 && !state->orders->saleById(checksId))
                   return refused(QStringLiteral("Adisyon bulunamadı"));
                 if (checksId > 0) state->orders->closeSale(checksId);
                 state->orders->setTableStatus(tableId, 1);
                 tellFloors();
                 return FakeBackOffice::ok(nullptr);
               });

  if (serviceFeeCancel)
    office.route("POST", "/api/table/updateservicefee_cancel",
                 [state, tellFloors](const FakeRequest& r, const FakeSession*) {
                   Json* sale = state->orders->saleById(idOf(r.json(), "checksID"));
                   if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                   if (sale->value("serviceFee", 0.0) == 0.0)
                     return refused(QStringLiteral("Adisyonda servis bedeli yok"));
                   (*sale)["serviceFee"] = 0.0;
                   (*sale)["amount"] = OrderRoutes::saleTotal(*sale);
                   tellFloors();
                   return FakeBackOffice::ok(nullptr);
                 });

  office.route("GET", "/api/edocument/ebill_print", [state](const FakeRequest& r, const FakeSession*) {
    state->eBills.push_back(queryId(r, "checks_id"));
    return FakeBackOffice::ok(nullptr);
  });
  office.route("GET", "/api/edocument/einvoice_print", [state](const FakeRequest& r, const FakeSession*) {
    state->eInvoices.push_back(queryId(r, "checks_id"));
    return FakeBackOffice::ok(nullptr);
  });

  office.routePrefix("PUT", "/api/order/bring_back_order/",
                     [state, tellFloors](const FakeRequest& r, const FakeSession*) {
                       bool ok = false;
                       const std::int64_t checksId = r.path.section(QLatin1Char('/'), -1).toLongLong(&ok);
                       Json* sale = ok ? state->orders->saleById(checksId) : nullptr;
                       if (auto closed = state->orders->closedSales.find(checksId);
                           !sale && closed != state->orders->closedSales.end()) {
                         state->orders->sales[checksId] = std::move(closed->second);
                         state->orders->closedSales.erase(closed);
                         sale = state->orders->saleById(checksId);
                       }
                       if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                       if (!sale->contains("closeDate") || (*sale)["closeDate"].is_null())
                         return refused(QStringLiteral("Adisyon zaten açık"));
                       (*sale)["closeDate"] = nullptr;
                       const int tableId = static_cast<int>(idOf(*sale, "tableID"));
                       if (tableId > 0 && idOf(*sale, "vendorTypeID") <= 1) {
                         state->orders->saleOfTable[tableId] = checksId;
                         state->orders->setTableStatus(tableId, 2);
                       }
                       tellFloors();
                       return FakeBackOffice::ok(Json("Adisyon geri getirildi"));
                     });

  office.route("POST", "/api/order/GetVendorOrderDetail",
               [state, findCustomer](const FakeRequest& r, const FakeSession*) {
                 Json* sale = state->orders->anySale(
                     idOf(r.json(), "checksID"));  // a delivered order has its detail too
                 if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                 const Json* c = findCustomer(idOf(*sale, "customerID"));
                 // The sale's address of the customer, else the customer's first.
                 Json address{{"id", 0}, {"companyID", 1}, {"customerID", 0}};
                 if (c && c->contains("customerAddress") && (*c)["customerAddress"].is_array())
                   for (const Json& a : (*c)["customerAddress"])
                     if (idOf(a, "id") == idOf(*sale, "customerAddressID") || idOf(address, "id") == 0)
                       address = a;
                 Json detail{{"customer", c ? *c : Json::object()},
                             {"customerAddress", address},
                             {"paymentNote", sale->value("paymentNote", "")},
                             {"vendorNote", ""},
                             {"vendorOrderID", std::to_string(idOf(*sale, "id"))},
                             {"paymentRequestTypeName", ""},
                             {"checksVendor", *sale},
                             {"autoConfirmTimeOut", 0}};
                 return FakeBackOffice::ok(detail);
               });

  office.route("POST", "/api/cashier/UpdatePaymentRequestTypeID",
               [state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 Json* sale = state->orders->saleById(idOf(body, "checksID"));
                 if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                 (*sale)["paymentRequestTypeID"] = idOf(body, "paymentRequestTypeID");
                 (*sale)["paymentNote"] = body.value("note", "");
                 (*sale)["scheduledDeliveryTime"] =
                     body.contains("scheduledDeliveryTime") ? body["scheduledDeliveryTime"] : Json();
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/table/changeordertype",
               [state, tellFloors](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 const std::int64_t type = idOf(body, "vendorType");
                 if (type != 2 && type != 4) return refused(QStringLiteral("Geçersiz sipariş tipi"));
                 Json* sale = state->orders->saleById(idOf(body, "checksID"));
                 if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                 (*sale)["vendorTypeID"] = type;
                 tellFloors();
                 return FakeBackOffice::ok(nullptr);
               });

  auto changeCustomer = [state, findCustomer](const FakeRequest& r) {
    const Json body = r.json();
    Json* sale = state->orders->saleById(idOf(body, "checksID"));
    if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
    const std::int64_t id = idOf(body, "customerID");
    if (!findCustomer(id)) return refused(QStringLiteral("Müşteri bulunamadı"));
    (*sale)["customerID"] = id;
    return okWithId(id);
  };
  office.route("POST", "/api/Customer/changecustomer",
               [changeCustomer](const FakeRequest& r, const FakeSession*) { return changeCustomer(r); });
  office.route("POST", "/api/Customer/changeinvoicecustomer",
               [changeCustomer](const FakeRequest& r, const FakeSession*) { return changeCustomer(r); });

  if (!customerList)
    office.route("POST", "/api/Customer/getcustomer",
                 [findCustomer](const FakeRequest& r, const FakeSession*) {
                   const Json* c = findCustomer(idOf(r.json(), "id"));
                   if (!c) return refused(QStringLiteral("Müşteri bulunamadı"));
                   return FakeBackOffice::ok(*c);
                 });

  office.route("POST", "/api/invoice/update_invoice_note", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    Json* sale = state->orders->saleById(idOf(body, "checks_id"));
    if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
    (*sale)["invoiceNote"] = body.value("note", "");
    return FakeBackOffice::ok(nullptr);
  });

  office.route("GET", "/api/customer/delete_checks_customer",
               [state](const FakeRequest& r, const FakeSession*) {
                 Json* sale = state->orders->saleById(queryId(r, "checks_id"));
                 if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                 (*sale)["customerID"] = 0;
                 (*sale)["invoiceNote"] = "";
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("GET", "/api/order/print_label_order_items",
               [](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(Json::array()); });

  return *state;
}
