#include "Models/XReports.h"

using rec::Need;

Ozet Ozet::fromJson(rec::Element e) {
  rec::Reader r(e, "Ozet");
  Ozet o;
  r.req("adisyonSayisi", o.adisyonSayisi);
  r.req("kisiSayisi", o.kisiSayisi);
  r.req("siparisSayisi", o.siparisSayisi);
  r.req("toplamCiro", o.toplamCiro);
  r.req("acikHesaplar", o.acikHesaplar);
  r.req("indirim", o.indirim);
  r.req("complimentary", o.complimentary);
  r.req("toplamCariSatislar", o.toplamCariSatislar);
  r.req("toplamIkram", o.toplamIkram);
  r.req("caridenTahsilatlar", o.caridenTahsilatlar);
  r.req("totalServiceFee", o.totalServiceFee);
  return o;
}

rec::Json Ozet::toJson() const {
  return rec::Json{{"adisyonSayisi", adisyonSayisi},
                   {"kisiSayisi", kisiSayisi},
                   {"siparisSayisi", siparisSayisi},
                   {"toplamCiro", toplamCiro},
                   {"acikHesaplar", acikHesaplar},
                   {"indirim", indirim},
                   {"complimentary", complimentary},
                   {"toplamCariSatislar", toplamCariSatislar},
                   {"toplamIkram", toplamIkram},
                   {"caridenTahsilatlar", caridenTahsilatlar},
                   {"totalServiceFee", totalServiceFee}};
}

Aylar Aylar::fromJson(rec::Element e) {
  rec::Reader r(e, "Aylar");
  Aylar a;
  r.req("ay", a.ay);
  r.req("ciro", a.ciro);
  return a;
}
rec::Json Aylar::toJson() const { return rec::Json{{"ay", ay}, {"ciro", ciro}}; }

TahsilatOzeti TahsilatOzeti::fromJson(rec::Element e) {
  rec::Reader r(e, "TahsilatOzeti");
  TahsilatOzeti t;
  r.req("amount", t.amount);
  r.nul("paymentTypeName", t.paymentTypeName);
  return t;
}
rec::Json TahsilatOzeti::toJson() const {
  return rec::Json{{"amount", amount}, {"paymentTypeName", paymentTypeName}};
}

TahsilatDetayi TahsilatDetayi::fromJson(rec::Element e) {
  rec::Reader r(e, "TahsilatDetayi");
  TahsilatDetayi t;
  r.req("amount", t.amount);
  r.opt("userName", t.userName);
  r.nul("paymentTypeName", t.paymentTypeName);
  return t;
}
rec::Json TahsilatDetayi::toJson() const {
  return rec::Json{{"amount", amount}, {"userName", userName}, {"paymentTypeName", paymentTypeName}};
}

KategoriCiro KategoriCiro::fromJson(rec::Element e) {
  rec::Reader r(e, "KategoriCiro");
  KategoriCiro k;
  r.req("amount", k.amount);
  r.req("rate", k.rate);
  r.nul("name", k.name);
  return k;
}
rec::Json KategoriCiro::toJson() const { return rec::Json{{"amount", amount}, {"rate", rate}, {"name", name}}; }

ProductCiro ProductCiro::fromJson(rec::Element e) {
  rec::Reader r(e, "ProductCiro");
  ProductCiro p;
  r.req("amount", p.amount);
  r.nul("name", p.name);
  r.req("qty", p.qty);
  r.nul("serviceTypeName", p.serviceTypeName);
  return p;
}
rec::Json ProductCiro::toJson() const {
  return rec::Json{{"amount", amount}, {"name", name}, {"qty", qty}, {"serviceTypeName", serviceTypeName}};
}

CashierReport CashierReport::fromJson(rec::Element e) {
  rec::Reader r(e, "CashierReport");
  CashierReport c;
  r.opt("userName", c.userName);
  r.req("amount", c.amount);
  return c;
}
rec::Json CashierReport::toJson() const { return rec::Json{{"userName", userName}, {"amount", amount}}; }

Channel Channel::fromJson(rec::Element e) {
  rec::Reader r(e, "Channel");
  Channel c;
  r.req("amount", c.amount);
  r.req("rate", c.rate);
  r.req("name", c.name);
  return c;
}
rec::Json Channel::toJson() const { return rec::Json{{"amount", amount}, {"rate", rate}, {"name", name}}; }

SubeCiro SubeCiro::fromJson(rec::Element e) {
  rec::Reader r(e, "SubeCiro");
  SubeCiro s;
  r.req("qty", s.qty);
  r.req("amount", s.amount);
  r.req("id", s.id);
  r.opt("name", s.name);
  return s;
}
rec::Json SubeCiro::toJson() const { return rec::Json{{"qty", qty}, {"amount", amount}, {"id", id}, {"name", name}}; }

Cari Cari::fromJson(rec::Element e) {
  rec::Reader r(e, "Cari");
  Cari c;
  r.opt("name", c.name);
  r.nul("amount", c.amount);
  return c;
}
rec::Json Cari::toJson() const { return rec::Json{{"name", name}, {"amount", amount}}; }

CaridenTahsilatlar CaridenTahsilatlar::fromJson(rec::Element e) {
  rec::Reader r(e, "CaridenTahsilatlar");
  CaridenTahsilatlar c;
  r.opt("name", c.name);
  r.nul("amount", c.amount);
  return c;
}
rec::Json CaridenTahsilatlar::toJson() const { return rec::Json{{"name", name}, {"amount", amount}}; }

Discount Discount::fromJson(rec::Element e) {
  rec::Reader r(e, "Discount");
  Discount d;
  r.nul("userName", d.userName);
  r.nul("payNote", d.payNote);
  r.req("adisyonNo", d.adisyonNo);
  r.req("amount", d.amount);
  return d;
}
rec::Json Discount::toJson() const {
  return rec::Json{{"userName", userName}, {"payNote", payNote}, {"adisyonNo", adisyonNo}, {"amount", amount}};
}

XReports XReports::fromJson(rec::Element e) {
  rec::Reader r(e, "XReports");
  XReports x;
  r.opt("branchName", x.branchName);
  r.obj("ozet", x.ozet, Need::Required);
  r.nul("printerDeviceName", x.printerDeviceName);
  r.list("aylar", x.aylar, Need::Optional);
  r.list("periods", x.periods, Need::Optional);
  r.list("tahsilatOzeti", x.tahsilatOzeti, Need::Optional);
  r.list("tahsilatDetayi", x.tahsilatDetayi, Need::Optional);
  r.list("kategoriCiro", x.kategoriCiro, Need::Optional);
  r.list("productCiro", x.productCiro, Need::Optional);
  r.list("cashierReport", x.cashierReport, Need::Optional);
  r.list("channel", x.channel, Need::Optional);
  r.list("subeCiro", x.subeCiro, Need::Optional);
  r.list("cari", x.cari, Need::Optional);
  r.list("caridenTahsilatlar", x.caridenTahsilatlar, Need::Optional);
  r.list("discount", x.discount, Need::Optional);
  return x;
}

rec::Json XReports::toJson() const {
  rec::Json j = rec::Json::object();
  j["printerDeviceName"] = printerDeviceName;
  j["ozet"] = ozet;
  j["aylar"] = aylar;
  j["periods"] = periods;
  j["tahsilatOzeti"] = tahsilatOzeti;
  j["tahsilatDetayi"] = tahsilatDetayi;
  j["kategoriCiro"] = kategoriCiro;
  j["productCiro"] = productCiro;
  j["cashierReport"] = cashierReport;
  j["discount"] = discount;
  j["cari"] = cari;
  return j;
}
