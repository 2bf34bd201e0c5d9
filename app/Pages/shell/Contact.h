// The contact page: how to reach the company that runs the service and how to
// pay it by bank transfer, with buttons that call, open or copy the data.
//
//   co_await Navigator::of(this)->push(this, new ContactPage());
//
// The page is static: it sends no request and keeps no state. The data are
// the deployment's settings (ContactData::deployment()); a datum that is not
// set hides its line.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "style/Icons.h"
#include "ui/Navigator.h"

// The service company's contact and bank data.
struct ContactData {
  std::string company;       // also the bank account holder's name
  std::string phoneShown;    // grouped for reading
  std::string phoneDialled;  // without blanks
  std::string email;
  std::string productUrl;
  std::string productHost;
  std::string companyUrl;
  std::string companyHost;
  std::string addressLine1;
  std::string addressLine2;
  std::string mapUrl;
  std::string ibanShown;   // in groups of four
  std::string ibanCopied;  // without blanks

  // Names of the deployment settings, read from the environment as the
  // back-office address is. The dialled phone, the host names and both IBAN
  // forms are derived from them.
  static constexpr const char* kCompany = "KESTRUN_CONTACT_COMPANY";
  static constexpr const char* kPhone = "KESTRUN_CONTACT_PHONE";
  static constexpr const char* kEmail = "KESTRUN_CONTACT_EMAIL";
  static constexpr const char* kProductUrl = "KESTRUN_CONTACT_PRODUCT_URL";
  static constexpr const char* kCompanyUrl = "KESTRUN_CONTACT_COMPANY_URL";
  static constexpr const char* kAddress1 = "KESTRUN_CONTACT_ADDRESS_1";
  static constexpr const char* kAddress2 = "KESTRUN_CONTACT_ADDRESS_2";
  static constexpr const char* kMapUrl = "KESTRUN_CONTACT_MAP_URL";
  static constexpr const char* kIban = "KESTRUN_CONTACT_IBAN";

  // The data made from settings; `setting` answers a setting's value, "" when
  // it is not set.
  static ContactData fromSettings(const std::function<std::string(const char*)>& setting);
  // The data of this deployment: fromSettings over the environment.
  static ContactData deployment();
  // The phone as dialled: the digits and a leading "+" only.
  static std::string dialled(const std::string& phone);
  // The host name shown for a web address ("www.example.com").
  static std::string hostOf(const std::string& url);
  // The IBAN without blanks, upper-cased, and in groups of four.
  static std::string ibanPlain(const std::string& iban);
  static std::string ibanGrouped(const std::string& iban);
};

class ContactState final : public Page {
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
  void addLine(QWidget* block, const QString& name, std::optional<Icon> icon, const QString& text,
               std::function<void()> onIcon, std::function<void()> onText);

  ContactData data_;
};
using ContactPage = ContactState;
