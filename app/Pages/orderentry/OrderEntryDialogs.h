// The order-entry screens' own dialogs: the price dialog of the "fiyat" swipe
// action and the search box of the bottom bar's "ara".
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <string>

#include "Data/OrderEntry.h"

class QWidget;

namespace OrderEntryDialogs {

// The price dialog titled "fiyat_degistir" and the product's name: a note
// field ("notunuz", not used) and the unit-price field ("urun_birim_fiyat",
// digits, "." and "," only). "tamam" hands the typed text to `apply`: applied
// closes the dialog; a price not above the unit amount shows
// "Urun_Fiyati_listenin_altinda_olamaz" and a text that is no number
// "fiyati_dogru_gir", and the dialog stays. "kapat" closes it.
// Object names: "priceNote", "priceField", "priceOk", "priceClose".
QCoro::Task<> priceDialog(QWidget* context, std::string productName,
                          std::function<OrderEntry::PriceOutcome(std::string text)> apply);

// The search box: an outlined field labelled "ara" ("searchField") that calls
// `changed` on every change, and "kapat" ("searchClose").
QCoro::Task<> searchDialog(QWidget* context, QString text, std::function<void(const QString&)> changed);

}  // namespace OrderEntryDialogs
