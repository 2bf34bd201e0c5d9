#include "Pages/order/ChangePriceList.h"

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

ChangePriceList::ChangePriceList() {
  setObjectName(QStringLiteral("changePriceList"));
  setAutoFillBackground(true);
  const pickrows::PickPage page = pickrows::layOutPage(
      this, QStringLiteral("changePriceList"), AppLocalizations::of(QStringLiteral("fiyat_tipi_degistir")));
  connect(page.back, &QToolButton::clicked, this, [this] { back(); });
  list_ = page.rows;
  getSearchResult();
}

void ChangePriceList::afterFirstFrame() {
  ui::spawn(this, getproductpricetag(), "ChangePriceList.load");
}

QCoro::Task<> ChangePriceList::getproductpricetag() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/ProductPriceTag/getall", this);
  if (!r.result || r.result->empty()) {
    tags_.clear();
  } else {
    try {
      tags_ = r.result.readList<ProductPriceTag>();
    } catch (const std::exception& e) {
      qDebug().noquote() << "price lists not readable:" << e.what();
      co_return;
    }
  }
  getSearchResult();
}

void ChangePriceList::choose(const ProductPriceTag& tag) {
  finish(QVariant::fromValue<qlonglong>(tag.id));
}

void ChangePriceList::getSearchResult() {
  ui::clearLayout(list_, ui::Old::Later);
  const QString textCss =
      QStringLiteral("font-size: %1pt; color: black;").arg(session().fontSizeMedium() + 10);
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    const ProductPriceTag& t = tags_[i];
    // A tag without a name shows its code, else "-".
    QToolButton* pick =
        pickrows::addRow(list_, i, QStringLiteral("priceTag"), qs(t.tag.value_or(t.code.value_or("-"))),
                         textCss, session().fontSizeLarge() + 20);
    const ProductPriceTag chosen = t;
    connect(pick, &QToolButton::clicked, this, [this, chosen] { choose(chosen); });
  }
  list_->addStretch(1);
}
