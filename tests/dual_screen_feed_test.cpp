// The customer display feed of order entry: the "NewOrder" template whose
// "data" text the dual-screen program reads as it stands (a comma after every
// element, the last one too).
#include <gtest/gtest.h>

#include "Data/NewOrder.h"
#include "FakeServerFixture.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"

using kestrun::test::pumpUntil;

namespace {

ProductPriceMap priceMap(const char* serviceTypeName, bool selected) {
  ProductPriceMap m;
  m.serviceTypeName = serviceTypeName;
  m.selected = selected;
  return m;
}

Products product(const char* name, double quantity, double amount, bool selected = true) {
  Products p;
  p.name = name;
  p.quantity = quantity;
  p.amount = amount;
  p.selected = selected;
  return p;
}

ExtraProduct extra(const char* name, double quantity, double amount, bool selected,
                   std::vector<ProductPriceMap> maps = {}) {
  ExtraProduct e;
  e.name = name;
  e.quantity = quantity;
  e.amount = amount;
  e.selected = selected;
  e.productPriceMap = std::move(maps);
  return e;
}

LabelProduct label(const char* name, bool selected) {
  LabelProduct l;
  l.name = name;
  l.selected = selected;
  return l;
}

NewOrders orderOf(std::vector<Products> lines) {
  NewOrders n;
  for (Products& p : lines) {
    Order o;
    o.product = std::move(p);
    n.append(std::move(o));
  }
  return n;
}

OrdersItem sent(const char* name, double quantity, double amount, std::int64_t parentID = 0) {
  OrdersItem i;
  i.name = name;
  i.quantity = quantity;
  i.amount = amount;
  i.parentID = parentID;
  return i;
}

std::string data(const NewOrders& n, const std::vector<OrdersItem>& check = {}) {
  return NewOrder::dualScreenTemplate(n, check).data;
}

}  // namespace

TEST(DualScreenFeed, DataTextForNoneOneAndTwoLines) {
  Products kofte = product("Köfte", 2, 40);
  kofte.productPriceMap = {priceMap("Küçük", false), priceMap("Porsiyon", true)};
  Products ayran = product("Ayran", 1.5, 12.5);  // no price map: empty service type

  EXPECT_EQ(data(NewOrders()), "[]");
  EXPECT_EQ(data(orderOf({kofte})),
            R"([{"name":"Köfte","quantity":"2.0","amount":40.0,"servicetype":"Porsiyon"},])");
  EXPECT_EQ(data(orderOf({kofte, ayran})),
            R"([{"name":"Köfte","quantity":"2.0","amount":40.0,"servicetype":"Porsiyon"},)"
            R"({"name":"Ayran","quantity":"1.5","amount":12.5,"servicetype":""},])");
}

TEST(DualScreenFeed, ExtrasFeaturesAndSubProductsFollowTheirProduct) {
  Products menu = product("Menü", 1, 90);
  menu.productPriceMap = {priceMap("Tam", false), priceMap("Yarım", false)};  // none selected: the first
  menu.extraProduct = {extra("Sos", 1, 5, true, {priceMap("Ekstra", true)}), extra("Peynir", 1, 7, false)};
  menu.labelProduct = {label("Acılı", true), label("Soğansız", false), label("Az pişmiş", true)};
  Products drink = product("Kola", 1, 0);
  drink.extraProduct = {extra("Buz", 2, 0, true)};
  Products skipped = product("Fanta", 1, 0, /*selected=*/false);
  skipped.extraProduct = {extra("Limon", 1, 1, true)};  // under an unselected product: no row
  menu.subProduct = {drink, skipped};

  EXPECT_EQ(
      data(orderOf({menu})),
      R"([{"name":"Menü","quantity":"1.0","amount":90.0,"servicetype":"Tam"},)"
      R"({"name":"&nbsp&nbspSos","quantity":"1.0","amount":5.0,"servicetype":"Ekstra"},)"
      R"({"name":"&nbsp&nbsp Özellikler : Acılı, Az pişmiş, ","quantity":"0","amount":0.0,"servicetype":""},)"
      R"({"name":"Kola","quantity":"1.0","amount":0.0,"servicetype":""},)"
      R"({"name":"&nbsp&nbspBuz","quantity":"2.0","amount":0.0,"servicetype":""},])");

  Products unselected = product("Çorba", 1, 30, /*selected=*/false);
  unselected.extraProduct = {extra("Limon", 1, 1, true)};
  EXPECT_EQ(data(orderOf({unselected})), "[]");
}

TEST(DualScreenFeed, CheckLinesFollowTheNewLines) {
  OrdersItem top = sent("Pide", 1, 60);
  top.serviceTypeName = "Büyük";
  top.extraProduct = "Kaşar, Sucuk";
  top.labelProduct = "Acılı, ";
  OrdersItem child = sent("Ayran", 2, 0, /*parentID=*/1);
  top.ordersItems = {child};

  EXPECT_EQ(data(orderOf({product("Su", 1, 5)}), {top}),
            R"([{"name":"Su","quantity":"1.0","amount":5.0,"servicetype":""},)"
            R"({"name":"Pide","quantity":"1.0","amount":60.0,"servicetype":"Büyük"},)"
            R"({"name":"&nbsp&nbspKaşar, Sucuk","quantity":"1","amount":0.0,"servicetype":"Kaşar, Sucuk"},)"
            R"({"name":"&nbsp&nbsp Özellikler : Acılı, ","quantity":"0","amount":0.0,"servicetype":""},)"
            R"({"name":" - Ayran","quantity":"2.0","amount":0.0,"servicetype":""},])");
}

TEST(DualScreenFeed, SelectedServiceTypeFallsBackToTheFirstThenToNone) {
  EXPECT_EQ(NewOrder::getSelectedServiceType({}).serviceTypeName, "");
  EXPECT_EQ(NewOrder::getSelectedServiceType({priceMap("A", false), priceMap("B", false)}).serviceTypeName,
            "A");
  EXPECT_EQ(NewOrder::getSelectedServiceType({priceMap("A", false), priceMap("B", true), priceMap("C", true)})
                .serviceTypeName,
            "B");
}

// The fake back office stands in for the dual-screen program: it records the
// posts to its loopback port.
class DualScreenFeedUpload : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    office->route(
        "POST", "/api/service/update",
        [](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(true); }, /*open=*/true);
    DualScreenTemplate_DataUpload::setPort(office->port());
  }
  void TearDown() override {
    DualScreenTemplate_DataUpload::setPort(0);
    session().setIsActiveDualScreen(false);
    FakeServerTest::TearDown();
  }
  std::vector<FakeRequest> posts() const { return office->requestsTo("/api/service/update"); }
};

TEST_F(DualScreenFeedUpload, SendsTheWholeTemplateOnlyWhileTheDisplayIsOn) {
  const NewOrders order = orderOf({product("Çay", 3, 15)});

  session().setIsActiveDualScreen(false);
  NewOrder::sendDualScreen(order, {});
  session().setIsActiveDualScreen(true);
  NewOrder::sendDualScreen(order, {});
  ASSERT_TRUE(pumpUntil([&] { return !posts().empty(); }));
  pumpUntil([] { return false; }, std::chrono::milliseconds(100));  // nothing else arrives

  ASSERT_EQ(posts().size(), 1u);
  const FakeRequest r = posts()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, QByteArray(R"({"template":"NewOrder","data":"[{\"name\":\"Çay\",\"quantity\":\"3.0\",)"
                               R"(\"amount\":15.0,\"servicetype\":\"\"},]"})"));
}
