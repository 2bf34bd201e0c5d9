// Pages and actions the Home page opens that belong to other parts of the
// app: the pages behind its tiles. Each is one slot; the file that builds the
// target fills it once at load time:
//
//   static const bool kReportsWired = [] {
//     HomeSeams::reportsPage = [] { return new Reports(); };
//     return true;
//   }();
//
// A page slot builds the page (the Home page pushes it and redraws when it
// closes). An empty slot opens nothing: the tile stays on the menu, greyed
// and checked by the role like the others, and a tap on it does nothing.
// The "pos" tile uses PageSeams::openPos.
#pragma once

#include <functional>

class Page;

namespace HomeSeams {

// "mars" (menu 96): the fire-up page with no user, no table and an empty list.
inline std::function<Page*()> fireUpPage;
// "bildirimler" (menu 97): the messages page with an empty answer.
inline std::function<Page*()> notificationsPage;
// "paket_servis" (menu 49): the package-service page.
inline std::function<Page*()> packageServicePage;
// "raporlar" (menu 44): the reports menu.
inline std::function<Page*()> reportsPage;
// "kasa" (menu 43): the till menu.
inline std::function<Page*()> caseMenuPage;
// "gunislemleri" (menu 36): the business-day (periods) page.
inline std::function<Page*()> periodsPage;
// "sira_matik" (menu 145): the order-ready board in its starting state.
inline std::function<Page*()> sequenceMaticPage;
// "mutfak_ekrani" (menu 143): the kitchen display.
inline std::function<Page*()> kitchenDisplayPage;
// "ayarlar": the settings menu.
inline std::function<Page*()> settingsPage;
// "destek_talebi": the support tickets with an empty list.
inline std::function<Page*()> ticketPage;
// "iletisim": the contact page.
inline std::function<Page*()> contactPage;

}  // namespace HomeSeams
