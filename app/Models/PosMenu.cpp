/*
 * Supplies the texts of the Order page's action menu from one cache that lives as long as the
 * program. Whichever accessor is called first makes texts() look up all the entries and build both
 * lists; later calls only return references into that cache. Since the lists are built from the
 * same strings that the accessors return, the page can find out which entry was chosen by
 * comparing texts. A language change after the first use is not seen until the cache is reset.
 */
#include "Models/PosMenu.h"

#include <optional>

#include "localization/AppLocalizations.h"

namespace {

// One loaded set: 20 single texts and the two lists made from them. The lists have 15 and 11
// entries and share six, and 15 + 11 - 6 = 20, so each text is in at least one list.
struct Texts {
  QString adisyonKilidi, masaDegistir, masaAdiDegistir, masaBirlestir, masaSil, musteriSec, faturaBilgisi,
      faturaNotu, kisiSayisiSec, tumUrunleriIadeEt, servisBedeliSifirla, eAdisyonYazdir, eFaturaYazdir,
      adisyonuGeriGetir, musteriBilgisiniKaldir, packageDetail, adresiDegistir, odemeIstegiTipiDegistir,
      paketTipiniDegistir, etiketYazdir;
  QStringList choices, choicesCustomer;
};

// Kept behind a function so that the object is created at the first call and not at program start.
// texts() fills it and resetForTests() empties it.
std::optional<Texts>& cache() {
  static std::optional<Texts> texts;
  return texts;
}

const Texts& texts() {
  auto& t = cache();
  if (!t) {
    // The member names do not always follow the language keys: kisiSayisiSec is read from
    // "kisi_sayisi_degistir" and servisBedeliSifirla from "servis_fee_kaldir". Look a text up by
    // its key, not by its member.
    auto of = [](const char* key) { return AppLocalizations::of(QString::fromLatin1(key)); };
    Texts f;
    f.adisyonKilidi = of("adisyon_kilidini_kaldir");
    f.masaDegistir = of("masa_degistir");
    f.masaAdiDegistir = of("masa_adi_degistir");
    f.masaBirlestir = of("masa_birlestir");
    f.masaSil = of("masa_sil");
    f.musteriSec = of("musteri_sec");
    f.faturaBilgisi = of("fatura_bilgisi");
    f.faturaNotu = of("fatura_notu");
    f.kisiSayisiSec = of("kisi_sayisi_degistir");
    f.tumUrunleriIadeEt = of("tum_urunleri_iadeet");
    f.servisBedeliSifirla = of("servis_fee_kaldir");
    f.eAdisyonYazdir = of("e_adisyon_yazdir");
    f.eFaturaYazdir = of("e_fatura_yazdir");
    f.adisyonuGeriGetir = of("adisyonu_geri_getir");
    f.musteriBilgisiniKaldir = of("musteri_ve_fatura_bilgisini_kaldir");
    f.packageDetail = of("paket_detaylari");
    f.adresiDegistir = of("adresi_degistir");
    f.odemeIstegiTipiDegistir = of("odeme_istegi_tipini_degistir");
    f.paketTipiniDegistir = of("paket_tipini_degistir");
    f.etiketYazdir = of("etiket_yazdir");
    // The lists must be built after the lookups, as they copy the texts at this point. Two entries
    // of a list with the same translation could not be told apart by their text.
    f.choices = {f.adisyonKilidi, f.masaDegistir,      f.masaAdiDegistir,       f.masaBirlestir,
                 f.masaSil,       f.musteriSec,        f.faturaBilgisi,         f.faturaNotu,
                 f.kisiSayisiSec, f.tumUrunleriIadeEt, f.servisBedeliSifirla,   f.eAdisyonYazdir,
                 f.eFaturaYazdir, f.adisyonuGeriGetir, f.musteriBilgisiniKaldir};
    f.choicesCustomer = {f.packageDetail,       f.musteriSec,       f.adresiDegistir,
                         f.faturaBilgisi,       f.faturaNotu,       f.odemeIstegiTipiDegistir,
                         f.paketTipiniDegistir, f.eAdisyonYazdir,   f.eFaturaYazdir,
                         f.etiketYazdir,        f.adisyonuGeriGetir};
    // The set is stored only when it is complete, so an exception during a lookup leaves the cache
    // empty and the next call starts again.
    t = std::move(f);
  }
  return *t;
}

}  // namespace

// As with the accessors below, the reference points into the cache and stays valid until
// resetForTests().
const QString& PosMenu::AdisyonKilidi() {
  return texts().adisyonKilidi;
}
const QString& PosMenu::MasaDegistir() {
  return texts().masaDegistir;
}
const QString& PosMenu::MasaAdiDegistir() {
  return texts().masaAdiDegistir;
}
const QString& PosMenu::MasaBirlestir() {
  return texts().masaBirlestir;
}
const QString& PosMenu::MasaSil() {
  return texts().masaSil;
}
const QString& PosMenu::MusteriSec() {
  return texts().musteriSec;
}
const QString& PosMenu::FaturaBilgisi() {
  return texts().faturaBilgisi;
}
const QString& PosMenu::FaturaNotu() {
  return texts().faturaNotu;
}
const QString& PosMenu::KisiSayisiSec() {
  return texts().kisiSayisiSec;
}
const QString& PosMenu::TumUrunleriIadeEt() {
  return texts().tumUrunleriIadeEt;
}
const QString& PosMenu::ServisBedeliSifirla() {
  return texts().servisBedeliSifirla;
}
const QString& PosMenu::EAdisyonYazdir() {
  return texts().eAdisyonYazdir;
}
const QString& PosMenu::EFaturaYazdir() {
  return texts().eFaturaYazdir;
}
const QString& PosMenu::AdisyonuGeriGetir() {
  return texts().adisyonuGeriGetir;
}
const QString& PosMenu::MusteriBilgisiniKaldir() {
  return texts().musteriBilgisiniKaldir;
}
const QString& PosMenu::PackageDetail() {
  return texts().packageDetail;
}
const QString& PosMenu::AdresiDegistir() {
  return texts().adresiDegistir;
}
const QString& PosMenu::OdemeIstegiTipiDegistir() {
  return texts().odemeIstegiTipiDegistir;
}
const QString& PosMenu::PaketTipiniDegistir() {
  return texts().paketTipiniDegistir;
}
const QString& PosMenu::EtiketYazdir() {
  return texts().etiketYazdir;
}
const QStringList& PosMenu::choices() {
  return texts().choices;
}
const QStringList& PosMenu::choicesCustomer() {
  return texts().choicesCustomer;
}
// Destroys the cached set, so references handed out earlier must not be used after this call.
void PosMenu::resetForTests() {
  cache().reset();
}
