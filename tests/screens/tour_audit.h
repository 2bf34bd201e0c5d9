// What the touch audit (TouchAudit.h) expects of the navigation tour's stops:
// the controls a stop must show without scrolling, and the pages that are no
// screens of the app bar's kind.
#pragma once

#include <QString>
#include <map>
#include <set>
#include <vector>

#include "TouchAudit.h"

namespace navtour {

// The primary actions of a stop, by the stop's name (the login page and the
// PIN pad are pictured before the stops, under these names too).
inline std::vector<audit::Primary> primaryOf(const QString& stop) {
  static const std::map<QString, std::vector<audit::Primary>> kPrimary = {
      {QStringLiteral("login"), {{QStringLiteral("^loginButton$")}}},
      {QStringLiteral("pin-pad"), {{QStringLiteral("^pinKey\\d$"), true}, {QStringLiteral("^pinField$")}}},
      {QStringLiteral("home"),
       {{QStringLiteral("^homeTile_"), true}, {QStringLiteral("^homeAnnouncements$")}}},
      {QStringLiteral("floor"), {{QStringLiteral("^table_")}, {QStringLiteral("^posPlus$")}}},
      {QStringLiteral("quick-sale-list"), {{QStringLiteral("^qs(New|Waiting|Delivered)$"), true}}},
      {QStringLiteral("package-list"),
       {{QStringLiteral("^pkg(Gelal|Paket)$"), true}, {QStringLiteral("^pkgAssignCourier$")}}},
      {QStringLiteral("reports-menu"), {{QStringLiteral("^tile_"), true}}},
      {QStringLiteral("till-menu"), {{QStringLiteral("^caseCard_"), true}}},
      {QStringLiteral("business-day"), {{QStringLiteral("^dayButton$")}}},
      {QStringLiteral("order-entry"),
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("order-entry-no-table"),
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("quick-sale-entry"),
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("order-entry-wide"),
       {{QStringLiteral("^category_"), true}, {QStringLiteral("^bar_gonder$")}}},
      {QStringLiteral("product-page"),
       {{QStringLiteral("^confirmButton$")},
        {QStringLiteral("^closeButton$")},
        {QStringLiteral("^quantityField$")}}},
      {QStringLiteral("cashier"),
       {{QStringLiteral("^paymentType_"), true}, {QStringLiteral("^cashierAmount$")}}},
      {QStringLiteral("cashier-with-register"),
       {{QStringLiteral("^paymentType_"), true}, {QStringLiteral("^cashierAmount$")}}},
      {QStringLiteral("check-chooser"), {{QStringLiteral("^chooseCheckRow$"), true}}},
      {QStringLiteral("order-pax"),
       {{QStringLiteral("^pax(Adult|Child)(Minus|Plus)$"), true},
        {QStringLiteral("^paxOk$")},
        {QStringLiteral("^paxCancel$")}}},
      {QStringLiteral("add-till-transaction"),
       {{QStringLiteral("^addSave$")}, {QStringLiteral("^addClose$")}, {QStringLiteral("^addAmount$")}}},
      {QStringLiteral("new-customer"),
       {{QStringLiteral("^customerSave$")}, {QStringLiteral("^customerFullName$")}}},
      {QStringLiteral("order-customer"),
       {{QStringLiteral("^customerSearchField$")}, {QStringLiteral("^customerSearchButton$")}}},
      {QStringLiteral("order-ready-board"), {{QStringLiteral("^sequenceBarBack$")}}},
      {QStringLiteral("tickets"), {{QStringLiteral("^ticketEntry$")}, {QStringLiteral("^ticketSend$")}}},
  };
  const auto it = kPrimary.find(stop);
  return it == kPrimary.end() ? std::vector<audit::Primary>{} : it->second;
}

// Whether the page of that class is a screen with the shared app bar: the
// login page and the PIN pad come before the app, the splash shows while a
// station starts; none of them has one.
inline bool showsAppBar(const QString& pageClass) {
  static const std::set<QString> kWithout = {QStringLiteral("LoginPageState"), QStringLiteral("PinPad"),
                                             QStringLiteral("SplashPage")};
  return !kWithout.count(pageClass);
}

}  // namespace navtour
