/*
 * Builds two pop-up pages that post refunds, one for a quantity of a single line and one for a
 * whole sale. In `Refund` the buttons and the field both feed `refundQuantity_`, with
 * `quantityReadable_` telling whether the field's text still matches it. Confirming re-reads the
 * field, rounds, checks the range, then posts. Both pages share `settle`, which shows the outcome
 * and tells the page whether to finish. `sending_` and the disabled ok button keep a second post
 * from starting while one is awaited.
 */
#include "Pages/order/Refund.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Money.h"
#include "Data/Product.h"
#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/order/LineActions.h"
#include "Pages/widgets/ActionFrame.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace PopUp {

namespace {

// `extra` is added in points to the base font size, so a label made with 2 is two points larger
// than its neighbours. The plain text format matters because product names pass through here: a
// name holding "<b>" is shown as typed, not rendered as markup.
QLabel* plain(const QString& text, QWidget* parent, const QString& name, bool bold = false, int extra = 0) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: black; font-size: %1pt;%2")
                       .arg(fontB.size + extra)
                       .arg(bold ? QStringLiteral(" font-weight: bold;") : QString()));
  return l;
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setObjectName(QStringLiteral("refundDivider"));
  return line;
}

QPushButton* stepButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFixedSize(48, 48);
  b->setStyleSheet(sheet::filled(sheet::kBlue500, palette::textOn(sheet::kBlue500), 20));
  return b;
}

QLineEdit* noteField(QWidget* parent, const QString& name) {
  auto* note = new QLineEdit(parent);
  note->setObjectName(name);
  note->setPlaceholderText(AppLocalizations::of(QStringLiteral("notunuz")));
  return note;
}

// `redraw` compares the field's text with this result, so the quantity must be formatted here and
// nowhere else, or equal values would look different.
QString qty(double v) {
  return QString::fromStdString(Product::realText(v));
}

// The answer of an accepted refund, or why it was refused; the page stays
// open on a refusal.
QCoro::Task<bool> settle(const ApiResult& r, Page* page) {
  if (orderpage::accepted(r)) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kRefundDoneText), DialogIcon::Info, page);
    co_return true;
  }
  co_await Dialogs::messageDialog(orderpage::refusalText(r, true), DialogIcon::Warning, page);
  co_return false;
}

}  // namespace

// ------------------------------------------------------------------ Refund

Refund::Refund(OrdersItem line, TableInfo tableInfo)
    : line_(std::move(line)), tableInfo_(std::move(tableInfo)), refundQuantity_(line_.quantity) {
  setObjectName(QStringLiteral("refundPage"));
  const ActionFrame f =
      makeActionFrame(this, QStringLiteral("refund"), AppLocalizations::of(QStringLiteral("iade")));
  ok_ = f.ok;
  connect(f.back, &QToolButton::clicked, this, [this] { finish(false); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "Refund.close"); });
  connect(f.ok, &QToolButton::clicked, this, [this] { ui::spawn(this, _onItemTapped(1), "Refund.ok"); });

  // `f.body` is a layout, so widgets need the widget that owns it as their parent.
  QWidget* body = f.body->parentWidget();
  if (hasSubLines()) {
    auto* notice =
        plain(QString::fromUtf8(kSetMenuRefundNotice), body, QStringLiteral("refundNotice"), true, 2);
    // This replaces the whole style sheet set by `plain`, colour and size included, which is why
    // the enlarged size is given again.
    notice->setStyleSheet(sheet::boldText(Qt::red, fontB.size + 2));
    f.body->addWidget(notice);
  }
  auto* row = new QHBoxLayout();
  row->addWidget(plain(QString::fromStdString(line_.name), body, QStringLiteral("refundName"), true), 2);
  row->addWidget(plain(qty(line_.quantity), body, QStringLiteral("refundLineQuantity")), 1);
  auto* minusButton = stepButton(QStringLiteral("−"), QStringLiteral("refundMinus"), body);
  quantity_ = new QLineEdit(body);
  quantity_->setObjectName(QStringLiteral("refundQuantity"));
  quantity_->setAlignment(Qt::AlignCenter);
  quantity_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  quantity_->setReadOnly(hasSubLines());  // a set menu goes back whole
  auto* plusButton = stepButton(QStringLiteral("+"), QStringLiteral("refundPlus"), body);
  connect(minusButton, &QPushButton::clicked, this, [this] { minus(); });
  connect(plusButton, &QPushButton::clicked, this, [this] { plus(); });
  // `textEdited` fires for user edits only, not for `setText`, so the text written by `redraw` or
  // `typed` does not come back in here as a loop.
  connect(quantity_, &QLineEdit::textEdited, this, [this](const QString& t) { typed(t); });
  row->addWidget(minusButton);
  row->addWidget(quantity_, 1);
  row->addWidget(plusButton);
  f.body->addLayout(row);
  f.body->addWidget(divider(body));
  // `addRows` finds its parent through `quantity_` and appends to the end of the body layout. The
  // call must therefore come after the field exists and before the note is added, or the sub-lines
  // would land below the note.
  addRows(line_.ordersItems, 1);
  note_ = noteField(body, QStringLiteral("refundNote"));
  f.body->addWidget(note_);
  f.body->addStretch(1);
  redraw();
}

// Walks the sub-lines depth first, so the children of a sub-line stand directly beneath it. Each
// level is indented by 16 pixels more: depth 1 starts at 16, depth 2 at 32. An empty list adds
// nothing and ends the recursion.
void Refund::addRows(const std::vector<OrdersItem>& lines, int depth) {
  QWidget* body = quantity_->parentWidget();
  auto* column = qobject_cast<QVBoxLayout*>(body->layout());
  for (const OrdersItem& sub : lines) {
    auto* row = new QWidget(body);
    row->setObjectName(QStringLiteral("refundSubRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16 * depth, 2, 0, 2);
    h->addWidget(plain(QString::fromStdString(sub.name), row, QStringLiteral("refundSubName"), true), 2);
    h->addWidget(plain(qty(sub.quantity), row, QStringLiteral("refundSubQuantity")), 1);
    column->addWidget(row);
    column->addWidget(divider(body));
    addRows(sub.ordersItems, depth + 1);
  }
}

// The quantity starts at the line's quantity when the page is made, so that
// nothing typed before the first frame is overwritten.
void Refund::afterFirstFrame() {
  redraw();
}

void Refund::redraw() {
  // A line with sub-lines is refunded whole, so the quantity is reset to the line's own before
  // anything is shown or posted.
  if (hasSubLines()) refundQuantity_ = line_.quantity;
  // Text that does not read as a number stays as typed: it is refused at
  // "tamam", never replaced by an older quantity.
  if (!quantityReadable_ && !hasSubLines()) return;
  const QString shown = qty(refundQuantity_);
  // Setting the text only on a real difference spares the cursor position when the field already
  // shows the value.
  if (quantity_->text() != shown) quantity_->setText(shown);
}

void Refund::plus() {
  if (hasSubLines()) return;
  // Stepping continues from the last quantity that could be read and drops unreadable text. If 2
  // was read and the field now says "abc", "+" on a line of 5 shows 3. Without this flag change,
  // `redraw` would return early and leave "abc" standing.
  quantityReadable_ = true;
  if (refundQuantity_ < line_.quantity) refundQuantity_ += 1;
  redraw();
}

void Refund::minus() {
  if (hasSubLines()) return;
  quantityReadable_ = true;
  if (refundQuantity_ > 0) refundQuantity_ -= 1;
  redraw();
}

// Keeps the number and its readability in step with the text. On unreadable text `refundQuantity_`
// holds its last good value, so callers must look at `quantityReadable_` before using it.
void Refund::typed(const QString& text) {
  if (hasSubLines()) return;
  // When the call comes from the field's own signal the texts are equal and nothing is set; this
  // serves callers that pass a different text.
  if (quantity_->text() != text) quantity_->setText(text);
  std::string t = text.toStdString();
  const std::optional<double> v = Product::readDecimalText(t);
  quantityReadable_ = v.has_value();
  if (v) refundQuantity_ = *v;
}

QCoro::Task<> Refund::_onItemTapped(int index) {
  selectedIndex_ = index;
  if (index == 0) {
    finish(false);
    co_return;
  }
  if (sending_) co_return;
  // What is posted is what the field shows.
  if (hasSubLines()) {
    redraw();
  } else {
    // Reading the field again also undoes the rounding of an earlier refused attempt. With "1.239"
    // in the field, that attempt left 1.24 in `refundQuantity_`, and this brings back 1.239 before
    // it is rounded anew.
    typed(quantity_->text());
  }
  if (!quantityReadable_) {
    co_await Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("miktari_dogru_gir")),
                                    DialogIcon::Info, this);
    co_return;
  }
  // Posted as the money rule rounds it (2 decimals, half away from zero); a
  // value within a cent of the line's quantity is the line's quantity.
  refundQuantity_ =
      money::sameCent(refundQuantity_, line_.quantity) ? line_.quantity : money::roundMoney(refundQuantity_);
  // The checks from here on see the rounded value. The exception for the line's own quantity
  // matters to them: a line of 1.256 refunded in full would otherwise round to 1.26 and exceed the
  // line. A negative value is caught first because it has its own message.
  if (refundQuantity_ < 0) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kNegativeRefundMessage), DialogIcon::Info, this);
    co_return;
  }
  if (!orderpage::quantityAllowed(refundQuantity_, line_.quantity)) {
    co_await Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("islem_miktari_gecersiz")),
                                    DialogIcon::Info, this);
    co_return;
  }
  // Set before the first suspension of the request, since clicks are still delivered while the
  // answer is awaited.
  sending_ = true;
  ok_->setEnabled(false);
  const OrderItemActions body = OrderItemActions::refund(line_.id, refundQuantity_, tableInfo_.tableId,
                                                         tableInfo_.checksId, note_->text().toStdString());
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/SaveRefound", this);
  // The page is unlocked only after a refusal, and before its message is shown, so the user can
  // correct and retry. After an accepted refund it stays locked, so tapping ok while the done
  // message is open cannot post the refund twice.
  if (!orderpage::accepted(r)) {
    sending_ = false;
    ok_->setEnabled(true);
  }
  if (co_await settle(r, this)) finish(true);
}

// ------------------------------------------------------------------ RefundAll

RefundAll::RefundAll(TableInfo tableInfo) : tableInfo_(std::move(tableInfo)) {
  setObjectName(QStringLiteral("refundAllPage"));
  const ActionFrame f =
      makeActionFrame(this, QStringLiteral("refundAll"), AppLocalizations::of(QStringLiteral("iade")));
  ok_ = f.ok;
  connect(f.back, &QToolButton::clicked, this, [this] { finish(false); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "Refund.close"); });
  connect(f.ok, &QToolButton::clicked, this, [this] { ui::spawn(this, _onItemTapped(1), "Refund.ok"); });
  QWidget* body = f.body->parentWidget();
  f.body->addWidget(
      plain(QStringLiteral("Tüm ürünler iade edilecek"), body, QStringLiteral("refundAllText"), true, 4));
  note_ = noteField(body, QStringLiteral("refundAllNote"));
  f.body->addWidget(note_);
  f.body->addStretch(1);
}

// There is no quantity to read or check here: the sale is named by `tableInfo_.checksId`, and the
// only user input is the note. Locking and unlocking follow the same order as in
// `Refund::_onItemTapped`.
QCoro::Task<> RefundAll::_onItemTapped(int index) {
  selectedIndex_ = index;
  if (index == 0) {
    finish(false);
    co_return;
  }
  if (sending_) co_return;
  sending_ = true;
  ok_->setEnabled(false);
  const OrderItemActions body =
      OrderItemActions::refundAll(tableInfo_.tableId, tableInfo_.checksId, note_->text().toStdString());
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/refound_all", this);
  if (!orderpage::accepted(r)) {
    sending_ = false;
    ok_->setEnabled(true);
  }
  // `settle` waits for its message to be closed, so the page finishes only after the user has seen
  // it.
  if (co_await settle(r, this)) finish(true);
}

}  // namespace PopUp
