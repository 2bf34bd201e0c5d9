// The business-day page against the fake back office: the day button, the
// platform cards with their search, filter and batch change, the delivery
// time and the currency rates.
#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "Data/BusinessDay.h"
#include "FakeBackOffice.h"
#include "Pages/day/Periods.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_day.h"
#include "ui/LocalizedText.h"

namespace {

using Json = rec::Json;
using uitest::labelText;
using uitest::topDialog;

}  // namespace

class BusinessDayTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  DayRoutes* day_ = nullptr;
  PeriodsState* page_ = nullptr;

  std::size_t count(const char* path) const { return office_->requestsTo(QString::fromLatin1(path)).size(); }

  QString topText() const { return uitest::topDialogText(nav_.get()); }
  // Waits for a dialog on top and presses its button of that name.
  bool press(const char* button) { return uitest::pressOnDialog(nav_.get(), button); }
  void openPage() {
    page_ = new PeriodsState();
    nav_->push(page_);
  }
  QList<QWidget*> cards() const {
    return uitest::visibleChildren<QWidget>(page_->cardsArea(), QStringLiteral("platformCard"));
  }
  QList<qlonglong> cardIds() const {
    QList<qlonglong> ids;
    for (QWidget* c : cards()) ids << c->property("vendorIntegrationID").toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    day_ = &addDayRoutes(*office_);
    day_->periods = Json::array();
    day_->platforms = Json::array();
    day_->rates = Json::array();
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->user.languageID = 2;
    session().editUser()->user.name = "Ayşe";
    session().editUser()->user.surname = "Yılmaz";
    showNavigator(1100, 800);
  }
  void cleanup() {
    page_ = nullptr;
    nav_.reset();
    disconnectOffice();
  }

  // No day: a green start button and period 0. The question names the start,
  // the note goes with the exact body (a note typed "cancel" is a note), and
  // the reload turns the button red.
  void startTheDayFromNoDay() {
    openPage();
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::NoDay);
    QPushButton* button = page_->dayButton();
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), l10n::text("gun_basi_yap"));
    QCOMPARE(button->property("action").toString(), QStringLiteral("start"));
    QCOMPARE(labelText(page_, "periodLine"), l10n::text("calisma_peryodu") + " : 0");
    QCOMPARE(labelText(page_, "dateLine"), l10n::text("gunbasi") + " :  / " + l10n::text("gunsonu") + " : ");
    QCOMPARE(count(businessday::kRestaurantState), 1u);

    button->click();
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(topText(), l10n::text("gun_basi_yap_emin_misiniz"));
    QVERIFY(!button->isEnabled());  // no second press while asking
    QVERIFY(press("dialogYes"));
    QTRY_VERIFY(topDialog(nav_.get()) && topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput"));
    auto* input = topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput");
    // An empty field with "notunuz" as its hint: nothing to erase first.
    QCOMPARE(input->text(), QString());
    QCOMPARE(input->placeholderText(), l10n::text("notunuz"));
    input->setText(QStringLiteral("cancel"));
    QVERIFY(press("dialogOk"));

    QTRY_COMPARE(count(businessday::kPeriodSet), 1u);
    QCOMPARE(office_->requestsTo(businessday::kPeriodSet)[0].body,
             QByteArray(R"({"periodsID":0,"langID":2,"companyID":0,"note":"cancel"})"));
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::Known);
    QCOMPARE(button->property("action").toString(), QStringLiteral("end"));
    QCOMPARE(button->text(), l10n::text("gun_sonu_yap"));
    QVERIFY(button->isEnabled());
    QVERIFY(page_->period().id > 0);
    QCOMPARE(page_->period().workBeginNote, std::optional<std::string>("cancel"));
    QTRY_COMPARE(count(businessday::kRestaurantState), 2u);  // the platforms are reloaded too
  }

  // An open day: the question names the end; "hayir" and the note's "iptal"
  // send nothing.
  void endQuestionAndGivingUp() {
    day_->openDay("sabah");
    openPage();
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::Known);
    page_->dayButton()->click();
    QTRY_COMPARE(topText(), l10n::text("gun_sonu_yap_emin_misiniz"));
    QVERIFY(press("dialogNo"));
    QTRY_VERIFY(!topDialog(nav_.get()));
    QTRY_VERIFY(page_->dayButton()->isEnabled());

    page_->dayButton()->click();
    QVERIFY(press("dialogYes"));
    QTRY_VERIFY(topDialog(nav_.get()) && topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput"));
    QVERIFY(press("dialogCancel"));
    QTRY_VERIFY(page_->dayButton()->isEnabled());
    QCOMPARE(count(businessday::kPeriodSet), 0u);
    QVERIFY(day_->openPeriod());
  }

  // While the day is being read, and after a failed read, the button cannot be
  // pressed: its label could say the opposite of what the back office does.
  void buttonDisabledWhileTheDayIsUnknown() {
    day_->openDay("sabah");
    FakeReply slow = FakeBackOffice::ok(*day_->openPeriod());
    slow.delay = std::chrono::milliseconds(1500);
    office_->script(businessday::kPeriodGet, slow);
    openPage();
    QTRY_COMPARE(count(businessday::kPeriodGet), 1u);
    QVERIFY(!page_->dayButton()->isEnabled());
    QCOMPARE(page_->dayState(), PeriodsState::DayState::Unknown);
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::Known);
    QVERIFY(page_->dayButton()->isEnabled());

    // A refused read: the back office's message, and the button stays off.
    office_->script(businessday::kPeriodGet, FakeBackOffice::invalid("Dönem okunamadı", 200));
    page_->getPeriod();
    QVERIFY(!page_->dayButton()->isEnabled());
    QTRY_VERIFY(topText().contains(QStringLiteral("Dönem okunamadı")));
    QVERIFY(topText().contains(l10n::text("dalvoth_pos")));
    QVERIFY(press("dialogOk"));
    QCOMPARE(page_->dayState(), PeriodsState::DayState::Unknown);
    QVERIFY(!page_->dayButton()->isEnabled());
    QCOMPARE(page_->dayButton()->text(), l10n::text("gun_basi_yap"));
    // The page says why under the button and offers to read the day again.
    QCOMPARE(labelText(page_, "dayProblem"), QStringLiteral("Dönem okunamadı"));
    QVERIFY(page_->findChild<QLabel*>(QStringLiteral("dayProblem"))->isVisibleTo(page_));
    QVERIFY(page_->dayRetryButton()->isVisibleTo(page_));
    QCOMPARE(page_->dayRetryButton()->text(), l10n::text("tekrarla"));
    const std::size_t reads = count(businessday::kPeriodGet);
    page_->dayRetryButton()->click();
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::Known);
    QCOMPARE(count(businessday::kPeriodGet), reads + 1);
    QVERIFY(page_->dayButton()->isEnabled());
    QCOMPARE(page_->dayButton()->text(), l10n::text("gun_sonu_yap"));
    QVERIFY(!page_->dayRetryButton()->isVisibleTo(page_));
    QVERIFY(!page_->findChild<QLabel*>(QStringLiteral("dayProblem"))->isVisibleTo(page_));
  }

  // A day record that cannot be read: no grey button without a word; the
  // page says the day could not be read and the retry reads it again.
  void unreadableDaySaysWhyAndRetries() {
    day_->openDay("sabah");
    office_->script(businessday::kPeriodGet, FakeBackOffice::ok(Json{{"id", "bir"}}));
    openPage();
    QTRY_COMPARE(labelText(page_, "dayProblem"), l10n::text("gun_okunamadi"));
    QCOMPARE(page_->dayState(), PeriodsState::DayState::Unknown);
    QVERIFY(!page_->dayButton()->isEnabled());
    QVERIFY(!topDialog(nav_.get()));
    QVERIFY(page_->dayRetryButton()->isVisibleTo(page_));
    page_->dayRetryButton()->click();
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::Known);
    QCOMPARE(count(businessday::kPeriodGet), 2u);
    QCOMPARE(count(businessday::kRestaurantState), 1u);  // only the day is read again
    QVERIFY(page_->dayButton()->isEnabled());
    QVERIFY(page_->dayError().isEmpty());
  }

  // A refused set shows the message and reloads nothing.
  void refusedSetIsShownWithoutReload() {
    openPage();
    QTRY_COMPARE(page_->dayState(), PeriodsState::DayState::NoDay);
    office_->script(businessday::kPeriodSet, FakeBackOffice::invalid("Açık masalar var", 200));
    page_->dayButton()->click();
    QVERIFY(press("dialogYes"));
    QTRY_VERIFY(topDialog(nav_.get()) && topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput"));
    QVERIFY(press("dialogOk"));
    QTRY_COMPARE(topText(), QStringLiteral("Açık masalar var"));
    QVERIFY(press("dialogOk"));
    QTRY_VERIFY(page_->dayButton()->isEnabled());
    QCOMPARE(count(businessday::kPeriodSet), 1u);
    QCOMPARE(count(businessday::kPeriodGet), 1u);
    QCOMPARE(count(businessday::kRestaurantState), 1u);
    QCOMPARE(page_->dayState(), PeriodsState::DayState::NoDay);
  }

  // The drop-down on "Getir": only Getir cards, and "AÇ" asks with their
  // number and sends exactly their ids; with nothing listed it says so.
  void batchOpenReachesOnlyTheListedCards() {
    day_->addPlatform({{"vendorIntegrationID", 11}, {"vendorID", 2}, {"name", "YemekSepeti Merkez"}});
    day_->addPlatform({{"vendorIntegrationID", 12}, {"vendorID", 3}, {"name", "Getir Çarşı"}});
    day_->addPlatform({{"vendorIntegrationID", 15}, {"vendorID", 3}, {"name", "Getir Moda"}});
    for (auto& p : day_->platforms) p["vendorRestaurantStatusMap"][0]["selected"] = false;
    openPage();
    QTRY_COMPARE(cards().size(), 3);

    page_->platformBox()->setCurrentText(QStringLiteral("Getir"));
    Q_EMIT page_->platformBox()->textActivated(QStringLiteral("Getir"));
    QCOMPARE(page_->platformFilter(), QStringLiteral("Getir"));
    QTRY_COMPARE(cardIds(), (QList<qlonglong>{12, 15}));

    page_->openAllButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Listelenen 2 mağaza açılacak emin misiniz?"));
    QVERIFY(press("dialogYes"));
    QTRY_COMPARE(count(businessday::kUpdateBatchRestaurantState), 1u);
    QCOMPARE(office_->requestsTo(businessday::kUpdateBatchRestaurantState)[0].body,
             QByteArray(R"({"langID":2,"restaurantStatus":1,"vendorIntegrationID":[12,15],"vendorID":0})"));
    QTRY_COMPARE(count(businessday::kRestaurantState), 2u);
    // After the reload the list still follows the drop-down.
    QTRY_COMPARE(cardIds(), (QList<qlonglong>{12, 15}));
    QCOMPARE(day_->platform(11)->at("vendorRestaurantStatusMap")[0]["selected"], false);

    page_->searchField()->setText(QStringLiteral("yok böyle"));
    QTRY_COMPARE(cards().size(), 0);
    page_->closeAllButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Listelenen mağaza yok"));
    QVERIFY(press("dialogOk"));
    QCOMPARE(count(businessday::kUpdateBatchRestaurantState), 1u);
  }

  // The search folds Turkish letters and letter case like every search.
  void searchFoldsTurkishLetters_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<qlonglong>>("shown");
    QTest::newRow("plain") << "carsi" << QList<qlonglong>{12};
    QTest::newRow("turkish") << "ÇARŞI" << QList<qlonglong>{12};
    QTest::newRow("dotted") << "şişli" << QList<qlonglong>{13};
    QTest::newRow("dotless") << "SISLI" << QList<qlonglong>{13};
    QTest::newRow("empty") << "" << QList<qlonglong>{12, 13};
    QTest::newRow("none") << "kadıköy" << QList<qlonglong>{};
  }
  void searchFoldsTurkishLetters() {
    QFETCH(QString, search);
    QFETCH(QList<qlonglong>, shown);
    day_->addPlatform({{"vendorIntegrationID", 12}, {"vendorID", 3}, {"name", "Getir Çarşı"}});
    day_->addPlatform({{"vendorIntegrationID", 13}, {"vendorID", 4}, {"name", "Trendyol Şişli"}});
    openPage();
    QTRY_COMPARE(cards().size(), 2);
    page_->searchField()->setText(search);
    QTRY_COMPARE(cardIds(), shown);
  }

  // Cards: a status display ("-" and red without a selected status,
  // " DEĞİŞTİRİLEMEZ " when not changeable), a button per other status, the
  // courier button only on Getir; the auto-confirm switch does not move on
  // "hayir" and sends nothing.
  void cardsAndAutoConfirm() {
    Json noSelection = DayRoutes::defaultStatuses(2);
    noSelection[0]["selected"] = false;
    day_->addPlatform({{"vendorIntegrationID", 11},
                       {"vendorID", 2},
                       {"name", "YemekSepeti"},
                       {"vendorRestaurantStatusMap", noSelection},
                       {"changeable", false}});
    day_->addPlatform({{"vendorIntegrationID", 12},
                       {"vendorID", 3},
                       {"name", "Getir"},
                       {"isRestaurantCourierAvailable", true}});
    openPage();
    QTRY_COMPARE(cards().size(), 2);
    QWidget* ys = nullptr;
    QWidget* getir = nullptr;
    for (QWidget* c : cards()) (c->property("vendorIntegrationID").toLongLong() == 11 ? ys : getir) = c;
    QVERIFY(ys && getir);
    auto* display = ys->findChild<QPushButton*>("statusDisplay");
    QCOMPARE(display->text(), QStringLiteral("- DEĞİŞTİRİLEMEZ "));
    QCOMPARE(display->property("open").toBool(), false);
    QCOMPARE(ys->findChildren<QPushButton*>("statusButton").size(), 2);
    QVERIFY(!ys->findChild<QPushButton*>("courierButton"));
    QCOMPARE(getir->findChild<QPushButton*>("statusDisplay")->text(), QStringLiteral("Açık"));
    QCOMPARE(getir->findChildren<QPushButton*>("statusButton").size(), 1);
    QCOMPARE(getir->findChild<QPushButton*>("courierButton")->text(), QStringLiteral("KURYEYİ KAPAT"));

    auto* autoSwitch = getir->findChild<QCheckBox*>("autoConfirm");
    QVERIFY(!autoSwitch->isChecked());
    autoSwitch->click();
    // (The dialog shows the question's double blanks as one.)
    QTRY_COMPARE(topText(),
                 QStringLiteral("Siparişleriniz  otomatik onaylanacaktır  emin misiniz?").simplified());
    QVERIFY(!autoSwitch->isChecked());
    QVERIFY(press("dialogNo"));
    QTRY_VERIFY(!topDialog(nav_.get()));
    QVERIFY(!autoSwitch->isChecked());
    QCOMPARE(count(businessday::kOrderAutoConfirm), 0u);

    // A single status: asked by name, sent with the status value.
    getir->findChild<QPushButton*>("statusButton")->click();
    QTRY_COMPARE(topText(), QStringLiteral("Restorant Kapalı Olarak Seçildi emin misiniz?"));
    QVERIFY(press("dialogYes"));
    QTRY_COMPARE(count(businessday::kUpdateRestaurantState), 1u);
    QCOMPARE(office_->requestsTo(businessday::kUpdateRestaurantState)[0].body,
             QByteArray(R"({"langID":2,"restaurantStatus":2,"vendorIntegrationID":12,"vendorID":0})"));
    QTRY_COMPARE(count(businessday::kRestaurantState), 2u);
  }

  // The delivery time: 30 with no platform; a change goes as typed.
  void deliveryTime() {
    openPage();
    QTRY_COMPARE(count(businessday::kRestaurantState), 1u);
    QTRY_COMPARE(labelText(page_, "deliveryLine"), QStringLiteral("Teslimat Süresi : 30 dk "));
    page_->findChild<QPushButton*>("deliveryButton")->click();
    QTRY_VERIFY(topDialog(nav_.get()) && topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput"));
    auto* input = topDialog(nav_.get())->findChild<QLineEdit*>("dialogInput");
    QCOMPARE(input->text(), QStringLiteral("30"));
    input->setText(QStringLiteral("abc"));
    QVERIFY(press("dialogOk"));
    QTRY_COMPARE(topText(), QStringLiteral("Geçersiz teslimat süresi"));
    QVERIFY(press("dialogOk"));
    QCOMPARE(office_->requestsTo(businessday::kDeliveryTime)[0].query.queryItemValue("delivery_time"),
             QStringLiteral("abc"));
  }

  // Rates: "34,5" is stored as 34.5; "Güncelle" posts every rate in turn, the
  // local one included; the success text only when every rate was accepted.
  void ratesAreSavedOneByOne() {
    day_->rates = Json::array({Json{{"id", 1}, {"currencyTypeId", 1}, {"code", "TRY"}, {"value", 1}},
                               Json{{"id", 5}, {"currencyTypeId", 2}, {"code", "USD"}, {"value", 32.15}},
                               Json{{"id", 6}, {"currencyTypeId", 3}, {"code", "EUR"}, {"value", 34.8}}});
    openPage();
    QTRY_COMPARE(page_->rates().size(), 3u);
    QList<QLineEdit*> fields;
    // no field for the local currency; the fields show after the rates came
    QTRY_COMPARE((fields = uitest::visibleChildren<QLineEdit>(page_, QStringLiteral("rateField"))).size(), 2);
    QLineEdit* usd = nullptr;
    QLineEdit* eur = nullptr;
    for (QLineEdit* f : fields) (f->property("code").toString() == "USD" ? usd : eur) = f;
    QVERIFY(usd && eur);
    QCOMPARE(usd->text(), QStringLiteral("32.15"));
    usd->selectAll();
    QTest::keyClicks(usd, QStringLiteral("34,5"));
    QCOMPARE(page_->rates()[1].value, 34.5);

    page_->rateSaveButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Döviz Kurları Güncellendi"));
    const auto updates = office_->requestsTo(businessday::kCurrencyUpdate);
    QCOMPARE(updates.size(), 3u);
    QCOMPARE(
        updates[0].body,
        QByteArray(
            R"({"id":0,"companyid":0,"branchid":0,"name":"","status":1,"code":"","symbol":"","value":1.0,"currencyTypeId":1})"));
    QCOMPARE(
        updates[1].body,
        QByteArray(
            R"({"id":0,"companyid":0,"branchid":0,"name":"","status":1,"code":"","symbol":"","value":34.5,"currencyTypeId":2})"));
    QCOMPARE(updates[2].json()["currencyTypeId"], Json(3));
    QVERIFY(press("dialogOk"));

    // A refused rate: its message, not the success text; the others still go.
    eur = nullptr;
    QTRY_VERIFY((eur = [&]() -> QLineEdit* {
      for (QLineEdit* f : uitest::visibleChildren<QLineEdit>(page_, QStringLiteral("rateField")))
        if (f->property("code").toString() == "EUR") return f;
      return nullptr;
    }()));
    eur->selectAll();
    QTest::keyClicks(eur, QStringLiteral("0"));
    page_->rateSaveButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Kur sıfırdan büyük olmalıdır"));
    QCOMPARE(office_->requestsTo(businessday::kCurrencyUpdate).size(), 6u);
    QVERIFY(press("dialogOk"));
    QTRY_VERIFY(!topDialog(nav_.get()));
  }

  // "Otomatik Güncelle": the success text and the new rates in the fields.
  void automaticRates() {
    day_->rates = Json::array({Json{{"id", 5}, {"currencyTypeId", 2}, {"code", "USD"}, {"value", 32.15}}});
    day_->autoRates = Json{{"USD", 32.42}};
    openPage();
    QTRY_COMPARE(page_->rates().size(), 1u);
    page_->rateAutoButton()->click();
    QTRY_COMPARE(topText(), QStringLiteral("Döviz Kurları Güncellendi"));
    QVERIFY(press("dialogOk"));
    QTRY_COMPARE(page_->rates()[0].value, 32.42);
    // The rate fields are rebuilt after the reload: read the first one only
    // while it is there.
    QTRY_COMPARE(
        [this] {
          const auto fields = uitest::visibleChildren<QLineEdit>(page_, QStringLiteral("rateField"));
          return fields.isEmpty() ? QString() : fields.first()->text();
        }(),
        QStringLiteral("32.42"));
    QCOMPARE(count(businessday::kCurrencyGet), 2u);
  }

  // The search field's hint is in the user's language (runs last: it loads
  // the Turkish texts).
  void searchHintFollowsTheLanguage() {
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load("tr"));
    PeriodsState turkish;
    QCOMPARE(turkish.searchField()->placeholderText(), QStringLiteral("Ara"));
    QVERIFY(AppLocalizations::instance().load("en"));
    PeriodsState english;
    QCOMPARE(english.searchField()->placeholderText(), QStringLiteral("Search"));
  }
};

QTEST_MAIN(BusinessDayTest)
#include "business_day_test.moc"
