// The session: what the back office's login answer becomes, with the small
// records that live only inside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Branch.h"
#include "Models/CashRegister/CashRegister.h"
#include "Models/Print/Printer.h"
#include "Models/Users.h"
#include "platform/json/Record.h"

// The visual theme of the screens, as a plain descriptor; the screen layer
// turns it into its palette and styles.
struct SessionTheme {
  enum class Kind {
    Start,     // before a login: light, deep-purple bottom navigation bar with white items
    LoggedIn,  // after a login: tab bars with white labels over a deep-purple underline
  };
  Kind kind = Kind::Start;
  std::string primaryColor = kDeepPurple;  // primary palette and buttons

  static constexpr const char* kDeepPurple = "#673AB7";

  static SessionTheme start() { return {Kind::Start, kDeepPurple}; }
  static SessionTheme loggedIn() { return {Kind::LoggedIn, kDeepPurple}; }

  bool operator==(const SessionTheme&) const = default;
};

struct Company {
  std::string name;

  static Company fromJson(rec::Element e);
};

// A permission that the role holds under a menu.
struct RolePermission {
  std::int64_t menuID = 0;
  std::optional<std::string> description;
  std::optional<std::string> name;
  std::int64_t permissionType = 0;  // the number PermissionControl asks for

  static RolePermission fromJson(rec::Element e);
};

// A node of the role's menu tree.
struct MenuModel {
  std::int64_t menuID = 0;
  std::vector<RolePermission> permission;
  std::vector<MenuModel> subMenu;

  static MenuModel fromJson(rec::Element e);
};

// A tag offered for the names of temporary tables. `selected` is the
// pop-up's own mark and never travels in JSON.
struct TableTags {
  std::int64_t id = 0;
  std::string tag;
  std::int64_t branchID = 0;
  std::int64_t companyID = 0;
  std::int64_t status = 0;
  bool selected = false;

  // A null element gives the defaults.
  static TableTags fromJson(rec::Element e);
  static TableTags fromJson(std::optional<rec::Element> e);
  rec::Json toJson() const;
};

// A predefined word for delivery notes; `selected` as in TableTags.
struct DeliveryTag {
  std::int64_t id = 0;
  std::string tag;
  std::int64_t branchID = 0;
  std::int64_t companyID = 0;
  std::int64_t status = 0;
  bool selected = false;

  static DeliveryTag fromJson(rec::Element e);
  static DeliveryTag fromJson(std::optional<rec::Element> e);
  rec::Json toJson() const;
};

// A payment request type of the user.
struct PaymentType {
  std::int64_t id = 0;
  std::string name;
  std::string color;

  static PaymentType fromJson(rec::Element e);
  rec::Json toJson() const;

  bool operator==(const PaymentType&) const = default;
};

// The session. A default-constructed one is the empty session that start-up,
// logout and closing the app put in place. It is read, never written.
struct AuthenticatedUser {
  std::optional<std::string> sessionid;  // the credential of every later call
  Users user;
  Company company;
  std::vector<MenuModel> userRole;  // the top-level menus of the user's role
  SessionTheme theme = SessionTheme::start();
  std::vector<Branch> branches;                 // the company's branches
  Branch branch;                                // the branch of this login
  Printer billPrinter;                          // the station's own printer
  std::vector<AuthenticatedUser> servantUsers;  // sessions the PIN pad may switch to
  std::vector<TableTags> tableTag;
  std::vector<PaymentType> paymentTypes;
  std::vector<DeliveryTag> deliveryTag;
  CashRegister cashRegister;  // id 0: the user has no fiscal register

  // Reads a whole session; any error fails the whole reading, so no partial
  // session ever escapes.
  static AuthenticatedUser fromJson(rec::Element e);
};
