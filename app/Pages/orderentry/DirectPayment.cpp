#include "Pages/orderentry/DirectPayment.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>
#include <exception>

#include "Data/LabelPrinting.h"
#include "Data/RestApi.h"
#include "Models/Print/Printer.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "Utulity/ColorHex.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace DirectPayment {
namespace {

bool compact(const NewOrderActions::Screen& s) {
  return s.layout == OrderScreen::Compact;
}

OrderEntryPage* entryPage(const NewOrderActions::Screen& s) {
  return qobject_cast<OrderEntryPage*>(s.page);
}

std::string hexOf(Argb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(c & 0xFFFFFFu));
  return buf;
}

// A modal list of buttons over the screen (not closed by a tap outside):
// the card pick and the after-sale dialog.
class ButtonListDialog final : public Page {
 public:
  explicit ButtonListDialog(QWidget* over) {
    setObjectName(QStringLiteral("directPaymentDialog"));
    setKind(Kind::Dialog);
    setBarrierDismissible(false);
    setStyleSheet(QStringLiteral("background: white;"));
    auto* col = new QVBoxLayout(this);
    auto* title = new QLabel(l10n::text("dalvoth_pos"));
    title->setObjectName(QStringLiteral("directPaymentTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    col->addWidget(title);
    list_ = new QVBoxLayout();
    col->addLayout(list_);
    col->addStretch(1);
    if (over) setMinimumSize(over->width() / 2, over->height() / 2);
  }
  QPushButton* add(const QString& name, const QString& text, const QString& colour) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; padding: 12px; border: none; }")
            .arg(colour));
    list_->addWidget(b);
    return b;
  }

 private:
  QVBoxLayout* list_ = nullptr;
};

QCoro::Task<std::optional<int>> chooseCard(QWidget* page, const std::vector<PaymentTypes>& cards) {
  auto* dialog = new ButtonListDialog(page->window());
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    const PaymentTypes& c = cards[static_cast<std::size_t>(i)];
    QPushButton* b = dialog->add(QStringLiteral("directPaymentCard_%1").arg(i), qs(c.paymentTypeName),
                                 qs(hexOf(ColorHex::getColorFromHex(c.color))));
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, i] { dialog->finish(i); });
  }
  QPushButton* cancel =
      dialog->add(QStringLiteral("directPaymentCancel"), l10n::text("iptal"), QStringLiteral("red"));
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->back(); });
  std::optional<QVariant> v = co_await Navigator::of(page)->push(page, dialog);
  if (!v) co_return std::nullopt;
  co_return v->toInt();
}

std::int64_t printModeId(const TableInfo& t) {
  return t.vendorType == VendorType::Restaurant ? t.tableParentId : t.tableId;
}

std::int64_t orderIdOf(const ApiResult& answer) {
  std::string text = answer.resultString().value_or(answer.result.value_or(""));
  std::int64_t v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

QCoro::Task<> printBill(Page* page, TableInfo info, std::int64_t checksId) {
  PrintBillParameter p;
  p.langID = session().user().user.languageID;
  p.vendorTypeID = info.vendorType;
  p.tableID = info.tableId;
  p.checksID = checksId;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/table/PrintBillV2", page);
  if (!r.ok()) qDebug().noquote() << "direct payment: bill not printed:" << qs(r.firstMessage());
}

// The kitchen order of the paid sale; true when it was sent to print (the
// compact screen shows a refusal, the wide one counts any answer).
QCoro::Task<bool> printOrder(Page* page, bool isCompact, TableInfo info, ApiResult answer) {
  PrintOrderParameter p;
  p.checksID = answer.id;
  p.orderID = orderIdOf(answer);
  p.tableID = info.tableId;
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/order/printorder", page);
  if (!isCompact) co_return true;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, page);
    co_return false;
  }
  co_return true;
}

// After a refused sale the body keeps no payment type.
void forgetType(NewOrderActions::Screen& s) {
  if (s.newOrders) s.newOrders->paymentType = PaymentTypes();
}

// The dialog is pushed with the page as its opener and closes with it: its
// buttons and the wait for it come back only while the page is open.
QCoro::Task<> afterSaleDialog(NewOrderActions::Screen s, ApiResult answer) {
  Page* page = s.page;
  auto* dialog = new ButtonListDialog(s.page->window());
  const TableInfo info = *s.tableInfo;
  const bool isCompact = compact(s);
  QPushButton* order = dialog->add(QStringLiteral("directPaymentPrintOrder"), l10n::text("siparisi_yazdir"),
                                   QStringLiteral("#1565c0"));
  QPushButton* bill = dialog->add(QStringLiteral("directPaymentPrintBill"), l10n::text("adisyonu_yazdir"),
                                  QStringLiteral("#1565c0"));
  QPushButton* close =
      dialog->add(QStringLiteral("directPaymentClose"), l10n::text("kapat"), QStringLiteral("red"));
  QObject::connect(order, &QPushButton::clicked, dialog, [page, dialog, isCompact, info, answer] {
    OrderEntryPage* p = qobject_cast<OrderEntryPage*>(page);
    if (!p || p->isPrinted) return;
    p->isPrinted = true;  // one print of the kitchen order, however often it is tapped
    ui::spawn(
        dialog,
        [](OrderEntryPage* p, bool isCompact, TableInfo info, ApiResult answer) -> QCoro::Task<> {
          const bool printed = co_await printOrder(p, isCompact, info, answer);
          p->isPrinted = printed;
        }(p, isCompact, info, answer),
        "DirectPayment.printOrder");
  });
  QObject::connect(bill, &QPushButton::clicked, dialog, [page, dialog, info, answer] {
    ui::spawn(dialog, printBill(page, info, answer.id), "DirectPayment.printBill");
  });
  QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { dialog->finish(true); });
  std::optional<QVariant> v = co_await Navigator::of(page)->push(page, dialog);
  if (v) {
    ClearData(s);
  } else if (s.redraw) {
    s.redraw();
  }
}

}  // namespace

void ClearData(NewOrderActions::Screen s) {
  if (OrderEntryPage* p = entryPage(s)) {
    p->isPrinted = false;
    p->selectedCategoryID = 0;
  }
  if (s.newOrders) *s.newOrders = NewOrders();
  if (s.redraw) s.redraw();
}

QCoro::Task<std::optional<int>> PaymentOption(NewOrderActions::Screen s, PaymentTypes entry, double) {
  // The compact screen works on a copy of the type and its cards; so does this one.
  const QString sure = l10n::text("olarak_kapatılacak_emin_misiniz");
  if (entry.paymentTypeID == 1) {
    const QString question = compact(s) ? qs(entry.paymentTypeName) + QStringLiteral(" ") + sure
                                        : qs(entry.paymentTypeName) + sure;
    const bool yes = co_await Dialogs::YesNoDialog(question, s.page);
    if (!yes) co_return std::nullopt;
    co_await Payment(s, entry);
    co_return std::nullopt;
  }
  if (entry.paymentTypeID != 2) co_return std::nullopt;
  const std::vector<PaymentTypes> cards = entry.subPaymentTypes;
  if (cards.empty()) {
    co_await Dialogs::messageDialog(l10n::text("kart_tanimlanmamis"), DialogIcon::Info, s.page);
    co_return std::nullopt;
  }
  if (cards.size() == 1) {
    const bool yes = co_await Dialogs::YesNoDialog(qs(cards.front().paymentTypeName) + sure, s.page);
    if (!yes) co_return std::nullopt;
    co_await Payment(s, cards.front());
    co_return std::nullopt;
  }
  const std::optional<int> picked = co_await chooseCard(s.page, cards);
  if (!picked || *picked < 0 || *picked >= static_cast<int>(cards.size())) co_return std::nullopt;
  co_await Payment(s, cards[static_cast<std::size_t>(*picked)]);
  co_return std::nullopt;
}

QCoro::Task<> Payment(NewOrderActions::Screen s, PaymentTypes type) {
  TableInfo& info = *s.tableInfo;
  NewOrders& body = *s.newOrders;
  if (!compact(s)) {
    // A receipt left open on the register is closed before the sale.
    const bool go = co_await wing::closeOpenReceipt(s.page, std::to_string(info.checksId));
    // The register's steps run to their end; the wait ends with the page.
    if (!go) co_return;
  }
  body.paymentType = type;
  body.isPrintOrder = false;
  NewOrder::copyContext(info, body);
  body.checkID = 0;
  if (!compact(s)) body.checksID = 0;  // every wide quick sale opens a new check
  ApiResult answer;
  try {
    answer = co_await RestApi().post(body.toJson(), "/api/order/new", s.page);
  } catch (const std::exception& e) {
    qDebug().noquote() << "direct payment: order not sent:" << e.what();
    answer = ApiResult::failure(l10n::text("internet_hatasi").toStdString());
  }
  if (!answer.ok()) {
    forgetType(s);
    co_await Dialogs::messageDialog(qs(answer.firstMessage()), DialogIcon::Info, s.page);
    co_return;
  }
  if (compact(s)) {
    info.checksId = answer.id;
    info.customerID = 0;
    info.customerName.clear();
  }
  co_await DirectPaymentSuccess(s, std::move(answer));
  if (compact(s)) Utulity::dualscreen_slider();
}

QCoro::Task<> DirectPaymentSuccess(NewOrderActions::Screen s, ApiResult answer) {
  if (!answer.ok()) {
    forgetType(s);
    co_await Dialogs::messageDialog(qs(answer.firstMessage()), DialogIcon::Info, s.page);
    co_return;
  }
  const TableInfo info = *s.tableInfo;
  const bool isCompact = compact(s);
  if (isCompact && session().user().user.labelPrinterID > 0) {
    ui::spawn(s.page,
              Utulity::print_order_label(
                  std::to_string(answer.id), s.page,
                  [page = s.page](std::string path) { return RestApi().ownedBy(page).get(std::move(path)); },
                  Dialogs::messageSink(s.page, "DirectPayment.labelMessage")),
              "DirectPayment.labels");
  }
  const std::int64_t modeId = printModeId(info);
  const PrintMode billMode =
      UserPrintMode::choose(session().user().user.userPrintMode, 2, modeId, info.vendorType);
  const PrintMode orderMode =
      UserPrintMode::choose(session().user().user.userPrintMode, 1, modeId, info.vendorType);
  if (billMode == PrintMode::Direct) {
    co_await printBill(s.page, info, answer.id);
  }
  if (orderMode == PrintMode::Direct) {
    const bool printed = co_await printOrder(s.page, isCompact, info, answer);
    if (OrderEntryPage* p = entryPage(s)) p->isPrinted = printed;
  }
  if (billMode == PrintMode::Direct && orderMode == PrintMode::Direct) {
    ClearData(s);
  } else {
    co_await afterSaleDialog(s, answer);
  }
  if (isCompact) s.tableInfo->checksId = 0;
}

}  // namespace DirectPayment
