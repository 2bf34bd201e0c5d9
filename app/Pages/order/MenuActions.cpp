/*
 * Runs the choice picked from the Order page's menu, together with the customer dialogs and the
 * move of a quick sale onto a table. choiceAction compares the text of the choice, marks the page
 * busy and awaits the matching coroutine, so the mark lasts as long as the entry. An entry usually
 * collects input, sends a request and then shows the refusal, or updates the shared tableInfo and
 * checks values, reloads or closes. OrderContext is passed by value so that it stays in the
 * coroutine's frame across waits. The exported coroutines test for a closed page first; the
 * private entries rely on choiceAction having done so.
 */
#include "Pages/order/MenuActions.h"

#include <QDebug>
#include <QVariant>
#include <string>

#include "Auth/PermissionControl.h"
#include "Data/LabelPrinting.h"
#include "Data/RestApi.h"
#include "Models/Customers.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/OrderMenuParameters.h"
#include "Models/Parameters.h"
#include "Models/PosMenu.h"
#include "Models/VendorOrderDetail.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/floor/FloorRoutes.h"
#include "Pages/order/ChangeOrderType.h"
#include "Pages/order/LineActions.h"
#include "Pages/order/Order.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"

namespace orderpage {

namespace {

// A back-office answer read as T; nothing (and a warning in the log) when it cannot be read.
template <class T>
std::optional<T> readOrWarn(const std::string& json, const char* what) {
  try {
    return rec::read<T>(json);
  } catch (const std::exception& e) {
    qWarning().noquote() << what << "not readable:" << e.what();
  }
  // Reached only after a caught exception. The callers turn the empty value into the general
  // failure text, because the request itself was accepted by then.
  return std::nullopt;
}

// Looks the number up for the role of the session's user at the moment of the call. choiceAction
// passes numbers that name a ban, such as NoCustomerChange, so there true leads to the message and
// false to the action.
bool permitted(int number) {
  return PermissionControl().isPermission(session().user().userRole, number);
}

bool gone(const OrderContext& page) {
  return !page.live();
}

// The answer's first message, or the general failure text when it has none.
QString refusal(const ApiResult& r) {
  const std::string& m = r.firstMessage();
  return m.empty() ? QString::fromUtf8(RestApi::kErrorText) : QString::fromStdString(m);
}

// A message over the page. Entries call it after their entry check: every
// wait before it was the page's own, so the page is open.
QCoro::Task<> show(Page* page, QString text, DialogIcon icon) {
  co_await Dialogs::messageDialog(std::move(text), icon, page);
}

// Marks the page while one entry runs.
class Busy {
 public:
  // The mark is a plain flag, not a counter: a second Busy on the same page would clear it at its
  // own end while the first still runs. Test Busy::on before creating one.
  explicit Busy(QPointer<Page> page) : page_(std::move(page)) {
    if (page_) page_->setProperty(kKey, true);
  }
  // QPointer turns null when the page is destroyed, so an entry that outlives its page skips this
  // step instead of writing to a dead object.
  ~Busy() {
    if (page_) page_->setProperty(kKey, false);
  }
  // A page that was never marked has no such property; property() then gives an invalid QVariant,
  // which toBool() reads as false.
  static bool on(const QObject& page) { return page.property(kKey).toBool(); }

 private:
  // The mark is kept on the page under this key and not in Busy, so callers that share no Busy
  // object still see the same state.
  static constexpr const char* kKey = "orderMenuEntryRunning";
  QPointer<Page> page_;
};

// ------------------------------------------------------------------ entries

QCoro::Task<> unlockReceipt(OrderContext page) {
  UnlockReceiptParameter body;
  body.langID = session().user().user.languageID;
  body.tableID = page.tableInfo->tableId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/table/UnlockReceipt", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  // The bill takes new orders again.
  page.tableInfo->tableStatusID = 2;
  // The status is changed before this wait, so the new value already holds while the dialog is
  // open.
  co_await show(page.owner, l10n::text("adisyon_kilidi_kaldirildi"), DialogIcon::Info);
}

// Sends nothing until the question is answered with yes. An id of 0 or less ends the entry without
// a question or a message.
QCoro::Task<> deleteTable(OrderContext page) {
  if (*page.checkId <= 0) co_return;
  const bool yes = co_await Dialogs::YesNoDialog(QString::fromUtf8(kDeleteTableQuestion), page.owner);
  if (!yes) co_return;
  ChangeTempTableParameter body;
  body.name = "";
  body.tableID = page.tableInfo->tableId;
  body.checksID = *page.checksId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/table/RemoveTableName", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Warning);
    co_return;
  }
  page.owner->back();
}

// Only asks. refundAll sends the request and closes or reloads the page itself, so nothing that
// needs an open page may follow it here.
QCoro::Task<> refundEverything(OrderContext page) {
  const bool yes = co_await Dialogs::YesNoDialog(QString::fromUtf8(kRefundAllQuestion), page.owner);
  if (!yes) co_return;
  co_await refundAll(page);
}

QCoro::Task<> cancelServiceFee(OrderContext page) {
  const bool yes = co_await Dialogs::YesNoDialog(l10n::text("servis_fee_kaldir_emin_misiniz"), page.owner);
  if (!yes) co_return;
  UpdateServiceFeeParameter body;
  body.checksID = *page.checksId;
  body.tableID = page.tableInfo->tableId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/table/updateservicefee_cancel", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Warning);
    co_return;
  }
  page.owner->back();
}

// The id is appended directly, so path has to end where the value belongs:
// "/api/edocument/ebill_print?checks_id=" with check 41 becomes
// "/api/edocument/ebill_print?checks_id=41".
QCoro::Task<> printEDocument(OrderContext page, const char* path) {
  co_await RestApi().get(std::string(path) + std::to_string(*page.checksId), page.owner);
}

QCoro::Task<> bringBack(OrderContext page) {
  ApiResult r = co_await RestApi().put(
      std::nullopt, "/api/order/bring_back_order/" + std::to_string(*page.checksId), page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  // Takes the first value present: the result as a string, then the raw result, then an empty
  // text. The message is awaited before leave(), so it still has the page as its parent.
  const QString text = QString::fromStdString(r.resultString().value_or(r.result.value_or(std::string())));
  co_await show(page.owner, text, DialogIcon::Info);
  page.leave();
}

QCoro::Task<> packageDetail(OrderContext page) {
  VendorOrderDetailParameter body;
  body.checksID = *page.checksId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/GetVendorOrderDetail", page.owner);
  // An accepted answer can still lack a result, and *r.result below needs one. refusal() then
  // gives the general text if the answer has no message either.
  if (!r.ok() || !r.result) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  std::optional<VendorOrderDetail> detail = readOrWarn<VendorOrderDetail>(*r.result, "package detail");
  if (!detail) {
    co_await show(page.owner, QString::fromUtf8(RestApi::kErrorText), DialogIcon::Info);
    co_return;
  }
  QCoro::Task<> open = wing::DeliveryRoutes::current().openPackageDetail(page.owner, std::move(*detail));
  co_await std::move(open);
}

// The check's present values fill the form, and what the form returns is posted as it is; checksID
// therefore has to be in the parameter from the start. An empty return sends nothing and leaves
// the page open.
QCoro::Task<> changePaymentRequestType(OrderContext page) {
  DeliveryNoteParameter parameter;
  parameter.paymentRequestTypeID = page.checks->paymentRequestTypeID;
  parameter.note = page.checks->paymentNote;
  parameter.scheduledDeliveryTime = page.checks->scheduledDeliveryTime;
  parameter.checksID = page.checks->id;
  parameter.title = "";
  parameter.discount_amount = 0;
  QCoro::Task<std::optional<DeliveryNoteParameter>> note =
      wing::DeliveryRoutes::current().deliveryNote(page.owner, std::move(parameter), page.checks->amount);
  std::optional<DeliveryNoteParameter> edited = co_await std::move(note);
  if (!edited) co_return;
  ApiResult r =
      co_await RestApi().post(edited->toJson(), "/api/cashier/UpdatePaymentRequestTypeID", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  page.owner->back();
}

QCoro::Task<> changeOrderType(OrderContext page) {
  // Without a navigator nothing is pushed and the page stays open. Otherwise the page goes back
  // after the pop-up has ended, whatever its outcome.
  Navigator* nav = page.navigator();
  if (!nav) co_return;
  changeordertypeParameter parameter;
  parameter.vendorType = page.checks->vendorTypeID;
  parameter.checksID = *page.checksId;
  co_await nav->push(page.owner, new PopUp::ChangeOrderType(parameter));
  page.owner->back();
}

QCoro::Task<> printLabels(OrderContext page) {
  // The request callback captures this QPointer, not a raw pointer: if the page goes away while
  // labels are being prepared, context.data() yields null instead of a dangling address.
  QPointer<Page> context = page.owner;
  co_await Utulity::print_order_label(
      std::to_string(*page.checksId), page.owner,
      [context](std::string path) { return RestApi().get(std::move(path), context.data()); },
      [](QObject* where, const std::string& text) {
        // Null when the object passed is null or not a widget; the text is then not shown. This
        // callback is no coroutine, so the dialog is started through runReported and not awaited.
        auto* widget = qobject_cast<QWidget*>(where);
        if (widget)
          app::runReported(Dialogs::messageDialog(QString::fromStdString(text), DialogIcon::Info, widget),
                           "Order.labelMessage");
      });
}

}  // namespace

bool entryRunning(const OrderState& page) {
  return Busy::on(page);
}

QStringList menuChoices(const OrderState& page) {
  // Both conditions are needed: a Restaurant table whose check has a closeDate gets the customer
  // list, and so does an open check of another vendor type.
  const bool full = !page.checks.closeDate && page.tableInfo.vendorType == VendorType::Restaurant;
  return full ? PosMenu::choices() : PosMenu::choicesCustomer();
}

QCoro::Task<> choiceAction(OrderContext page, QString choice) {
  // The order matters: Busy::on takes a reference, so page.owner may be dereferenced only after
  // gone() has ruled out a closed page.
  if (gone(page) || Busy::on(*page.owner)) co_return;
  // Lives in the coroutine's frame, so its destructor clears the mark however the entry ends, by
  // an early co_return or an exception too.
  Busy busy(page.owner);
  // Entries are recognised by their text, so a new PosMenu entry needs a branch here. A text that
  // matches none ends without any action.
  if (choice == PosMenu::AdisyonKilidi()) {
    co_await unlockReceipt(page);
  } else if (choice == PosMenu::MasaDegistir()) {
    co_await changetable(page);
  } else if (choice == PosMenu::MasaAdiDegistir()) {
    co_await renameTable(page);
  } else if (choice == PosMenu::MasaBirlestir()) {
    co_await mergeTable(page);
  } else if (choice == PosMenu::MasaSil()) {
    co_await deleteTable(page);
  } else if (choice == PosMenu::KisiSayisiSec()) {
    // Not awaited, so the busy mark is cleared as soon as this call returns.
    page.paxSheet(false);
  } else if (choice == PosMenu::TumUrunleriIadeEt()) {
    co_await refundEverything(page);
  } else if (choice == PosMenu::ServisBedeliSifirla()) {
    co_await cancelServiceFee(page);
  } else if (choice == PosMenu::EAdisyonYazdir()) {
    co_await printEDocument(page, "/api/edocument/ebill_print?checks_id=");
  } else if (choice == PosMenu::EFaturaYazdir()) {
    co_await printEDocument(page, "/api/edocument/einvoice_print?checks_id=");
  } else if (choice == PosMenu::AdisyonuGeriGetir()) {
    co_await bringBack(page);
  } else if (choice == PosMenu::PackageDetail()) {
    co_await packageDetail(page);
  } else if (choice == PosMenu::OdemeIstegiTipiDegistir()) {
    co_await changePaymentRequestType(page);
  } else if (choice == PosMenu::PaketTipiniDegistir()) {
    co_await changeOrderType(page);
  } else if (choice == PosMenu::EtiketYazdir()) {
    co_await printLabels(page);
  } else if (choice == PosMenu::MusteriSec()) {
    if (permitted(Permission::NoCustomerChange))
      co_await show(page.owner, QString::fromUtf8(kNoCustomerChangeText), DialogIcon::Info);
    else
      co_await openCustomerSelect(page);
  } else if (choice == PosMenu::AdresiDegistir()) {
    if (permitted(Permission::NoAddressChange))
      co_await show(page.owner, QString::fromUtf8(kNoAddressChangeText), DialogIcon::Info);
    else
      co_await openCustomerSelect(page);
  } else if (choice == PosMenu::FaturaBilgisi()) {
    // NoAddressChange blocks the invoice details as well as the address. Otherwise the check
    // decides: customerID 12 opens the editor for customer 12, while 0 opens the search with no
    // customer preset.
    if (permitted(Permission::NoAddressChange))
      co_await show(page.owner, QString::fromUtf8(kNoInvoiceChangeText), DialogIcon::Info);
    else if (page.checks->customerID != 0)
      co_await openEditCustomer(page, page.checks->customerID);
    else
      co_await selectInvoiceCustomer(page, 0);
  } else if (choice == PosMenu::FaturaNotu()) {
    co_await invoice_note(page, QString::fromStdString(page.checks->invoiceNote));
  } else if (choice == PosMenu::MusteriBilgisiniKaldir()) {
    co_await musteri_bilgilerini_kaldir(page);
  }
}

// ------------------------------------------------------------------ tables

QCoro::Task<> changetable(OrderContext page) {
  // Does not test or set the busy mark: choiceAction already holds it, and a Busy::on test here
  // would end the call at once.
  if (gone(page)) co_return;
  bool restaurantArea = false;
  for (const Tables& area : session().tables())
    if (area.vendorType == VendorType::Restaurant) restaurantArea = true;
  if (!restaurantArea) {
    co_await show(page.owner, l10n::text("bos_masa_bulanamadi"), DialogIcon::Warning);
    co_return;
  }
  QCoro::Task<std::optional<Tables>> pick = wing::FloorRoutes::current().chooseTable(
      page.owner, page.tableInfo->tableId, true, page.tableInfo->tableName);
  std::optional<Tables> chosen = co_await std::move(pick);
  // A chooser closed without a pick and a table without a positive id both count as no choice.
  if (!chosen || chosen->id <= 0) co_return;
  ChangeTableParameter body;
  // tableInfo keeps the old table even after the change is accepted, unlike in
  // hizli_satisi_masaya_tasi, because this page still has to release that table when it leaves.
  body.fromTableID = page.tableInfo->tableId;
  body.toTableID = chosen->id;
  body.checksID = page.tableInfo->checksId;
  ApiResult r =
      co_await RestApi().post(body.toJson(session().user().user), "/api/table/changetable", page.owner);
  // The follow-up of the change.
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  // Leaves the old table as the back arrow does (releasing it).
  page.leave();
}

QCoro::Task<> hizli_satisi_masaya_tasi(OrderContext page) {
  // Started outside choiceAction, so it takes the busy mark itself. Called from within
  // choiceAction it would do nothing, since the mark is already set there.
  if (gone(page) || Busy::on(*page.owner)) co_return;
  Busy busy(page.owner);
  QCoro::Task<std::optional<Tables>> pick = wing::FloorRoutes::current().chooseTable(
      page.owner, page.tableInfo->tableId, true, page.tableInfo->tableName);
  std::optional<Tables> chosen = co_await std::move(pick);
  if (!chosen) co_return;
  // Tested only after a table was picked; checksId 0 means there is no check to move, and no
  // request is sent.
  if (page.tableInfo->checksId == 0) {
    co_await show(page.owner, QString::fromUtf8(kNoProductText), DialogIcon::Warning);
    co_return;
  }
  // For check 41 and table 7 this gives "/api/order/movetotable?checks_id=41&table_id=7".
  const std::string path = "/api/order/movetotable?checks_id=" + std::to_string(page.tableInfo->checksId) +
                           "&table_id=" + std::to_string(chosen->id);
  ApiResult r = co_await RestApi().get(path, page.owner);
  if (!r.ok()) {
    // The quick sale stays where it was; so does the page's table.
    co_await show(page.owner, refusal(r), DialogIcon::Warning);
    co_return;
  }
  // Id and name change together and before redraw(), so the page does not show one table's name
  // with another's id.
  page.tableInfo->tableId = chosen->id;
  page.tableInfo->tableName = chosen->name;
  page.redraw();
  page.owner->finish(0);
}

// ------------------------------------------------------------------ customers

namespace {

// What the customer search opens with when the page asks for a customer to pick.
Customers selectQuery(std::int64_t customerId, std::int64_t addressId, bool openAddresses) {
  Customers query;
  query.id = customerId;
  query.addressID = addressId;
  query.name = "";
  query.vendorType = VendorType::Undefined;
  query.openAddresses = openAddresses;
  query.customerMode = CustomerMode::Select;
  return query;
}

// The customer change and the invoice customer change send this same body; the request path alone
// tells them apart. It reads the page's ids, so it is built after the search has ended.
ChangeCustomerParameter changeCustomerBody(const OrderContext& page, const Customers& chosen) {
  ChangeCustomerParameter body;
  body.checksID = page.checks->id;
  body.tableID = page.tableInfo->tableId;
  body.customerID = chosen.id;
  body.customerAddressID = chosen.addressID;
  return body;
}

}  // namespace

QCoro::Task<> openCustomerSelect(OrderContext page) {
  if (gone(page)) co_return;
  QCoro::Task<Customers> search = wing::CustomersRoutes::current().customerSearch(
      page.owner, selectQuery(page.tableInfo->customerID, page.tableInfo->addressID, true));
  const Customers chosen = co_await std::move(search);
  // The search returns a plain Customers, not an optional, so id 0 is the sign that none was
  // picked.
  if (chosen.id == 0) co_return;
  const ChangeCustomerParameter body = changeCustomerBody(page, chosen);
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Customer/changecustomer", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  // checksId is written along with the customer, so that tableInfo and checks name the same sale
  // from here on.
  page.tableInfo->customerID = chosen.id;
  page.tableInfo->checksId = page.checks->id;
  page.tableInfo->addressID = chosen.addressID;
  page.checks->customerID = r.id;
  // A package or take-away order is shown again by its opener.
  if (page.tableInfo->vendorType != VendorType::Restaurant) page.owner->finish(true);
}

// Differs from openCustomerSelect in two ways: the search is not asked to open the addresses, and
// the page reloads instead of closing for a package or take-away order.
QCoro::Task<> selectInvoiceCustomer(OrderContext page, std::int64_t customerId) {
  if (gone(page)) co_return;
  QCoro::Task<Customers> search = wing::CustomersRoutes::current().customerSearch(
      page.owner, selectQuery(customerId, page.tableInfo->addressID, false));
  const Customers chosen = co_await std::move(search);
  if (chosen.id == 0) co_return;
  const ChangeCustomerParameter body = changeCustomerBody(page, chosen);
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Customer/changeinvoicecustomer", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  page.tableInfo->customerID = chosen.id;
  page.tableInfo->addressID = chosen.addressID;
  page.checks->customerID = chosen.id;
  co_await page.reload();
}

QCoro::Task<> openEditCustomer(OrderContext page, std::int64_t customerId) {
  if (gone(page)) co_return;
  GetCustomerParameter body;
  body.id = customerId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Customer/getcustomer", page.owner);
  if (!r.ok() || !r.result) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  std::optional<Customers> customer = readOrWarn<Customers>(*r.result, "customer");
  if (!customer) {
    co_await show(page.owner, QString::fromUtf8(RestApi::kErrorText), DialogIcon::Info);
    co_return;
  }
  // Set after reading, so it replaces any mode that came with the answer.
  customer->customerMode = CustomerMode::Edit;
  QCoro::Task<> edit = wing::CustomersRoutes::current().editCustomer(page.owner, std::move(*customer));
  co_await std::move(edit);
}

QCoro::Task<> invoice_note(OrderContext page, QString current) {
  if (gone(page)) co_return;
  const QString text = co_await Dialogs::inputDialog(l10n::text("fatura_notu"), current, page.owner);
  // A cancel comes back as a text value, so it has to be caught before the body is built;
  // otherwise that text would be saved as the note.
  if (text == Dialogs::kCancel) co_return;
  InvoiceNoteUpdate body;
  body.checks_id = *page.checksId;
  body.note = text.toStdString();
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/invoice/update_invoice_note", page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  // No reload follows, so the copy is updated by hand; choiceAction passes it as the starting text
  // the next time the entry is opened.
  page.checks->invoiceNote = body.note;
}

QCoro::Task<> musteri_bilgilerini_kaldir(OrderContext page) {
  if (gone(page)) co_return;
  ApiResult r = co_await RestApi().get(
      "/api/customer/delete_checks_customer?checks_id=" + std::to_string(*page.checksId), page.owner);
  if (!r.ok()) {
    co_await show(page.owner, refusal(r), DialogIcon::Info);
    co_return;
  }
  // The page's customer values are not cleared one by one here; the reload is what brings in the
  // check without its customer.
  co_await page.reload();
}

}  // namespace orderpage
