// The delivery-note pop-up: the note made of tags and free text (also when a
// stored note is opened again), the scheduled time (kept, picked, removed),
// the discount, the offered payment request types and closing it.
#include <QCoroTask>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "Pages/delivery/DeliveryNote.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"

// A button as the user reads it: the icon set's check mark, when it carries
// one, written as "✓ " before its text.
[[maybe_unused]] static QString shown(const QAbstractButton* b) {
  return (b->icon().isNull() ? QString() : QStringLiteral("✓ ")) + b->text();
}

namespace {

using uitest::awaitInto;

DeliveryTag tag(std::int64_t id, const char* text) {
  DeliveryTag t;
  t.id = id;
  t.tag = text;
  return t;
}

}  // namespace

class DeliveryNoteTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  std::optional<QVariant> answer_;
  bool done_ = false;

  PopUp::DeliveryNote* open(DeliveryNoteParameter p, double total = 0) {
    auto* page = new PopUp::DeliveryNote(std::move(p), total);
    answer_.reset();
    done_ = false;
    awaitInto(nav_->push(page), &answer_, &done_);
    return page;
  }
  std::optional<DeliveryNoteParameter> confirm(PopUp::DeliveryNote* page) {
    page->findChild<QToolButton*>("deliveryNoteOk")->click();
    if (!QTest::qWaitFor([this] { return done_; }, uitest::kWaitMs)) return std::nullopt;
    if (!answer_ || !answer_->canConvert<DeliveryNoteParameter>()) return std::nullopt;
    return answer_->value<DeliveryNoteParameter>();
  }
  // Waits for the opening step (it fills the time field's initial text).
  static bool opened(PopUp::DeliveryNote* page, const QString& note) {
    return QTest::qWaitFor(
        [page, note] { return page->noteField()->text() == note && page->noteField()->hasFocus(); },
        uitest::kWaitMs);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    session().editUser()->deliveryTag = {tag(1, "Zili çalma"), tag(2, "Bozuk para"), tag(3, "Çatal")};
    session().editUser()->paymentTypes = {
        PaymentType{1, "Nakit", "#1cc88a"}, PaymentType{9, "İndirim", ""},
        PaymentType{10, "X", ""},           PaymentType{11, "Y", ""},
        PaymentType{14, "Z", ""},           PaymentType{2, "Kredi Kartı", "#4e73df"}};
    session().editUser()->user.discountRate = 100;  // any discount, unless a test says otherwise
    showNavigator(1000, 700);
  }
  void cleanup() {
    nav_.reset();
    session().editUser()->deliveryTag.clear();
    session().editUser()->paymentTypes.clear();
    session().editUser()->user.discountRate = 0;
  }

  // The discount of a package or take-away order is held to the user's
  // right, as at the cashier: a share of the order's total; a user without a
  // right gives none (a right of 0 gave any discount before).
  void discountWithinTheUsersRight_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    QTest::newRow("no right") << 0.0 << "5"
                              << "İndirim girme yetkiniz yok";
    QTest::newRow("above 10 % of 200") << 10.0 << "20,01"
                                       << "İndirim yetkiniz en fazla %10";
    QTest::newRow("10 % of 200") << 10.0 << "20"
                                 << "";
    QTest::newRow("no discount, no right") << 0.0 << ""
                                           << "";
    QTest::newRow("full right") << 100.0 << "200"
                                << "";
  }
  void discountWithinTheUsersRight() {
    QFETCH(double, rate);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    session().editUser()->user.discountRate = rate;
    PopUp::DeliveryNote* page = open(DeliveryNoteParameter{}, 200);
    QVERIFY(opened(page, ""));
    page->discountField()->setText(typed);
    if (refusal.isEmpty()) {
      auto answer = confirm(page);
      QVERIFY(answer);
      QCOMPARE(answer->discount_amount, typed.isEmpty() ? 0.0 : typed.toDouble());
      return;
    }
    page->findChild<QToolButton*>("deliveryNoteOk")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), refusal);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QVERIFY(!done_);  // the pop-up stays; nothing is sent
  }

  void composition_data() {
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("free");
    QTest::newRow("tags and note") << " Zili çalma Bozuk para - kapıda"
                                   << "kapıda";
    QTest::newRow("tags only") << " Çatal - "
                               << "";
    QTest::newRow("no tags") << "kapıda"
                             << "kapıda";
    QTest::newRow("a tag word inside the note") << "Zili çalma - kapıda"
                                                << "Zili çalma - kapıda";
    QTest::newRow("tag without the join") << " Çatal kapıda"
                                          << " Çatal kapıda";
  }
  void composition() {
    QFETCH(QString, note);
    QFETCH(QString, free);
    QCOMPARE(QString::fromStdString(
                 deliverynote::withoutTagText(note.toStdString(), session().user().deliveryTag)),
             free);
  }

  void twoTagsAndANote() {
    DeliveryNoteParameter p;
    p.paymentRequestTypeID = 1;
    PopUp::DeliveryNote* page = open(p, 42.5);
    QVERIFY(opened(page, ""));
    QCOMPARE(page->totalLabel()->text(), AppLocalizations::of("toplam") + ": 42.50");
    page->tagButtons()[0]->click();
    page->tagButtons()[1]->click();
    page->tagButtons()[1]->click();  // a selected tag stays selected
    QVERIFY(page->tagButtons()[1]->isChecked());
    page->noteField()->setText("kapıda");
    page->discountField()->setText("12.5");
    auto answer = confirm(page);
    QVERIFY(answer);
    QCOMPARE(answer->note, std::string(" Zili çalma Bozuk para - kapıda"));
    QCOMPARE(answer->discount_amount, 12.5);
    QCOMPARE(answer->paymentRequestTypeID, 1);
    QVERIFY(!answer->scheduledDeliveryTime);
    QCOMPARE(
        QString::fromStdString(answer->toJson().dump()),
        QStringLiteral(R"({"note":" Zili çalma Bozuk para - kapıda","checksID":0,"paymentRequestTypeID":1,)"
                       R"("discount_amount":12.5,"scheduledDeliveryTime":null})"));

    // Opened again: both tags start selected, the field shows the whole note,
    // and confirming gives the same note, not a longer one.
    PopUp::DeliveryNote* again = open(*answer);
    QVERIFY(opened(again, QString::fromStdString(answer->note)));
    QVERIFY(again->tagButtons()[0]->isChecked());
    QVERIFY(again->tagButtons()[1]->isChecked());
    QVERIFY(!again->tagButtons()[2]->isChecked());
    auto second = confirm(again);
    QVERIFY(second);
    QCOMPARE(second->note, answer->note);
    QCOMPARE(second->discount_amount, 0.0);  // an empty field
  }

  // The time button shows the calendar of the app's icon set, no character.
  void timeButtonShowsTheCalendarIcon() {
    PopUp::DeliveryNote* page = open(DeliveryNoteParameter{});
    QVERIFY(opened(page, ""));
    auto* picker = page->findChild<QToolButton*>("deliveryNoteTimePicker");
    QVERIFY(picker);
    QVERIFY(picker->text().isEmpty());
    QVERIFY(!picker->icon().isNull());
  }

  void freeNoteAlone() {
    PopUp::DeliveryNote* page = open(DeliveryNoteParameter{});
    QVERIFY(opened(page, ""));
    page->noteField()->setText("kapıda");
    auto answer = confirm(page);
    QVERIFY(answer);
    QCOMPARE(answer->note, std::string("kapıda"));
  }

  void scheduledTimes() {
    // Another day at 20:15, confirmed untouched: date and time stay.
    const LocalDateTime other = makeLocal(2030, 1, 2, 20, 15);
    DeliveryNoteParameter p;
    p.scheduledDeliveryTime = other;
    PopUp::DeliveryNote* page = open(p);
    QVERIFY(opened(page, ""));
    QCOMPARE(page->timeField()->text(), QStringLiteral("20:15"));
    auto kept = confirm(page);
    QVERIFY(kept);
    QCOMPARE(kept->scheduledDeliveryTime, std::optional<LocalDateTime>(other));

    // Picking 09:05: today at 09:05.
    page = open(p);
    QVERIFY(opened(page, ""));
    page->pickTime(QTime(9, 5));
    QCOMPARE(page->timeField()->text(), QStringLiteral("09:05"));
    auto picked = confirm(page);
    QVERIFY(picked);
    const QDate today = QDate::currentDate();
    QCOMPARE(picked->scheduledDeliveryTime,
             std::optional<LocalDateTime>(makeLocal(today.year(), today.month(), today.day(), 9, 5)));

    // Removing it: no time.
    page = open(p);
    QVERIFY(opened(page, ""));
    page->removeScheduledButton()->click();
    QCOMPARE(page->timeField()->text(), QString());
    auto removed = confirm(page);
    QVERIFY(removed);
    QVERIFY(!removed->scheduledDeliveryTime);
    QVERIFY(removed->toJson()["scheduledDeliveryTime"].is_null());
  }

  void paymentTypesOffered() {
    DeliveryNoteParameter p;
    p.paymentRequestTypeID = 2;
    PopUp::DeliveryNote* page = open(p);
    QVERIFY(opened(page, ""));
    QStringList texts;
    for (QPushButton* b : page->paymentButtons()) texts << shown(b);
    QCOMPARE(texts, (QStringList{"Nakit", "✓ Kredi Kartı"}));
    page->paymentButtons()[0]->click();
    QCOMPARE(shown(page->paymentButtons()[0]), QStringLiteral("✓ Nakit"));
    auto answer = confirm(page);
    QVERIFY(answer);
    QCOMPARE(answer->paymentRequestTypeID, 1);

    // Only hidden types: the text in their place, the type kept.
    session().editUser()->paymentTypes = {PaymentType{9, "İndirim", ""}, PaymentType{14, "Z", ""}};
    page = open(p);
    QVERIFY(opened(page, ""));
    QVERIFY(page->paymentButtons().isEmpty());
    QCOMPARE(page->findChild<QLabel*>("deliveryNoteNoPayments")->text(),
             QString::fromUtf8(deliverynote::kNoPaymentOptionsText));
    answer = confirm(page);
    QVERIFY(answer);
    QCOMPARE(answer->paymentRequestTypeID, 2);
  }

  // The discount reads a decimal comma as every money field does; a text
  // that is no amount (or one below 0) says so and keeps the pop-up open.
  void discountWithACommaAndUnreadableOnes() {
    PopUp::DeliveryNote* page = open(DeliveryNoteParameter{});
    QVERIFY(opened(page, ""));
    page->tagButtons()[2]->click();
    for (const char* typed : {"12,5a", "-3", "1,2,3"}) {
      page->discountField()->setText(QString::fromUtf8(typed));
      page->findChild<QToolButton*>("deliveryNoteOk")->click();
      QTRY_VERIFY2(uitest::topDialog(nav_.get()), typed);
      QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("indirim_tutari_dogru_gir"));
      QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
      QVERIFY(!done_);
      QVERIFY(page->tagButtons()[2]->isChecked());  // nothing was taken away
    }
    page->discountField()->setText("12,5");
    auto answer = confirm(page);
    QVERIFY(answer);
    QCOMPARE(answer->note, std::string(" Çatal - "));
    QCOMPARE(answer->discount_amount, 12.5);
  }

  void closeAsksFirst() {
    PopUp::DeliveryNote* page = open(DeliveryNoteParameter{});
    QVERIFY(opened(page, ""));
    page->noteField()->setText("yarım");
    page->findChild<QToolButton*>("deliveryNoteClose")->click();
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>("dialogNo"));
    QCOMPARE(nav_->top()->findChild<QLabel*>("dialogText")->text(), AppLocalizations::of("emin_misiniz"));
    nav_->top()->findChild<QPushButton*>("dialogNo")->click();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QCOMPARE(page->noteField()->text(), QStringLiteral("yarım"));
    QVERIFY(!done_);
    page->findChild<QToolButton*>("deliveryNoteClose")->click();
    QTRY_VERIFY(nav_->top()->findChild<QPushButton*>("dialogYes"));
    nav_->top()->findChild<QPushButton*>("dialogYes")->click();
    QTRY_VERIFY(done_);
    QVERIFY(!answer_.has_value());
  }
};

QTEST_MAIN(DeliveryNoteTest)
#include "delivery_note_test.moc"
