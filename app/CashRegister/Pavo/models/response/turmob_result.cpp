#include "CashRegister/Pavo/models/response/turmob_result.h"

namespace {
struct TurmobInfo {
  turmob_result_data held;
  static TurmobInfo fromJson(rec::Element e) {
    rec::Reader r(e, "TurmobInfo");
    TurmobInfo t;
    for (const char* k :
         {"vkn", "tckn", "babaadi", "vergiDairesiAdı", "vergiDairesiKodu", "faalTerkDurumu", "kimlikUnvani"})
      r.skip(k, rec::Reader::Kind::String);
    r.opt("ad", t.held.ad);
    r.opt("soyad", t.held.soyad);
    r.opt("unvan", t.held.unvan);
    return t;
  }
};
}  // namespace

turmob_result_data turmob_result_data::fromJson(rec::Element e) {
  rec::Reader r(e, "turmob_result_data");
  TurmobInfo info;
  r.obj("TurmobInfo", info, rec::Need::Optional);
  return info.held;
}
