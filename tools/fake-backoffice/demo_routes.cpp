// The routes the demo run serves beyond the office's defaults: every route set the
// screens talk to, added in one place so that `fake-backoffice` answers them all.
#include "demo_routes.h"

#include <QDate>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "demo_figures.h"
#include "report_jobs.h"
#include "routes_actions.h"
#include "routes_admin.h"
#include "routes_approvals.h"
#include "routes_balance.h"
#include "routes_base.h"
#include "routes_callerid.h"
#include "routes_cashier.h"
#include "routes_cashier_actions.h"
#include "routes_cashregister.h"
#include "routes_config.h"
#include "routes_couriers.h"
#include "routes_customers.h"
#include "routes_day.h"
#include "routes_dynamic_reports.h"
#include "routes_edocument.h"
#include "routes_entry.h"
#include "routes_floor.h"
#include "routes_home.h"
#include "routes_kitchen.h"
#include "routes_menu.h"
#include "routes_messages.h"
#include "routes_orders.h"
#include "routes_packages.h"
#include "routes_pavo.h"
#include "routes_perfreports.h"
#include "routes_print.h"
#include "routes_product.h"
#include "routes_reports.h"
#include "routes_scale.h"
#include "routes_stock.h"
#include "routes_till.h"

void wirePrintJobs(FakeBackOffice& office, OrderRoutes& orders, EntryRoutes& entry, PrintRoutes& print,
                   CashierRoutes* cashier, CustomerRoutes* customers) {
  // The seed's printers: the first is the bill printer, the second (if any)
  // the kitchen's.
  const rec::Json& printers = office.seed().printers;
  if (!printers.is_array() || printers.empty()) return;
  const rec::Json billPrinter = printers[0];
  const rec::Json kitchenPrinter = printers.size() > 1 ? printers[1] : printers[0];
  orders.orderSent = [&print, kitchenPrinter](const rec::Json& sale, const rec::Json& order) {
    print.queueKitchen(sale, order, kitchenPrinter);
  };
  entry.billRequested = [&print, &orders, billPrinter](const rec::Json& body) {
    const rec::Json* sale = orders.anySale(body.value("checksID", std::int64_t{0}));
    if (sale) print.queueBill(*sale, billPrinter);
  };
  // An order's own print request (a quick sale's slip): that order, or
  // every order of the sale.
  if (cashier)
    cashier->printOrderRequested = [&print, &orders, kitchenPrinter](std::int64_t checksId,
                                                                     std::int64_t orderId) {
      const rec::Json* sale = orders.anySale(checksId);
      if (!sale) return;
      for (const rec::Json& check : sale->value("check", rec::Json::array()))
        for (const rec::Json& order : check.value("orders", rec::Json::array()))
          if (orderId == 0 || order.value("id", std::int64_t{0}) == orderId)
            print.queueKitchen(*sale, order, kitchenPrinter);
    };
  // A bill lists the payments taken so far (a paid bill all of them) and
  // what is still owed; its VAT rows are those of the sale's lines, per rate,
  // of what is owed after the discounts.
  if (cashier)
    print.describePayments = [cashier](const rec::Json& sale, rec::Json& o) {
      const std::int64_t checksId = sale.value("id", std::int64_t{0});
      const double total = o["payment"]["totalAmount"].get<double>();
      rec::Json items = rec::Json::array();
      double discounts = 0.0;
      for (const rec::Json& p : cashier->paymentsOf(checksId)) {
        const int type = p.value("paymentTypeID", 0);
        const bool shown = p.contains("isShowDiscountsInCheck") && p["isShowDiscountsInCheck"].is_boolean() &&
                           p["isShowDiscountsInCheck"].get<bool>();
        if (type == 9) discounts += p.value("amount", 0.0);
        const auto text = [&p](const char* key) {
          return p.contains(key) && p[key].is_string() ? p[key].get<std::string>() : std::string();
        };
        items.push_back(rec::Json{{"paymentTypeID", type},
                                  {"paymentTypeName", text("paymentTypeName")},
                                  {"name", text("name")},
                                  {"customerName", text("customerName")},
                                  {"customerPhone", text("customerPhone")},
                                  {"amount", p.value("amount", 0.0)},
                                  {"isShowDiscountsInCheck", shown}});
      }
      o["payment"] = rec::Json{
          {"remainingAmount", cashier->remaining(checksId)}, {"totalAmount", total}, {"paymentItem", items}};
      o["checkSummaryProductGroup"] = demofigures::vatRows(sale, discounts);
    };
  // The bill and slip of a take-away or package sale name its customer, phone
  // and address.
  if (customers)
    print.describeCustomer = [customers](const rec::Json& sale, rec::Json& o) {
      const rec::Json* c = customers->byId(sale.value("customerID", std::int64_t{0}));
      if (!c) return;
      std::string name = c->value("name", std::string());
      if (!c->value("surname", std::string()).empty()) name += " " + c->value("surname", std::string());
      o["customerName"] = name;
      o["customerPhone"] = c->value("gsm", std::string()).empty() ? c->value("phone", std::string())
                                                                  : c->value("gsm", std::string());
      const std::int64_t want = sale.value("customerAddressID", std::int64_t{0});
      const rec::Json addresses = c->value("customerAddress", rec::Json::array());
      for (const rec::Json& a : addresses)
        if (a.value("id", std::int64_t{0}) == want || (want == 0 && &a == &addresses.front())) {
          o["customerAddress"] = a.value("address", std::string());
          o["customerAddressDescription"] = a.value("addressDescription", std::string());
        }
    };
}

// The tills, the hand-over and the customer accounts follow the payments the
// cashier's routes take: each payment is held by the user who took it (the
// hand-over moves it to another), and a payment on account ("Cari", 4) is a
// debt of the check's customer.
static void wireFigures(FakeBackOffice& office, OrderRoutes& orders, CashierRoutes& cashier, TillRoutes& till,
                        ApprovalRoutes& approvals, BalanceRoutes& balances, CustomerRoutes& customers) {
  (void)office;
  cashier.paid = [&approvals, &balances, &customers](const rec::Json& p) {
    approvals.addPayment(p.value("userID", 0), p);
    const std::int64_t customer = p.value("customerID", std::int64_t{0});
    if (p.value("paymentTypeID", 0) != 4 || customer <= 0) return;
    if (!balances.customer(customer)) {
      const rec::Json* c = customers.byId(customer);
      balances.addCustomer(customer, c ? c->value("name", std::string()) : std::string(),
                           c ? c->value("surname", std::string()) : std::string(),
                           c ? c->value("gsm", std::string()) : std::string());
    }
    balances.addMovement(customer, 1, p.value("amount", 0.0),
                         p.value("paymentDate", std::string()).substr(0, 19), "Cari",
                         p.value("checksID", std::int64_t{0}), p.value("checkNo", std::int64_t{0}));
  };
  cashier.paymentDeleted = [&approvals, &balances](const rec::Json& p) {
    const std::int64_t id = p.value("id", std::int64_t{0});
    for (auto& [user, list] : approvals.payments) {
      rec::Json kept = rec::Json::array();
      for (const rec::Json& held : list)
        if (held.value("id", std::int64_t{0}) != id) kept.push_back(held);
      list = kept;
    }
    // The account's debt of that payment goes with it.
    if (rec::Json* c = balances.customer(p.value("customerID", std::int64_t{0}))) {
      rec::Json& moves = (*c)["movements"];
      for (auto it = moves.begin(); it != moves.end(); ++it)
        if (it->value("checksID", std::int64_t{0}) == p.value("checksID", std::int64_t{0}) &&
            it->value("amount", 0.0) == p.value("amount", 0.0) &&
            it->value("accounting_transactions_type_id", 0) == 1) {
          moves.erase(it);
          break;
        }
    }
  };
  cashier.customerBalanceOf = [&balances](std::int64_t id) { return balances.balance(id); };
  // A payment on account collected is money in the collector's till.
  balances.collected = [&approvals, &cashier](const rec::Json& movement, const FakeSession* s) {
    rec::Json p = movement;
    p["id"] = cashier.nextPaymentId++;
    p["userID"] = s ? s->userId : 0;
    p["accounting_transactions_type_id"] = 0;
    approvals.addPayment(s ? s->userId : 0, p);
  };
  till.paymentsOf = [&approvals](int userId) {
    rec::Json all = rec::Json::array();
    for (const auto& [user, list] : approvals.payments)
      if (userId == 0 || user == userId)
        for (const rec::Json& p : list) all.push_back(p);
    return all;
  };
  till.saleOf = [&orders](std::int64_t checksId) -> const rec::Json* { return orders.anySale(checksId); };
}

// The sale of each vendor order and quick sale of the opening state that has
// none: one line of the order's amount (a product of the catalogue) and the
// order's notes. A prepared or
// dispatched order and a waiting quick sale are out of the kitchen; a
// delivered or cancelled one is closed.
// A package order of a customer the store does not know yet makes that
// customer (with the order's address), so that the order's detail names
// its customer and address.
static void seedVendorSales(OrderRoutes& orders, FloorRoutes& floor, KitchenRoutes& kitchen,
                            CustomerRoutes& customers, const rec::Json& products) {
  for (rec::Json& row : floor.vendorOrders) {
    const std::int64_t id = row.value("id", std::int64_t{0});
    const int kind = row.value("vendorTypeID", 0);
    if (id <= 0 || (kind != 2 && kind != 3 && kind != 4) || orders.anySale(id)) continue;
    const std::string fullName = row.value("customerName", std::string());
    if (kind == 4 && row.value("customerID", std::int64_t{0}) <= 0 && !fullName.empty()) {
      const std::size_t space = fullName.find(' ');
      const rec::Json made = customers.add(
          rec::Json{{"name", fullName.substr(0, space)},
                    {"surname", space == std::string::npos ? std::string() : fullName.substr(space + 1)},
                    {"gsm", ""},
                    {"customerAddress",
                     rec::Json::array({rec::Json{{"name", "Teslimat Adresi"},
                                                 {"address", row.value("customerAddress", std::string())},
                                                 {"isSelected", true}}})}});
      row["customerID"] = made.value("id", std::int64_t{0});
      if (!made["customerAddress"].empty())
        row["customerAddressID"] = made["customerAddress"][0].value("id", std::int64_t{0});
    }
    // A product of the catalogue: a package a kebab menu, a quick sale a
    // tea, a take-away a hamburger (at the order's amount).
    const std::int64_t productId = kind == 4 ? 801 : kind == 3 ? 604 : 401;
    const rec::Json* product = nullptr;
    for (const rec::Json& p : products)
      if (p.value("id", std::int64_t{0}) == productId) product = &p;
    const rec::Json line{{"name", product ? product->value("name", std::string()) : std::string()},
                         {"productID", product ? productId : 0},
                         {"quantity", 1.0},
                         {"amount", row.value("amount", 0.0)},
                         {"categoryID", product ? product->value("categoryID", std::int64_t{0}) : 0}};
    orders.addSale(rec::Json{
        {"id", id},
        {"checkNo", row.value("checkNo", 0)},
        {"vendorTypeID", kind},
        {"vendorID", row.value("vendorID", 0)},
        {"tableID", row.value("tableID", 0)},
        {"customerID", row.value("customerID", std::int64_t{0})},
        {"customerAddressID", row.value("customerAddressID", std::int64_t{0})},
        {"vendorNotes", row.value("vendorNotes", std::string())},
        {"paymentNote", row.value("paymentNote", std::string())},
        {"vendorDeliveryStatusID", row.value("vendorDeliveryStatusID", 0)},
        {"createDate", row.value("createDate", rec::Json())},
        {"check", rec::Json::array({rec::Json{
                      {"checkNo", 1},
                      {"orders", rec::Json::array({rec::Json{
                                     {"orderNo", 1}, {"ordersItem", rec::Json::array({line})}}})}}})}});
    const int status = row.value("vendorDeliveryStatusID", 0);
    if (status != 1) kitchen.readyChecks.insert(id);  // a waiting quick sale is cooked already
    if (status == 3 || status == 6 || status == 7) orders.closeSale(id);
  }
}

// The demo restaurant's devices: `kasa` holds the fiscal register "Kasa 1"
// (reached through the register's bridge on 127.0.0.1:9000) and the branch
// has an e-bill provider, so the bridge road, the receipt pop-ups and the
// register's cashier actions show; `garson1` holds the payment terminal
// "Ödeme Cihazı" (reached through the terminal link when the program's
// KESTRUN_PAYMENT_TERMINAL names the stand-in) and both scales, none chosen
// (weighing asks which); `garson2` holds the network scale "Kasa
// Terazisi" (127.0.0.1:7003) for the products sold by weight; the admin
// listens to the caller-ID line "Salon Hattı".
static void seedDemoDevices(FakeBackOffice& office, ConfigRoutes& config, const CashRegisterRoutes& registers,
                            const ScaleRoutes& scales) {
  SeedData& seed = office.seed();
  seed.branch["eBill_EDocumentProviderSettingID"] = 1;
  for (SeedUser& u : seed.users) {
    if (u.userName == QLatin1String("kasa") && !registers.registers.empty()) {
      rec::Json reg = registers.registers[0];
      reg["userGuid"] = u.user.value("guid", std::string());
      reg["isConnected"] = true;
      u.cashRegister = reg;
      u.user["cash_Register_ID"] = reg.value("id", 0);
    } else if (u.userName == QLatin1String("garson1") && registers.registers.size() > 1) {
      rec::Json reg = registers.registers[1];
      reg["userGuid"] = u.user.value("guid", std::string());
      reg["isConnected"] = true;
      u.cashRegister = reg;
      u.user["cash_Register_ID"] = reg.value("id", 0);
      // Both scales and none chosen yet: weighing asks which one.
      if (scales.scales.is_array() && scales.scales.size() > 1) {
        u.user["scales"] = scales.scales;
        u.user["scaleID"] = 0;
      }
    } else if (u.userName == QLatin1String("garson2") && scales.scales.is_array() && !scales.scales.empty()) {
      u.user["scales"] = rec::Json::array({scales.scales[0]});
      u.user["scaleID"] = scales.scales[0].value("id", 0);
    } else if (u.userName == QLatin1String("admin")) {
      u.user["callerID"] = "1,";
    }
  }
  config.callerIdDevices = rec::Json::array({rec::Json{{"ncid", "1"},
                                                       {"company_id", 1},
                                                       {"type_id", 1},
                                                       {"type_name", "Cidshow"},
                                                       {"is_use_ssl", false},
                                                       {"api_url", ""},
                                                       {"name", "Salon Hattı"}}});
}

// The demo's second terminal station: `garson3` (password 3333, no PIN pad)
// works with `garson1`'s payment terminal from another station. Its
// terminal payments, receipt recall, receipt cancel and end of day are
// relayed to the holder's station ("/api/payment/<kind>/p2p_communication",
// to the hub key of the register's holder), which runs them on the terminal
// and records them; the holder's reports come back as messages
// ("/api/instantmessaging/<guid>/sent_message"), which the back office shows
// on the requester's station as a hub message.
static void addDemoRelayStation(FakeBackOffice& office) {
  SeedData& seed = office.seed();
  const SeedUser* waiter = seed.userByName(QStringLiteral("garson2"), 1);
  const SeedUser* holder = seed.userByName(QStringLiteral("garson1"), 1);
  if (!waiter || !holder || holder->cashRegister.is_null() || seed.userByName(QStringLiteral("garson3"), 1))
    return;
  int id = 0;
  for (const SeedUser& u : seed.users) id = std::max(id, u.id);
  SeedUser u = *waiter;
  u.id = id + 1;
  u.userName = QStringLiteral("garson3");
  u.password = QStringLiteral("3333");  // demo data of the test peer
  u.pin = QString();
  u.pinPad = false;
  u.user["id"] = u.id;
  u.user["userName"] = "garson3";
  u.user["name"] = "Mert";
  u.user["surname"] = "Aydın";
  u.user["pin"] = "";
  u.user["isActivePinPad"] = false;
  u.user.erase("scales");
  u.user["scaleID"] = -1;
  const std::string guid =
      "a1000000-0000-4000-8000-" + QStringLiteral("%1").arg(u.id, 12, 10, QLatin1Char('0')).toStdString();
  u.user["guid"] = guid;
  // The holder's terminal: the register names its holder, not this user.
  u.cashRegister = holder->cashRegister;
  u.user["cash_Register_ID"] = u.cashRegister.value("id", 0);
  seed.users.push_back(std::move(u));
  office.route("PUT", QString::fromStdString("/api/instantmessaging/" + guid + "/sent_message"),
               [&office, guid](const FakeRequest& r, const FakeSession*) {
                 const rec::Json body = r.json();
                 const std::string text =
                     body.is_object() ? body.value("message", std::string()) : std::string();
                 const rec::Json message{{"id", 0},
                                         {"messageType", 1},
                                         {"subject", "Ödeme Cihazı"},
                                         {"body", text},
                                         {"sendUserName", "Ödeme Cihazı"},
                                         {"isOpenPopUp", true},
                                         {"data", ""}};
                 const rec::Json envelope{
                     {"UserGUID", guid},         {"CompanyGUID", office.seed().companyGuid().toStdString()},
                     {"ProcessType", 8},         {"ProcessValue", ""},
                     {"Values", message.dump()}, {"sound_id", 2}};
                 office.hub().pushText("ReceiveMessage", envelope.dump(), QString::fromStdString(guid));
                 return FakeBackOffice::ok(nullptr);
               });
}

// The demo's new platform order: POST "/demo/platform-order" (no session; a
// command on this machine sends it, as "/demo/ring" rings a call) puts a
// new, unconfirmed order of the delivery platform (YemekSepeti) for the first customer in
// the package list and announces it to every station as the back office
// does ("ReceiveMessage", a message of type 2 with the order's detail), so
// that the new-order pop-up opens. Answers the order's id.
// The order names its platform id ("vendorOrderID") in the sale
// ("checksVendor") as the back office does, so that every station tells two
// orders apart. It reaches the kitchen when it is confirmed: until then the
// kitchen display holds it back, and the confirmation pushes the displays'
// reload ("KitchenDisplay" process type 16), as a sent order does.
// Its confirm and reject ("/api/order/OrderConfirmation") answer on it: a
// confirmed order stays new for the kitchen and the courier, a rejected one
// is cancelled with the reason's text, never reaches the kitchen's cards and
// is listed among the display's cancelled package orders. Either
// answer is on the order's record ("/api/order/GetVendorOrderDetail"), so a
// station that still shows the order learns it was answered.
static void addDemoPlatformOrders(FakeBackOffice& office, FloorRoutes& floor, OrderRoutes& orders,
                                  CustomerRoutes& customers, CourierRoutes& couriers,
                                  KitchenRoutes& kitchen) {
  couriers.cancelCategories = PackageRoutes::demoCancelCategories();  // the reasons' texts
  couriers.answered = [&orders, &kitchen, &office](const rec::Json& row) {
    const std::int64_t id = row.value("id", std::int64_t{0});
    if (rec::Json* sale = orders.anySale(id)) {
      (*sale)["isVendorConfirm"] = row["isVendorConfirm"];
      (*sale)["vendorDeliveryStatusID"] = row["vendorDeliveryStatusID"];
    }
    if (row.value("vendorDeliveryStatusID", 0) == 6) {
      // Never cooked: the rejected order is closed and stays off the
      // kitchen's cards (the day's checks leave it out too); the display
      // lists it among the cancelled package orders.
      orders.closeSale(id);
      kitchen.cancelChecks.push_back(rec::Json{{"id", id},
                                               {"vendorTypeID", 4},
                                               {"checkNo", std::to_string(row.value("checkNo", 0))},
                                               {"customerName", row.value("customerName", std::string())},
                                               {"tableName", row.value("vendorName", std::string())},
                                               {"vendorNotes", row.value("cancelReason", std::string())},
                                               {"lastOrderDate", row.value("createDate", rec::Json())},
                                               {"orderDate", row.value("createDate", rec::Json())},
                                               {"orderItems", rec::Json::array()}});
    } else {
      kitchen.readyChecks.erase(id);  // confirmed: the kitchen cooks it
    }
    QTimer::singleShot(0, &office, [&kitchen] {
      if (kitchen.pushOnChange) kitchen.pushKitchen(16);
    });
  };
  office.route(
      "POST", "/demo/platform-order",
      [&office, &floor, &orders, &customers, &couriers, &kitchen](const FakeRequest&, const FakeSession*) {
        const rec::Json* customer = customers.customers.empty() ? nullptr : &customers.customers.front();
        const std::int64_t customerId = customer ? customer->value("id", std::int64_t{0}) : 0;
        const std::int64_t addressId = customer ? customer->value("addressID", std::int64_t{0}) : 0;
        const std::string now =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
        const double amount = 185.0;
        rec::Json row = floor.addVendorOrder(rec::Json{{"vendorTypeID", 4},
                                                       {"vendorID", 2},
                                                       {"vendorName", "YemekSepeti"},
                                                       {"vendorDeliveryStatusID", 1},
                                                       {"customerID", customerId},
                                                       {"customerAddressID", addressId},
                                                       {"customerName", customers.nameOf(customerId)},
                                                       {"customerAddress", customers.addressText(addressId)},
                                                       {"amount", amount},
                                                       {"createDate", now},
                                                       {"paymentNote", "Kapıda kredi kartı"}});
        const std::int64_t id = row.value("id", std::int64_t{0});
        row["vendorOrderID"] = "PLT-" + std::to_string(id);
        row["vendorCheckNo"] = "YS-" + std::to_string(id);
        row["paymentRequestTypeName"] = "Kredi Kartı";
        row["isVendorConfirm"] = nullptr;
        floor.putVendorOrder(row);
        // A kebab menu of the catalogue, as the platform's menu maps it.
        const rec::Json* product = nullptr;
        for (const rec::Json& p : office.seed().products)
          if (p.value("id", std::int64_t{0}) == 801) product = &p;
        const rec::Json line{
            {"name", product ? product->value("name", std::string()) : std::string("Paket sipariş")},
            {"productID", product ? 801 : 0},
            {"quantity", 1.0},
            {"amount", amount},
            {"categoryID", product ? product->value("categoryID", std::int64_t{0}) : 0}};
        orders.addSale(rec::Json{
            {"id", id},
            {"checkNo", row.value("checkNo", 0)},
            {"vendorTypeID", 4},
            {"vendorID", 2},
            {"vendorName", "YemekSepeti"},
            {"vendorOrderID", row["vendorOrderID"]},
            {"vendorCheckNo", row["vendorCheckNo"]},
            {"isVendorConfirm", nullptr},
            {"customerID", customerId},
            {"customerAddressID", addressId},
            {"paymentNote", row.value("paymentNote", std::string())},
            {"vendorDeliveryStatusID", 1},
            {"createDate", now},
            {"check", rec::Json::array({rec::Json{
                          {"checkNo", 1},
                          {"orders", rec::Json::array({rec::Json{
                                         {"orderNo", 1}, {"ordersItem", rec::Json::array({line})}}})}}})}});
        rec::Json address{{"id", 0}, {"companyID", 1}, {"customerID", 0}};
        if (customer && customer->contains("customerAddress") && (*customer)["customerAddress"].is_array())
          for (const rec::Json& a : (*customer)["customerAddress"])
            if (a.value("id", std::int64_t{0}) == addressId || address.value("id", std::int64_t{0}) == 0)
              address = a;
        const rec::Json detail{{"customer", customer ? *customer : rec::Json::object()},
                               {"customerAddress", address},
                               {"paymentNote", row.value("paymentNote", std::string())},
                               {"vendorNote", ""},
                               {"vendorOrderID", row["vendorOrderID"]},
                               {"paymentRequestTypeName", row["paymentRequestTypeName"]},
                               {"checksVendor", orders.anySale(id) ? *orders.anySale(id) : row},
                               {"autoConfirmTimeOut", 120}};
        couriers.details[id] = detail;   // what confirm and reject answer on
        kitchen.readyChecks.insert(id);  // not the kitchen's until it is confirmed
        const rec::Json message{{"id", 0},
                                {"messageType", 2},
                                {"subject", "Yeni platform siparişi"},
                                {"body", "Yeni sipariş: " + customers.nameOf(customerId)},
                                {"isOpenPopUp", true},
                                {"data", detail.dump()}};
        const rec::Json envelope{
            {"UserGUID", ""},           {"CompanyGUID", office.seed().companyGuid().toStdString()},
            {"ProcessType", 8},         {"ProcessValue", ""},
            {"Values", message.dump()}, {"sound_id", 2}};
        office.hub().pushText("ReceiveMessage", envelope.dump());
        floor.pushProcess(6);  // the package lists reload
        return FakeBackOffice::ok(id);
      },
      true);
}

// The demo's hand-over code switch: POST "/demo/hand-over-code?on=1" (no
// session; a command on this machine sends it) has the branch require the
// codes of a till hand-over at the next login, "?on=0" no longer. Answers
// whether it is on.
static void addDemoHandOverCodeSwitch(FakeBackOffice& office) {
  office.route(
      "POST", "/demo/hand-over-code",
      [&office](const FakeRequest& r, const FakeSession*) {
        const QString on = r.query.queryItemValue(QStringLiteral("on"));
        if (on != QLatin1String("0") && on != QLatin1String("1"))
          return FakeBackOffice::invalid("on=0 ya da on=1");
        office.seed().branch["isRequestReconciliationsCode"] = on == QLatin1String("1");
        return FakeBackOffice::ok(on == QLatin1String("1"));
      },
      true);
}

void addDemoRoutes(FakeBackOffice& office, bool packageOrders) {
  // One store: every route set below reads and writes the same sales,
  // tables, vendor orders, customers, payments, till and days. Where two
  // screens use one path, one route set answers it and the other is told to
  // leave it (the office refuses a path answered twice).
  addBaseRoutes(office, /*caseTransactions=*/false);  // the approvals answer them from the till
  ConfigRoutes& config = addConfigRoutes(office);
  OrderRoutes& orders = addOrderRoutes(office);
  CustomerRoutes& customers = addCustomerRoutes(office);
  HomeRoutes& home = addHomeRoutes(office, /*messageCount=*/false);  // the inbox's count
  // One announcement the staff has read already: it is listed, and opens,
  // without popping up at every login.
  const int menuNews =
      home.addAnnouncement("Yeni tatlı menüsü",
                           "Bu haftadan itibaren künefe ve baklava porsiyonları menüde. Siparişlerde tatlı "
                           "kategorisinden seçebilirsiniz.");
  if (HomeRoutes::Item* read = home.find(menuNews)) read->isRead = true;
  addMessageRoutes(office).seedDemo();
  FloorRoutes& floor = addFloorRoutes(office);
  // A quick sale that was sent waits in the quick-sale list, and every POS
  // page showing it reloads.
  orders.quickSaleChanged = [&floor](const rec::Json& row) {
    floor.putVendorOrder(row);
    floor.pushQuickSaleReload();
  };
  EntryRoutes& entry = addEntryRoutes(office, &orders, &customers);
  addProductRoutes(office);
  addPavoRoutes(office, /*payments=*/false);  // the cashier's routes record payments on the sale
  PrintRoutes& print = addPrintRoutes(office);
  reportjobs::queueDemo(print, 601);
  TillRoutes& till = addTillRoutes(office, &print);
  ApprovalRoutes& approvals = addApprovalRoutes(office, till);
  approvals.seedDemo();
  DayRoutes& day = addDayRoutes(office);
  // Sales belong to the day open when they start; the day pages list and
  // divide them with the day's own checks.
  orders.openPeriodId = [&day]() -> std::int64_t {
    const rec::Json* open = day.openPeriod();
    return open ? open->value("id", std::int64_t{0}) : 0;
  };
  // A platform order that was rejected was never a sale.
  day.sales = [&orders] {
    std::vector<rec::Json*> all;
    const auto rejected = [](const rec::Json& sale) {
      const auto it = sale.find("isVendorConfirm");
      return it != sale.end() && it->is_boolean() && !it->get<bool>();
    };
    for (auto& [id, sale] : orders.sales) all.push_back(&sale);
    for (auto& [id, sale] : orders.closedSales)
      if (!rejected(sale)) all.push_back(&sale);
    return all;
  };
  ActionRoutes& actions =
      addActionRoutes(office, orders, /*fireUp=*/false);  // the kitchen's fire-up releases held lines too
  // A refund queues the return slip of the lines taken back, for the kitchen
  // printer (the seed's second).
  actions.refunded = [&print, &office](const rec::Json& sale, const rec::Json& order,
                                       const rec::Json& lines) {
    const rec::Json& printers = office.seed().printers;
    if (!printers.is_array() || printers.empty()) return;
    rec::Json taken = order;
    taken["ordersItem"] = lines;
    rec::Json o = kitchenOrder(sale, taken, printers.size() > 1 ? printers[1] : printers[0],
                               tableNameOf(office.seed().tables, sale));
    o["title"] = "İade";
    if (print.describeCustomer) print.describeCustomer(sale, o);
    print.queueJob("ReturnOrder", rec::Json::array({o}));
  };
  addMenuRoutes(office, orders, &customers,
                /*serviceFeeCancel=*/false);  // the cashier actions take the fee off
  CashierRoutes& cashier = addCashierRoutes(office, orders, &floor);
  wirePrintJobs(office, orders, entry, print, &cashier, &customers);
  cashier.customerOf = [&customers](std::int64_t id) { return customers.byId(id); };
  // A quick sale paid in full at the cashier is done: it leaves the waiting list.
  // A package on its way paid in full (the courier took the money) is
  // delivered.
  // Its row names the user who closed it (who took its last payment).
  cashier.saleClosed = [&floor, &office, &cashier](std::int64_t checksId) {
    const std::vector<rec::Json> payments = cashier.paymentsOf(checksId);
    std::string closer;
    if (!payments.empty())
      for (const SeedUser& u : office.seed().users)
        if (u.id == payments.back().value("userID", 0))
          closer = u.user.value("name", std::string()) + " " + u.user.value("surname", std::string());
    for (rec::Json& row : floor.vendorOrders)
      if (row.value("id", std::int64_t{0}) == checksId && !closer.empty()) row["closedUser"] = closer;
    for (rec::Json& row : floor.vendorOrders)
      if (row.value("id", std::int64_t{0}) == checksId && row.value("vendorTypeID", 0) == 3 &&
          row.value("vendorDeliveryStatusID", 0) == 2) {
        row["vendorDeliveryStatusID"] = 3;
        floor.pushQuickSaleReload();
      } else if (row.value("id", std::int64_t{0}) == checksId && row.value("vendorTypeID", 0) == 4 &&
                 row.value("vendorDeliveryStatusID", 0) == 2) {
        row["vendorDeliveryStatusID"] = 3;
        row["closeDate"] = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
        row["deliveredDate"] = row["closeDate"];
        floor.pushProcess(6);
      }
  };
  // A quick sale sent with its payment is paid in full by the cashier's
  // routes: it closes, and the payment counts in the till.
  orders.payInFull = [&cashier](std::int64_t checksId, const rec::Json& type, const FakeSession* s) {
    cashier.payWithOrder(checksId, type, s);
  };
  addCashierActionRoutes(office, orders, cashier);
  CashRegisterRoutes& registers = addCashRegisterRoutes(office);
  registers.seedDemo();
  EDocumentRoutes& edocuments = addEDocumentRoutes(office, &orders, &customers);
  // A sale of an e-bill branch closed on a fiscal register's receipt gets its
  // e-archive bill, which the register prints (through the print server's
  // bridge).
  cashier.saleClosed = [&office, &orders, &edocuments, &print, &cashier,
                        closed = cashier.saleClosed](std::int64_t checksId) {
    if (closed) closed(checksId);
    if (office.seed().branch.value("eBill_EDocumentProviderSettingID", 0) == 0) return;
    const auto numbers = edocuments.receiptNumbers.find(checksId);
    if (numbers == edocuments.receiptNumbers.end() ||
        numbers->second.queryItemValue(QStringLiteral("okc_serial_no")).isEmpty())
      return;
    const rec::Json* sale = orders.anySale(checksId);
    if (!sale) return;
    double discounts = 0.0;
    for (const rec::Json& p : cashier.paymentsOf(checksId))
      if (p.value("paymentTypeID", 0) == 9) discounts += p.value("amount", 0.0);
    print.queueJob("EBill", demofigures::eBillOf(*sale, numbers->second, discounts));
  };
  KitchenRoutes& kitchen = addKitchenRoutes(office, &orders);
  kitchen.customerNameOf = [&customers](const rec::Json& sale) {
    return customers.nameOf(sale.value("customerID", std::int64_t{0}));
  };
  addStockRoutes(office);
  addAdminRoutes(office);
  BalanceRoutes& balances = addBalanceRoutes(office, &print);
  balances.seedDemo();  // the customer types
  // The opening accounts are the customer store's customers (so that a
  // customer's card opens from the balance report): Ayşe Yılmaz owes from a
  // check on account of last month and one of today, Zeynep Kaya (staff) is
  // even; Mehmet Demir has no account yet.
  balances.customers = rec::Json::array();
  {
    const std::string today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const std::string lastMonth =
        QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    if (const rec::Json* ayse = customers.byId(41)) {
      balances.addCustomer(41, ayse->value("name", std::string()), ayse->value("surname", std::string()),
                           ayse->value("gsm", std::string()));
      balances.addMovement(41, 1, 250.0, lastMonth + "T12:30:00", "Cari", 1201, 37);
      balances.addMovement(41, 2, 100.0, lastMonth + "T18:00:00", "Nakit", 0, 0, "Ay sonu ödemesi");
      balances.addMovement(41, 1, 84.5, today + "T13:15:00", "Cari", 1250, 41);
    }
    const rec::Json zeynep = customers.add(rec::Json{
        {"id", 43}, {"name", "Zeynep"}, {"surname", "Kaya"}, {"gsm", "05441112233"}, {"customerTypeID", 2}});
    const std::int64_t zeynepId = zeynep.value("id", std::int64_t{0});
    balances.addCustomer(zeynepId, "Zeynep", "Kaya", "05441112233", 2);
    balances.addMovement(zeynepId, 1, 40.0, lastMonth + "T09:00:00", "Cari", 1188, 12);
    balances.addMovement(zeynepId, 2, 40.0, lastMonth + "T20:00:00", "Nakit");
  }
  wireFigures(office, orders, cashier, till, approvals, balances, customers);
  // A take-away or package order that was sent waits in the package list
  // with its customer's name and address.
  orders.deliveryOrderSent = [&floor, &customers](const rec::Json& sent) {
    rec::Json row = sent;
    row["customerName"] = customers.nameOf(sent.value("customerID", std::int64_t{0}));
    row["customerAddress"] = customers.addressText(sent.value("customerAddressID", std::int64_t{0}));
    floor.putVendorOrder(row);
    floor.pushProcess(6);  // VendorStatus: the package lists reload
  };
  // The courier page lists the package orders of the same list; the Order
  // page's routes serve the detail, the package routes the shared actions.
  CourierRoutes& couriers = addCourierRoutes(office, false, &floor);
  if (packageOrders) couriers.seedDemo();
  ReportRoutes& reports = addReportRoutes(office, &day);
  reports.seedDemo();
  reports.caseReportFor = [&till](const rec::Json& body) { return demofigures::caseReport(till, body); };
  reports.statusLinesFor = [&actions](std::int64_t status) {
    rec::Json lines = rec::Json::array();
    for (const rec::Json& l : actions.statusLog)
      if (l.value("status", 0) == status) {
        rec::Json line = l;
        line.erase("status");
        lines.push_back(line);
      }
    return lines;
  };
  // Test calls of the caller-ID devices page ring as calls of the demo's
  // customers (or unknown callers) and land in the call history.
  addCallerIdRoutes(office, config, &customers);
  // The scale devices page lists a network scale and a serial one.
  ScaleRoutes& scales = addScaleRoutes(office);
  scales.seedDemo();
  seedDemoDevices(office, config, registers, scales);
  addDemoRelayStation(office);
  // The package actions with cancel reasons; orders in every state, couriers
  // and history when asked for.
  PackageRoutes& packages = addPackageRoutes(office, floor);
  packages.cancelCategories = PackageRoutes::demoCancelCategories();
  if (packageOrders) packages.seedDemo();
  // Every vendor order is a sale of the one store (its detail, its cashier
  // page, the kitchen); a delivered or cancelled one is closed.
  seedVendorSales(orders, floor, kitchen, customers, office.seed().products);
  // The opening sales belong to the open day.
  for (rec::Json* sale : day.sales())
    if (sale->value("periodsID", std::int64_t{0}) == 1) (*sale)["periodsID"] = orders.openPeriodId();
  packages.changed = [&orders](const rec::Json& row) {
    const int status = row.value("vendorDeliveryStatusID", 0);
    if (status == 3 || status == 6 || status == 7) orders.closeSale(row.value("id", std::int64_t{0}));
  };
  DynamicReportRoutes& sales = addDynamicReportRoutes(office);
  sales.seedDemo();  // the layout; the figures follow the demo's sales
  // A drill-down (an empty query) is of the filter of the sales report shown last.
  sales.refresh = [&office, &cashier, &orders, &sales,
                   shown = std::make_shared<QUrlQuery>()](const QUrlQuery& query) {
    if (!query.isEmpty()) *shown = query;
    sales.salesTables = demofigures::salesTables(office, cashier, orders, *shown);
    sales.detailTables["category_sales"] = demofigures::categoryDetails(office, cashier, orders, *shown);
  };
  PerfReportRoutes& perf = addPerfReportRoutes(office, &print);
  // The till, courier and order density figures follow the demo.
  perf.refresh = [&office, &cashier, &floor, &orders, &perf] {
    perf.caseAndCarrier = demofigures::casePerformance(office, cashier, floor);
    perf.density = demofigures::orderDensity(office, orders);
  };
  addDemoPlatformOrders(office, floor, orders, customers, couriers, kitchen);
  addDemoHandOverCodeSwitch(office);
}
