#include "Pages/widgets/PackageOrderList.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <unordered_map>

#include "Data/Floor.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/PackageStyle.h"
#include "ui/LocalizedText.h"

namespace {

using PackageRules::Mark;

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

QLabel* text(const QString& t, const char* name, double size, bool bold) {
  auto* l = new QLabel(t);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setFont(TextStyle{fontB.color, size, bold}.font());
  l->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(palette::css(palette::kText)));
  return l;
}

struct SwipeLook {
  Argb colour;
  Icon icon;
};
SwipeLook swipeLook(const std::string& key) {
  if (key == "kurye_degistir") return {packageStyle::kGreen, Icon::SwitchAccount};
  if (key == "kurye_odeme") return {packageStyle::kDeepOrange, Icon::Payments};
  if (key == "iptal") return {packageStyle::kRed, Icon::Close};
  if (key == "1_adima_don") return {packageStyle::kBlue, Icon::ArrowBack};
  return {packageStyle::kGreen, Icon::ArrowOutward};  // "subeye_ata"
}

const char* markName(Mark m) {
  switch (m) {
    case Mark::Cancelled:
      return "cancelled";
    case Mark::Ready:
      return "ready";
    case Mark::TakeAway:
      return "takeAway";
    case Mark::CourierCallStop:
      return "courierCallStop";
    case Mark::CourierCalled:
      return "courierCalled";
    case Mark::Scheduled:
      return "scheduled";
    case Mark::CourierArrival:
      return "arrival";
    case Mark::RedirectHistory:
      return "history";
    case Mark::Address:
      return "address";
    case Mark::PlatformCourier:
      return "platformCourier";
    case Mark::Maps:
      return "maps";
    case Mark::VendorNotes:
      return "notes";
    case Mark::WebSale:
      return "web";
    case Mark::ClosedUser:
      return "closedUser";
    case Mark::PaymentNote:
      return "paymentNote";
    case Mark::CancelReason:
      return "cancelReason";
  }
  return "";
}

// Runs `tapped` for a press and release on the watched widget and keeps both
// from its parents.
class TapFilter final : public QObject {
 public:
  TapFilter(QObject* parent, std::function<void()> tapped) : QObject(parent), tapped_(std::move(tapped)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) return true;
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* w = qobject_cast<QWidget*>(watched);
      auto* m = static_cast<QMouseEvent*>(e);
      if (w && w->rect().contains(m->position().toPoint())) tapped_();
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> tapped_;
};

std::string rowSignature(const ChecksVendor& o, int index, const PackageOrderList::Model& m);

}  // namespace

// ---------------------------------------------------------------- row

PackageRow::PackageRow(const ChecksVendor& order, std::vector<std::string> startKeys,
                       std::vector<std::string> endKeys, QWidget* parent)
    : FloorListRow(QStringLiteral("pkgRow_%1").arg(order.id), startKeys, endKeys,
                   {[](const std::string& key, QWidget* panel) {
                      const SwipeLook look = swipeLook(key);
                      auto* b = new QPushButton(AppLocalizations::of(qs(key)), panel);
                      icons::set(b, look.icon, packageStyle::kSmallIcon,
                                 palette::textOn(toQColor(look.colour)));
                      b->setStyleSheet(packageStyle::swipeAction(look.colour));
                      b->setMinimumSize(packageStyle::kTouch * 2, packageStyle::kTouch);
                      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                      return b;
                    },
                    1, true},
                   parent) {}

// ---------------------------------------------------------------- list

PackageOrderList::PackageOrderList(const Model& model, QWidget* parent) : PackageOrderSignals(parent) {
  setObjectName(QStringLiteral("packageList"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(packageStyle::background(objectName()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar(model.deliveryStatus));

  const scrolled::Body area =
      orderlist::scrolledRows(this, QStringLiteral("pkgScroll"), QStringLiteral("pkgRows"),
                              packageStyle::background(QStringLiteral("pkgRows")));
  QWidget* list = area.widget;
  QVBoxLayout* rows = area.rows;

  rows_ = rows;
  list_ = list;
  rows->addStretch(1);
  // The body goes to its place first: rows added to it are styled once, in
  // the place they stay (moving a finished tree styles all of it again).
  scrolled::place(column, area);
  scroll_ = area.scroll;
  // Rows further down are made when they come into view.
  QScrollBar* bar = area.scroll->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, [this] { makeShownRows(); });
  connect(bar, &QScrollBar::rangeChanged, this, [this] { makeShownRows(); });
  model_ = model;
  fill(model);
}

void PackageOrderList::resizeEvent(QResizeEvent* e) {
  PackageOrderSignals::resizeEvent(e);
  makeShownRows();
}

void PackageOrderList::makeShownRows() {
  if (!scroll_) return;
  // What the view shows and one view's height below and above it.
  const int view = scroll_->viewport()->height();
  const int top = scroll_->verticalScrollBar()->value() - view;
  const int bottom = scroll_->verticalScrollBar()->value() + 2 * view;
  // Where each row lies: the rows and placeholders one under the other
  // (found from their heights, whether or not the list was laid out yet).
  int y = 0;
  for (std::size_t i = 0; i < drawn_.size() && y <= bottom; ++i) {
    Drawn& d = drawn_[i];
    const int h = d.row ? d.row->sizeHint().height() : d.placeholder->minimumHeight();
    if (!d.row && y + h >= top) makeRow(d, i);
    y += h + 1;  // and the divider
  }
}

void PackageOrderList::makeRow(Drawn& d, std::size_t at) {
  d.row = row(shown_[at], d.index, model_);
  d.signature = rowSignature(shown_[at], d.index, model_);
  d.minutes = minuteTexts(shown_[at], model_, words_);
  if (d.placeholder) {
    delete rows_->replaceWidget(d.placeholder, d.row);
    d.placeholder->hide();
    d.placeholder->deleteLater();
    d.placeholder = nullptr;
  }
  // Rows not made yet keep the room of the rows made so far.
  rowHeights_ += d.row->sizeHint().height();
  ++rowsMade_;
}

QWidget* PackageOrderList::slot(const Drawn& d) const {
  return d.row ? static_cast<QWidget*>(d.row) : d.placeholder;
}

bool PackageOrderList::update(const Model& model) {
  if (model.deliveryStatus != status_) return false;
  model_ = model;
  fill(model);
  return true;
}

const ChecksVendor* PackageOrderList::current(std::int64_t id) const {
  for (const ChecksVendor& o : shown_)
    if (o.id == id) return &o;
  return nullptr;
}

namespace {

// Everything a row shows of its order under `model` but its minute texts
// (texts, marks, buttons, swipe actions and its colour): two rows with the
// same signature and the same minute texts look and act the same (their
// buttons read the order by its id when tapped). The marks come and go with
// the time too (a countdown that ends), so they are part of it.
std::string rowSignature(const ChecksVendor& o, int index, const PackageOrderList::Model& m) {
  std::string s;
  s.reserve(512);
  const auto add = [&s](const std::string& v) {
    s += v;
    s += '\x1f';
  };
  const auto num = [&add](double v) { add(std::to_string(v)); };
  num(double(o.id));
  num(double(index % 2));
  add(PackageRules::platformName(o));
  num(double(o.orderCount));
  add(o.eInvoiceNo);
  num(double(o.checkNo));
  add(o.vendorCheckNo);
  add(o.customerName);
  add(o.vendorShortName);
  for (Mark mk :
       PackageRules::marks(o, m.courierCompany, m.area.courrierProviderAutoAssignmentDuration, m.now))
    num(double(static_cast<int>(mk)));
  num(double(o.vendorDeliveryStatusID));
  add(HourString(o.scheduledDeliveryTime));
  add(HourString(o.courierEstimatedArrivalDate));
  add(o.customerAddress);
  add(o.vendorName);
  add(o.vendorNotes);
  add(o.closedUser);
  add(o.paymentNote);
  add(o.cancelReason);
  num(o.amount);
  num(o.netAmount);
  add(o.paymentRequestTypeName);
  num(double(o.vendorDeliveryTypeID));
  add(o.vendorDeliveryUserName);
  num(double(o.vendorDeliveryUserID));
  num(double(PackageRules::courierButtonOffered(o, m.deliveryStatus)));
  for (const std::string& k : FloorRules::startSwipeActions(o)) add(k);
  add("|");
  for (const std::string& k : FloorRules::endSwipeActions(o, m.mayAssignToBranch)) add(k);
  return s;
}

}  // namespace

PackageOrderList::MinuteTexts PackageOrderList::minuteTexts(const ChecksVendor& o, const Model& m,
                                                            const Words& words) {
  MinuteTexts t;
  t.step = qs(PackageRules::stepDuration(o, m.deliveryStatus, words.unit, m.now));
  t.ready = (o.vendorDeliveryStatusID == 9 ? words.prepared : words.preparing) +
            qs(PackageRules::readySuffix(o, m.now));
  t.courierCall = words.dontCall + QStringLiteral(" (%1dk)").arg(PackageRules::autoCallMinutesLeft(
                                       o, m.area.courrierProviderAutoAssignmentDuration, m.now));
  t.minutes = QString::number(PackageRules::columnMinutes(o, m.deliveryStatus, m.now)) + QStringLiteral("dk");
  return t;
}

PackageOrderList::Words PackageOrderList::words() {
  Words w;
  w.unit = l10n::text("dk").toStdString();
  w.prepared = l10n::text("siparis_hazirlandi");
  w.preparing = l10n::text("sipairs_hazirlaniyor");
  w.dontCall = l10n::text("kurye_firmasini_cagirma");
  return w;
}

void PackageOrderList::showMinutes(PackageRow* row, const MinuteTexts& t) {
  const auto set = [row](const char* name, const QString& text) {
    if (auto* w = row->findChild<QWidget*>(QLatin1String(name))) {
      if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != text) l->setText(text);
      } else if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text() != text) b->setText(text);
      }
    }
  };
  set("pkgLine2", t.step);
  set("pkgMark_ready", t.ready);
  set("pkgMark_courierCallStop", t.courierCall);
  set("pkgMinutes", t.minutes);
}

void PackageOrderList::fill(const Model& model) {
  status_ = model.deliveryStatus;
  words_ = words();
  // The orders decoded once for this drawing (the page hands them over).
  std::vector<ChecksVendor> decoded;
  if (!model.orders) decoded = PackageRules::rows(model.answer);
  const std::vector<ChecksVendor>& all = model.orders ? *model.orders : decoded;
  std::vector<ChecksVendor> shown;
  std::vector<Drawn> next;
  // The rows drawn before, by order: kept where they would show the same;
  // a kept row whose minute texts moved on shows the new ones in place.
  // Only a made row is compared (its signature is what it shows): an order
  // still held by a placeholder costs nothing until it comes into view.
  std::unordered_map<std::int64_t, std::size_t> old;
  old.reserve(drawn_.size());
  for (std::size_t k = 0; k < drawn_.size(); ++k) old.emplace(drawn_[k].id, k);
  std::vector<bool> kept(drawn_.size(), false);
  int found = -1;  // the place among the orders the search finds (the colour counts the hidden ones too)
  for (const ChecksVendor& order : all) {
    if (!PackageRules::matchesSearch(order, model.search)) continue;
    ++found;
    if (!model.filter.shows(order)) continue;
    shown.push_back(order);
    if (auto it = old.find(order.id); it != old.end() && !kept[it->second]) {
      Drawn& d = drawn_[it->second];
      if (!d.row) {
        // A placeholder stays in its order's place.
        kept[it->second] = true;
        next.push_back(d);
        next.back().index = found;
        continue;
      }
      std::string signature = rowSignature(order, found, model);
      if (d.signature == signature) {
        kept[it->second] = true;
        MinuteTexts minutes = minuteTexts(order, model, words_);
        if (!(minutes == d.minutes)) {
          showMinutes(d.row, minutes);
          d.minutes = std::move(minutes);
        }
        next.push_back(d);
        next.back().index = found;
        continue;
      }
    }
    next.push_back(Drawn{order.id, {}, {}, found, nullptr, nullptr, nullptr});
  }
  shown_ = std::move(shown);
  // A row that goes is hidden and deleted where it is (taking it out of the
  // window first would walk every widget of the window); its name goes at
  // once, so that nothing finds it by its order's id meanwhile.
  const auto drop = [this](QWidget* w) {
    if (!w) return;
    rows_->removeWidget(w);
    w->setObjectName(QString());
    w->hide();
    w->deleteLater();
  };
  // The rows that go.
  for (std::size_t k = 0; k < drawn_.size(); ++k) {
    if (kept[k]) continue;
    drop(drawn_[k].row);
    drop(drawn_[k].placeholder);
    drop(drawn_[k].divider);
  }
  if (empty_ && !shown_.empty()) {
    drop(empty_);
    empty_ = nullptr;
  }
  // The new rows, and every row in its place. The first rows are made at
  // once (a screen's worth and more); the others hold their room with an
  // empty placeholder until they come into view.
  const int estimate = rowsMade_ > 0 ? rowHeights_ / rowsMade_ : 120;
  for (std::size_t i = 0; i < next.size(); ++i) {
    Drawn& d = next[i];
    const int at = static_cast<int>(2 * i);
    if (!d.row && !d.placeholder) {
      if (i < kRowsAtOnce) {
        makeRow(d, i);
      } else {
        d.placeholder = new QWidget(list_);
        d.placeholder->setFixedHeight(estimate);
      }
      d.divider = new QFrame(list_);
      d.divider->setFrameShape(QFrame::HLine);
      d.divider->setFixedHeight(1);
    } else {
      // Already in its place (the common case: one look, not a search).
      QLayoutItem* here = rows_->itemAt(at);
      if (here && here->widget() == slot(d)) continue;
      rows_->removeWidget(slot(d));
      rows_->removeWidget(d.divider);
    }
    rows_->insertWidget(at, slot(d));
    rows_->insertWidget(at + 1, d.divider);
  }
  drawn_ = std::move(next);
  if (shown_.empty() && !empty_) {
    empty_ = new QLabel(AppLocalizations::of("hareket_yok"));
    empty_->setObjectName(QStringLiteral("pkgEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    rows_->insertWidget(0, empty_);
  }
  // Rows that are in view now are made once the list is laid out.
  QTimer::singleShot(0, this, [this] { makeShownRows(); });
}

QWidget* PackageOrderList::bar(int status) {
  auto* w = new QWidget(this);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(4, 4, 4, 4);
  const auto button = [&](const QString& label, const char* name, Icon icon, Argb colour) {
    auto* b = new QPushButton(label);
    b->setObjectName(QString::fromLatin1(name));
    icons::set(b, icon, packageStyle::kSmallIcon, palette::textOn(toQColor(colour)));
    b->setProperty("colour", QVariant::fromValue(static_cast<uint>(colour)));
    b->setStyleSheet(packageStyle::barButton(colour));
    b->setMinimumHeight(packageStyle::kTouch);
    b->setMinimumWidth(packageStyle::kTouch);
    return b;
  };
  auto* gelal = button(l10n::text("gelal"), "pkgGelal", Icon::ShoppingBasket, packageStyle::kBlue);
  auto* paket = button(l10n::text("paket"), "pkgPaket", Icon::Delivery, packageStyle::kRed);
  auto* filter = button(QString(), "pkgFilter", Icon::Filter, packageStyle::kPurple);
  connect(gelal, &QPushButton::clicked, this, [this] { emit newOrderClicked(2); });
  connect(paket, &QPushButton::clicked, this, [this] { emit newOrderClicked(4); });
  connect(filter, &QPushButton::clicked, this, [this] { emit filterClicked(); });
  row->addWidget(gelal, 3);
  row->addWidget(paket, 3);
  row->addWidget(filter, 1);
  row->addSpacing(12);
  const struct {
    const char* key;
    const char* name;
    Icon icon;
    int status;
  } states[] = {{"yeni_siparis", "pkgStatus_1", Icon::Notifications, 1},
                {"dagitimda", "pkgStatus_2", Icon::Delivery, 2},
                {"teslim", "pkgStatus_3", Icon::Check, 3}};
  for (const auto& s : states) {
    auto* b = button(l10n::text(s.key), s.name, s.icon,
                     s.status == status ? packageStyle::kStatusOn : packageStyle::kStatusOff);
    const int to = s.status;
    connect(b, &QPushButton::clicked, this, [this, to] { emit statusClicked(to); });
    row->addWidget(b, 3);
  }
  return w;
}

PackageRow* PackageOrderList::row(const ChecksVendor& order, int index, const Model& model) {
  // Made in the list: its parts are styled once, as they are added.
  auto* r = new PackageRow(order, FloorRules::startSwipeActions(order),
                           FloorRules::endSwipeActions(order, model.mayAssignToBranch), list_);
  const std::int64_t id = order.id;
  connect(r, &PackageRow::tapped, this, [this, id] {
    if (const ChecksVendor* o = current(id)) emit rowTapped(*o);
  });
  connect(r, &PackageRow::swiped, this, [this, id](const std::string& key) {
    if (const ChecksVendor* o = current(id)) emit swiped(key, *o);
  });
  r->setAttribute(Qt::WA_StyledBackground, true);
  const bool light = index % 2 == 0;
  r->setProperty("rowColour", light ? packageStyle::kRowLight : packageStyle::kRowPlain);
  r->setStyleSheet(packageStyle::row(r->objectName(), light));
  r->cells()->addWidget(leftColumn(order), 1);
  r->cells()->addWidget(middleColumn(order, model), 8);
  r->cells()->addWidget(rightColumn(order, model), 2);
  return r;
}

QWidget* PackageOrderList::leftColumn(const ChecksVendor& order) {
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  auto* status = new QWidget;
  status->setObjectName(QStringLiteral("pkgLeft"));
  status->setCursor(Qt::PointingHandCursor);
  auto* inner = new QVBoxLayout(status);
  inner->setContentsMargins(0, 0, 0, 0);
  // No logo images are shipped: the platform's name in a round badge.
  const std::string platform = PackageRules::platformName(order);
  auto* logo = new QLabel(qs(platform.empty() ? "-" : platform.substr(0, 2)));
  logo->setObjectName(QStringLiteral("pkgLogo"));
  logo->setToolTip(qs(platform));
  logo->setFixedSize(packageStyle::kLogo, packageStyle::kLogo);
  logo->setAlignment(Qt::AlignCenter);
  logo->setStyleSheet(packageStyle::logo(packageStyle::kDeepOrange));
  inner->addWidget(logo, 0, Qt::AlignHCenter);
  inner->addWidget(text(QString::number(order.id), "pkgId", fontB.size - 1, false), 0, Qt::AlignHCenter);
  auto* count = new QHBoxLayout;
  auto* basket = new QLabel;
  icons::set(basket, Icon::ShoppingBasket, 14, palette::kText);
  count->addWidget(basket);
  count->addWidget(text(QString::number(order.orderCount), "pkgCount", fontB.size, false));
  count->addStretch(1);
  inner->addLayout(count);
  for (QLabel* l : status->findChildren<QLabel*>()) l->setAttribute(Qt::WA_TransparentForMouseEvents);
  status->setMinimumSize(packageStyle::kTouch, packageStyle::kTouch);
  // A tap on the column is its own: the row does not see it.
  status->installEventFilter(new TapFilter(status, [this, id = order.id] {
    if (const ChecksVendor* o = current(id)) emit statusAction(*o);
  }));
  col->addWidget(status);
  if (!order.eInvoiceNo.empty()) {
    auto* invoice = new QPushButton(qs(order.eInvoiceNo));
    invoice->setObjectName(QStringLiteral("pkgInvoice"));
    icons::set(invoice, Icon::Receipt, packageStyle::kSmallIcon, palette::kText);
    // The whole number shows: the column widens to it rather than cut it
    // (a style sheet's least width holds over the widget's own).
    const int need =
        QFontMetrics(invoice->font()).horizontalAdvance(invoice->text()) + packageStyle::kSmallIcon + 12;
    invoice->setStyleSheet(packageStyle::link(packageStyle::kLinkBlue, false) +
                           QStringLiteral(" QPushButton { min-width: %1px; }").arg(need));
    invoice->setMinimumHeight(packageStyle::kTouch);
    connect(invoice, &QPushButton::clicked, this, [this, id = order.id] {
      if (const ChecksVendor* o = current(id)) emit invoiceClicked(*o);
    });
    col->addWidget(invoice);
  }
  col->addStretch(1);
  return w;
}

QWidget* PackageOrderList::middleColumn(const ChecksVendor& order, const Model& model) {
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  auto* line1 = new QHBoxLayout;
  auto* numbers = text(QStringLiteral("#%1 / %2").arg(order.checkNo).arg(qs(order.vendorCheckNo)), "pkgLine1",
                       fontB.size, true);
  numbers->setFixedWidth(140);
  line1->addWidget(numbers);
  line1->addWidget(text(qs(order.customerName), "pkgCustomer", fontB.size, true), 1);
  col->addLayout(line1);
  auto* line2 = new QHBoxLayout;
  auto* step = text(minuteTexts(order, model, words_).step, "pkgLine2", fontB.size, false);
  step->setFixedWidth(140);
  line2->addWidget(step);
  line2->addWidget(text(qs(order.vendorShortName), "pkgBranch", fontB.size, true), 1);
  col->addLayout(line2);
  auto* grid = new QGridLayout;
  int at = 0;
  for (Mark m : PackageRules::marks(order, model.courierCompany,
                                    model.area.courrierProviderAutoAssignmentDuration, model.now)) {
    grid->addWidget(mark(m, order, model), at / 3, at % 3, Qt::AlignLeft | Qt::AlignVCenter);
    ++at;
  }
  col->addLayout(grid);
  return w;
}

QWidget* PackageOrderList::mark(Mark m, const ChecksVendor& order, const Model& model) {
  const auto badge = [&](const QString& t, Argb colour, Icon icon) -> QWidget* {
    auto* l = new QLabel(icons::glyph(icon) + QStringLiteral(" ") + t);
    l->setTextFormat(Qt::PlainText);
    l->setFixedWidth(140);
    l->setStyleSheet(packageStyle::badge(colour));
    return l;
  };
  const auto button = [&](const QString& t, Argb colour, Icon icon) -> QWidget* {
    auto* b = new QPushButton(t);
    icons::set(b, icon, packageStyle::kSmallIcon, palette::textOn(toQColor(colour)));
    b->setStyleSheet(packageStyle::barButton(colour));
    b->setMinimumHeight(packageStyle::kTouch);
    connect(b, &QPushButton::clicked, this, [this, m, id = order.id] {
      if (const ChecksVendor* o = current(id)) emit markClicked(m, *o);
    });
    return b;
  };
  const auto link = [&](const QString& t, const QColor& colour, Icon icon, bool bold,
                        bool active) -> QWidget* {
    auto* b = new QPushButton(t);
    icons::set(b, icon, packageStyle::kSmallIcon, colour);
    b->setStyleSheet(packageStyle::link(colour, bold));
    b->setMinimumHeight(packageStyle::kTouch);
    b->setMaximumWidth(320);
    b->setToolTip(t);
    if (active)
      connect(b, &QPushButton::clicked, this, [this, m, id = order.id] {
        if (const ChecksVendor* o = current(id)) emit markClicked(m, *o);
      });
    return b;
  };
  QWidget* w = nullptr;
  switch (m) {
    case Mark::Cancelled:
      w = badge(l10n::text("iptal"), packageStyle::kRed, Icon::Cancel);
      break;
    case Mark::Ready:
      w = button(minuteTexts(order, model, words_).ready,
                 order.vendorDeliveryStatusID == 9 ? packageStyle::kGreen : packageStyle::kDeepOrange,
                 Icon::Check);
      break;
    case Mark::TakeAway:
      w = badge(l10n::text("gelal"), packageStyle::kPurple, Icon::Person);
      break;
    case Mark::CourierCallStop:
      w = button(minuteTexts(order, model, words_).courierCall,
                 order.vendorDeliveryStatusID == 9 ? packageStyle::kGreen : packageStyle::kDeepPurple,
                 Icon::Delivery);
      break;
    case Mark::CourierCalled:
      w = button(l10n::text("kurye_firmasini_cagirildi"), packageStyle::kGreen, Icon::Delivery);
      break;
    case Mark::Scheduled:
      w = badge(qs(HourString(order.scheduledDeliveryTime)), packageStyle::kRed, Icon::Timer);
      break;
    case Mark::CourierArrival:
      w = badge(QStringLiteral("Kry.Varış: ") + qs(HourString(order.courierEstimatedArrivalDate)),
                packageStyle::kGreen, Icon::Timer);
      break;
    case Mark::RedirectHistory:
      w = link(l10n::text("subeden_atanmis_siparis"), packageStyle::kLinkGreen, Icon::ArrowOutward, false,
               true);
      break;
    case Mark::Address:
      w = link(qs(order.customerAddress), packageStyle::kLinkRed, Icon::Place, false, true);
      break;
    case Mark::PlatformCourier:
      w = link(qs(order.vendorName) + QStringLiteral(" ") + l10n::text("kuryesi"), packageStyle::kLinkRed,
               Icon::Delivery, true, false);
      break;
    case Mark::Maps:
      w = link(l10n::text("harita"), packageStyle::kLinkGreen, Icon::Place, false, true);
      break;
    case Mark::VendorNotes:
      w = link(qs(order.vendorNotes), packageStyle::kLinkRed, Icon::Info, false, true);
      break;
    case Mark::WebSale:
      w = link(QStringLiteral("Web Satış"), packageStyle::kLinkOrange, Icon::Storefront, false, true);
      break;
    case Mark::ClosedUser:
      w = link(QStringLiteral("Hesabı Kapatan: ") + qs(order.closedUser), palette::kText, Icon::Person, false,
               true);
      break;
    case Mark::PaymentNote:
      w = link(qs(order.paymentNote), packageStyle::kLinkRed, Icon::Info, false, true);
      break;
    case Mark::CancelReason:
      w = link(qs(order.cancelReason), packageStyle::kLinkRed, Icon::Info, false, true);
      break;
  }
  w->setObjectName(QStringLiteral("pkgMark_") + QString::fromLatin1(markName(m)));
  return w;
}

QWidget* PackageOrderList::rightColumn(const ChecksVendor& order, const Model& model) {
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  const int status = model.deliveryStatus;
  if (status >= 1 && status <= 3) {
    if (order.netAmount != order.amount) {
      auto* amount = text(qs(PackageRules::money2(order.amount)), "pkgAmount", fontB.size + 4, true);
      QFont f = amount->font();
      f.setStrikeOut(true);
      amount->setFont(f);
      amount->setAlignment(Qt::AlignRight);
      col->addWidget(amount);
    }
    auto* net = text(qs(PackageRules::money2(order.netAmount)), "pkgNetAmount", fontB.size + 4, true);
    net->setAlignment(Qt::AlignRight);
    col->addWidget(net);
  }
  auto* payment = text(qs(order.paymentRequestTypeName), "pkgPayment", fontB.size, false);
  payment->setAlignment(Qt::AlignRight);
  col->addWidget(payment);
  if (order.vendorDeliveryTypeID == 2 || status == 2 || status == 3) {
    auto* courier = text(qs(order.vendorDeliveryUserName), "pkgCourier", fontB.size, true);
    courier->setAlignment(Qt::AlignRight);
    col->addWidget(courier);
  }
  if (PackageRules::courierButtonOffered(order, status)) {
    auto* assign =
        new QPushButton(l10n::text(order.vendorDeliveryUserID < 1 ? "kurye_ata" : "kurye_degistir"));
    assign->setObjectName(QStringLiteral("pkgAssignCourier"));
    icons::set(assign, Icon::SwitchAccount, packageStyle::kSmallIcon,
               palette::textOn(toQColor(packageStyle::kGreen)));
    assign->setStyleSheet(packageStyle::barButton(packageStyle::kGreen));
    assign->setMinimumSize(packageStyle::kTouch, packageStyle::kTouch);
    connect(assign, &QPushButton::clicked, this, [this, id = order.id] {
      if (const ChecksVendor* o = current(id)) emit courierClicked(*o);
    });
    col->addWidget(assign, 0, Qt::AlignRight);
  }
  auto* minutes = new QPushButton(minuteTexts(order, model, words_).minutes);
  minutes->setObjectName(QStringLiteral("pkgMinutes"));
  minutes->setStyleSheet(packageStyle::link(palette::kText, false));
  minutes->setMinimumSize(packageStyle::kTouch, packageStyle::kTouch);
  connect(minutes, &QPushButton::clicked, this, [this, id = order.id] {
    if (const ChecksVendor* o = current(id)) emit minutesClicked(*o);
  });
  col->addWidget(minutes, 0, Qt::AlignRight);
  col->addStretch(1);
  return w;
}

// ---------------------------------------------------------------- view

namespace {
// Whether `w` or a parent of it in its window was hidden on purpose (the
// page of a stack that is not the current one): the window does not show it.
// A window not shown yet hides nothing on purpose.
bool hiddenInWindow(const QWidget* w) {
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  return false;
}
}  // namespace

void PackageOrderSignals::passOn(PackageOrderSignals* list) {
  orderlist::passOnSignals(list, this, staticMetaObject);
}

PackageOrderView::PackageOrderView(QWidget* parent) : PackageOrderSignals(parent) {
  setObjectName(QStringLiteral("packageView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("pkgError"));
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setStyleSheet(packageStyle::badge(packageStyle::kRed));
  error_->hide();
  column->addWidget(error_);
  auto* loading = new QLabel(AppLocalizations::of("yukleniyor"), this);
  loading->setObjectName(QStringLiteral("posLoading"));
  loading->setAlignment(Qt::AlignCenter);
  QFont f = loading->font();
  f.setPointSize(20);
  loading->setFont(f);
  loading_ = loading;
  column->addWidget(loading_, 1);
}

void PackageOrderView::show(const PackageOrderList::Model& model, const QString& error) {
  // A view the window does not show (the body of another area) is drawn
  // when it is shown, from the last model it was given.
  if (hiddenInWindow(this)) {
    pending_ = Pending{model, error};
    return;
  }
  pending_.reset();
  draw(model, error);
}

void PackageOrderView::showEvent(QShowEvent* e) {
  PackageOrderSignals::showEvent(e);
  flush();
}

void PackageOrderView::flush() {
  if (!pending_) return;
  const Pending p = std::move(*pending_);
  pending_.reset();
  draw(p.model, p.error);
}

PackageOrderList* PackageOrderView::list() {
  flush();
  return list_;
}

void PackageOrderView::draw(const PackageOrderList::Model& model, const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
  if (loading_) {
    delete loading_;
    loading_ = nullptr;
  }
  // A list of the same delivery status is updated in place (its scroll
  // position stays as it is); another is built anew.
  if (list_ && list_->update(model)) return;
  if (list_) orderlist::retire(list_, layout());
  list_ = new PackageOrderList(model, this);
  passOn(list_);
  static_cast<QVBoxLayout*>(layout())->addWidget(list_, 1);
  list_->show();

  if (auto* scroll = list_->findChild<QScrollArea*>(QStringLiteral("pkgScroll")))
    orderlist::keepScrollPosition(scroll, this, &scroll_);
}
