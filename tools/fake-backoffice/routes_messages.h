// Routes of the message inbox and the support conversation: the user's
// in-app messages and the company's support tickets (in-memory lists), and a
// way to tell the terminals over the hub that support answered.
//
//   MessageRoutes& msgs = addMessageRoutes(office);
//   int id = msgs.addMessage("Toplantı", "Yarın 10:00'da", "Yönetici");
//   msgs.addTicket("Yazıcı çalışmıyor", 0);          // an answer of support (userId 0)
//   msgs.refuseTickets = "Talep kaydedilemedi";       // the next inserts answer this
//   msgs.pushTicketAnswer();                          // "ReceiveMessage" of kind TicketAnswer (13)
//
// POST /api/message/GetAll     every message, in the order kept (no body)
// POST /api/message/read       {"id"}: marks it read; always answers true
// POST /api/message/count      the unread messages as a decimal text
// POST /api/message/delete     {"id"}: removes it; always answers true
// POST /api/message/deleteall  {"id": 0}: removes every message
// GET  /api/ticket/gets        the tickets, newest first
// POST /api/ticket/insert      a Ticket: kept as the user's own (userId 1),
//                              newest first; `refuseTickets` answers a
//                              validation message instead and keeps nothing
#pragma once

#include <optional>
#include <string>

#include "FakeBackOffice.h"

struct MessageRoutes {
  FakeBackOffice* office = nullptr;
  rec::Json messages = rec::Json::array();
  rec::Json tickets = rec::Json::array();  // newest first
  std::optional<std::string> refuseTickets;
  int nextId = 1;

  // Adds an unread message; answers its id.
  int addMessage(const std::string& subject, const std::string& body, const std::string& sender,
                 const std::string& createDate = "2026-12-17T09:30:00");
  // Puts a ticket at the head of the conversation; answers its id.
  int addTicket(const std::string& content, int userId,
                const std::string& createDate = "2026-12-17T10:00:00");
  int unreadCount() const;
  // Pushes a "ReceiveMessage" of `processType` (13: TicketAnswer) to every
  // hub client, or to one user key; answers the number of clients reached.
  int pushTicketAnswer(int processType = 13, const std::optional<QString>& userKey = std::nullopt);

  // Two messages (one read) and a short conversation for the demo.
  void seedDemo();
};

// Adds the routes to `office`; the returned state lives as long as the office.
MessageRoutes& addMessageRoutes(FakeBackOffice& office);
