// The sales report of one or more business days ("XReport" print jobs): the
// back office computes every figure and the print server only reads and
// prints them. Lists keep the payload's order.
//
//   XReports report = XReports::fromJson(rec::Document(*job.jobs).root());
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Periods.h"
#include "platform/json/Record.h"

// Summary totals; every key is required.
struct Ozet {
  std::int64_t adisyonSayisi = 0;  // checks
  std::int64_t kisiSayisi = 0;     // guests
  std::int64_t siparisSayisi = 0;  // orders
  double toplamCiro = 0;           // turnover
  double acikHesaplar = 0;         // still open on checks
  double indirim = 0;              // discounts
  double complimentary = 0;
  double toplamCariSatislar = 0;  // sales on open account
  double toplamIkram = 0;         // treats
  double caridenTahsilatlar = 0;  // collected from open accounts
  double totalServiceFee = 0;

  static Ozet fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Turnover of one month.
struct Aylar {
  std::int64_t ay = 0;
  double ciro = 0;
  static Aylar fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Collections by payment type.
struct TahsilatOzeti {
  double amount = 0;
  std::optional<std::string> paymentTypeName;
  static TahsilatOzeti fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Collections by user and payment type.
struct TahsilatDetayi {
  double amount = 0;
  std::string userName;
  std::optional<std::string> paymentTypeName;
  static TahsilatDetayi fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Turnover by product category.
struct KategoriCiro {
  double amount = 0;
  double rate = 0;  // the category's share as the back office computes it
  std::optional<std::string> name;
  static KategoriCiro fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Turnover by product.
struct ProductCiro {
  double amount = 0;
  std::optional<std::string> name;
  double qty = 0;  // fractions allowed
  std::optional<std::string> serviceTypeName;
  static ProductCiro fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Takings by cashier.
struct CashierReport {
  std::string userName;
  double amount = 0;
  static CashierReport fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Turnover by sales channel.
struct Channel {
  double amount = 0;
  double rate = 0;
  std::string name;
  static Channel fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Turnover by branch.
struct SubeCiro {
  std::int64_t qty = 0;
  double amount = 0;
  std::int64_t id = 0;
  std::string name;
  static SubeCiro fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Open-account sales by account.
struct Cari {
  std::string name;
  std::optional<double> amount;
  static Cari fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Collections from open accounts, by account.
struct CaridenTahsilatlar {
  std::string name;
  std::optional<double> amount;
  static CaridenTahsilatlar fromJson(rec::Element e);
  rec::Json toJson() const;
};

// A discount granted.
struct Discount {
  std::optional<std::string> userName;
  std::optional<std::string> payNote;
  std::int64_t adisyonNo = 0;  // the check number
  double amount = 0;
  static Discount fromJson(rec::Element e);
  rec::Json toJson() const;
};

struct XReports {
  Ozet ozet;
  std::vector<Aylar> aylar;
  std::vector<Periods> periods;
  std::vector<TahsilatOzeti> tahsilatOzeti;
  std::vector<TahsilatDetayi> tahsilatDetayi;
  std::vector<KategoriCiro> kategoriCiro;
  std::vector<ProductCiro> productCiro;
  std::vector<CashierReport> cashierReport;
  std::vector<Channel> channel;
  std::vector<SubeCiro> subeCiro;
  std::vector<Cari> cari;
  std::vector<CaridenTahsilatlar> caridenTahsilatlar;
  std::vector<Discount> discount;
  std::optional<std::string> printerDeviceName;  // sent by the back office, not used
  std::string branchName;

  // "ozet" is a required object; every list is read when present and not
  // null. A missing required key, a value of another JSON kind or a list
  // element that is not an object throws rec::ReadError (no partial record).
  static XReports fromJson(rec::Element e);
  // "printerDeviceName", "ozet", "aylar", "periods", "tahsilatOzeti",
  // "tahsilatDetayi", "kategoriCiro", "productCiro", "cashierReport",
  // "discount", "cari".
  rec::Json toJson() const;
};
