#include "Models/AuthenticatedUser.h"

#include "platform/json/Fields.h"

namespace {

// The five keys that table and delivery tags share; all required once the
// element is there.
template <class Tag>
Tag readTag(rec::Element e, const char* record) {
  Tag t;
  if (e.is_null()) return t;
  rec::Reader r(e, record);
  r.req("id", t.id);
  r.req("tag", t.tag);
  r.req("branchID", t.branchID);
  r.req("companyID", t.companyID);
  r.req("status", t.status);
  return t;
}

template <class Tag>
rec::Json writeTag(const Tag& t) {
  rec::Json j;
  j["id"] = t.id;
  j["tag"] = t.tag;
  j["branchID"] = t.branchID;
  j["companyID"] = t.companyID;
  j["status"] = t.status;
  return j;
}

}  // namespace

namespace {
constexpr auto kCompanyFields = rec::fields<Company>(rec::req("name", &Company::name));
}  // namespace

Company Company::fromJson(rec::Element e) {
  return rec::readFields(e, "Company", kCompanyFields);
}

namespace {
constexpr auto kRolePermissionFields = rec::fields<RolePermission>(
    rec::req("permissionType", &RolePermission::permissionType),
    rec::nul("description", &RolePermission::description), rec::req("menuID", &RolePermission::menuID),
    rec::nul("name", &RolePermission::name));
}  // namespace

RolePermission RolePermission::fromJson(rec::Element e) {
  return rec::readFields(e, "RolePermission", kRolePermissionFields);
}

namespace {
constexpr auto kMenuModelFields = rec::fields<MenuModel>(
    rec::skip("name", rec::Reader::Kind::String), rec::req("menuID", &MenuModel::menuID),
    rec::skip("url", rec::Reader::Kind::String), rec::opt("subMenu", &MenuModel::subMenu),
    rec::opt("permission", &MenuModel::permission));
}  // namespace

MenuModel MenuModel::fromJson(rec::Element e) {
  return rec::readFields(e, "MenuModel", kMenuModelFields);
}

TableTags TableTags::fromJson(rec::Element e) {
  return readTag<TableTags>(e, "TableTags");
}
TableTags TableTags::fromJson(std::optional<rec::Element> e) {
  return e ? fromJson(*e) : TableTags{};
}
rec::Json TableTags::toJson() const {
  return writeTag(*this);
}

DeliveryTag DeliveryTag::fromJson(rec::Element e) {
  return readTag<DeliveryTag>(e, "DeliveryTag");
}
DeliveryTag DeliveryTag::fromJson(std::optional<rec::Element> e) {
  return e ? fromJson(*e) : DeliveryTag{};
}
rec::Json DeliveryTag::toJson() const {
  return writeTag(*this);
}

namespace {
constexpr auto kPaymentTypeFields =
    rec::fields<PaymentType>(rec::req("id", &PaymentType::id), rec::opt("name", &PaymentType::name),
                             rec::opt("color", &PaymentType::color));
}  // namespace

PaymentType PaymentType::fromJson(rec::Element e) {
  return rec::readFields(e, "PaymentType", kPaymentTypeFields);
}

rec::Json PaymentType::toJson() const {
  return rec::writeFields(*this, kPaymentTypeFields);
}

AuthenticatedUser AuthenticatedUser::fromJson(rec::Element e) {
  using rec::Need;
  rec::Reader r(e, "AuthenticatedUser");
  AuthenticatedUser s;
  r.obj("cashRegister", s.cashRegister, Need::Optional);
  r.obj("company", s.company, Need::Required);
  r.obj("user", s.user, Need::Required);
  r.obj("branch", s.branch, Need::Required);
  s.billPrinter = Printer{};
  r.obj("billPrinter", s.billPrinter, Need::Optional);
  // The label printer must be a readable printer; it is not kept.
  Printer labelPrinter;
  r.obj("labelPrinter", labelPrinter, Need::Optional);
  r.list("branches", s.branches, Need::Required);
  r.nul("sessionid", s.sessionid);
  r.list("userRole", s.userRole, Need::Required);
  s.theme = SessionTheme::loggedIn();
  r.list("servantUsers", s.servantUsers, Need::Optional);
  r.list("tableTag", s.tableTag, Need::Optional);
  r.list("deliveryTag", s.deliveryTag, Need::Optional);
  r.list("paymentTypes", s.paymentTypes, Need::Optional);
  return s;
}
