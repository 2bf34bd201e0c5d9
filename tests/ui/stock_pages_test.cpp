// Stock pages against the fake back office: the stocktaking page (reads,
// typed counts, save, print hand-over, a warehouse switch during a slow
// read), the warehouse product demand page (chained loads, filters,
// steppers, send), the warehouse picker and the demand pop-up.
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "Data/Stock.h"
#include "EscPosReader.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "Pages/stock/ChooseWarehouse.h"
#include "Pages/stock/Stocktaking.h"
#include "Pages/stock/WarehouseProductDemand.h"
#include "Pages/stock/WarehouseProductDemandPrint.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/escpos/PrinterManager.h"
#include "routes_stock.h"
#include "ui/LocalizedText.h"

namespace {

using Json = rec::Json;
using uitest::topDialog;

}  // namespace

class StockPagesTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // A demand of 2 of product 11 from warehouse 1 to warehouse 3.
  static InventoryDemand twoOfProductEleven() {
    InventoryDemand d;
    d.inventoryList.push_back(InventoryAndProductList());
    d.inventoryList[0].id = 11;
    d.inventoryList[0].demandBaseUnitQuantity = 2;
    d.sourceWarehouseID = 1;
    d.targetWarehouseID = 3;
    return d;
  }

  StockRoutes* stock_ = nullptr;

  QString topText() const { return uitest::topDialogText(nav_.get()); }
  // Types into a field as the user does (textEdited), after a tap.
  std::unique_ptr<fakeprinter::FakePrinter> printer_;
  // What the user's printer printed, line by line.
  std::vector<std::string> printedLines() const {
    const QByteArray bytes = printer_->received();
    const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (const auto& l : slip.lines) lines.push_back(l.text());
    return lines;
  }
  static void typeInto(QLineEdit* field, const QString& t) {
    field->setFocus();
    QTest::keyClicks(field, t);
  }
  std::vector<Json> bodiesTo(const char* path) const {
    std::vector<Json> out;
    for (const auto& r : office_->requestsTo(path)) out.push_back(r.json());
    return out;
  }
  QList<QWidget*> demandRows(QWidget* page) const {
    return uitest::visibleChildren<QWidget>(page, QStringLiteral("demandRow"));
  }
  QWidget* demandRow(QWidget* page, qlonglong id) const {
    for (QWidget* w : demandRows(page))
      if (w->property("rowId").toLongLong() == id) return w;
    return nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    stock_ = &addStockRoutes(*office_);  // seed/stock.json: warehouses 1 (the branch's), 2, 3
    QVERIFY(office_->start());
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->branch.id = 1;
    session().editUser()->branch.warehouseID = 1;
    // The user's own printer: a saved demand prints on it.
    printerManager.tcp().setSettleTime(std::chrono::milliseconds(20));
    printer_ = std::make_unique<fakeprinter::FakePrinter>();
    QVERIFY(printer_->listen(0));
    Printer& own = session().editUser()->billPrinter;
    own.printerConnectionTypeID = 2;
    own.ipAddress = "127.0.0.1:" + std::to_string(printer_->port());
    own.printerColumnSizeID = 3;
    showNavigator(1000, 700);
  }
  void cleanup() {
    nav_.reset();
    disconnectOffice();
    printer_.reset();
  }

  // ---- stocktaking

  // Opening: categories and warehouses, then the count of the first
  // warehouse. "7,25" typed into a row, a typed count kept through a stray
  // tap, letters and a negative count refused: the save posts every row with
  // its warehouse and its count; "Kaydedildi" and a new read follow.
  void stocktakingReadsTypesAndSaves() {
    auto* page = new Stocktaking();
    nav_->push(page);
    QTRY_COMPARE(page->countReports().size(), std::size_t(3));
    QCOMPARE(page->selectedWarehouse().id, 1);
    QCOMPARE(page->warehouseBox()->currentText(), QStringLiteral("Merkez Depo"));
    QCOMPARE(page->categoryBox()->itemText(0), QStringLiteral(" Kategoriler"));
    QCOMPARE(page->categoryBox()->itemText(1), QStringLiteral(" İçecek"));
    QCOMPARE(page->warehouseBox()->count(), 4);
    const auto reads = bodiesTo(stock::kCountReport);
    QCOMPARE(reads.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(reads[0].dump()),
             QStringLiteral(R"({"branchID":1,"id":0,"categoryType":0,"name":null,"wareHouseID":1})"));
    QCOMPARE(QString::fromStdString(bodiesTo(stock::kWarehouses).at(0).dump()),
             QStringLiteral(R"({"id":0,"pageIndex":1,"pageSize":999,"branchID":1,"status":1})"));
    QCOMPARE(page->table()->item(1, 2)->text(), QStringLiteral("12.50"));
    QCOMPARE(page->countField(1)->text(), QStringLiteral("12.50"));

    typeInto(page->countField(0), QStringLiteral("7,25"));
    QCOMPARE(page->countReports()[0].update_quantity, 7.25);
    // Row 2: no number, then a negative one: the count stays and the field
    // is marked; the save is refused while it shows them, and nothing is sent.
    for (const char* wrong : {"x7", "-5"}) {
      page->countField(2)->setFocus();
      typeInto(page->countField(2), QString::fromLatin1(wrong));
      QCOMPARE(page->countReports()[2].update_quantity, 3.0);
      QVERIFY(page->countField(2)->property("refused").toBool());
      page->saveButton()->click();
      QTRY_COMPARE(topText(), l10n::text("miktari_dogru_gir"));
      uitest::closeMessage(nav_.get());
      QTRY_VERIFY(!topDialog(nav_.get()));
      QCOMPARE(stock_->savedCounts.size(), std::size_t(0));
      QCOMPARE(office_->requestsTo(stock::kCountUpdate).size(), std::size_t(0));
    }
    // A tap empties it; left empty, it shows the count it holds.
    page->countField(2)->setFocus();
    QTRY_COMPARE(page->countField(2)->text(), QString());
    page->table()->setFocus();
    QTRY_COMPARE(page->countField(2)->text(), QStringLiteral("3.0"));
    QVERIFY(!page->countField(2)->property("refused").toBool());
    // Row 1: typed, then a stray tap and left empty: the typed count stays,
    // on screen and in the row.
    typeInto(page->countField(1), QStringLiteral("9"));
    QCOMPARE(page->countReports()[1].update_quantity, 9.0);
    page->table()->setFocus();
    QCOMPARE(page->countField(1)->text(), QStringLiteral("9"));
    page->countField(1)->setFocus();
    QTRY_COMPARE(page->countField(1)->text(), QString());
    page->table()->setFocus();
    QTRY_COMPARE(page->countField(1)->text(), QStringLiteral("9.0"));
    QCOMPARE(page->countReports()[1].update_quantity, 9.0);

    page->saveButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Kaydedildi"));
    QCOMPARE(stock_->savedCounts.size(), std::size_t(1));
    const Json saved = stock_->savedCounts[0];
    QCOMPARE(saved.size(), std::size_t(3));
    for (const auto& row : saved) {
      QCOMPARE(row["warehouseID"], Json(1));
      QVERIFY(!row.contains("categoryName"));
    }
    QCOMPARE(saved[0]["update_quantity"], Json(7.25));
    QCOMPARE(saved[1]["update_quantity"], Json(9.0));
    QCOMPARE(saved[2]["update_quantity"], Json(3.0));
    QTRY_COMPARE(bodiesTo(stock::kCountReport).size(), std::size_t(2));  // read again
    QTRY_COMPARE(page->countReports().size(), std::size_t(3));
    QCOMPARE(page->countReports()[0].quantity, 7.25);  // the back office recorded the count
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Kaydedildi"));
  }

  // A typed count survives until saved; the save is refused by the back
  // office: the message shows and the counts stay.
  void stocktakingTypedCountGoesOutAndRefusalKeepsIt() {
    auto* page = new Stocktaking();
    nav_->push(page);
    QTRY_COMPARE(page->countReports().size(), std::size_t(3));
    typeInto(page->countField(0), QStringLiteral("7,25"));
    page->saveButton()->setFocus();  // leaves the field with its text
    office_->script(stock::kCountUpdate, FakeBackOffice::invalid("Sayım kapalı", 200));
    page->saveButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Sayım kapalı"));
    const auto posts = bodiesTo(stock::kCountUpdate);
    QCOMPARE(posts.size(), std::size_t(1));
    QCOMPARE(posts[0][0]["update_quantity"], Json(7.25));
    QCOMPARE(posts[0][1]["update_quantity"], posts[0][1]["quantity"]);
    uitest::closeMessage(nav_.get());
    QCOMPARE(page->countField(0)->text(), QStringLiteral("7,25"));
    QCOMPARE(page->countReports()[0].update_quantity, 7.25);
    QCOMPARE(bodiesTo(stock::kCountReport).size(), std::size_t(1));  // nothing read again
  }

  // The first read is slow; the user switches to warehouse 2 meanwhile: the
  // rows shown (and saved) are warehouse 2's, the late answer is dropped.
  void stocktakingWarehouseSwitchDuringSlowRead() {
    Json slowRows = stock_->counts[1];
    FakeReply slow = FakeBackOffice::ok(slowRows);
    slow.delay = std::chrono::milliseconds(800);
    office_->script(stock::kCountReport, slow);
    auto* page = new Stocktaking();
    nav_->push(page);
    QTRY_VERIFY(page->reading());
    QTRY_COMPARE(page->warehouseBox()->count(), 4);
    QVERIFY(!page->saveButton()->isEnabled());
    page->warehouseBox()->setCurrentIndex(2);
    emit page->warehouseBox()->activated(2);
    QTRY_COMPARE(page->countReports().size(), std::size_t(1));
    QTRY_VERIFY(!page->reading());  // the slow answer came too
    QCOMPARE(page->countReports().size(), std::size_t(1));
    QCOMPARE(page->countReports()[0].warehouseID, 2);
    QCOMPARE(page->selectedWarehouse().id, 2);
    QCOMPARE(page->table()->rowCount(), 1);
    page->saveButton()->click();
    QTRY_COMPARE(stock_->savedCounts.size(), std::size_t(1));
    QCOMPARE(stock_->savedCounts[0].size(), std::size_t(1));
    QCOMPARE(stock_->savedCounts[0][0]["warehouseID"], Json(2));
  }

  // The print button with the page's own slip printer: the seed's count, with
  // its Turkish names and a typed count, reaches the user's network printer
  // as one slip, and no failure is shown.
  void stocktakingPrintReachesTheUsersPrinter() {
    printerManager.tcp().setSettleTime(std::chrono::milliseconds(20));
    fakeprinter::FakePrinter printer;
    QVERIFY(printer.listen(0));
    Printer& own = session().editUser()->billPrinter;
    own.printerConnectionTypeID = 2;
    own.ipAddress = "127.0.0.1:" + std::to_string(printer.port());
    own.printerColumnSizeID = 3;
    auto* page = new Stocktaking();
    nav_->push(page);
    QTRY_COMPARE(page->countReports().size(), std::size_t(3));
    typeInto(page->countField(2), QStringLiteral("4.5"));
    page->printButton()->click();
    QTRY_VERIFY2(!printer.received().isEmpty() || topDialog(nav_.get()), "the slip or a message");
    QVERIFY2(!topDialog(nav_.get()), qPrintable(topText()));
    const QByteArray bytes = printer.received();
    const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (const auto& l : slip.lines) lines.push_back(l.text());
    QVERIFY(std::find(lines.begin(), lines.end(), "Merkez Depo") != lines.end());
    QVERIFY(std::find(lines.begin(), lines.end(), "#Kuru Gida") != lines.end());
  }

  // Print hands the current rows with the typed counts and the warehouse's
  // name to the count slip; a refused read shows its message and an empty
  // table; a failed warehouse list shows its reason.
  void stocktakingPrintAndFailures() {
    auto* page = new Stocktaking();
    std::vector<InventoryCountReport> printed;
    std::string heading;
    int prints = 0;
    page->setSlipPrinter([&](const std::vector<InventoryCountReport>& rows, const std::string& h) {
      printed = rows;
      heading = h;
      ++prints;
    });
    nav_->push(page);
    QTRY_COMPARE(page->countReports().size(), std::size_t(3));
    typeInto(page->countField(2), QStringLiteral("4.5"));
    page->printButton()->click();
    QCOMPARE(prints, 1);
    QCOMPARE(heading, std::string("Merkez Depo"));
    QCOMPARE(printed.size(), std::size_t(3));
    QCOMPARE(printed[2].update_quantity, 4.5);
    QCOMPARE(printed[0].update_quantity, 24.0);

    office_->script(stock::kCountReport, FakeBackOffice::invalid("Depo kilitli", 200));
    page->categoryBox()->setCurrentIndex(1);
    emit page->categoryBox()->activated(1);
    QTRY_COMPARE(topText(), QStringLiteral("Depo kilitli"));
    QCOMPARE(page->countReports().size(), std::size_t(0));
    QCOMPARE(page->table()->rowCount(), 0);
    QCOMPARE(bodiesTo(stock::kCountReport).back()["categoryType"], Json(1));
    uitest::closeMessage(nav_.get());

    office_->script(stock::kWarehouses, FakeBackOffice::invalid("Depolar okunamadı", 200));
    auto* second = new Stocktaking();
    nav_->push(second);
    QTRY_COMPARE(second->errorText(), QStringLiteral("Depolar okunamadı"));
    QCOMPARE(second->warehouseBox()->count(), 1);
    QCOMPARE(second->selectedWarehouse().id, 0);
  }

  // ---- warehouse product demand

  // The chain: categories, warehouses, rows of the first warehouse. The
  // filters: name (Turkish letters folded), category (kind and id), only
  // demanded. Steppers never go below 0; negative typed values are refused.
  void demandFiltersAndSteppers() {
    stock_->products[2] = stock_->products[1];  // the three rows, in the warehouse asked
    auto* page = new WarehouseProductDemand();
    nav_->push(page);
    QTRY_COMPARE(page->searchList().size(), std::size_t(3));
    QCOMPARE(page->selectedWarehouse().id, 2);
    QCOMPARE(bodiesTo(stock::kProducts).at(0)["wareHouseID"], Json(2));
    QCOMPARE(page->categoryBox()->count(), 4);  // "Tümü" and three categories
    QCOMPARE(page->categoryBox()->itemText(0), QStringLiteral("Tümü"));
    // The rows are drawn after the list arrives: wait for them.
    QWidget* ayran = nullptr;
    QTRY_VERIFY((ayran = demandRow(page, 11)) != nullptr);
    QCOMPARE(uitest::labelText(ayran, "rowName"), QStringLiteral("AYRAN"));
    QCOMPARE(uitest::labelText(ayran, "rowStock"), QStringLiteral("Depo Stok : 24.0"));
    // The main warehouse's stock is in the base unit and says so: 240 Adet, not 240 Koli.
    QCOMPARE(uitest::labelText(ayran, "rowMainStock"), QStringLiteral("Ana Depo Stok  Adet:240.0"));
    QCOMPARE(uitest::labelText(ayran, "rowUnit"), QStringLiteral("KOLI"));
    QWidget* rice = demandRow(page, 12);
    QCOMPARE(uitest::labelText(rice, "rowMainStock"), QStringLiteral("Ana Depo Stok  Kg:80.0"));
    QCOMPARE(uitest::labelText(rice, "rowUnit"), QStringLiteral("KG"));

    // Category "Temizlik" (id 1, kind 2) keeps only the detergent, not the
    // drink of category 1 of kind 1.
    page->categoryBox()->setCurrentIndex(3);
    emit page->categoryBox()->activated(3);
    QCOMPARE(page->searchList().size(), std::size_t(1));
    QCOMPARE(page->searchList()[0]->id, 13);
    page->categoryBox()->setCurrentIndex(0);
    emit page->categoryBox()->activated(0);
    page->searchField()->setText(QStringLiteral("pirinc"));
    QCOMPARE(page->searchList().size(), std::size_t(1));
    QCOMPARE(page->searchList()[0]->name, std::string("Pirinç"));
    page->searchField()->clear();
    QCOMPARE(page->searchList().size(), std::size_t(3));

    // Steppers: the transaction unit of Ayran, the base unit of Pirinç.
    ayran = demandRow(page, 11);
    auto* ayranField = ayran->findChild<QLineEdit*>("rowQuantity");
    QCOMPARE(ayranField->text(), QString());
    ayran->findChild<QToolButton*>("rowPlus")->click();
    ayran->findChild<QToolButton*>("rowPlus")->click();
    QCOMPARE(ayranField->text(), QStringLiteral("2.0"));
    QCOMPARE(page->productList()[0]->demandTransactionUnitQuantity, 2.0);
    rice = demandRow(page, 12);
    auto* riceField = rice->findChild<QLineEdit*>("rowQuantity");
    rice->findChild<QToolButton*>("rowMinus")->click();
    QCOMPARE(page->productList()[1]->demandBaseUnitQuantity, 0.0);
    QCOMPARE(riceField->text(), QString());
    typeInto(riceField, QStringLiteral("0.5"));
    QCOMPARE(page->productList()[1]->demandBaseUnitQuantity, 0.5);
    rice->findChild<QToolButton*>("rowMinus")->click();
    QCOMPARE(page->productList()[1]->demandBaseUnitQuantity, 0.0);
    riceField->clear();
    typeInto(riceField, QStringLiteral("-3"));
    QCOMPARE(page->productList()[1]->demandBaseUnitQuantity, 0.0);
    QVERIFY(riceField->property("refused").toBool());
    riceField->clear();
    typeInto(riceField, QStringLiteral(",5"));  // a comma is no decimal point here
    QCOMPARE(page->productList()[1]->demandBaseUnitQuantity, 0.0);
    riceField->clear();
    typeInto(riceField, QStringLiteral("1e1"));
    QCOMPARE(page->productList()[1]->demandBaseUnitQuantity, 10.0);

    // Only demanded: Ayran and Pirinç; the name filter hides Pirinç, and the
    // demand then carries Ayran alone.
    page->onlyDemandedBox()->setChecked(true);
    QCOMPARE(page->searchList().size(), std::size_t(2));
    page->searchField()->setText(QStringLiteral("ayr"));
    const InventoryDemand d = page->demandOfShownRows();
    QCOMPARE(d.inventoryList.size(), std::size_t(1));
    QCOMPARE(d.inventoryList[0].id, 11);
    QCOMPARE(d.sourceWarehouseID, 1);
    QCOMPARE(d.targetWarehouseID, 2);
  }

  // The branch's own warehouse (the first of the answer here) is never the
  // one asked: the first other warehouse is chosen; when the answer holds
  // only the branch's own, none is chosen and no rows are read.
  void demandNeverTargetsTheBranchsOwnWarehouse() {
    QCOMPARE(stock_->warehouses[0].value("id", 0), 1);  // the branch's own comes first
    auto* page = new WarehouseProductDemand();
    nav_->push(page);
    QTRY_COMPARE(office_->requestsTo(stock::kProducts).size(), std::size_t(1));
    QCOMPARE(bodiesTo(stock::kProducts).at(0)["wareHouseID"], Json(2));
    QTRY_COMPARE(page->selectedWarehouse().id, 2);
    page->back();

    stock_->warehouses = Json::array({stock_->warehouses[0]});
    auto* own = new WarehouseProductDemand();
    nav_->push(own);
    QTRY_COMPARE(office_->requestsTo(stock::kWarehouses).size(), std::size_t(2));
    QTRY_VERIFY(own->findChild<QLabel*>("demandEmpty")->isVisibleTo(own));
    QCOMPARE(own->selectedWarehouse().id, 0);
    QCOMPARE(office_->requestsTo(stock::kProducts).size(), std::size_t(1));
    QCOMPARE(own->demandOfShownRows().targetWarehouseID, 0);
  }

  // The picker leaves out the branch's own warehouse; a choice reloads the
  // rows for it; the send opens the pop-up, whose save posts once even when
  // pressed twice, shows "Kaydedildi" and returns to the page with the sent
  // quantities cleared, so the send icon cannot post the demand again.
  void demandPickerSendAndSaveOnce() {
    stock_->products[3] = stock_->products[2];
    auto* page = new WarehouseProductDemand();
    nav_->push(page);
    QTRY_COMPARE(page->searchList().size(), std::size_t(2));

    // Nothing demanded: refused with a message, no pop-up.
    page->sendButton()->click();
    QTRY_COMPARE(topText(), l10n::text("talep_edilecek_urun_yok"));
    uitest::closeMessage(nav_.get());
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));

    page->warehouseButton()->click();
    ChooseWarehouseState* picker = nullptr;
    QTRY_VERIFY((picker = dynamic_cast<ChooseWarehouseState*>(nav_->top())));
    QTRY_COMPARE(picker->warehouses().size(), std::size_t(2));
    QCOMPARE(bodiesTo(stock::kWarehouseGets).size(), std::size_t(1));
    QList<QToolButton*> picks;
    // Only the two other warehouses: no "Seçiniz" row is offered as one.
    QTRY_COMPARE((picks = uitest::visibleChildren<QToolButton>(picker, "pickWarehouse")).size(), 2);
    for (QLabel* name : uitest::visibleChildren<QLabel>(picker, "warehouseName"))
      QVERIFY(name->text() != l10n::text("seciniz"));
    for (QToolButton* b : picks) QVERIFY(b->property("warehouseId").toLongLong() != 1);
    for (QToolButton* b : picks)
      if (b->property("warehouseId").toLongLong() == 3) b->click();
    QTRY_COMPARE(page->selectedWarehouse().id, 3);
    QTRY_COMPARE(page->searchList().size(), std::size_t(2));
    QCOMPARE(bodiesTo(stock::kProducts).back()["wareHouseID"], Json(3));

    QWidget* ayran = demandRow(page, 11);
    ayran->findChild<QToolButton*>("rowPlus")->click();
    page->sendButton()->click();
    WarehouseProductDemandPrintState* popup = nullptr;
    QTRY_VERIFY((popup = dynamic_cast<WarehouseProductDemandPrintState*>(nav_->top())));
    page->sendButton()->click();  // a second tap opens no second pop-up
    QCOMPARE(nav_->top(), static_cast<Page*>(popup));
    popup->noteField()->setPlainText(QStringLiteral("Acil\nikinci satır"));
    popup->saveButton()->click();
    popup->saveButton()->click();
    QVERIFY(!popup->saveButton()->isEnabled());
    QTRY_COMPARE(topText(), QStringLiteral("Kaydedildi"));
    QCOMPARE(stock_->demands.size(), std::size_t(1));
    QCOMPARE(office_->requestsTo(stock::kDemandSave).size(), std::size_t(1));
    // "KAYDET & YAZDIR" (its "&" shown, not taken as a shortcut) also prints.
    QCOMPARE(popup->saveButton()->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
             QStringLiteral("KAYDET & YAZDIR"));
    {
      const std::vector<std::string> lines = printedLines();
      const auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
      };
      QVERIFY2(has("TALEBI") && has("Ayran"), qPrintable(QString::fromStdString([&] {
                 std::string all;
                 for (const auto& l : lines) all += l + "\n";
                 return all;
               }())));
      QVERIFY(has("Acil"));
      // The slip names both warehouses and keeps a blank between the
      // quantity and its unit.
      QVERIFY(has("Hedef Depo") && has("Kadikoy Depo") && has("Talep Eden Depo") && has("Merkez Depo"));
      QVERIFY(has("1.0 Koli"));
      QVERIFY(!has("MiktarBirim") && !has("1.0Koli"));
    }
    const Json demand = stock_->demands[0];
    QCOMPARE(demand["note"], Json("Acil\nikinci satır"));
    QCOMPARE(demand["sourceWarehouseID"], Json(1));
    QCOMPARE(demand["targetWarehouseID"], Json(3));
    QCOMPARE(demand["inventoryList"].size(), std::size_t(1));
    QCOMPARE(demand["inventoryList"][0]["demandTransactionUnitQuantity"], Json(1.0));
    uitest::closeMessage(nav_.get());
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    // The saved demand is cleared: the send icon has nothing to post.
    QCOMPARE(page->productList()[0]->demandTransactionUnitQuantity, 0.0);
    QTRY_VERIFY(demandRow(page, 11) &&
                demandRow(page, 11)->findChild<QLineEdit*>("rowQuantity")->text().isEmpty());
    page->sendButton()->click();
    QTRY_COMPARE(topText(), l10n::text("talep_edilecek_urun_yok"));
    uitest::closeMessage(nav_.get());
    QCOMPARE(office_->requestsTo(stock::kDemandSave).size(), std::size_t(1));

    // The picker's back arrow chooses nothing: the warehouse and its rows stay.
    const std::size_t reads = bodiesTo(stock::kProducts).size();
    page->warehouseButton()->click();
    QTRY_VERIFY((picker = dynamic_cast<ChooseWarehouseState*>(nav_->top())));
    picker->findChild<QToolButton*>("chooseWarehouseBarBack")->click();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QCOMPARE(page->selectedWarehouse().id, 3);
    QCOMPARE(bodiesTo(stock::kProducts).size(), reads);

    // Another warehouse while quantities are typed: asked first; "no" keeps
    // them, "yes" reads the other warehouse's rows.
    demandRow(page, 11)->findChild<QToolButton*>("rowPlus")->click();
    for (bool agree : {false, true}) {
      QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
      QVERIFY(uitest::settleRunner());  // the last choice's run has ended
      page->warehouseButton()->click();
      QTRY_VERIFY((picker = dynamic_cast<ChooseWarehouseState*>(nav_->top())));
      QTRY_COMPARE(uitest::visibleChildren<QToolButton>(picker, "pickWarehouse").size(), 2);
      for (QToolButton* b : uitest::visibleChildren<QToolButton>(picker, "pickWarehouse"))
        if (b->property("warehouseId").toLongLong() == 2) b->click();
      QTRY_COMPARE(topText(), l10n::text("girilen_miktarlar_silinsin_mi"));
      QAbstractButton* answer = nav_->top()->findChild<QAbstractButton*>(agree ? "dialogYes" : "dialogNo");
      QVERIFY(answer);
      answer->click();
      if (!agree) {
        QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
        QCOMPARE(page->selectedWarehouse().id, 3);
        QCOMPARE(page->productList()[0]->demandTransactionUnitQuantity, 1.0);
        QCOMPARE(bodiesTo(stock::kProducts).size(), reads);
      }
    }
    QTRY_COMPARE(page->selectedWarehouse().id, 2);
    QCOMPARE(bodiesTo(stock::kProducts).back()["wareHouseID"], Json(2));
  }

  // A refused save in the pop-up is shown; the button works again.
  void demandPopupRefusal() {
    const InventoryDemand d = twoOfProductEleven();
    auto* popup = new WarehouseProductDemandPrint(d, QString());
    nav_->push(popup);
    office_->script(stock::kDemandSave, FakeBackOffice::invalid("Depo talep almıyor", 200));
    popup->saveButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Depo talep almıyor"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(popup->saveButton()->isEnabled());
    QVERIFY(!popup->isClosed());
    QCOMPARE(office_->requestsTo(stock::kDemandSave).at(0).json()["note"], Json(""));
    popup->saveButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Kaydedildi"));
    QCOMPARE(stock_->demands.size(), std::size_t(1));
  }

  // While the save runs, the back arrow and the system back leave the pop-up
  // in place: it answers that the demand was saved, so the demand page can
  // clear it and never send it again. Before a save, back answers nothing.
  void demandPopupStaysWhileSaving() {
    const InventoryDemand d = twoOfProductEleven();
    auto* untouched = new WarehouseProductDemandPrint(d, QString());
    std::optional<QVariant> none;
    bool leftUntouched = false;
    uitest::awaitInto(nav_->push(untouched), &none, &leftUntouched);
    QTest::keyClick(untouched, Qt::Key_Escape);
    QTRY_VERIFY(leftUntouched);
    QVERIFY(!none.has_value());

    auto* popup = new WarehouseProductDemandPrint(d, QString());
    std::optional<QVariant> answer;
    bool done = false;
    uitest::awaitInto(nav_->push(popup), &answer, &done);
    FakeReply slow = FakeBackOffice::ok(nullptr);
    slow.delay = std::chrono::milliseconds(400);
    office_->script(stock::kDemandSave, slow);
    popup->saveButton()->click();
    QTRY_COMPARE(office_->requestsTo(stock::kDemandSave).size(), std::size_t(1));
    QTest::keyClick(popup, Qt::Key_Escape);
    popup->findChild<QToolButton*>("demandPrintBarBack")->click();
    QVERIFY(!done);
    QCOMPARE(nav_->top(), static_cast<Page*>(popup));
    QTRY_COMPARE(topText(), QStringLiteral("Kaydedildi"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(done);
    QVERIFY(answer.has_value() && answer->toBool());
    QCOMPARE(office_->requestsTo(stock::kDemandSave).size(), std::size_t(1));
  }

  // A failed load shows its reason, not "Kayıt Bulunamadı", and stops the
  // chain; an unreadable rows answer likewise.
  void demandFailedLoadsShowTheirError() {
    office_->script(stock::kWarehouses, FakeBackOffice::invalid("Yetkiniz yok", 200));
    auto* page = new WarehouseProductDemand();
    nav_->push(page);
    QTRY_COMPARE(page->errorText(), QStringLiteral("Yetkiniz yok"));
    QCOMPARE(uitest::labelText(page, "demandError"), QStringLiteral("Yetkiniz yok"));
    QVERIFY(!page->findChild<QLabel*>("demandEmpty")->isVisibleTo(page));
    QCOMPARE(office_->requestsTo(stock::kProducts).size(), std::size_t(0));
    page->back();

    stock_->products[2][1]["categoryID"] = 3.0;  // the rows of the warehouse asked
    auto* second = new WarehouseProductDemand();
    nav_->push(second);
    QTRY_COMPARE(second->errorText(), QString::fromStdString(stock::unreadableText()));
    QCOMPARE(second->searchList().size(), std::size_t(0));
    QVERIFY(!second->findChild<QLabel*>("demandEmpty")->isVisibleTo(second));

    // An empty but good answer is "Kayıt Bulunamadı".
    stock_->products.clear();
    auto* third = new WarehouseProductDemand();
    nav_->push(third);
    QTRY_COMPARE(office_->requestsTo(stock::kProducts).size(), std::size_t(2));
    QTRY_VERIFY(third->findChild<QLabel*>("demandEmpty")->isVisibleTo(third));
    QCOMPARE(third->errorText(), QString());
  }

  // A failed read shows its reason and offers nothing to pick; the back
  // arrow answers no warehouse.
  void pickerFirstRowAndFailure() {
    office_->script(stock::kWarehouseGets, FakeBackOffice::invalid("Depo listesi yok", 200));
    auto* picker = new ChooseWarehouse(Warehouse());
    auto future = nav_->push(picker);
    QTRY_COMPARE(picker->errorText(), QStringLiteral("Depo listesi yok"));
    QCOMPARE(uitest::visibleChildren<QToolButton>(picker, "pickWarehouse").size(), 0);
    picker->findChild<QToolButton*>("chooseWarehouseBarBack")->click();
    QTRY_VERIFY(future.done());
    QVERIFY(!future.value().has_value());
  }
};

QTEST_MAIN(StockPagesTest)
#include "stock_pages_test.moc"
