/*
 * Lets the user pick among the addresses inside the customer record it holds, and answers with a
 * whole Customers record, not a single address. It loads nothing itself: customer_ is the page's
 * own copy, drawn by redraw() and altered only by edit(). Confirming a row closes with a trimmed
 * copy of it, and a newly saved address closes with the record the other page returned. The row
 * buttons carry indexes into customer_.customerAddress, which stay valid because no method here
 * adds, removes or reorders entries.
 */
#include "Pages/customers/CustomerAddress.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/CustomerRules.h"
#include "Pages/customers/AddressEditors.h"
#include "Pages/widgets/ScrolledBody.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Spawn.h"

namespace {

// A circle needs a radius of half its side, so the literal 22px belongs to a 44 pixel side; a
// change of theme::kMinTouch has to be matched here.
QPushButton* purpleRound(QWidget* parent, const QString& name, Icon icon) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setFixedSize(theme::kMinTouch, theme::kMinTouch);
  icons::set(b, icon, theme::kIcon, Qt::white);
  b->setStyleSheet(QStringLiteral("background:#7B1FA2; color:white; border-radius:22px;"));
  return b;
}

}  // namespace

PopUp_CustomerAddress::PopUp_CustomerAddress(int scrollPosition, Customers customer)
    : scrollPosition_(scrollPosition), customer_(std::move(customer)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Reads customer_ and not the parameter, which was already moved from in the initialiser list.
  const QString title = QString::fromStdString(customers::fullName(customer_)) + QStringLiteral(" - ") +
                        AppLocalizations::of("adres_secimi");
  auto* bar = new AppBar(this, QStringLiteral("customerAddressBar"), title);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  QToolButton* add = bar->addTextAction(QStringLiteral("customerAddressNew"),
                                        AppLocalizations::of("yeni_adres_ekle"), Icon::Add);
  connect(add, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _openNewCustomerAddress(), "PopUp_CustomerAddress.new"); });
  column->addWidget(bar);
  const scrolled::Body body = scrolled::addBody(column, this);
  scroll_ = body.scroll;
  body_ = body.widget;
  list_ = body.rows;
  redraw();
}

// The scroll position is set here and not in the constructor because a scroll bar limits a value
// to its range, and that range is known only once the rows are laid out. Set too early, a position
// of 300 would end up as 0.
void PopUp_CustomerAddress::afterFirstFrame() {
  scroll_->verticalScrollBar()->setValue(scrollPosition_);
}

void PopUp_CustomerAddress::redraw() {
  ui::clearLayout(list_, ui::Old::Later);
  for (std::size_t i = 0; i < customer_.customerAddress.size(); ++i) {
    const CustomerAddress& a = customer_.customerAddress[i];
    const int index = static_cast<int>(i);
    auto* row = new QFrame(body_);
    auto* h = new QHBoxLayout(row);
    auto* pin = new QLabel(row);
    icons::set(pin, Icon::Place, theme::kIcon, palette::kGreen);
    h->addWidget(pin);
    auto* texts = new QVBoxLayout();
    auto* head = new QHBoxLayout();
    // The trailing spaces keep the name apart from the edit button beside it.
    auto* name = new QLabel(QString::fromStdString(a.name) + QStringLiteral("   "), row);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("customerAddressName_%1").arg(index));
    head->addWidget(name);
    auto* edit = purpleRound(row, QStringLiteral("customerAddressEdit_%1").arg(index), Icon::Edit);
    // `this->edit` is needed because the local button `edit` hides the method.
    connect(edit, &QPushButton::clicked, this,
            [this, index] { ui::spawn(this, this->edit(index), "PopUp_CustomerAddress.edit"); });
    head->addWidget(edit);
    head->addStretch(1);
    texts->addLayout(head);
    auto* text = new QLabel(QString::fromStdString(a.address), row);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(QStringLiteral("customerAddressText_%1").arg(index));
    auto* description = new QLabel(QString::fromStdString(a.addressDescription), row);
    description->setTextFormat(Qt::PlainText);
    texts->addWidget(text);
    texts->addWidget(description);
    h->addLayout(texts, 1);
    auto* ok = purpleRound(row, QStringLiteral("customerAddressConfirm_%1").arg(index), Icon::Check);
    connect(ok, &QPushButton::clicked, this, [this, index] { confirm(index); });
    h->addWidget(ok);
    list_->addWidget(row);
    auto* line = new QFrame(body_);
    line->setFrameShape(QFrame::HLine);
    list_->addWidget(line);
  }
  list_->addStretch(1);
}

// Cuts the address list of a copy down to the chosen entry. With three addresses and index 1, the
// answer holds just the second one, while customer_ keeps all three. The record's other fields,
// addressID among them, go out unchanged. An index outside the list does nothing.
void PopUp_CustomerAddress::confirm(int index) {
  if (index < 0 || index >= static_cast<int>(customer_.customerAddress.size())) return;
  Customers chosen = customer_;
  chosen.customerAddress = {customer_.customerAddress[static_cast<std::size_t>(index)]};
  finish(QVariant::fromValue(chosen));
}

// Opens the editor for one address and keeps this page open afterwards, unlike the new-address
// path. Closing the editor without an answer changes nothing.
QCoro::Task<> PopUp_CustomerAddress::edit(int index) {
  if (index < 0 || index >= static_cast<int>(customer_.customerAddress.size())) co_return;
  std::optional<QVariant> v = co_await Navigator::of(this)->push(
      this, new EditAddress(customer_.customerAddress[static_cast<std::size_t>(index)]));
  if (!v || !v->canConvert<CustomerAddress>()) co_return;
  const CustomerAddress saved = v->value<CustomerAddress>();
  // The index is tested again after the wait, and the reference below is taken only now, so that
  // nothing pointing into the vector is held while the editor is open.
  if (saved.id <= 0 || index >= static_cast<int>(customer_.customerAddress.size())) co_return;
  CustomerAddress& row = customer_.customerAddress[static_cast<std::size_t>(index)];
  // Only the three texts are taken over; the entry keeps its id and its place, so the index in
  // each row's buttons still fits after the redraw.
  row.name = saved.name;
  row.address = saved.address;
  row.addressDescription = saved.addressDescription;
  redraw();
}

QCoro::Task<> PopUp_CustomerAddress::_openNewCustomerAddress() {
  std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new NewCustomerAddress(customer_));
  if (!v || !v->canConvert<Customers>()) co_return;
  const Customers saved = v->value<Customers>();
  // A positive addressID is the sign that an address was saved; otherwise the page stays open with
  // its rows unchanged.
  if (saved.addressID <= 0) co_return;
  // Hands on the returned record as it is, without trimming it as confirm() does or merging it
  // into customer_.
  finish(QVariant::fromValue(saved));
}
