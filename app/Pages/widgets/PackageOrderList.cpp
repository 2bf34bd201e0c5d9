/*
 * Draws the floor's package orders as a scrolled list of swipeable rows and turns taps into
 * signals. A model enters at PackageOrderView::show(), which draws it or keeps it while the view
 * is hidden; draw() then updates the list in place or builds another. In the list, fill() turns
 * the model into keyed rows, and the keyed list calls back to makeRow() for new widgets and to
 * showMinutes() for kept ones. Row handlers capture an order's id and look the order up in shown_
 * when tapped, so a kept row still hands on the latest data.
 */
#include "Pages/widgets/PackageOrderList.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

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

// The label has no parent yet; the layout it is added to gives it one. Plain text format matters
// because customer, branch and courier names pass through here: Qt would otherwise guess, and
// could read a name with tags in it as rich text.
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
// A key without a line of its own falls through to the last return, so a new swipe action shows up
// as a green outward arrow until it is given a look here.
SwipeLook swipeLook(const std::string& key) {
  if (key == "kurye_degistir") return {packageStyle::kGreen, Icon::SwitchAccount};
  if (key == "kurye_odeme") return {packageStyle::kDeepOrange, Icon::Payments};
  if (key == "iptal") return {packageStyle::kRed, Icon::Close};
  if (key == "1_adima_don") return {packageStyle::kBlue, Icon::ArrowBack};
  return {packageStyle::kGreen, Icon::ArrowOutward};  // "subeye_ata"
}

// The names become the "pkgMark_<name>" object names set in mark(). showMinutes() finds two of
// them again by their literal text, "pkgMark_ready" and "pkgMark_courierCallStop", so renaming
// either one here means renaming it there too.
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
  // `parent` owns the filter. Passing the watched widget itself ties the two lifetimes together,
  // so the filter needs no removal.
  TapFilter(QObject* parent, std::function<void()> tapped) : QObject(parent), tapped_(std::move(tapped)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The press has to be swallowed as well as the release: a row that saw the press would start
    // its own tap or swipe tracking for it.
    if (e->type() == QEvent::MouseButtonPress) return true;
    if (e->type() == QEvent::MouseButtonRelease) {
      auto* w = qobject_cast<QWidget*>(watched);
      auto* m = static_cast<QMouseEvent*>(e);
      // The widget that took the press also gets the release when the pointer has left it, so the
      // position is tested. Letting go outside the column cancels the tap, but the release is
      // still kept from the row.
      if (w && w->rect().contains(m->position().toPoint())) tapped_();
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> tapped_;
};

}  // namespace

// ---------------------------------------------------------------- row

PackageRow::PackageRow(const ChecksVendor& order, const std::vector<std::string>& startKeys,
                       const std::vector<std::string>& endKeys, QWidget* parent)
    : FloorListRow(QStringLiteral("pkgRow_%1").arg(order.id), startKeys, endKeys,
                   {[](const std::string& key, QWidget* panel) {
                      // The swipe key serves three ends: it picks the look, it is the translation
                      // key of the label, and it is what swiped() later hands on. The two values
                      // after this function fill the rest of Look: stretch 1 shares a panel evenly
                      // between its buttons, and true makes an open panel take at least half the
                      // row.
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

PackageOrderList::PackageOrderList(const Model& model, QWidget* parent)
    : PackageOrderSignals(parent), shown_(std::make_shared<const std::vector<ChecksVendor>>()) {
  setObjectName(QStringLiteral("packageList"));
  // A plain QWidget subclass does not paint a style sheet's background without this attribute. The
  // object name is set before the sheet is made because the sheet is built from it.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(packageStyle::background(objectName()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar(model.deliveryStatus));

  const scrolled::Body area =
      orderlist::scrolledRows(this, QStringLiteral("pkgScroll"), QStringLiteral("pkgRows"),
                              packageStyle::background(QStringLiteral("pkgRows")));
  rows_ = area.rows;
  list_ = area.widget;
  // The rows lie in a layout of their own, between the empty text and the
  // stretch under them.
  auto* keyed = new QVBoxLayout;
  keyed->setContentsMargins(0, 0, 0, 0);
  keyed->setSpacing(0);
  rows_->addLayout(keyed);
  // The stretch takes the height left over, so a short list stays at the top instead of spreading
  // its rows over the area.
  rows_->addStretch(1);
  // The body goes to its place first: rows added to it are styled once, in
  // the place they stay (moving a finished tree styles all of it again).
  scrolled::place(column, area);
  // Rows further down are made when they come into view; a kept row whose
  // look is the same but for its minute texts shows the new ones in place.
  rowList_ = std::make_unique<ui::list::KeyedRows<packagelist::Row>>(
      keyed, area.scroll,
      ui::list::Delegate<packagelist::Row>{
          [this](const packagelist::Row& r, QWidget* parent) { return makeRow(r, parent); },
          [](QWidget* w, const packagelist::Row& was, const packagelist::Row& now) {
            // A separator line shows nothing taken from the order, so a kept one is always up to
            // date.
            if (now.isLine()) return true;
            // Returning false has the row made anew. With an equal look, only the texts that move
            // with the clock can be stale, and those are patched in place; a row going from 12 to
            // 13 minutes therefore keeps its widgets and any open swipe panel.
            if (!(was.look() == now.look())) return false;
            showMinutes(w, now.minutes());
            return true;
          }});
  // Must come last: fill() uses rows_ and rowList_, which exist only from here on.
  fill(model);
}

// The status is compared before anything is touched, so a refusal leaves the list as it was.
// Another status cannot be shown in place because bar() colours the state buttons once, in the
// constructor.
bool PackageOrderList::update(const Model& model) {
  if (model.deliveryStatus != status_) return false;
  fill(model);
  return true;
}

// Null when the order has left the list since the widget was made; the handlers then emit nothing.
// The pointer leads into shown_, which fill() replaces, so look it up at the moment of use and do
// not store it.
const ChecksVendor* PackageOrderList::current(std::int64_t id) const {
  for (const ChecksVendor& o : *shown_)
    if (o.id == id) return &o;
  return nullptr;
}

// Finds the parts by object name, at any depth of the row. A name that is missing is skipped, as a
// row carries only the marks of its own look. Both labels and buttons are handled because the step
// text is a label while the marks and the minutes figure are buttons. Only texts change here,
// never colours.
void PackageOrderList::showMinutes(QWidget* row, const packagelist::MinuteTexts& t) {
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

// Used for the first drawing and for updates alike, so it must cope with rows and an empty text
// left from the time before. The drawing holds what the rows have in common (status, rights,
// clock, words) and is shared by them rather than copied into each.
void PackageOrderList::fill(const Model& model) {
  status_ = model.deliveryStatus;
  auto drawing = std::make_shared<packagelist::Drawing>();
  drawing->deliveryStatus = model.deliveryStatus;
  drawing->courierCompany = model.courierCompany;
  drawing->mayAssignToBranch = model.mayAssignToBranch;
  drawing->areaAutoMinutes = model.area.courrierProviderAutoAssignmentDuration;
  drawing->now = model.now;
  // The words are filled in by position, so their order has to match the members of
  // packagelist::Drawing's words.
  drawing->words = {l10n::text("dk").toStdString(), l10n::text("siparis_hazirlandi"),
                    l10n::text("sipairs_hazirlaniyor"), l10n::text("kurye_firmasini_cagirma")};
  // The orders decoded once for this drawing (the page hands them over).
  std::vector<ChecksVendor> decoded;
  // Orders handed over by the model win over its answer, which is decoded only when there are
  // none. `decoded` is declared outside the condition so that it is still alive for the rows()
  // call below.
  if (!model.orders) decoded = PackageRules::rows(model.answer);
  packagelist::Rows next =
      packagelist::rows(model.orders ? *model.orders : decoded, model.search, model.filter, drawing);
  // Replaced before the rows are set, so that handlers of new and kept rows alike find their
  // orders in the new list.
  shown_ = std::move(next.shown);
  // The empty text goes at once, so that nothing finds it meanwhile.
  if (empty_ && !shown_->empty()) {
    // deleteLater() waits for the event loop, so until then the label is taken out of the layout,
    // loses its name and is hidden. Clearing empty_ lets a later empty model make a fresh label.
    rows_->removeWidget(empty_);
    empty_->setObjectName(QString());
    empty_->hide();
    empty_->deleteLater();
    empty_ = nullptr;
  }
  std::vector<ui::list::Row<packagelist::Row>> keyed;
  keyed.reserve(next.rows.size());
  // Keys and rows are moved out, so next.rows holds nothing useful after this loop.
  for (packagelist::KeyedRow& r : next.rows) keyed.push_back({std::move(r.key), std::move(r.row)});
  rowList_->setRows(std::move(keyed));
  // The check of empty_ keeps a second empty model in a row from adding a second label. Index 0
  // puts the text above the keyed rows' layout and the stretch.
  if (shown_->empty() && !empty_) {
    empty_ = new QLabel(AppLocalizations::of("hareket_yok"));
    empty_->setObjectName(QStringLiteral("pkgEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    rows_->insertWidget(0, empty_);
  }
}

QWidget* PackageOrderList::bar(int status) {
  auto* w = new QWidget(this);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(4, 4, 4, 4);
  const auto button = [&](const QString& label, const char* name, Icon icon, Argb colour) {
    auto* b = new QPushButton(label);
    b->setObjectName(QString::fromLatin1(name));
    icons::set(b, icon, packageStyle::kSmallIcon, palette::textOn(toQColor(colour)));
    // The colour is also kept as a property, where it can be read without taking the style sheet
    // apart.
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
  // The stretches of the bar add up to 3 + 3 + 1 + 3 + 3 + 3 = 16, so the filter button, which has
  // an icon and no text, gets one share where the others get three. The least width set above
  // keeps it big enough to touch.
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
    // Copied to a local because `s` refers into `states`, which is gone when bar() returns, while
    // the click handler lives on with the button.
    const int to = s.status;
    connect(b, &QPushButton::clicked, this, [this, to] { emit statusClicked(to); });
    row->addWidget(b, 3);
  }
  return w;
}

// Called by the keyed list whenever it needs a widget, for an order as well as for the line under
// it. Both kinds are made directly in `parent`, the place they stay in.
QWidget* PackageOrderList::makeRow(const packagelist::Row& r, QWidget* parent) {
  if (r.isLine()) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
  }
  return row(r, parent);
}

PackageRow* PackageOrderList::row(const packagelist::Row& data, QWidget* parent) {
  const ChecksVendor& order = data.order();
  // Worked out once for the row made: the next drawing compares with it.
  const packagelist::Look& look = data.look();
  // Made in the list: its parts are styled once, as they are added.
  auto* r = new PackageRow(order, look.startSwipes, look.endSwipes, parent);
  // Only the id is captured. The row may be kept over many updates, and an order copied or pointed
  // to here would go stale or dangle; current() finds the one shown now.
  const std::int64_t id = order.id;
  connect(r, &PackageRow::tapped, this, [this, id] {
    if (const ChecksVendor* o = current(id)) emit rowTapped(*o);
  });
  connect(r, &PackageRow::swiped, this, [this, id](const std::string& key) {
    if (const ChecksVendor* o = current(id)) emit swiped(key, *o);
  });
  r->setAttribute(Qt::WA_StyledBackground, true);
  r->setProperty("rowColour", look.light ? packageStyle::kRowLight : packageStyle::kRowPlain);
  r->setStyleSheet(packageStyle::row(r->objectName(), look.light));
  // Stretches 1, 8 and 2 make 11 shares, so the middle column with its names and marks gets about
  // 73 percent of the width the columns share.
  r->cells()->addWidget(leftColumn(order), 1);
  r->cells()->addWidget(middleColumn(data), 8);
  r->cells()->addWidget(rightColumn(data), 2);
  return r;
}

// Takes the order alone, without the row's minute texts, since nothing in this column moves with
// the clock. Its parts are built on a separate widget, `status`, so that the status action covers
// the badge, id and count but not the invoice button below.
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
  // Has to follow the adding of `count`: its labels become children of `status` only then, and
  // findChildren() would miss them before. With the labels transparent to the mouse, presses
  // anywhere on the column reach `status` itself, where the filter sits.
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

QWidget* PackageOrderList::middleColumn(const packagelist::Row& r) {
  const ChecksVendor& order = r.order();
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  auto* line1 = new QHBoxLayout;
  auto* numbers = text(QStringLiteral("#%1 / %2").arg(order.checkNo).arg(qs(order.vendorCheckNo)), "pkgLine1",
                       fontB.size, true);
  // The step text on the second line has the same fixed width, which makes the customer and the
  // branch start at the same place one under the other.
  numbers->setFixedWidth(140);
  line1->addWidget(numbers);
  line1->addWidget(text(qs(order.customerName), "pkgCustomer", fontB.size, true), 1);
  col->addLayout(line1);
  auto* line2 = new QHBoxLayout;
  auto* step = text(r.minutes().step, "pkgLine2", fontB.size, false);
  step->setFixedWidth(140);
  line2->addWidget(step);
  line2->addWidget(text(qs(order.vendorShortName), "pkgBranch", fontB.size, true), 1);
  col->addLayout(line2);
  auto* grid = new QGridLayout;
  // Marks fill the grid three to a row in the order of the look: the fourth (at = 3) goes to row 3
  // / 3 = 1, column 3 % 3 = 0, and the fifth to row 1, column 1.
  int at = 0;
  for (Mark m : r.look().marks) {
    grid->addWidget(mark(m, r), at / 3, at % 3, Qt::AlignLeft | Qt::AlignVCenter);
    ++at;
  }
  col->addLayout(grid);
  return w;
}

// Makes one of three kinds of widget. A badge is a label that only informs, and as a label it lets
// a tap through to the row. A button or a link takes the tap itself, and emits markClicked() with
// its mark and the order shown now.
QWidget* PackageOrderList::mark(Mark m, const packagelist::Row& r) {
  const ChecksVendor& order = r.order();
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
    // Addresses and notes can be long, so the width is capped to keep one of them from stretching
    // the grid, and the tool tip is given the whole text.
    b->setMaximumWidth(320);
    b->setToolTip(t);
    // An inactive link looks like the others but has no handler: a click on it emits nothing. The
    // platform courier mark is the one that uses this.
    if (active)
      connect(b, &QPushButton::clicked, this, [this, m, id = order.id] {
        if (const ChecksVendor* o = current(id)) emit markClicked(m, *o);
      });
    return b;
  };
  // Stays null unless a case sets it, and it is used without a check after the switch. A new Mark
  // therefore needs a case here as well as in markName().
  QWidget* w = nullptr;
  switch (m) {
    case Mark::Cancelled:
      w = badge(l10n::text("iptal"), packageStyle::kRed, Icon::Cancel);
      break;
    case Mark::Ready:
      // The text is the one from the moment the row is made; showMinutes() renews it later through
      // the object name. The colour is chosen only here, so a change of vendorDeliveryStatusID to
      // or from 9 shows once the row is made anew.
      w = button(r.minutes().ready,
                 order.vendorDeliveryStatusID == 9 ? packageStyle::kGreen : packageStyle::kDeepOrange,
                 Icon::Check);
      break;
    case Mark::TakeAway:
      w = badge(l10n::text("gelal"), packageStyle::kPurple, Icon::Person);
      break;
    case Mark::CourierCallStop:
      w = button(r.minutes().courierCall,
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
  // Set in one place for all kinds of mark, so a case above cannot forget the name that
  // showMinutes() searches for.
  w->setObjectName(QStringLiteral("pkgMark_") + QString::fromLatin1(markName(m)));
  return w;
}

QWidget* PackageOrderList::rightColumn(const packagelist::Row& r) {
  const ChecksVendor& order = r.order();
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  // This is the status of the whole list, taken from the shared drawing, not a state of the single
  // order.
  const int status = r.drawing().deliveryStatus;
  if (status >= 1 && status <= 3) {
    // The full amount appears, struck out, only when the net differs from it. An order of 120 with
    // a net of 100 shows 120 crossed out above 100; with both at 120 there is a single 120.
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
  // Orders of delivery type 2 show the courier's name in any state, the others only in lists of
  // status 2 or 3.
  if (order.vendorDeliveryTypeID == 2 || status == 2 || status == 3) {
    auto* courier = text(qs(order.vendorDeliveryUserName), "pkgCourier", fontB.size, true);
    courier->setAlignment(Qt::AlignRight);
    col->addWidget(courier);
  }
  if (r.look().courierButton) {
    // A courier id below 1 means none is set yet, so the button offers to assign one; from 1 up it
    // offers to change the courier. Whether there is a button at all was decided in the row's
    // look.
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
  // Made even when the text is empty, so that showMinutes() finds a button to fill once there is a
  // figure to show.
  auto* minutes = new QPushButton(r.minutes().minutes);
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
  // isHidden() alone is not enough, as it is also true for a child that was simply not shown yet.
  // The explicit flag tells a page put away by its stack from one still waiting for its window.
  // The window itself is not tested, and a null `w` counts as not hidden.
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  return false;
}
}  // namespace

void PackageOrderSignals::passOn(PackageOrderSignals* list) {
  // Inside this class staticMetaObject is that of PackageOrderSignals, the common base of list and
  // view, so exactly the signals declared there are connected. One added to that class is passed
  // on without a change here.
  orderlist::passOnSignals(list, this, staticMetaObject);
}

// Starts with the loading text and no list; the error label above it stays hidden until a model
// brings a message.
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
    // A later call overwrites the kept model, so several answers arriving while hidden cost one
    // drawing, that of the last.
    pending_ = Pending{model, error};
    return;
  }
  // Drops an older model still waiting, which the next showEvent() or list() would otherwise draw
  // over this newer one.
  pending_.reset();
  draw(model, error);
}

void PackageOrderView::showEvent(QShowEvent* e) {
  PackageOrderSignals::showEvent(e);
  // Show events also come when nothing is waiting, and flush() then does nothing.
  flush();
}

void PackageOrderView::flush() {
  if (!pending_) return;
  // Moved out and cleared before drawing: draw() takes references, which need an object that lives
  // through the call, and a nested flush() finds nothing left to draw.
  const Pending p = std::move(*pending_);
  pending_.reset();
  draw(p.model, p.error);
}

// Drawing the waiting model first means callers see the list of the last model given, even in a
// hidden view. Null until a first model has come. A model of another status replaces the list, so
// ask again rather than keep the pointer.
PackageOrderList* PackageOrderView::list() {
  flush();
  return list_;
}

void PackageOrderView::draw(const PackageOrderList::Model& model, const QString& error) {
  // Set before the list is touched, because an update in place returns early; an empty text also
  // takes an earlier message away.
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
  if (loading_) {
    delete loading_;
    loading_ = nullptr;
  }
  // A list of the same delivery status is updated in place (its scroll
  // position stays as it is); another is built anew.
  if (list_ && list_->update(model)) return;
  // The old list is retired before the new one is added. It lives until the event loop turns, so a
  // signal handler of that list which led here can still return into it.
  if (list_) orderlist::retire(list_, layout());
  list_ = new PackageOrderList(model, this);
  passOn(list_);
  // The layout is the QVBoxLayout made in the constructor; the cast is needed because QLayout's
  // own addWidget() takes no stretch.
  static_cast<QVBoxLayout*>(layout())->addWidget(list_, 1);
  list_->show();

  // scroll_ belongs to the view, so it outlasts the list just retired and the new one can be moved
  // back to it.
  if (auto* scroll = list_->findChild<QScrollArea*>(QStringLiteral("pkgScroll")))
    orderlist::keepScrollPosition(scroll, this, &scroll_);
}
