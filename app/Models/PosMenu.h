// The Order page's action menu: one text per entry, taken from the language
// file at the first use of the menu and kept for the run, and the two lists
// the page shows. A chosen entry is recognised by its text.
//
//   page shows PosMenu::choices()           an open bill of a table-service table (15)
//   page shows PosMenu::choicesCustomer()   any other order kind or a closed bill (11)
#pragma once

#include <QString>
#include <QStringList>

class PosMenu {
 public:
  static const QString& AdisyonKilidi();            // "adisyon_kilidini_kaldir"
  static const QString& MasaDegistir();             // "masa_degistir"
  static const QString& MasaAdiDegistir();          // "masa_adi_degistir"
  static const QString& MasaBirlestir();            // "masa_birlestir"
  static const QString& MasaSil();                  // "masa_sil"
  static const QString& MusteriSec();               // "musteri_sec"
  static const QString& FaturaBilgisi();            // "fatura_bilgisi"
  static const QString& FaturaNotu();               // "fatura_notu"
  static const QString& KisiSayisiSec();            // "kisi_sayisi_degistir"
  static const QString& TumUrunleriIadeEt();        // "tum_urunleri_iadeet"
  static const QString& ServisBedeliSifirla();      // "servis_fee_kaldir"
  static const QString& EAdisyonYazdir();           // "e_adisyon_yazdir"
  static const QString& EFaturaYazdir();            // "e_fatura_yazdir"
  static const QString& AdisyonuGeriGetir();        // "adisyonu_geri_getir"
  static const QString& MusteriBilgisiniKaldir();   // "musteri_ve_fatura_bilgisini_kaldir"
  static const QString& PackageDetail();            // "paket_detaylari"
  static const QString& AdresiDegistir();           // "adresi_degistir"
  static const QString& OdemeIstegiTipiDegistir();  // "odeme_istegi_tipini_degistir"
  static const QString& PaketTipiniDegistir();      // "paket_tipini_degistir"
  static const QString& EtiketYazdir();             // "etiket_yazdir"

  // The 15 entries for an open table-service bill.
  static const QStringList& choices();
  // The 11 entries for other order kinds and closed bills.
  static const QStringList& choicesCustomer();

  // Forgets the texts so that the next use reads them again (tests).
  static void resetForTests();
};
