// The fake back office's in-memory state, loaded from a seed folder of JSON
// files written in the back office's own shapes (see seed/make_seed.py):
// company.json, branch.json, users.json, roles.json, tables.json,
// categories.json, products.json, printers.json, paymentTypes.json,
// settings.json. Routes read it and change it; nothing is written back.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/json/Record.h"

struct SeedUser {
  int id = 0;
  QString userName;
  QString password;  // demo data of the seed
  QString pin;
  int roleId = 0;
  bool pinPad = false;
  rec::Json user;          // the `Users` object as the back office sends it
  rec::Json cashRegister;  // the fiscal register the user holds (null: none)
};

class SeedData {
 public:
  // Throws std::runtime_error naming the file that is missing or not JSON.
  static SeedData load(const QString& folder);

  const SeedUser* userByName(const QString& userName, int companyId) const;
  const SeedUser* userById(int id) const;
  // The role's menu tree ("userRole" of a session); an empty list when the
  // role is unknown.
  rec::Json roleMenus(int roleId) const;
  // A printer by id, or null.
  rec::Json printer(int id) const;

  int companyId() const;
  QString companyGuid() const;
  QString productVersion() const;

  QString folder;
  rec::Json company;
  rec::Json branch;
  std::vector<SeedUser> users;
  rec::Json roles;
  rec::Json tables;
  rec::Json categories;
  rec::Json products;
  rec::Json printers;
  rec::Json paymentTypes;
  rec::Json settings;

  // Filled by routes.
  std::vector<rec::Json> errorLogs;
  std::vector<rec::Json> locations;
  rec::Json printJobs = rec::Json::array();
};
