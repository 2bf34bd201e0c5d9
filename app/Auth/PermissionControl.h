// Answers whether the session's role grants a menu or a permission.
//
// The back office sends the role as a tree of menus, each with its granted
// permissions and sub-menus. A menu is looked for at levels 1 to 4 of the tree,
// a permission in the lists of menus at levels 1 to 3 (level 1 being the
// top-level entries). Callers pass the session's `userRole`.
#pragma once

#include <cstdint>
#include <vector>

#include "Models/AuthenticatedUser.h"

// Permission types (`RolePermission.permissionType`) the screens test.
namespace Permission {
inline constexpr int PrintBill = 2;           // "hesap_yazdir" on the Order page (or PrintBillOther)
inline constexpr int TakePayment = 3;         // "hesap_al": the cashier page
inline constexpr int SetPax = 34;             // the pax sheet before a table's first order
inline constexpr int OpenCashDrawer = 63;     // the POS title bar's cash-drawer button
inline constexpr int AssignToBranch = 74;     // "subeye_ata" on a new vendor order
inline constexpr int CourierMap = 87;         // the POS title bar's courier-map button
inline constexpr int PrintBillOther = 105;    // "hesap_yazdir", the second permission that allows it
inline constexpr int NoAddressChange = 112;   // restriction: no address or invoice data change
inline constexpr int NoCustomerChange = 113;  // restriction: no customer choice

// The permissions a screen tests that allow something (the restrictions,
// which take something away, are not among them).
inline constexpr int kAllowing[] = {PrintBill,      TakePayment, SetPax,        OpenCashDrawer,
                                    AssignToBranch, CourierMap,  PrintBillOther};
}  // namespace Permission

// Menu ids (`MenuModel.menuID`) of the Home tiles and the menus behind them.
namespace MenuId {
inline constexpr std::int64_t None = 0;                // a tile every role may use
inline constexpr std::int64_t Pos = 15;                // "pos": the floor
inline constexpr std::int64_t Periods = 36;            // "gunislemleri": the business days
inline constexpr std::int64_t CaseMenu = 43;           // "kasa": the till menu
inline constexpr std::int64_t CaseTransactions = 48;   // till menu "kasa_hareketleri": the till movements
inline constexpr std::int64_t PaymentCorrection = 84;  // till menu "tahsilat_duzeltme"
inline constexpr std::int64_t CaseReport = 88;         // till menu "kasa_raporu"
inline constexpr std::int64_t TakeAccount = 128;       // till menu "hesap_alma": the take-account page
inline constexpr std::int64_t ExpenseApproval = 129;   // till menu "gider_onay"
inline constexpr std::int64_t Reports = 44;            // "raporlar"
inline constexpr std::int64_t PackageService = 49;     // "paket_servis"
inline constexpr std::int64_t FireUp = 96;             // "mars"
inline constexpr std::int64_t Notifications = 97;      // "bildirimler"
inline constexpr std::int64_t KitchenDisplay = 143;    // "mutfak_ekrani"
inline constexpr std::int64_t SequenceMatic = 145;     // "sira_matik": the order-ready board
// The reports menu's tiles.
inline constexpr std::int64_t SalesReports = 45;         // "satis_raporlari"
inline constexpr std::int64_t OrderStatusReport = 130;   // "urun_durum_raporu"
inline constexpr std::int64_t DensityReport = 85;        // "yogunluk_raporu"
inline constexpr std::int64_t CasePerformance = 82;      // "kasa_performans_raporu"
inline constexpr std::int64_t CarrierPerformance = 122;  // "kurye_performans_raporu"
inline constexpr std::int64_t Stock = 123;               // "stok": the stock menu
inline constexpr std::int64_t StockPages = 125;          // the stock menu's tiles
inline constexpr std::int64_t Customers = 124;           // "musteriler"
inline constexpr std::int64_t BalanceReport = 101;       // "cari_raporu"
// The settings menu's tiles.
inline constexpr std::int64_t AccountSettings = 113;   // "hesap_ayarlari"
inline constexpr std::int64_t PrinterFinder = 114;     // "yazici_bul"
inline constexpr std::int64_t CashRegister = 115;      // "yazar_kasa"
inline constexpr std::int64_t ScaleSettings = 116;     // "terazi_ayarlari"
inline constexpr std::int64_t CallerIdSettings = 117;  // "caller_id_ayarlari"
inline constexpr std::int64_t Users = 32;              // "kullancilar"
inline constexpr std::int64_t Products = 119;          // "urunler"
inline constexpr std::int64_t DivideDay = 150;         // "gun_bolme"

// Every menu id a screen tests; a role that grants them all opens every tile.
inline constexpr std::int64_t kChecked[] = {Pos,
                                            Periods,
                                            CaseMenu,
                                            CaseTransactions,
                                            PaymentCorrection,
                                            CaseReport,
                                            TakeAccount,
                                            ExpenseApproval,
                                            Reports,
                                            PackageService,
                                            FireUp,
                                            Notifications,
                                            KitchenDisplay,
                                            SequenceMatic,
                                            SalesReports,
                                            OrderStatusReport,
                                            DensityReport,
                                            CasePerformance,
                                            CarrierPerformance,
                                            Stock,
                                            StockPages,
                                            Customers,
                                            BalanceReport,
                                            AccountSettings,
                                            PrinterFinder,
                                            CashRegister,
                                            ScaleSettings,
                                            CallerIdSettings,
                                            Users,
                                            Products,
                                            DivideDay};
}  // namespace MenuId

class PermissionControl {
 public:
  // True when a menu with that `menuID` is found at levels 1 to 4.
  bool isAccessMenu(const std::vector<MenuModel>& menus, std::int64_t menuId) const;
  // True when a permission with that `permissionType` is granted on a menu at
  // levels 1 to 3.
  bool isPermission(const std::vector<MenuModel>& menus, int permissionType) const;
};
