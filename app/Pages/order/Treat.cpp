/*
 * Runs one pop-up page for two actions on an order line, treat and wantage, chosen by `action_`.
 * The quantity is held nowhere but in the text field: `plus`, `minus` and the confirm step each
 * read it through `quantity()` and write or post from there. Confirming checks the value against
 * the page's copy of the line, locks the page and posts to the endpoint of the action. An accepted
 * answer finishes the page, a refusal unlocks it and shows the reason.
 */
#include "Pages/order/Treat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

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

QPushButton* stepButton(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFixedSize(56, 56);
  b->setStyleSheet(sheet::filled(sheet::kBlue500, palette::textOn(sheet::kBlue500), 22));
  return b;
}

// Text written here goes into the quantity field and is read back by `quantity()`, so the two
// formats have to agree.
QString qty(double v) {
  return QString::fromStdString(Product::realText(v));
}

}  // namespace

QuantityActionPage::QuantityActionPage(Action action, OrdersItem line, TableInfo tableInfo)
    : action_(action), line_(std::move(line)), tableInfo_(std::move(tableInfo)) {
  // The flag picks the object name, title and prompt; the layout and the handlers are the same for
  // both actions.
  const bool treat = action_ == Action::Treat;
  setObjectName(treat ? QStringLiteral("treatPage") : QStringLiteral("wantagePage"));
  const ActionFrame f =
      makeActionFrame(this, QStringLiteral("quantityAction"),
                      AppLocalizations::of(treat ? QStringLiteral("ikram") : QStringLiteral("zayi")));
  ok_ = f.ok;
  connect(f.back, &QToolButton::clicked, this, [this] { finish(false); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "QuantityAction.close"); });
  connect(f.ok, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(1), "QuantityAction.ok"); });

  QWidget* body = f.body->parentWidget();
  auto* name = new QLabel(QString::fromStdString(line_.name), body);
  name->setObjectName(QStringLiteral("quantityActionName"));
  name->setTextFormat(Qt::PlainText);
  name->setAlignment(Qt::AlignCenter);
  name->setStyleSheet(sheet::boldText(Qt::black, fontB.size + 6));
  f.body->addWidget(name);
  auto* prompt = new QLabel(AppLocalizations::of(treat ? QStringLiteral("ikram_yapacaginiz_miktari_giriniz")
                                                       : QStringLiteral("zayi_yapacaginiz_miktari_giriniz")),
                            body);
  prompt->setObjectName(QStringLiteral("quantityActionPrompt"));
  prompt->setAlignment(Qt::AlignCenter);
  f.body->addWidget(prompt);

  auto* row = new QHBoxLayout();
  auto* minusButton = stepButton(QStringLiteral("−"), QStringLiteral("quantityActionMinus"), body);
  quantity_ = new QLineEdit(body);
  quantity_->setObjectName(QStringLiteral("quantityActionQuantity"));
  quantity_->setAlignment(Qt::AlignCenter);
  quantity_->setStyleSheet(sheet::fontSize(fontB.size + 10));
  auto* plusButton = stepButton(QStringLiteral("+"), QStringLiteral("quantityActionPlus"), body);
  connect(minusButton, &QPushButton::clicked, this, [this] { minus(); });
  connect(plusButton, &QPushButton::clicked, this, [this] { plus(); });
  row->addStretch(1);
  row->addWidget(minusButton);
  row->addWidget(quantity_);
  row->addWidget(plusButton);
  row->addStretch(1);
  f.body->addLayout(row);
  note_ = new QLineEdit(body);
  note_->setObjectName(QStringLiteral("quantityActionNote"));
  note_->setPlaceholderText(AppLocalizations::of(QStringLiteral("notunuz")));
  f.body->addWidget(note_);
  f.body->addStretch(1);
  // Starting at the full quantity means that confirming without an edit applies the action to the
  // whole line.
  quantity_->setText(qty(line_.quantity));
}

// The field was filled with the line's quantity when the page was made.
void QuantityActionPage::afterFirstFrame() {
  quantity_->setFocus();
}

// Gives no value for empty or unreadable text: " 1.5 " reads as 1.5, while "" and "1,5" do not
// read.
std::optional<double> QuantityActionPage::quantity() const {
  bool ok = false;
  const double v = quantity_->text().trimmed().toDouble(&ok);  // C locale: "," does not read
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The step is cut at the line's quantity: on a line of 2.5, pressing at 2 gives min(3, 2.5) = 2.5,
// and pressing again does nothing. A typed value above the line's quantity is left as it is.
// Unreadable text is not replaced either.
void QuantityActionPage::plus() {
  const auto v = quantity();
  if (!v) return;
  if (line_.quantity > *v) quantity_->setText(qty(std::min(*v + 1, line_.quantity)));
}

void QuantityActionPage::minus() {
  const auto v = quantity();
  if (!v) return;
  // The floor is 0, so 0.5 steps to 0 and not to -0.5. Zero can be shown here but is refused on
  // confirming.
  if (*v > 0) quantity_->setText(qty(std::max(*v - 1, 0.0)));
}

QCoro::Task<> QuantityActionPage::_onItemTapped(int index) {
  selectedIndex_ = index;
  if (index == 0) {
    finish(false);
    co_return;
  }
  if (sending_) co_return;
  // Read once into the coroutine, so the value that was checked is the value that is posted,
  // whatever happens to the field while the answer is awaited.
  const auto v = quantity();
  if (!v) {
    co_await Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("miktari_dogru_gir")),
                                    DialogIcon::Info, this);
    co_return;
  }
  // This check is what keeps typed values in range, since the limits in `plus` and `minus` cover
  // only their own steps.
  if (!orderpage::quantityAllowed(*v, line_.quantity)) {
    co_await Dialogs::messageDialog(AppLocalizations::of(QStringLiteral("islem_miktari_gecersiz")),
                                    DialogIcon::Info, this);
    co_return;
  }
  // Locked before the request suspends the coroutine, because a second tap can arrive while the
  // answer is awaited.
  sending_ = true;
  ok_->setEnabled(false);
  const bool treat = action_ == Action::Treat;
  const std::string note = note_->text().toStdString();
  // The action decides both the body built here and the endpoint below; the two choices must stay
  // in step.
  const OrderItemActions body = treat ? OrderItemActions::treat(line_.id, *v, tableInfo_.tableId, note)
                                      : OrderItemActions::wantage(line_.id, *v, tableInfo_.tableId, note);
  ApiResult r =
      co_await RestApi().post(body.toJson(), treat ? "/api/order/SaveTreat" : "/api/order/SaveWantage", this);
  // The page finishes without a message and stays locked, so nothing more can be posted from it.
  if (orderpage::accepted(r)) {
    finish(true);
    co_return;
  }
  // Unlocked before the alert is awaited, so the page is ready for another try with the entered
  // quantity and note still in place.
  sending_ = false;
  ok_->setEnabled(true);
  co_await orderpage::alert(AppLocalizations::of(QStringLiteral("Dalvoth")), orderpage::refusalText(r, true),
                            this);
}

}  // namespace PopUp
