#include "Models/XReports.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kOzetFields = rec::fields<Ozet>(
    rec::req("adisyonSayisi", &Ozet::adisyonSayisi), rec::req("kisiSayisi", &Ozet::kisiSayisi),
    rec::req("siparisSayisi", &Ozet::siparisSayisi), rec::req("toplamCiro", &Ozet::toplamCiro),
    rec::req("acikHesaplar", &Ozet::acikHesaplar), rec::req("indirim", &Ozet::indirim),
    rec::req("complimentary", &Ozet::complimentary),
    rec::req("toplamCariSatislar", &Ozet::toplamCariSatislar), rec::req("toplamIkram", &Ozet::toplamIkram),
    rec::req("caridenTahsilatlar", &Ozet::caridenTahsilatlar),
    rec::req("totalServiceFee", &Ozet::totalServiceFee));
}  // namespace

Ozet Ozet::fromJson(rec::Element e) {
  return rec::readFields(e, "Ozet", kOzetFields);
}

rec::Json Ozet::toJson() const {
  return rec::writeFields(*this, kOzetFields);
}

namespace {
constexpr auto kAylarFields = rec::fields<Aylar>(rec::req("ay", &Aylar::ay), rec::req("ciro", &Aylar::ciro));
}  // namespace

Aylar Aylar::fromJson(rec::Element e) {
  return rec::readFields(e, "Aylar", kAylarFields);
}
rec::Json Aylar::toJson() const {
  return rec::writeFields(*this, kAylarFields);
}

namespace {
constexpr auto kTahsilatOzetiFields = rec::fields<TahsilatOzeti>(
    rec::req("amount", &TahsilatOzeti::amount), rec::nul("paymentTypeName", &TahsilatOzeti::paymentTypeName));
}  // namespace

TahsilatOzeti TahsilatOzeti::fromJson(rec::Element e) {
  return rec::readFields(e, "TahsilatOzeti", kTahsilatOzetiFields);
}
rec::Json TahsilatOzeti::toJson() const {
  return rec::writeFields(*this, kTahsilatOzetiFields);
}

namespace {
constexpr auto kTahsilatDetayiFields = rec::fields<TahsilatDetayi>(
    rec::req("amount", &TahsilatDetayi::amount), rec::opt("userName", &TahsilatDetayi::userName),
    rec::nul("paymentTypeName", &TahsilatDetayi::paymentTypeName));
}  // namespace

TahsilatDetayi TahsilatDetayi::fromJson(rec::Element e) {
  return rec::readFields(e, "TahsilatDetayi", kTahsilatDetayiFields);
}
rec::Json TahsilatDetayi::toJson() const {
  return rec::writeFields(*this, kTahsilatDetayiFields);
}

namespace {
constexpr auto kKategoriCiroFields =
    rec::fields<KategoriCiro>(rec::req("amount", &KategoriCiro::amount),
                              rec::req("rate", &KategoriCiro::rate), rec::nul("name", &KategoriCiro::name));
}  // namespace

KategoriCiro KategoriCiro::fromJson(rec::Element e) {
  return rec::readFields(e, "KategoriCiro", kKategoriCiroFields);
}
rec::Json KategoriCiro::toJson() const {
  return rec::writeFields(*this, kKategoriCiroFields);
}

namespace {
constexpr auto kProductCiroFields = rec::fields<ProductCiro>(
    rec::req("amount", &ProductCiro::amount), rec::nul("name", &ProductCiro::name),
    rec::req("qty", &ProductCiro::qty), rec::nul("serviceTypeName", &ProductCiro::serviceTypeName));
}  // namespace

ProductCiro ProductCiro::fromJson(rec::Element e) {
  return rec::readFields(e, "ProductCiro", kProductCiroFields);
}
rec::Json ProductCiro::toJson() const {
  return rec::writeFields(*this, kProductCiroFields);
}

namespace {
constexpr auto kCashierReportFields = rec::fields<CashierReport>(
    rec::opt("userName", &CashierReport::userName), rec::req("amount", &CashierReport::amount));
}  // namespace

CashierReport CashierReport::fromJson(rec::Element e) {
  return rec::readFields(e, "CashierReport", kCashierReportFields);
}
rec::Json CashierReport::toJson() const {
  return rec::writeFields(*this, kCashierReportFields);
}

namespace {
constexpr auto kChannelFields = rec::fields<Channel>(
    rec::req("amount", &Channel::amount), rec::req("rate", &Channel::rate), rec::req("name", &Channel::name));
}  // namespace

Channel Channel::fromJson(rec::Element e) {
  return rec::readFields(e, "Channel", kChannelFields);
}
rec::Json Channel::toJson() const {
  return rec::writeFields(*this, kChannelFields);
}

namespace {
constexpr auto kSubeCiroFields =
    rec::fields<SubeCiro>(rec::req("qty", &SubeCiro::qty), rec::req("amount", &SubeCiro::amount),
                          rec::req("id", &SubeCiro::id), rec::opt("name", &SubeCiro::name));
}  // namespace

SubeCiro SubeCiro::fromJson(rec::Element e) {
  return rec::readFields(e, "SubeCiro", kSubeCiroFields);
}
rec::Json SubeCiro::toJson() const {
  return rec::writeFields(*this, kSubeCiroFields);
}

namespace {
constexpr auto kCariFields =
    rec::fields<Cari>(rec::opt("name", &Cari::name), rec::nul("amount", &Cari::amount));
}  // namespace

Cari Cari::fromJson(rec::Element e) {
  return rec::readFields(e, "Cari", kCariFields);
}
rec::Json Cari::toJson() const {
  return rec::writeFields(*this, kCariFields);
}

namespace {
constexpr auto kCaridenTahsilatlarFields = rec::fields<CaridenTahsilatlar>(
    rec::opt("name", &CaridenTahsilatlar::name), rec::nul("amount", &CaridenTahsilatlar::amount));
}  // namespace

CaridenTahsilatlar CaridenTahsilatlar::fromJson(rec::Element e) {
  return rec::readFields(e, "CaridenTahsilatlar", kCaridenTahsilatlarFields);
}
rec::Json CaridenTahsilatlar::toJson() const {
  return rec::writeFields(*this, kCaridenTahsilatlarFields);
}

namespace {
constexpr auto kDiscountFields =
    rec::fields<Discount>(rec::nul("userName", &Discount::userName), rec::nul("payNote", &Discount::payNote),
                          rec::req("adisyonNo", &Discount::adisyonNo), rec::req("amount", &Discount::amount));
}  // namespace

Discount Discount::fromJson(rec::Element e) {
  return rec::readFields(e, "Discount", kDiscountFields);
}
rec::Json Discount::toJson() const {
  return rec::writeFields(*this, kDiscountFields);
}

namespace {
constexpr auto kXReportsFields = rec::fields<XReports>(
    rec::opt("branchName", &XReports::branchName).readOnly(), rec::req("ozet", &XReports::ozet).at(1),
    rec::nul("printerDeviceName", &XReports::printerDeviceName).at(0),
    rec::opt("aylar", &XReports::aylar).at(2), rec::opt("periods", &XReports::periods).at(3),
    rec::opt("tahsilatOzeti", &XReports::tahsilatOzeti).at(4),
    rec::opt("tahsilatDetayi", &XReports::tahsilatDetayi).at(5),
    rec::opt("kategoriCiro", &XReports::kategoriCiro).at(6),
    rec::opt("productCiro", &XReports::productCiro).at(7),
    rec::opt("cashierReport", &XReports::cashierReport).at(8),
    rec::opt("channel", &XReports::channel).readOnly(), rec::opt("subeCiro", &XReports::subeCiro).readOnly(),
    rec::opt("cari", &XReports::cari).at(10),
    rec::opt("caridenTahsilatlar", &XReports::caridenTahsilatlar).readOnly(),
    rec::opt("discount", &XReports::discount).at(9));
}  // namespace

XReports XReports::fromJson(rec::Element e) {
  return rec::readFields(e, "XReports", kXReportsFields);
}

rec::Json XReports::toJson() const {
  return rec::writeFields(*this, kXReportsFields);
}
