// Routes of the Home page and the announcement pages: the company's
// announcements (an in-memory list), the read marks and the unread-message
// count, and a way to tell the terminals over the hub that a new
// announcement was published.
//
//   HomeRoutes& home = addHomeRoutes(office);
//   int id = home.addAnnouncement("Yeni menü", "Yarından itibaren…");
//   home.pushNewAnnouncement();   // "ReceiveMessage" of kind NewAnnouncement (12)
//
// GET  /api/announcement/all          "isNotRead=1": the unread ones; any other
//                                     query (also "?isNotRead=0" of a path with
//                                     two question marks): all of them
// GET  /api/announcement/get?id=N     one announcement, or a validation message
// GET  /api/announcement/set_read?id= marks it read (unknown id: validation message)
// POST /api/message/count             the unread-message count as a decimal text
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct HomeRoutes {
  struct Item {
    int id = 0;
    std::string title;
    std::string content;
    std::string createDate = "2026-12-17T09:30:00";
    bool isRead = false;
    bool isRequiredRead = false;
  };

  FakeBackOffice* office = nullptr;
  std::vector<Item> announcements;
  int unreadMessageCount = 0;

  // Adds an unread announcement and answers its id.
  int addAnnouncement(const std::string& title, const std::string& content, bool isRequiredRead = false);
  Item* find(int id);
  // The announcement as the back office sends it.
  static rec::Json toJson(const Item& item);
  // Pushes a "ReceiveMessage" of kind NewAnnouncement to every hub client (or
  // to one user key); answers the number of clients reached.
  int pushNewAnnouncement(const std::optional<QString>& userKey = std::nullopt);
};

// Adds the routes to `office`; the returned state lives as long as the office.
// `messageCount` false leaves "/api/message/count" to the message routes
// (the inbox's own count).
HomeRoutes& addHomeRoutes(FakeBackOffice& office, bool messageCount = true);
