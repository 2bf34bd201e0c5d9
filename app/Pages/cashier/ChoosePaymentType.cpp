/*
 * Draws payment types as a list of rows and finishes the page with the one tapped. The constructor
 * builds the page and draws a list it was handed; without one, afterFirstFrame starts the load,
 * whose answer replaces types_. Both ways draw through getSearchResult, which reads types_, so
 * types_ must be set before it is called.
 */
#include "Pages/cashier/ChoosePaymentType.h"

#include <QDebug>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/widgets/PickRows.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/ClearLayout.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

ChoosePaymentType::ChoosePaymentType(std::optional<std::vector<PaymentTypes>> offered) {
  setObjectName(QStringLiteral("choosePaymentType"));
  setAutoFillBackground(true);
  // An empty but given list still counts as offered: no rows appear and nothing is loaded.
  if (offered) {
    types_ = std::move(*offered);
    load_ = false;
  }
  const pickrows::PickPage page = pickrows::layOutPage(this, QStringLiteral("choosePaymentType"),
                                                       AppLocalizations::of(QStringLiteral("odeme_tipleri")));
  connect(page.back, &QToolButton::clicked, this, [this] { back(); });
  list_ = page.rows;
  getSearchResult();
}

void ChoosePaymentType::afterFirstFrame() {
  if (load_) ui::spawn(this, Search(), "ChoosePaymentType.load");
}

QCoro::Task<> ChoosePaymentType::Search() {
  ApiResult r = co_await RestApi().get("/api/ChangePaymentType/getpaymenttypes", this);
  if (!r.result || r.result->empty()) {
    types_.clear();
  } else {
    try {
      types_ = r.result.readList<PaymentTypes>();
    } catch (const std::exception& e) {
      qDebug().noquote() << "payment types not readable:" << e.what();
      types_.clear();
    }
  }
  getSearchResult();
}

void ChoosePaymentType::choose(const PaymentTypes& type) {
  finish(QVariant::fromValue(type));
}

void ChoosePaymentType::getSearchResult() {
  ui::clearLayout(list_, ui::Old::Later);
  // Seven points above the small size: a setting of 11 gives 18pt.
  const QString textCss = QStringLiteral("font-size: %1pt; color: black;").arg(session().fontSizeSmall() + 7);
  for (std::size_t i = 0; i < types_.size(); ++i) {
    const PaymentTypes& t = types_[i];
    QToolButton* pick =
        pickrows::addRow(list_, i, QStringLiteral("paymentType"), qs(t.paymentTypeName), textCss, 20);
    // Each handler keeps its own copy, since a reload replaces types_ and would leave a reference
    // dangling.
    const PaymentTypes chosen = t;
    connect(pick, &QToolButton::clicked, this, [this, chosen] { choose(chosen); });
  }
  list_->addStretch(1);
}
