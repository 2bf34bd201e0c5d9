/*
 * Keeps customers as whole JSON records with their addresses inside, and answers searches, saves
 * and deletes over that list. Seed data, tests and the save route all store through
 * CustomerRoutes::add(), which hands out ids and completes addresses. Address saves instead edit
 * the stored record in place, drawing from the same address counter. Ids start above 0, so 0 or
 * less can mean "new" or "none" throughout.
 */
#include "routes_customers.h"

#include <QObject>
#include <QString>
#include <algorithm>

#include "route_helpers.h"

namespace {

using Json = rec::Json;

using fakeroutes::idOf;
using fakeroutes::textOf;

// The id of 0 makes an address sent without one count as new.
Json addressDefaults() {
  return Json{{"id", 0},
              {"isSelected", false},
              {"companyID", 0},
              {"name", ""},
              {"address", ""},
              {"addressDescription", ""},
              {"vendorAddressID", nullptr},
              {"customerID", 0},
              {"guid", nullptr},
              {"navigationAddress", nullptr}};
}

// A missing or non-numeric value gives 0, which add() never stores as an id, so the lookups simply
// find nothing.
std::int64_t queryId(const FakeRequest& r, const char* key) {
  return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toLongLong();
}

// One matching field is enough, and the word may stand anywhere in it: "532" finds a gsm of
// "05321112233". The phone is searched too.
bool holds(const Json& c, const QString& word) {
  for (const char* key : {"name", "surname", "gsm", "phone"})
    if (QString::fromStdString(textOf(c, key)).contains(word, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// Both adds and replaces: a record whose id is already stored takes the old one's place.
Json CustomerRoutes::add(Json customer) {
  if (idOf(customer, "id") <= 0) customer["id"] = nextCustomerId++;
  const std::int64_t id = idOf(customer, "id");
  // Keeps the counter above every id seen here. With the counter at 100, a given id of 250 moves
  // it to 251, while a given id of 7 leaves it at 100.
  nextCustomerId = std::max(nextCustomerId, id + 1);
  Json addresses = Json::array();
  if (customer.contains("customerAddress") && customer["customerAddress"].is_array()) {
    for (const auto& a : customer["customerAddress"]) {
      Json full = fakeroutes::withDefaults(addressDefaults(), a);
      if (idOf(full, "id") <= 0) full["id"] = nextAddressId++;
      nextAddressId = std::max(nextAddressId, idOf(full, "id") + 1);
      // The owner's id wins over whatever the address was sent with.
      full["customerID"] = id;
      addresses.push_back(full);
    }
  }
  // Set even when no list was sent, so a stored customer has an array here and the address routes
  // can loop over it.
  customer["customerAddress"] = addresses;
  // A chosen address is kept; otherwise the first becomes the chosen one. With no addresses the
  // field is left alone.
  if (idOf(customer, "addressID") <= 0 && !addresses.empty()) customer["addressID"] = addresses[0]["id"];
  // Replacing in place keeps the customer's position in the list, and with it the order of search
  // results.
  for (auto& existing : customers) {
    if (idOf(existing, "id") == id) {
      existing = customer;
      return existing;
    }
  }
  customers.push_back(customer);
  return customers.back();
}

// The pointer reaches into the vector, so adding or deleting a customer can make it invalid.
Json* CustomerRoutes::byId(std::int64_t id) {
  for (auto& c : customers)
    if (idOf(c, "id") == id) return &c;
  return nullptr;
}

std::string CustomerRoutes::nameOf(std::int64_t customerId) const {
  for (const auto& c : customers) {
    if (idOf(c, "id") != customerId) continue;
    std::string name = textOf(c, "name");
    const std::string surname = textOf(c, "surname");
    // The space is added only with a surname, so a customer without one has no trailing blank.
    if (!surname.empty()) name += " " + surname;
    return name;
  }
  return {};
}

// Looks through all customers, as the caller has only the address id.
std::string CustomerRoutes::addressText(std::int64_t addressId) const {
  for (const auto& c : customers)
    for (const auto& a : c.value("customerAddress", Json::array()))
      if (idOf(a, "id") == addressId) return textOf(a, "address");
  return {};
}

CustomerRoutes& addCustomerRoutes(FakeBackOffice& office) {
  auto* state = new CustomerRoutes;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  const Json seed = fakeroutes::optionalSeedFile(office, QStringLiteral("customers.json"));
  // Anything but an array leaves the store empty. Going through add() also lifts the counters past
  // the ids in the file.
  if (seed.is_array())
    for (const auto& c : seed) state->add(c);

  office.route("POST", "/api/Customer/search", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const std::int64_t id = body.is_object() ? idOf(body, "customerId") : 0;
    const QString word =
        QString::fromStdString(body.is_object() ? textOf(body, "word") : std::string()).trimmed();
    Json list = Json::array();
    for (const auto& c : state->customers) {
      // An id above 0 decides alone and the word is then ignored. With neither an id nor a word,
      // no customer matches.
      if (id > 0 ? idOf(c, "id") == id : (!word.isEmpty() && holds(c, word))) list.push_back(c);
    }
    return FakeBackOffice::ok(list);
  });

  office.route("POST", "/api/Customer/getcustomer", [state](const FakeRequest& r, const FakeSession*) {
    const std::int64_t id = idOf(r.json(), "id");
    if (id <= 0) return FakeBackOffice::ok(nullptr);
    Json* c = state->byId(id);
    if (!c) return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"), 200);
    return FakeBackOffice::ok(*c);
  });

  office.route("POST", "/api/Customer/updatecustomer", [state](const FakeRequest& r, const FakeSession*) {
    Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz müşteri"), 200);
    if (textOf(body, "name").empty())
      return FakeBackOffice::invalid(QStringLiteral("Müşteri adı boş olamaz"), 200);
    const std::int64_t id = idOf(body, "id");
    // Checked here because add() would store an unknown id as a new customer instead of refusing
    // it.
    if (id > 0) {
      Json* existing = state->byId(id);
      if (!existing) return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"), 200);
      // The whole customer is replaced by what is sent, addresses included.
    }
    return FakeBackOffice::ok(state->add(body));
  });

  // Serves both address routes: the id in the body, not the path, decides between editing and
  // adding.
  auto saveAddress = [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz adres"), 200);
    Json* customer = state->byId(idOf(body, "customerID"));
    if (!customer) return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"), 200);
    Json full = fakeroutes::withDefaults(addressDefaults(), body);
    Json& list = (*customer)["customerAddress"];
    if (idOf(full, "id") > 0) {
      // Only this customer's addresses are searched, so an address id of another customer is
      // refused and cannot be moved over.
      for (auto& a : list) {
        if (idOf(a, "id") != idOf(full, "id")) continue;
        a = full;
        return FakeBackOffice::ok(a);
      }
      return FakeBackOffice::invalid(QStringLiteral("Adres bulunamadı"), 200);
    }
    full["id"] = state->nextAddressId++;
    list.push_back(full);
    return FakeBackOffice::ok(full);
  };
  office.route("POST", "/api/CustomerAddress/updatecustomeraddress", saveAddress);
  office.route("POST", "/api/CustomerAddress/newcustomeraddress", saveAddress);

  office.route("GET", "/api/customeraddress/get_by_customer_id",
               [state](const FakeRequest& r, const FakeSession*) {
                 Json* customer = state->byId(queryId(r, "customer_id"));
                 // An unknown customer gets an empty list, not a refusal.
                 return FakeBackOffice::ok(customer ? customer->value("customerAddress", Json::array())
                                                    : Json::array());
               });

  office.route("GET", "/api/customer/delete", [state](const FakeRequest& r, const FakeSession*) {
    const std::int64_t id = queryId(r, "customer_id");
    const auto before = state->customers.size();
    // The addresses live inside the record and go with it. An unchanged size afterwards means the
    // id was not there.
    std::erase_if(state->customers, [id](const Json& c) { return idOf(c, "id") == id; });
    if (before == state->customers.size())
      return FakeBackOffice::invalid(QStringLiteral("Müşteri bulunamadı"), 200);
    return FakeBackOffice::ok(true);
  });

  office.route("GET", "/api/customeraddress/delete", [state](const FakeRequest& r, const FakeSession*) {
    const std::int64_t id = queryId(r, "address_id");
    for (auto& c : state->customers) {
      Json& list = c["customerAddress"];
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (idOf(*it, "id") != id) continue;
        list.erase(it);
        // Leaves at once, because the erase has made the loop's iterator invalid.
        return FakeBackOffice::ok(true);
      }
    }
    return FakeBackOffice::invalid(QStringLiteral("Adres bulunamadı"), 200);
  });

  return *state;
}
