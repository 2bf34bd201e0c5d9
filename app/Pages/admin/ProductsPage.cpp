#include "Pages/admin/ProductsPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Utulity/SearchText.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

QFrame* divider(QWidget* parent, const char* colour) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  return line;
}

}  // namespace

ProductsPageState::ProductsPageState() {
  setObjectName(QStringLiteral("productsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar =
      new AppBar(this, QStringLiteral("productsBar"), AppLocalizations::of(QStringLiteral("urunler")));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  save_ = bar->addAction(Icon::Save, QStringLiteral("productsSave"), QStringLiteral("Kaydet"));
  save_->setText(QStringLiteral("Kaydet"));
  save_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  publish_ = bar->addAction(Icon::Sync, QStringLiteral("productsPublish"), QStringLiteral("Yayımla"));
  publish_->setText(QStringLiteral("Yayımla"));
  publish_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(save_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, update_product(), "ProductsPage.save"); });
  connect(publish_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, update_product_cache(), "ProductsPage.publish"); });
  column->addWidget(bar);

  auto* searchRow = new QHBoxLayout();
  auto* searchIcon = new QLabel(this);
  icons::set(searchIcon, Icon::Search, 24, QColor(0x75, 0x75, 0x75));
  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("productsSearch"));
  search_->setPlaceholderText(AppLocalizations::of(QStringLiteral("ara")));
  search_->setFrame(false);
  auto* cancel = new QToolButton(this);
  cancel->setObjectName(QStringLiteral("productsSearchCancel"));
  icons::set(cancel, Icon::Cancel, 24, QColor(0x75, 0x75, 0x75));
  cancel->setAutoRaise(true);  // the grey icon on the search row's white, not on a grey face
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { onSearchTextChanged(t); });
  connect(cancel, &QToolButton::clicked, this, [this] { search_->clear(); });
  searchRow->addWidget(searchIcon);
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(cancel);
  column->addLayout(searchRow);

  const scrolled::Body body = scrolled::addBody(column, this);
  list_ = body.widget;
  listLayout_ = body.rows;
  redraw();
}

void ProductsPageState::afterFirstFrame() {
  ui::spawn(this, getproductApi(), "ProductsPage.load");
}

void ProductsPageState::onSearchTextChanged(const QString& text) {
  searchText_ = text;
  searchResult_.clear();
  const std::string search = text.toStdString();
  for (std::size_t i = 0; i < allProducts_.size(); ++i) {
    const Products& p = allProducts_[i];
    if (Utulity::searchMatches(p.name, search) || Utulity::searchMatches(p.categoryName, search))
      searchResult_.push_back(i);
  }
  redraw();
}

void ProductsPageState::setFlag(std::size_t index, Flag flag, bool value) {
  if (index >= allProducts_.size()) return;
  Products& p = allProducts_[index];
  changedProductIDs_.push_back(p.id);
  switch (flag) {
    case Flag::StopSale:
      p.isStopSale = value;
      break;
    case Flag::StopSaleQRMenu:
      p.isStopSaleQRMenu = value;
      break;
    case Flag::WebSales:
      p.isWebSales = value;
      break;
  }
}

std::optional<double> ProductsPageState::readAmount(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 0) return std::nullopt;
  return money::roundMoney(v);
}

bool ProductsPageState::editPrice(std::size_t index, std::size_t mapIndex, std::size_t priceIndex,
                                  const QString& text) {
  if (index >= allProducts_.size()) return false;
  Products& p = allProducts_[index];
  if (mapIndex >= p.productPriceMap.size() || priceIndex >= p.productPriceMap[mapIndex].productPrice.size())
    return false;
  const std::optional<double> amount = readAmount(text);
  if (!amount) return false;
  changedProductIDs_.push_back(p.id);
  p.productPriceMap[mapIndex].productPrice[priceIndex].amount = *amount;
  return true;
}

rec::Json ProductsPageState::saveBody() const {
  rec::Json body = rec::Json::array();
  std::vector<std::int64_t> sent;
  for (std::int64_t id : changedProductIDs_) {
    if (std::find(sent.begin(), sent.end(), id) != sent.end()) continue;
    for (const Products& p : allProducts_)
      if (p.id == id) {
        body.push_back(p.toJson());
        sent.push_back(id);
        break;
      }
  }
  return body;
}

QCoro::Task<> ProductsPageState::getproductApi() {
  ApiResult r = co_await RestApi().get("/api/product/search?product_type_id=1", this);
  if (co_await answer::refused(r, this)) co_return;
  if (!co_await answer::read(
          this, [&] { allProducts_ = r.result ? r.result.readList<Products>() : std::vector<Products>{}; }))
    co_return;
  onSearchTextChanged(QString());
  co_await getproduct_cache_Api();
}

QCoro::Task<> ProductsPageState::getproduct_cache_Api() {
  ApiResult r = co_await RestApi().get("/api/product/isproduct_pending_cache", this);
  if (co_await answer::refused(r, this)) co_return;
  isPendingCache_ = r.result.value_or(std::string()) != "false";
  redraw();
}

QCoro::Task<> ProductsPageState::update_product() {
  if (busy_) co_return;
  setBusy(true);
  // Edits made while the save is out stay behind the ones it sends.
  const std::size_t sentEdits = changedProductIDs_.size();
  ApiResult r = co_await RestApi().post(saveBody(), "/api/product/product_update", this);
  setBusy(false);
  if (co_await answer::refused(r, this)) co_return;
  // Saved: the next save sends only what is edited from now on, so it never
  // sends back a product another administrator may have changed since.
  changedProductIDs_.erase(changedProductIDs_.begin(),
                           changedProductIDs_.begin() + static_cast<std::ptrdiff_t>(sentEdits));
  isPendingCache_ = true;
  redraw();
  co_await Dialogs::messageDialog(QStringLiteral("Kaydedildi"), DialogIcon::Success, this);
}

QCoro::Task<> ProductsPageState::update_product_cache() {
  if (busy_) co_return;
  setBusy(true);
  ApiResult r = co_await RestApi().get("/api/product/update_cache", this);
  setBusy(false);
  if (co_await answer::refused(r, this)) co_return;
  isPendingCache_ = false;
  redraw();
}

// While a save or a publish is out, neither button can start another.
void ProductsPageState::setBusy(bool busy) {
  busy_ = busy;
  save_->setEnabled(!busy);
  publish_->setEnabled(!busy);
}

void ProductsPageState::redraw() {
  publish_->setVisible(isPendingCache_);
  ui::clearLayout(listLayout_, ui::Old::Detached);
  for (std::size_t k = 0; k < searchResult_.size(); ++k) {
    if (k > 0) listLayout_->addWidget(divider(list_, "#9C27B0"));
    listLayout_->addWidget(row(searchResult_[k]));
  }
  listLayout_->addStretch(1);
}

QWidget* ProductsPageState::row(std::size_t index) {
  const Products& p = allProducts_[index];
  auto* w = new QWidget(list_);
  w->setObjectName(QStringLiteral("productRow_%1").arg(index));
  auto* col = new QVBoxLayout(w);

  auto* first = new QHBoxLayout();
  auto* name = new QLabel(QString::number(p.id) + QStringLiteral("-") + qs(p.name), w);
  name->setObjectName(QStringLiteral("productName"));
  name->setTextFormat(Qt::PlainText);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  auto* category = new QLabel(qs(p.categoryName), w);
  category->setTextFormat(Qt::PlainText);
  category->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* menuButton = new QToolButton(w);
  menuButton->setObjectName(QStringLiteral("productMenu"));
  icons::set(menuButton, Icon::MoreVert, theme::kIcon, palette::kText);
  menuButton->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
  menuButton->setPopupMode(QToolButton::InstantPopup);
  if (p.productTypeID == ProductTypes::Product) {
    auto* menu = new QMenu(menuButton);
    QAction* update = menu->addAction(QStringLiteral("Güncelle"));
    connect(update, &QAction::triggered, this, [this] {
      ui::spawn(this,
                Dialogs::messageDialog(
                    QStringLiteral("Yakında ürün güncelleme kullanılabilecek. Çalışmalarımız ürüyor"),
                    DialogIcon::Info, this),
                "ProductsPage.update");
    });
    menuButton->setMenu(menu);
  }
  first->addWidget(name, 4);
  first->addWidget(category, 3);
  first->addWidget(menuButton);
  col->addLayout(first);

  auto* flags = new QHBoxLayout();
  const struct {
    Flag flag;
    const char* name;
    const char* label;
    bool value;
  } boxes[] = {{Flag::StopSale, "stopSale", "Satışa Kapat", p.isStopSale},
               {Flag::StopSaleQRMenu, "stopSaleQr", "QR Kapat", p.isStopSaleQRMenu},
               {Flag::WebSales, "webSales", "Webe Aç", p.isWebSales}};
  for (const auto& b : boxes) {
    auto* box = new QCheckBox(QString::fromUtf8(b.label), w);
    box->setObjectName(QString::fromLatin1(b.name));
    box->setChecked(b.value);
    const Flag flag = b.flag;
    connect(box, &QCheckBox::clicked, this, [this, index, flag](bool on) { setFlag(index, flag, on); });
    flags->addWidget(box);
  }
  flags->addStretch(1);
  col->addLayout(flags);

  if (!p.productPriceMap.empty()) {
    auto* grid = new QGridLayout();
    auto* head = new QLabel(QStringLiteral("Servis Tipi"), w);
    head->setObjectName(QStringLiteral("priceHeader_0"));
    grid->addWidget(head, 0, 0);
    const auto& firstPrices = p.productPriceMap.front().productPrice;
    for (std::size_t t = 0; t < firstPrices.size(); ++t) {
      auto* tag = new QLabel(qs(firstPrices[t].productPriceTagName.value_or(std::string())), w);
      tag->setObjectName(QStringLiteral("priceHeader_%1").arg(t + 1));
      tag->setTextFormat(Qt::PlainText);
      grid->addWidget(tag, 0, static_cast<int>(t + 1));
    }
    int gridRow = 1;
    grid->addWidget(divider(w, "#BDBDBD"), gridRow++, 0, 1, static_cast<int>(firstPrices.size() + 1));
    for (std::size_t m = 0; m < p.productPriceMap.size(); ++m) {
      if (m > 0)
        grid->addWidget(divider(w, "#EEEEEE"), gridRow++, 0, 1, static_cast<int>(firstPrices.size() + 1));
      const ProductPriceMap& map = p.productPriceMap[m];
      auto* service = new QLabel(qs(map.serviceTypeName), w);
      service->setTextFormat(Qt::PlainText);
      grid->addWidget(service, gridRow, 0);
      for (std::size_t k = 0; k < map.productPrice.size(); ++k) {
        auto* field = new QLineEdit(QString::fromStdString(money::text(map.productPrice[k].amount)), w);
        field->setObjectName(QStringLiteral("price_%1_%2").arg(m).arg(k));
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(field, &QLineEdit::textEdited, this,
                [this, index, m, k](const QString& text) { editPrice(index, m, k, text); });
        grid->addWidget(field, gridRow, static_cast<int>(k + 1));
      }
      ++gridRow;
    }
    col->addLayout(grid);
  }
  return w;
}
