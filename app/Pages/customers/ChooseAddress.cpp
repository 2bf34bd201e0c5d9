/*
 * Draws a customer's addresses as numbered rows and closes with the one picked. The constructor
 * shows the list it was given at once; after the first frame get_address() asks for the current
 * list and, when it gets a usable one, replaces the rows. The rows hold only an index into
 * addresses_, so the list and the drawn rows have to change together through redraw(). Changing an
 * address and adding one both run through edit(), and a successful save there closes the page as a
 * pick does.
 */
#include "Pages/customers/ChooseAddress.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/CustomerRules.h"
#include "Data/RestApi.h"
#include "Pages/customers/AddressEditors.h"
#include "Pages/widgets/ScrolledBody.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Spawn.h"

ChooseAddress::ChooseAddress(std::int64_t customerId, std::int64_t addressId, std::string title,
                             std::vector<CustomerAddress> addresses)
    : customerId_(customerId), addressId_(addressId), addresses_(std::move(addresses)) {
  const scrolled::Frame frame =
      scrolled::barOverBody(this, QStringLiteral("chooseAddressBar"), QString::fromStdString(title));
  QToolButton* add = frame.bar->addAction(Icon::Add, QStringLiteral("chooseAddressAdd"));
  // The local button `add` hides the method of the same name here, hence `this->add()`.
  connect(add, &QToolButton::clicked, this, [this] { ui::spawn(this, this->add(), "ChooseAddress.add"); });
  body_ = frame.body;
  list_ = frame.rows;
  redraw();
}

void ChooseAddress::afterFirstFrame() {
  ui::spawn(this, get_address(), "ChooseAddress.get_address");
}

QCoro::Task<> ChooseAddress::get_address() {
  ApiResult r =
      co_await RestApi().get(customers::kAddressesOfCustomerPath + std::to_string(customerId_), this);
  // A failed request or an empty result leaves the addresses from the constructor on screen,
  // without a message.
  if (!r.ok() || !r.result || r.result->empty()) co_return;
  try {
    // The answer is read into a local list first, so an exception while reading leaves addresses_
    // and the rows as they were.
    std::vector<CustomerAddress> list = r.result.readList<CustomerAddress>();
    if (list.empty()) co_return;
    addresses_ = std::move(list);
  } catch (const std::exception&) {
    co_return;
  }
  redraw();
}

void ChooseAddress::redraw() {
  ui::clearLayout(list_, ui::Old::Later);
  for (std::size_t i = 0; i < addresses_.size(); ++i) {
    const CustomerAddress& a = addresses_[i];
    const int index = static_cast<int>(i);
    auto* row = new QFrame(body_);
    row->setObjectName(QStringLiteral("chooseAddressRow_%1").arg(index));
    // An addressId_ of 0 means nothing is chosen yet; without the second test, rows whose id is 0
    // would be highlighted. The style names the row's own object because QLabel is a QFrame too,
    // and a plain QFrame selector would also colour the labels inside.
    if (a.id == addressId_ && addressId_ != 0)
      row->setStyleSheet(QStringLiteral("QFrame#chooseAddressRow_%1 { background:#B3E5FC; }").arg(index));
    auto* h = new QHBoxLayout(row);
    auto* texts = new QVBoxLayout();
    // The shown number starts at 1 while object names and handlers count from 0: index 0 reads "1
    // - " and the name.
    auto* head =
        new QLabel(QString::number(index + 1) + QStringLiteral(" - ") + QString::fromStdString(a.name), row);
    head->setTextFormat(Qt::PlainText);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    auto* text = new QLabel(QString::fromStdString(a.address), row);
    text->setTextFormat(Qt::PlainText);
    texts->addWidget(head);
    texts->addWidget(text);
    h->addLayout(texts, 1);
    auto* edit = new QPushButton(row);
    edit->setObjectName(QStringLiteral("chooseAddressEdit_%1").arg(index));
    icons::set(edit, Icon::Edit, theme::kIcon, palette::kBlue);
    edit->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
    auto* ok = new QPushButton(row);
    ok->setObjectName(QStringLiteral("chooseAddressConfirm_%1").arg(index));
    icons::set(ok, Icon::Check, theme::kIcon, palette::kGreen);
    ok->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
    connect(edit, &QPushButton::clicked, this,
            [this, index] { ui::spawn(this, _openEditCustomerAddress(index), "ChooseAddress.edit"); });
    // The address is looked up at the click, not captured, so the answer comes from the list as it
    // stands then.
    connect(ok, &QPushButton::clicked, this, [this, index] {
      if (index < static_cast<int>(addresses_.size()))
        finish(QVariant::fromValue(addresses_[static_cast<std::size_t>(index)]));
    });
    h->addWidget(edit);
    h->addWidget(ok);
    list_->addWidget(row);
    auto* line = new QFrame(body_);
    line->setFrameShape(QFrame::HLine);
    list_->addWidget(line);
  }
  list_->addStretch(1);
}

// Takes the address by value because the page waits while the editor is open and get_address() may
// replace addresses_ meanwhile. An index of -1 stands for an address that has no row.
QCoro::Task<> ChooseAddress::edit(CustomerAddress address, int index) {
  std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new EditAddress(std::move(address)));
  if (!v || !v->canConvert<CustomerAddress>()) co_return;
  const CustomerAddress saved = v->value<CustomerAddress>();
  // Without a positive id the answer doesn't count as saved, and the page stays open.
  if (saved.id <= 0) co_return;
  if (index >= 0 && index < static_cast<int>(addresses_.size())) {
    CustomerAddress& row = addresses_[static_cast<std::size_t>(index)];
    row.address = saved.address;
    row.addressDescription = saved.addressDescription;
    row.name = saved.name;
  }
  // Answers with the editor's record rather than the row, so a new address, which has no row,
  // takes the same way out.
  finish(QVariant::fromValue(saved));
}

QCoro::Task<> ChooseAddress::_openEditCustomerAddress(int index) {
  if (index < 0 || index >= static_cast<int>(addresses_.size())) co_return;
  co_await edit(addresses_[static_cast<std::size_t>(index)], index);
}

QCoro::Task<> ChooseAddress::add() {
  // The id of 0 marks an address not yet saved, and customerID ties it to this page's customer.
  CustomerAddress blank;
  blank.id = 0;
  blank.isSelected = false;
  blank.companyID = 0;
  blank.customerID = customerId_;
  blank.guid = customers::newAddressGuid();
  co_await edit(std::move(blank), -1);
}
