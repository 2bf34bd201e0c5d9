// The product page driven as a user drives it: the demo set menu of the fake
// back office's catalogue, presses on the real buttons, the total of the app
// bar, confirmation and cancel; the typed price and quantity checks; the
// tag-group limit message; the release-time picker and the additional-products
// picker with its "kapat".
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "Data/Product.h"
#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "Pages/orderentry/AdditionalProductsPage.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Pages/orderentry/ReleaseSetTimer.h"
#include "Pages/widgets/CustomNumPad.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_product.h"

namespace {

struct Outcome {
  bool done = false;
  std::optional<NewOrders> order;
};

QCoro::Task<> openInto(QWidget* from, NewOrders order, int index, Products product, TableInfo info,
                       Outcome* out) {
  out->order =
      co_await NewOrderProductState::open(from, std::move(order), index, std::move(product), std::move(info));
  out->done = true;
}

QCoro::Task<> openEntry(QWidget* from, TableInfo* info, bool* done) {
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(from, *info, OrdersItem(), std::vector<OrdersItem>());
  *info = (co_await std::move(entry)).info;  // the context as the screen left it
  *done = true;
}

using uitest::awaitInto;

QCoro::Task<> loadInto(std::optional<ApiResult>* out, std::string path = "/api/product/getall") {
  *out = co_await RestApi().post(std::nullopt, std::move(path));
}

std::vector<Products> fixtureCatalogue() {
  return rec::readList<Products>(fixtures::text("product_page", "catalogue.json"));
}

Products byId(const std::vector<Products>& list, int id) {
  for (const auto& p : list)
    if (p.id == id) return p.copy();
  return Products();
}

// A line as order entry adds it: quantity 1, first portion, priced for the tag.
NewOrders orderWith(Products p, int tag) {
  Product helper;
  p.quantity = 1;
  helper.setProductItemSelectedProductPriceMap(p, 0);
  helper.CalculatePrice(p, tag);
  NewOrders order;
  Order line;
  line.productPriceTagID = tag;
  line.product = std::move(p);
  order.append(std::move(line));
  return order;
}

TableInfo context(int tag) {
  TableInfo info;
  info.priceTagID = tag;
  return info;
}

template <class T>
T* child(QWidget* root, const QString& name) {
  return root ? root->findChild<T*>(name) : nullptr;
}

}  // namespace

class ProductPageTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  NewOrderProductState* page() const { return dynamic_cast<NewOrderProductState*>(nav_->top()); }

  // Clicks the button of that name on the top page, as a user would.
  // Widgets of a redrawn section are shown from the event loop: wait for it.
  void click(const QString& name) {
    QAbstractButton* b = nullptr;
    (void)QTest::qWaitFor(
        [&] {  // a time-out fails the checks below
          b = child<QAbstractButton>(nav_->top(), name);
          return b && b->isVisible();
        },
        uitest::kWaitMs);
    QVERIFY2(b, qPrintable("no button " + name));
    QVERIFY2(b->isVisible(), qPrintable("hidden button " + name));
    QTest::mouseClick(b, Qt::LeftButton);
  }

  QString total() const { return page() ? page()->totalLabel()->text() : QString(); }

  // Opens the product page on the line's own product.
  NewOrderProductState* open(const NewOrders& order, Outcome* out, int tag = 1) {
    openInto(nav_->top(), order, 0, order.order[0].product, context(tag), out);
    if (!QTest::qWaitFor([this] { return page() != nullptr; }, uitest::kWaitMs)) return nullptr;
    return page();
  }

 private Q_SLOTS:
  void initTestCase() {
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
    startRunner();
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QCOMPARE(addProductRoutes(*office_).added, 1);
    QVERIFY(connectOffice());
    session().editUser()->user.languageID = 1;
    showNavigator(1000, 800);
  }
  void cleanup() {
    nav_.reset();
    session().editProducts()->clear();
    disconnectOffice();
  }

  // The demo set menu: choices change the total, "tamam" answers the order
  // whose line carries that total.
  void demoSetMenuChoicesAndConfirm() {
    std::optional<ApiResult> loaded;
    loadInto(&loaded);
    QTRY_VERIFY(loaded.has_value());
    QVERIFY(loaded->result.has_value());
    session().setProducts(rec::readList<Products>(*loaded->result));
    Products menu = byId(session().products(), 810);
    QCOMPARE(menu.productTypeID, ProductTypes::SetMenu);
    QVERIFY(!menu.extraProduct.empty());

    NewOrders order = orderWith(menu, 1);
    const rec::Json before = order.toJson();
    Outcome out;
    auto* p = open(order, &out);
    QVERIFY(p);
    QCOMPARE(p->titleLabel()->text(), QStringLiteral("Izgara Menü"));
    QCOMPARE(total(), QStringLiteral("320.00"));

    click("extra_0");  // Acı Sos 10
    QCOMPARE(total(), QStringLiteral("330.00"));
    // The chosen extra carries the check mark.
    QVERIFY(child<QPushButton>(p, "extra_0")->property("checkedChoice").toBool());
    QVERIFY(!child<QPushButton>(p, "extra_0")->icon().isNull());
    click("setMember_3");  // Kola 10 replaces Ayran in its category
    QCOMPARE(total(), QStringLiteral("340.00"));
    click("tag_0_1");  // Künefe 60
    QCOMPARE(total(), QStringLiteral("400.00"));
    click("quantityPlus");
    QCOMPARE(p->quantityField()->text(), QStringLiteral("2.0"));
    QCOMPARE(total(), QStringLiteral("740.00"));  // (320 + 10 + 10) x 2 + 60
    click("label_0");
    click("cook_2");
    QTest::keyClicks(p->noteField(), "sogansiz");

    click("confirmButton");
    QTRY_VERIFY(out.done);
    QVERIFY(out.order.has_value());
    const Products& line = out.order->order[0].product;
    QCOMPARE(line.amount, 660.0);
    QCOMPARE(ProductPage::fixed2(line.amount + ProductPage::UpdateProductSubAmount(line)),
             std::string("740.00"));
    QVERIFY(line.extraProduct[0].selected);
    QCOMPARE(line.extraProduct[0].quantity, 2.0);
    QVERIFY(line.subProduct[3].selected);
    QVERIFY(!line.subProduct[2].selected);
    QCOMPARE(line.subProduct[3].quantity, 2.0);
    QCOMPARE(line.productTagGroup[0].product[1].quantity, 1.0);
    QVERIFY(line.labelProduct[0].selected);
    QCOMPARE(line.cookTypeID, 2);
    QCOMPARE(line.note, std::string("sogansiz"));
    QCOMPARE(line.uuid, order.order[0].product.uuid);
    QCOMPARE(order.toJson(), before);  // the caller's order is untouched until it takes the answer
  }

  // The demo from the compact order entry: the set menu with extras opens the
  // product page, the choices change its total, and "tamam" puts the line with
  // that total into the order.
  void demoFromOrderEntry() {
    std::optional<ApiResult> loaded, categories;
    loadInto(&loaded);
    loadInto(&categories, "/api/category/getall");
    QTRY_VERIFY(loaded.has_value() && categories.has_value());
    session().setProducts(rec::readList<Products>(*loaded->result));
    session().setCategories(rec::readList<Categories>(*categories->result));
    session().setIsActiveExpandedOrderScreen(false);
    session().setIsActiveDualScreen(false);
    TableInfo info;
    info.tableId = 101;
    info.tableParentId = 1;
    info.priceTagID = 1;
    info.vendorType = VendorType::Restaurant;
    bool closed = false;
    openEntry(nav_->top(), &info, &closed);
    QTRY_VERIFY(dynamic_cast<OrderEntryPage*>(nav_->top()));
    auto* entry = dynamic_cast<OrderEntryPage*>(nav_->top());
    click("category_8");
    click("product_810");
    QTRY_VERIFY(page());
    QCOMPARE(total(), QStringLiteral("320.00"));
    click("extra_0");
    click("tag_0_1");
    QCOMPARE(total(), QStringLiteral("390.00"));
    click("confirmButton");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(entry));
    QTRY_VERIFY(!entry->newOrders.order.empty() &&
                entry->newOrders.order[0].product.extraProduct[0].selected);
    QCOMPARE(entry->newOrders.order.size(), std::size_t(1));
    QCOMPARE(entry->newOrders.order[0].product.amount, 330.0);
    QCOMPARE(entry->total(), 390.0);
    session().editCategories()->clear();
  }

  void cancelAnswersNothing() {
    NewOrders order = orderWith(byId(fixtureCatalogue(), 10), 1);
    const rec::Json before = order.toJson();
    Outcome out;
    QVERIFY(open(order, &out));
    click("extra_1");
    click("quantityPlus");
    click("closeButton");
    QTRY_VERIFY(out.done);
    QVERIFY(!out.order.has_value());
    QCOMPARE(order.toJson(), before);

    // The back arrow too.
    Outcome back;
    QVERIFY(open(order, &back));
    click("backButton");
    QTRY_VERIFY(back.done);
    QVERIFY(!back.order.has_value());
  }

  // An extra or a label whose name holds "&" shows it as it is; the "&" is
  // not taken for a mnemonic (Alt and the next key would press the choice).
  void ampersandInChoiceNames() {
    Products p = byId(fixtureCatalogue(), 10);
    QVERIFY(!p.extraProduct.empty());
    p.extraProduct[0].name = "Ketçap & Mayonez";
    NewOrders order = orderWith(p, 1);
    Outcome out;
    auto* page = open(order, &out);
    QVERIFY(page);
    QPushButton* extra = nullptr;
    (void)QTest::qWaitFor([&] { return (extra = child<QPushButton>(page, "extra_0")) != nullptr; },
                          uitest::kWaitMs);
    QVERIFY(extra);  // a time-out fails here
    QVERIFY(extra->shortcut().isEmpty());
    QVERIFY2(extra->text()
                 .replace(QStringLiteral("&&"), QStringLiteral("&"))
                 .contains(QStringLiteral("Ketçap & Mayonez")),
             qPrintable(extra->text()));
    click("closeButton");
    QTRY_VERIFY(out.done);
  }

  // "12,5" typed as the price is stored as 12.5 for the line's price tag.
  void typedPriceWithComma() {
    NewOrders order = orderWith(byId(fixtureCatalogue(), 20), 2);
    Outcome out;
    auto* p = open(order, &out, 1);
    QVERIFY(p);
    QVERIFY(p->priceField()->isVisible());
    QTRY_VERIFY(p->priceField()->hasFocus());
    QCOMPARE(p->priceField()->text(), QString());
    QTest::keyClicks(p->priceField(), "12,5");
    QCOMPARE(p->model().product.productPriceMap[0].productPrice[1].amount, 0.0);  // nothing while typing
    click("confirmButton");
    QTRY_VERIFY(out.done);
    QVERIFY(out.order.has_value());
    const Products& line = out.order->order[0].product;
    QCOMPARE(line.productPriceMap[0].productPrice[1].productPriceTagID, 2);
    QCOMPARE(line.productPriceMap[0].productPrice[1].amount, 12.5);
    QCOMPARE(line.amount, 12.5);
  }

  // A minus sign cannot be typed into the price; a typed 0 refuses the
  // confirmation with "fiyati_dogru_gir" and the page stays.
  void noNegativeOrZeroPrice() {
    NewOrders order = orderWith(byId(fixtureCatalogue(), 20), 1);
    Outcome out;
    auto* p = open(order, &out, 1);
    QVERIFY(p);
    QTRY_VERIFY(p->priceField()->hasFocus());
    QTest::keyClicks(p->priceField(), "-40");
    QCOMPARE(p->priceField()->text(), QStringLiteral("40"));
    p->priceField()->clear();
    QTest::keyClicks(p->priceField(), "0");
    click("confirmButton");
    QTRY_VERIFY(child<QLabel>(nav_->top(), "dialogText"));
    QVERIFY(
        child<QLabel>(nav_->top(), "dialogText")->text().contains(AppLocalizations::of("fiyati_dogru_gir")));
    click("dialogOk");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QVERIFY(!out.done);
    p->priceField()->clear();
    QTest::keyClicks(p->priceField(), "40");
    click("confirmButton");
    QTRY_VERIFY(out.done);
    QVERIFY(out.order.has_value());
    QCOMPARE(out.order->order[0].product.amount, 40.0);
  }

  // An empty typed quantity refuses the confirmation with "miktari_dogru_gir";
  // the pad's digits count at the next one.
  void typedQuantityOnThePad() {
    NewOrders order = orderWith(byId(fixtureCatalogue(), 21), 1);
    Outcome out;
    auto* p = open(order, &out);
    QVERIFY(p);
    QVERIFY(p->numPad()->isVisible());
    QCOMPARE(p->quantityField()->text(), QString());
    click("quantityPlus");  // grey: does nothing
    QCOMPARE(p->model().product.quantity, 1.0);

    click("confirmButton");
    QTRY_VERIFY(child<QLabel>(nav_->top(), "dialogText"));
    QVERIFY(child<QLabel>(nav_->top(), "dialogText")
                ->text()
                .contains(QStringLiteral("Lütfen miktarı doğru giriniz")));
    click("dialogOk");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QVERIFY(!out.done);

    click("numKey_back");  // backspace on an empty text
    QCOMPARE(p->quantityField()->text(), QString());
    click("numKey_2");
    click("numKey_.");
    click("numKey_5");
    QCOMPARE(p->quantityField()->text(), QStringLiteral("2.5"));
    QCOMPARE(p->model().product.quantity, 1.0);  // the pad does not tell the page
    click("confirmButton");
    QTRY_VERIFY(out.done);
    QVERIFY(out.order.has_value());
    QCOMPARE(out.order->order[0].product.quantity, 2.5);
    QCOMPARE(out.order->order[0].product.amount, 500.0);
  }

  void tagGroupLimitMessage() {
    NewOrders order = orderWith(byId(fixtureCatalogue(), 10), 1);
    Outcome out;
    auto* p = open(order, &out);
    QVERIFY(p);
    click("tag_1_0");
    click("tag_1_1");
    click("tag_1_0");
    QVERIFY(child<QPushButton>(p, "tagMinus_1_0"));
    click("tag_1_1");
    QTRY_VERIFY(child<QLabel>(nav_->top(), "dialogText"));
    QVERIFY(child<QLabel>(nav_->top(), "dialogText")
                ->text()
                .contains(QStringLiteral("3 den fazla seçim yapamazsınız")));
    click("dialogOk");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QCOMPARE(p->model().product.productTagGroup[1].product[1].quantity, 1.0);
    click("tagMinus_1_1");
    QCOMPARE(p->model().product.productTagGroup[1].product[1].quantity, 0.0);
    QVERIFY(!child<QPushButton>(p, "tagMinus_1_1"));
  }

  void releasePicker() {
    auto* picker = new ReleaseSetTimer(15);
    QVERIFY(picker->isHighlighted(2));
    for (int i = 0; i < ReleaseSetTimer::kChoices; ++i)
      if (i != 2) QVERIFY(!picker->isHighlighted(i));
    QCOMPARE(picker->buttons().last()->text(), QStringLiteral("90"));
    std::optional<QVariant> answer;
    bool done = false;
    awaitInto(nav_->push(picker), &answer, &done);
    click("backButton");
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->toInt(), 15);

    auto* odd = new ReleaseSetTimer(17);
    for (int i = 0; i < ReleaseSetTimer::kChoices; ++i) QVERIFY(!odd->isHighlighted(i));
    delete odd;

    // From the product page: the timed button opens it with 0.
    NewOrders order = orderWith(byId(fixtureCatalogue(), 10), 1);
    Outcome out;
    auto* p = open(order, &out);
    QVERIFY(p);
    // Every opening starts "by command", even for a line with timed minutes.
    QCOMPARE(child<QPushButton>(p, "release_command")->property("colour").toString(),
             QStringLiteral("#F44336"));
    QCOMPARE(child<QPushButton>(p, "release_timed")->property("colour").toString(),
             QStringLiteral("#F57C00"));
    click("release_timed");
    QTRY_VERIFY(dynamic_cast<ReleaseSetTimer*>(nav_->top()));
    QCOMPARE(dynamic_cast<ReleaseSetTimer*>(nav_->top())->minutes(), 0);
    click("minute_30");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QTRY_VERIFY(child<QPushButton>(p, "release_timed")->text().endsWith(QStringLiteral("(30)")));
    QCOMPARE(p->model().product.releaseOrderMinute, 30);
    QCOMPARE(p->model().releaseHighlight(), 3);
    click("release_now");
    QVERIFY(!child<QPushButton>(p, "release_now"));  // the section is gone
  }

  // Additional products: "tamam" merges, "kapat" restores the opening quantities.
  void additionalProductsPicker() {
    session().setProducts(fixtureCatalogue());
    NewOrders order = orderWith(byId(session().products(), 10), 1);
    Outcome out;
    auto* p = open(order, &out);
    QVERIFY(p);
    click("additional_0");
    QTRY_VERIFY(dynamic_cast<AdditionalProductsPage*>(nav_->top()));
    auto* picker = dynamic_cast<AdditionalProductsPage*>(nav_->top());
    QCOMPARE(picker->sumLabel()->text(), QStringLiteral("0.0"));
    click("candidate_0");
    click("candidate_0");
    QCOMPARE(picker->sumLabel()->text(), QStringLiteral("2.0"));
    click("candidateMinus_0");
    click("candidate_0");
    click("confirmButton");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QTRY_COMPARE(p->model().chosenAdditional().size(),
                 std::size_t(1));  // merged once the picker's answer is in
    auto chosen = p->model().chosenAdditional();
    QVERIFY(child<QPushButton>(p, QStringLiteral("chosenAdditional_%1").arg(chosen[0])));
    QCOMPARE(child<QPushButton>(p, QStringLiteral("chosenAdditional_%1").arg(chosen[0]))->text(),
             QStringLiteral("Ayran / Porsiyon (2.0)"));
    QCOMPARE(total(), QStringLiteral("130.00"));  // 100 + 2 x 15

    QPointer<QPushButton> shownBefore =
        child<QPushButton>(p, QStringLiteral("chosenAdditional_%1").arg(chosen[0]));
    click("additional_0");
    QTRY_VERIFY(dynamic_cast<AdditionalProductsPage*>(nav_->top()));
    picker = dynamic_cast<AdditionalProductsPage*>(nav_->top());
    QVERIFY(uitest::settleRunner());  // the opening copy is taken after the first frame
    QCOMPARE(picker->sumLabel()->text(), QStringLiteral("2.0"));
    click("candidate_1");
    click("candidateMinus_0");
    QCOMPARE(picker->sumLabel()->text(), QStringLiteral("2.0"));
    click("closeButton");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QTRY_VERIFY(!shownBefore);  // the answer was merged and the page redrawn
    chosen = p->model().chosenAdditional();
    QCOMPARE(chosen.size(), std::size_t(1));
    QCOMPARE(p->model().product.subProduct[chosen[0]].id, 601);
    QCOMPARE(p->model().product.subProduct[chosen[0]].quantity, 2.0);
    QCOMPARE(total(), QStringLiteral("130.00"));

    // A chosen one is removed after "evet".
    click(QStringLiteral("chosenAdditional_%1").arg(chosen[0]));
    QTRY_VERIFY(child<QPushButton>(nav_->top(), "dialogYes"));
    click("dialogYes");
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(p));
    QTRY_VERIFY(p->model().chosenAdditional().empty());
    QCOMPARE(total(), QStringLiteral("100.00"));
  }
};

QTEST_MAIN(ProductPageTest)
#include "product_page_test.moc"
