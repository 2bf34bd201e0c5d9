#include "Models/ticket/Ticket.h"

#include "platform/json/Fields.h"

Ticket::Ticket() : createDate(localNow()) {}

namespace {
constexpr auto kTicketFields = rec::fields<Ticket>(
    rec::opt("Id", &Ticket::id).at(6), rec::opt("id", &Ticket::id).readOnly(),
    rec::opt("iscomplate", &Ticket::iscomplate).at(5), rec::opt("userId", &Ticket::userId).readOnly(),
    rec::opt("content", &Ticket::content).at(0), rec::opt("status", &Ticket::status).at(1),
    rec::opt("companyId", &Ticket::companyId).at(2), rec::opt("branchId", &Ticket::branchId).at(3),
    rec::date("createDate", &Ticket::createDate).at(4));
}  // namespace

Ticket Ticket::fromJson(rec::Element e) {
  return rec::readFields(e, "Ticket", kTicketFields);
}

rec::Json Ticket::toJson() const {
  return rec::writeFields(*this, kTicketFields);
}

Ticket Ticket::request(std::string content) {
  Ticket t;
  t.content = std::move(content);
  t.status = 1;
  return t;
}
