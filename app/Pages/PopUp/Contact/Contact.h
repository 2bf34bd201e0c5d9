// The contact page: how to reach the company that runs the service and how to
// pay it by bank transfer, with buttons that call, open or copy the data.
//
//   co_await Navigator::of(this)->push(new ContactPage());
//
// The page is static: it sends no request and keeps no state. The data are
// the deployment's (ContactData::deployment()).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "style/Icons.h"
#include "ui/Navigator.h"

// The service company's contact and bank data.
struct ContactData {
  std::string company;        // also the bank account holder's name
  std::string phoneShown;     // grouped for reading
  std::string phoneDialled;   // without blanks
  std::string email;
  std::string productUrl;
  std::string productHost;
  std::string companyUrl;
  std::string companyHost;
  std::string addressLine1;
  std::string addressLine2;
  std::string mapUrl;
  std::string ibanShown;      // in groups of four
  std::string ibanCopied;     // without blanks

  static const ContactData& deployment();
};

class ContactState : public Page {
  Q_OBJECT
 public:
  // Texts of the copy notices.
  static constexpr const char* kIbanCopied = "IBAN Panoya Kopyanaldı";
  static constexpr const char* kHolderIconCopied = "Alıcı Adı Panoya Kopyanaldı";
  static constexpr const char* kHolderTextCopied = "Alıcı Panoya Kopyanaldı";
  static constexpr const char* kCompanyCodeCopied = "Firma Kodu Panoya Kopyanaldı";
  static constexpr const char* kCompanyCodeHint = "Açıklamaya Lütfen Firma Kodunuzu Giriniz";

  explicit ContactState(const ContactData& data = ContactData::deployment());

 private:
  void copy(const QString& text, const char* notice);
  void addLine(QWidget* block, const QString& name, std::optional<Icon> icon, const QString& text, std::function<void()> onIcon,
               std::function<void()> onText);

  ContactData data_;
};
using ContactPage = ContactState;
