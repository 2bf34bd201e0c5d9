// The wide order screen's product panel driven as a waiter drives it,
// offscreen: choices change the line at once without any confirmation, a
// typed price with a comma is stored at once, an emptied price reads 0.00 once
// left, the header counts a set member's own sub-products once, the release
// picker's back arrow keeps the previous choice, the bottom bar on an empty
// order, and a removed line is never edited through the panel.
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "Data/OrderEntry.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/orderentry/ProductPageStyle.h"
#include "Pages/orderentry/ProductPanelView.h"
#include "ProductPageCatalogue.h"
#include "Session/Session.h"
#include "UiTestUtil.h"

namespace {

const Products& catalogueItem(int id) {
  for (const auto& p : productfixture::catalogue())
    if (p.id == id) return p;
  throw std::runtime_error("no product " + std::to_string(id));
}

template <class W>
W* find(QWidget* root, const QString& name) {
  return root->findChild<W*>(name);
}

QString colourOf(QWidget* w) {
  return w ? w->property("colour").toString() : QStringLiteral("<none>");
}

using productfixture::catalogue;
using uitest::swipe;

}  // namespace

class ProductPanelTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  NewOrderExpandedState* page_ = nullptr;

  NewOrderExpandedState* open(VendorType vendor) {
    TableInfo info;
    info.tableId = 101;
    info.tableParentId = 1;
    info.tableName = "Salon 1";
    info.priceTagID = 1;
    info.vendorType = vendor;
    page_ = new NewOrderExpandedState(OrdersItem{}, info);
    nav_->push(page_);
    return page_;
  }

  // A press on a product of the browser.
  bool press(int id) {
    QCoro::Task<> t = page_->productPress(catalogueItem(id), OrderEntry::PressSource::Browser);
    return QTest::qWaitFor([&] { return t.isReady(); }, uitest::kWaitMs);
  }

  productpanel::ProductPanelView* panel() {
    return page_->findChild<productpanel::ProductPanelView*>(QStringLiteral("productPanelBody"));
  }
  // The panel's button of that name as drawn now.
  QPushButton* button(const char* name) {
    auto* p = panel();
    if (!p) return nullptr;
    for (QPushButton* b : p->findChildren<QPushButton*>(QString::fromLatin1(name)))
      if (b->isVisibleTo(p)) return b;
    return nullptr;
  }
  QString header() { return uitest::labelText(page_, QStringLiteral("panelAmount")); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.languageID = 1;
    session().editUser()->branch.id = 1;
    session().editUser()->branch.isUseSeperator = true;
    PaymentTypes cash;
    cash.paymentTypeID = 1;
    cash.paymentTypeName = "Nakit";
    PaymentTypes card;
    card.paymentTypeID = 2;
    card.paymentTypeName = "Kredi Kartı";
    session().editUser()->user.paymentTypes = {cash, card};
    session().setIsActiveDualScreen(false);
    session().setProducts(catalogue());
    showNavigator(1280, 800);
  }
  void cleanup() {
    nav_.reset();
    page_ = nullptr;
    session().editProducts()->clear();
  }

  // The panel fills the column down to the bottom bar, and a product newly
  // shown in it starts at its top, not where the last one was scrolled to.
  void aNewProductOpensAtThePanelsTop() {
    showNavigator(1024, 600);
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(10));
    QTRY_VERIFY(button("cook_1"));
    QScrollArea* scroll = page_->panelScroll();
    QVERIFY(scroll);
    QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
    // No band of empty space between the panel and the bottom bar.
    QWidget* bar = page_->findChild<QWidget*>(QStringLiteral("newOrderBottomBar"));
    QVERIFY(bar);
    const int panelBottom = scroll->mapTo(page_, QPoint(0, scroll->height())).y();
    QVERIFY2(bar->mapTo(page_, QPoint()).y() - panelBottom <= 2,
             qPrintable(QStringLiteral("panel ends at %1, bar at %2")
                            .arg(panelBottom)
                            .arg(bar->mapTo(page_, QPoint()).y())));
    // Beside the panel one line takes the room of its row, not a quarter of
    // the screen.
    QTRY_VERIFY(page_->lines()->height() < 600 / 4);
    QVERIFY(page_->lines()->height() >= page_->lines()->row(0)->sizeHint().height());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QVERIFY(press(10));  // another line of it: the panel shows the new line
    QTRY_COMPARE(page_->selectedLineIndex(), 1);
    QTRY_COMPARE(scroll->verticalScrollBar()->value(), 0);
    // A tap on the first line's row shows it from its top too.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    auto* lines = page_->findChild<OrderLinesView*>();
    QVERIFY(lines);
    QTest::mouseClick(lines->row(0), Qt::LeftButton);
    QTRY_COMPARE(page_->selectedLineIndex(), 0);
    QTRY_COMPARE(scroll->verticalScrollBar()->value(), 0);
  }

  // "az" in the panel: marked at once, the line in the order changed, no
  // question asked.
  void cookingChoiceChangesTheLineAtOnce() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(10));
    QTRY_VERIFY(button("cook_1"));
    QCOMPARE(colourOf(button("cook_1")), productpage::kOrange700);
    QTest::mouseClick(button("cook_1"), Qt::LeftButton);
    QCOMPARE(page_->newOrders.order[0].product.cookTypeID, 1);
    QTRY_COMPARE(colourOf(button("cook_1")), productpage::kRed);
    QCOMPARE(colourOf(button("cook_2")), productpage::kOrange700);
    QVERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(nav_->top(), static_cast<Page*>(page_));
  }

  // Extras and labels show their choice by colour alone; "sureli" is offered.
  void panelLookOfTheChoices() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(10));
    QTRY_VERIFY(button("extra_0"));
    QTest::mouseClick(button("extra_0"), Qt::LeftButton);
    QTRY_COMPARE(colourOf(button("extra_0")), productpage::kRed900);
    QCOMPARE(button("extra_0")->property("checkedChoice").toBool(), false);
    QTest::mouseClick(button("label_0"), Qt::LeftButton);
    QTRY_COMPARE(colourOf(button("label_0")), productpage::kRed900);
    QCOMPARE(button("label_0")->property("checkedChoice").toBool(), false);
    QVERIFY(button("release_timed"));
    // No tag groups in the panel.
    QVERIFY(!panel()->findChild<QWidget*>(QStringLiteral("tagCell_0_0")));
    QWidget* pad = find<QWidget>(panel(), QStringLiteral("customNumPad"));
    QVERIFY(!pad || !pad->isVisibleTo(panel()));
  }

  // Typing 12,5 in the price field stores 12.5 for the price tag at once.
  void typedPriceWithACommaAppliesAtOnce() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(20));
    QTRY_VERIFY(panel());
    QLineEdit* price = panel()->priceField();
    QVERIFY(price->isVisibleTo(panel()));
    price->clear();
    QTest::keyClicks(price, QStringLiteral("12,5"));
    const Products& line = page_->newOrders.order[0].product;
    QCOMPARE(line.productPriceMap[0].productPrice[0].amount, 12.5);
    QCOMPARE(line.amount, 12.5);
    QCOMPARE(price->text(), QStringLiteral("12,5"));
    QCOMPARE(panel()->priceField(), price);  // the same field: typing goes on
    QTRY_COMPARE(header(), QStringLiteral("12.50"));
  }

  // A minus sign cannot be typed into the price or the quantity, and a typed
  // 0 leaves the line as it was: no line of -40.00, -400.00 or 0.00.
  void noNegativeOrZeroLine() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(20));
    QTRY_VERIFY(panel());
    QLineEdit* price = panel()->priceField();
    price->clear();
    QTest::keyClicks(price, QStringLiteral("-40"));
    QCOMPARE(price->text(), QStringLiteral("40"));
    QCOMPARE(page_->newOrders.order[0].product.amount, 40.0);
    price->clear();
    QTest::keyClicks(price, QStringLiteral("0"));
    QCOMPARE(page_->newOrders.order[0].product.amount, 40.0);

    QVERIFY(press(21));  // typed quantity, 200 a unit
    QTRY_COMPARE(page_->lines()->rowCount(), 2);
    QTRY_VERIFY(panel());
    QLineEdit* quantity = panel()->quantityField();
    QTest::keyClicks(quantity, QStringLiteral("-2"));
    QCOMPARE(quantity->text(), QStringLiteral("2"));
    QCOMPARE(page_->newOrders.order[1].product.quantity, 2.0);
    QCOMPARE(page_->newOrders.order[1].product.amount, 400.0);
    quantity->clear();
    QTest::keyClicks(quantity, QStringLiteral("0"));
    QCOMPARE(page_->newOrders.order[1].product.quantity, 2.0);
  }

  // Emptying the price by a tap and tapping elsewhere shows 0.00.
  void emptiedPriceLeftShowsZero() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(20));
    QTRY_VERIFY(panel() && panel()->isVisible());
    QLineEdit* price = panel()->priceField();
    QCOMPARE(price->text(), QStringLiteral("0.00"));  // the price as the panel was set up
    QTest::keyClicks(price, QStringLiteral("7"));
    QApplication::setActiveWindow(nav_.get());
    price->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(price->hasFocus());
    QTest::mouseClick(price, Qt::LeftButton);
    QCOMPARE(price->text(), QString());
    QTest::mouseClick(panel()->noteField(), Qt::LeftButton);
    QTRY_COMPARE(price->text(), QStringLiteral("0.00"));
    QCOMPARE(page_->priceField, std::string("0.00"));
  }

  // A set menu whose member has a sub-product of its own: the header counts
  // the sub-product once.
  void setMemberSubProductsCountOnceInTheHeader() {
    Products set = productfixture::item(10);
    for (Products& m : set.subProduct)
      if (m.id == 13) m.subProduct[0].quantity = 1;  // Nane, 2.00, under Ayran (5.00)
    std::vector<Products> list = catalogue();
    list[0] = set;
    session().setProducts(list);
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(10));
    QTRY_VERIFY(button("portion_0"));
    QTest::mouseClick(button("portion_0"), Qt::LeftButton);
    // Ayran is the third member (index 2 of the set's sub-products).
    QVERIFY(button("setMember_2"));
    QTest::mouseClick(button("setMember_2"), Qt::LeftButton);
    QTRY_COMPARE(header(), QStringLiteral("107.00"));
    // The member's button: red 800 when chosen, its name alone.
    QCOMPARE(colourOf(button("setMember_2")), productpage::kRed800);
    QCOMPARE(button("setMember_2")->text(), QStringLiteral("Ayran"));
  }

  // An additional product chosen on its page joins the line at once; the
  // removal question takes it out again.
  void additionalProductsJoinAndLeaveTheLine() {
    Products set = productfixture::item(10);
    for (Products& m : set.subProduct)
      if (m.id == 13) m.subProduct[0].quantity = 0;  // no Nane under the Ayran member
    std::vector<Products> list = catalogue();
    list[0] = set;
    session().setProducts(list);
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(10));
    QTRY_VERIFY(button("additional_0"));
    QTRY_COMPARE(header(), QStringLiteral("100.00"));
    QTest::mouseClick(button("additional_0"), Qt::LeftButton);
    QTRY_COMPARE(nav_->top()->objectName(), QStringLiteral("additionalProductsPage"));
    Page* picker = nav_->top();
    QPushButton* ayran = nullptr;
    QTRY_VERIFY((ayran = find<QPushButton>(picker, QStringLiteral("candidate_0"))));
    QTest::mouseClick(ayran, Qt::LeftButton);
    QTRY_VERIFY((ayran = find<QPushButton>(picker, QStringLiteral("candidate_0"))));
    QTest::mouseClick(ayran, Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(picker, QStringLiteral("confirmButton")), Qt::LeftButton);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page_));
    QTRY_COMPARE(header(), QStringLiteral("130.00"));  // 100 + 2 x 15
    const Products& chosen = page_->newOrders.order[0].product.subProduct.back();
    QCOMPARE(chosen.id, 601);
    QCOMPARE(chosen.productTypeID, ProductTypes::AdditionalProducts);
    QCOMPARE(chosen.quantity, 2.0);

    const std::size_t at = page_->newOrders.order[0].product.subProduct.size() - 1;
    QPushButton* remove = nullptr;
    QTRY_VERIFY((remove = button(qPrintable(QStringLiteral("chosenAdditional_%1").arg(at)))));
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QTest::mouseClick(find<QPushButton>(nav_->top(), QStringLiteral("dialogYes")), Qt::LeftButton);
    QTRY_COMPARE(header(), QStringLiteral("100.00"));
    QCOMPARE(page_->newOrders.order[0].product.subProduct[at].quantity, 0.0);
    QVERIFY(!page_->newOrders.order[0].product.subProduct[at].selected);
  }

  // "sureli" left by the picker's back arrow (0): held, 0 minutes, the
  // previous release mode; a picked 30 gives the timed mode.
  void timedReleaseLeftWithZeroKeepsTheMode() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(10));
    QTRY_VERIFY(button("release_timed"));
    Products& line = page_->newOrders.order[0].product;
    line.releaseOrderMinute = 20;
    QCOMPARE(line.releaseMode, 1);
    QTest::mouseClick(button("release_timed"), Qt::LeftButton);
    QTRY_COMPARE(nav_->top()->objectName(), QStringLiteral("releaseSetTimer"));
    QCOMPARE(line.releaseOrderMinute, 0);
    QTest::mouseClick(find<QToolButton>(nav_->top(), QStringLiteral("backButton")), Qt::LeftButton);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page_));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(page_->newOrders.order[0].product.releaseMode, 1);
    QCOMPARE(page_->newOrders.order[0].product.releaseOrderMinute, 0);
    QVERIFY(page_->newOrders.order[0].product.isReleaseOrder);

    QTRY_VERIFY(button("release_timed"));
    QTest::mouseClick(button("release_timed"), Qt::LeftButton);
    QTRY_COMPARE(nav_->top()->objectName(), QStringLiteral("releaseSetTimer"));
    QTest::mouseClick(find<QPushButton>(nav_->top(), QStringLiteral("minute_30")), Qt::LeftButton);
    QTRY_COMPARE(page_->newOrders.order[0].product.releaseMode, 3);
    QCOMPARE(page_->newOrders.order[0].product.releaseOrderMinute, 30);
    QTRY_COMPARE(colourOf(button("release_timed")), productpage::kRed800);
  }

  // The bottom bar on an empty order: "gonder" and a payment item show
  // "eklenmis_urun_yok"; "ayrac" adds a separator line.
  void bottomBarOnAnEmptyOrder() {
    open(VendorType::HizliSatis);
    QVERIFY(uitest::settleRunner());
    const QString message = AppLocalizations::of(QStringLiteral("eklenmis_urun_yok"));
    auto tap = [&](const char* name) {
      auto* b = find<QToolButton>(page_->bottomBar(), QString::fromLatin1(name));
      QVERIFY2(b, name);
      QVERIFY2(b->isEnabled(), name);
      QTest::mouseClick(b, Qt::LeftButton);
    };
    tap("bar_gonder");
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), message);
    // cancel, search, two payment items, the separator, send
    QCOMPARE(page_->barIndex(), 5);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page_));

    tap("bar_payment_1");
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), message);
    QCOMPARE(page_->barIndex(), 3);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page_));
    QVERIFY(page_->newOrders.order.empty());

    tap("bar_ayrac");
    QCOMPARE(page_->newOrders.order.size(), std::size_t(1));
    QCOMPARE(page_->newOrders.order[0].product.productTypeID, ProductTypes::Seperator);
    QCOMPARE(page_->barIndex(), 4);
    QVERIFY(!uitest::topDialog(nav_.get()));
  }

  // The selected line is removed: the panel goes on with the line that is
  // left and never edits the removed one.
  void removedLineIsNeverEdited() {
    open(VendorType::Restaurant);
    QVERIFY(uitest::settleRunner());
    QVERIFY(press(601));
    QVERIFY(press(21));  // typed quantity: the field takes typing
    QTRY_COMPARE(page_->lines()->rowCount(), 2);
    QCOMPARE(page_->selectedLineIndex(), 1);
    QTRY_VERIFY(panel());
    QLineEdit* quantity = panel()->quantityField();
    QVERIFY(quantity->isEnabled());
    QTest::keyClicks(quantity, QStringLiteral("3"));
    QCOMPARE(page_->newOrders.order[1].product.quantity, 3.0);

    SwipeRow* row = page_->lines()->row(1);
    swipe(row, -200);
    QTRY_VERIFY(page_->lines()->row(1)->endShown());
    QTest::mouseClick(find<QPushButton>(page_->lines()->row(1), QStringLiteral("swipe_sil")), Qt::LeftButton);
    QTRY_COMPARE(page_->lines()->rowCount(), 1);
    QCOMPARE(page_->newOrders.order.size(), std::size_t(1));
    QCOMPARE(page_->selectedLineIndex(), 0);
    QTRY_COMPARE(uitest::labelText(page_, QStringLiteral("panelProductName")), QStringLiteral("Ayran"));

    // The panel's controls now act on the line that is left.
    QTest::mouseClick(find<QPushButton>(panel(), QStringLiteral("quantityPlus")), Qt::LeftButton);
    QCOMPARE(page_->newOrders.order[0].product.quantity, 2.0);
    QTest::keyClicks(panel()->noteField(), QStringLiteral("buzsuz"));
    QCOMPARE(page_->newOrders.order[0].note, std::string("buzsuz"));
    // Typing into the quantity field of the removed product does nothing now.
    QTest::keyClicks(panel()->quantityField(), QStringLiteral("7"));
    QCOMPARE(page_->newOrders.order.size(), std::size_t(1));
    QCOMPARE(page_->newOrders.order[0].product.id, 601);
    QCOMPARE(page_->newOrders.order[0].product.quantity, 2.0);
    QCOMPARE(uitest::labelText(page_, QStringLiteral("panelAmount")),
             QString::number(page_->newOrders.order[0].product.amount, 'f', 2));
  }
};

QTEST_MAIN(ProductPanelTest)
#include "product_panel_test.moc"
