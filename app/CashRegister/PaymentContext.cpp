#include "CashRegister/PaymentContext.h"

#include "Data/BackOfficeAccess.h"
#include "Session/Session.h"

bool JournalStation::accepts(const JournalStation& entry) const {
  if (entry.empty()) return true;
  return entry.companyId == companyId && entry.registerId == registerId && entry.userId == userId &&
         entry.backOffice == backOffice;
}

std::string JournalStation::text() const {
  return "firma " + std::to_string(companyId) + ", kasa " + std::to_string(registerId) + ", kullanıcı " +
         std::to_string(userId) + ", " + backOffice;
}

PaymentContext PaymentContext::ofSession() {
  const AuthenticatedUser& u = session().user();
  PaymentContext c;
  c.cashRegister = u.cashRegister;
  c.branch = u.branch;
  c.userId = u.user.id;
  c.userGuid = u.user.guid;
  c.languageId = u.user.languageID;
  c.companyId = u.user.companyID;
  c.cashRegisterId = u.user.cash_Register_ID;
  c.backOffice = BackOfficeAccess::current().apiBaseUrl();
  c.appVersion = session().appVersion();
  return c;
}

JournalStation PaymentContext::station() const {
  JournalStation s;
  s.companyId = companyId;
  s.backOffice = backOffice;
  s.registerId = cashRegister.id > 0 ? cashRegister.id : cashRegisterId;
  s.userId = userId;
  return s;
}
