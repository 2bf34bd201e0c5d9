// Small helpers shared by the route files of the fake back office.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"
#include "platform/json/Record.h"

namespace fakeroutes {

// `j` completed with every key of `defaults` it lacks: the keys of the
// defaults first (in their order, `j`'s value where it has one), then `j`'s
// other keys.
inline rec::Json withDefaults(const rec::Json& defaults, const rec::Json& j) {
  rec::Json out = rec::Json::object();
  for (auto it = defaults.begin(); it != defaults.end(); ++it)
    out[it.key()] = j.contains(it.key()) ? j[it.key()] : it.value();
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!out.contains(it.key())) out[it.key()] = it.value();
  return out;
}

// A key of a request body or a record, read leniently: 0 or "" when `j` is
// no object or the key holds no value of that type.
inline std::int64_t idOf(const rec::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}
// A number's whole part (a fraction cut off).
inline std::int64_t intOf(const rec::Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return 0;
  return it->is_number_integer() ? it->get<std::int64_t>() : static_cast<std::int64_t>(it->get<double>());
}
inline double numberOf(const rec::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}
inline std::string textOf(const rec::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Whether `body` is an object of exactly `keys`, in that order (as the app
// writes a request).
inline bool keysInOrder(const rec::Json& body, const std::vector<std::string>& keys) {
  if (!body.is_object() || body.size() != keys.size()) return false;
  std::size_t i = 0;
  for (auto it = body.begin(); it != body.end(); ++it, ++i)
    if (it.key() != keys[i]) return false;
  return true;
}

// A message of the office's company as the back office pushes it on the hub
// ("ReceiveMessage", "KitchenDisplay", …): `processType` with its `values`
// (a JSON text or empty).
inline rec::Json hubMessage(const FakeBackOffice& office, int processType, const std::string& values) {
  return rec::Json{{"UserGUID", ""},
                   {"CompanyGUID", office.seed().companyGuid().toStdString()},
                   {"ProcessType", processType},
                   {"ProcessValue", ""},
                   {"Values", values},
                   {"sound_id", 2}};
}

// An optional demo file of the office's seed folder: null when it is missing,
// discarded when it is no JSON.
inline rec::Json optionalSeedFile(FakeBackOffice& office, const QString& name) {
  QFile file(QDir(office.seed().folder).filePath(name));
  if (!file.open(QIODevice::ReadOnly)) return rec::Json();
  return rec::Json::parse(file.readAll().toStdString(), nullptr, false);
}

// Serves a spreadsheet at `path` (no session needed, as the storage host's
// links): the file of its "v" query in `*files` (an export's own link), else
// `*latest`. The link is the office's url() followed by `path`.
inline void serveSpreadsheet(FakeBackOffice& office, const QString& path, const QByteArray* latest,
                             const std::map<QString, QByteArray>* files = nullptr) {
  office.route(
      "GET", path,
      [latest, files](const FakeRequest& r, const FakeSession*) {
        FakeReply reply;
        const QString version = r.query.queryItemValue(QStringLiteral("v"));
        const auto file = files ? files->find(version) : std::map<QString, QByteArray>::const_iterator();
        if (files && !version.isEmpty() && file == files->end()) {
          reply.status = 404;
          reply.body = "Dosya bulunamadı";
          reply.contentType = "text/plain; charset=utf-8";
          return reply;
        }
        reply.body = files && !version.isEmpty() ? file->second : *latest;
        reply.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        return reply;
      },
      true);
}

// The answer to an export whose file is `latest`: the file is kept as the
// export's own version in `files` (`exports` counts them) and the answer is
// its link, `fixedLink` when one is set, else the office's file at `path`
// (served by serveSpreadsheet) with the version.
inline FakeReply exportLink(const FakeBackOffice& office, const QString& path, const std::string& fixedLink,
                            const QByteArray& latest, std::map<QString, QByteArray>& files, int& exports) {
  const QString version = QString::number(++exports);
  files[version] = latest;
  const std::string link =
      fixedLink.empty() ? (office.url() + path + QStringLiteral("?v=") + version).toStdString() : fixedLink;
  return FakeBackOffice::ok(rec::Json(link));
}

// The VAT rate in percent of a product's "kdvRateID": 1 the restaurant rate
// of 10 %, 2 the general 20 %, 3 the reduced 1 %, 4 exempt; a product without
// one sells at the restaurant rate.
inline double vatRate(std::int64_t kdvRateId) {
  switch (kdvRateId) {
    case 2:
      return 20.0;
    case 3:
      return 1.0;
    case 4:
      return 0.0;
    default:
      return 10.0;
  }
}

// A payment record of the back office with every key at its default.
inline rec::Json paymentDefaults() {
  return rec::Json{{"accounting_transactions_type_id", 0},
                   {"id", 0},
                   {"amount", 0.0},
                   {"isShowDiscountsInCheck", false},
                   {"checksID", 0},
                   {"customerID", 0},
                   {"checkNo", 0},
                   {"paymentTypeID", 0},
                   {"status", 1},
                   {"payNote", "-"},
                   {"userName", nullptr},
                   {"bankID", 0},
                   {"userID", 0},
                   {"customerName", nullptr},
                   {"paymentDate", nullptr},
                   {"approval", false},
                   {"name", nullptr},
                   {"paymentTypeName", ""},
                   {"companyID", 0},
                   {"creditCardID", 0},
                   {"currencyTypeID", 1},
                   {"currencyTypeSymbol", nullptr},
                   {"currencyTypeCode", nullptr},
                   {"cashregister_index", 0},
                   {"refCode", ""},
                   {"tableName", nullptr}};
}

}  // namespace fakeroutes
