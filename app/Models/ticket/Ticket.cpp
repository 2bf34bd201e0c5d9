#include "Models/ticket/Ticket.h"

Ticket::Ticket() : createDate(localNow()) {}

Ticket Ticket::fromJson(rec::Element e) {
  rec::Reader r(e, "Ticket");
  Ticket t;
  r.opt("Id", t.id);
  r.opt("id", t.id);
  r.opt("iscomplate", t.iscomplate);
  r.opt("userId", t.userId);
  r.opt("content", t.content);
  r.opt("status", t.status);
  r.opt("companyId", t.companyId);
  r.opt("branchId", t.branchId);
  r.date("createDate", t.createDate);
  return t;
}

rec::Json Ticket::toJson() const {
  rec::Json j;
  j["content"] = content;
  j["status"] = status;
  j["companyId"] = companyId;
  j["branchId"] = branchId;
  j["createDate"] = rec::date(createDate);
  j["iscomplate"] = iscomplate;
  j["Id"] = id;
  return j;
}

Ticket Ticket::request(std::string content) {
  Ticket t;
  t.content = std::move(content);
  t.status = 1;
  return t;
}
