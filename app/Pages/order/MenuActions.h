// The Order page's action menu: what each entry of PosMenu does on the table
// and the check the page shows, the customer and invoice entries, and the
// bottom bar's move of a quick sale onto a table.
//
// Every entry changes the page's values only after the back office accepted
// the change; a refusal shows the answer's first message and leaves the page
// as it was. Entries that close the page leave through the page's own
// closing step, which releases a table-service table exactly once.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Pages/order/OrderContext.h"

class OrderState;

namespace orderpage {

inline constexpr const char* kNoProductText = "Ürün bulunamadı";
inline constexpr const char* kDeleteTableQuestion =
    "Silmek istediğiniz masada bir adisyon mevcut.\nSilmek istediğinizden emin misiniz?";
inline constexpr const char* kRefundAllQuestion =
    "Tüm ürünleri iade etmek istediğinizden emin misiniz?\nİade yapıldıktan sonra masa kapatılacak.";
inline constexpr const char* kNoCustomerChangeText = "Müşteri değiştirme yetkiniz yok";
inline constexpr const char* kNoAddressChangeText = "Adres bilgisi değiştirme yetkiniz yok";
inline constexpr const char* kNoInvoiceChangeText = "Fatura bilgisi değiştirme yetkiniz yok";

// The entries the menu shows: the full list for an open bill of a
// table-service table, the customer list otherwise.
QStringList menuChoices(const OrderState& page);

// Runs the entry whose text is `choice`; completes when it has ended. While
// one entry runs, another choice does nothing.
QCoro::Task<> choiceAction(OrderContext page, QString choice);
// Whether an entry (or the quick-sale move) is running on the page.
bool entryRunning(const OrderState& page);

// ---- entries with more than one step
// "masa_degistir": the sale moves to an empty table; the page leaves the old one.
QCoro::Task<> changetable(OrderContext page);
// The bottom bar's "masaya_tasi" on a quick sale: onto an empty table; the
// page shows the table and closes with 0 once the back office moved it.
QCoro::Task<> hizli_satisi_masaya_tasi(OrderContext page);

// ---- customer and invoice entries
// "musteri_sec" and "adresi_degistir": the check's customer and address.
QCoro::Task<> openCustomerSelect(OrderContext page);
// "fatura_bilgisi" on a check without a customer: the invoice customer.
QCoro::Task<> selectInvoiceCustomer(OrderContext page, std::int64_t customerId);
// "fatura_bilgisi" on a check with a customer: that customer's editor.
QCoro::Task<> openEditCustomer(OrderContext page, std::int64_t customerId);
// "fatura_notu": edits and saves the invoice note.
QCoro::Task<> invoice_note(OrderContext page, QString current);
// "musteri_ve_fatura_bilgisini_kaldir".
QCoro::Task<> musteri_bilgilerini_kaldir(OrderContext page);

}  // namespace orderpage
