// The fire-up (course release) records: the items of the branch that wait to
// be released to the kitchen, by table and category, and the two bodies.
//
//   POST "/api/fireup/gets"  FireUpListParameter  → a list of FireUpTable
//   POST "/api/fireup/set"   FireUpSetParameter   → not looked at
//
//   auto tables = answer.result.readList<FireUpTable>();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

// One order item waiting to be fired up.
struct FireUp {
  std::int64_t orderItemID = 0;
  std::int64_t orderID = 0;
  std::int64_t tableID = 0;
  std::string tableName;
  std::int64_t checksID = 0;
  std::int64_t userID = 0;
  std::string userName;
  LocalDateTime fireUpTime = localNow();
  std::int64_t fireUpDuration = 0;
  std::int64_t fireUpUserID = 0;
  std::string fireUpUserName;
  std::string productName;
  std::string categoryName;
  LocalDateTime orderDate = localNow();

  // Required: the ids, "fireUpDuration" and "categoryName". The dates are
  // optional (the moment of reading; an unreadable one is logged and keeps
  // that). "productLabel" must be a text when present and is not kept.
  static FireUp fromJson(rec::Element e);
  // The keys in the back office's order, the dates as local ISO text.
  rec::Json toJson() const;
};

// One category of a table.
struct FireUpCategory {
  std::int64_t id = 0;
  std::string name;
  std::vector<FireUp> fireUp;

  static FireUpCategory fromJson(rec::Element e);
  rec::Json toJson() const;  // "id", "name"
};

// One table with its categories.
struct FireUpTable {
  std::int64_t tableID = 0;
  std::string tableName;
  std::vector<FireUpCategory> fireUpCategory;

  static FireUpTable fromJson(rec::Element e);
  rec::Json toJson() const;  // "tableID", "tableName"
};

// The body of "/api/fireup/gets": 0 asks for every user / table.
struct FireUpListParameter {
  std::int64_t userID = 0;
  std::int64_t tableID = 0;
  bool isFireUp = false;  // always false: items not yet fired up

  rec::Json toJson() const;  // "userID", "tableID", "isFireUp"
};

// The body of "/api/fireup/set".
struct FireUpSetParameter {
  std::vector<std::int64_t> orderItemID;
  std::int64_t orderID = 0;
  std::int64_t checksID = 0;
  std::int64_t tableID = 0;

  rec::Json toJson() const;  // "orderItemID", "orderID", "checksID", "tableID"
};
