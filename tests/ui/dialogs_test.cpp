/*
 * Runs the dialogs and the rich text formatter inside a real Navigator and checks what a user
 * would see and what the caller gets back. A test starts a dialog as a coroutine through awaitInto
 * or awaitDone, which write the outcome to a local of the test. It then polls until the dialog is
 * the top page, finds its widgets by object name, clicks, and polls the local for the answer.
 * RichText is also tested alone, by comparing the HTML it makes with the plain text that HTML
 * renders to.
 */
#include "ui/Dialogs.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>

#include "UiTestUtil.h"
#include "platform/TaskRunner.h"
#include "ui/AlphanumericKeyboard.h"
#include "ui/Navigator.h"
#include "ui/RichText.h"

namespace {

// The task is taken by value so that the coroutine frame owns it across the suspension. Callers
// drop the returned Task; a QCoro coroutine starts at once and runs on without it. The pointer
// must therefore stay valid until the result is written.
template <typename T>
QCoro::Task<> awaitInto(QCoro::Task<T> task, std::optional<T>* out) {
  *out = co_await std::move(task);
}

// The flag is set after the await, so a task that ends with an exception leaves it false.
QCoro::Task<> awaitDone(QCoro::Task<> task, bool* done) {
  co_await std::move(task);
  *done = true;
}

using uitest::plainOf;

}  // namespace

class DialogsTest : public uitest::RunnerTest {
  Q_OBJECT
 private:
  std::unique_ptr<Navigator> nav_;
  // Marks the bottom of the page stack: dialog() treats any other top page as the open dialog.
  Page* home_ = nullptr;

  // Null while the home page is on top, which is why tests poll this before they touch a widget.
  Page* dialog() const { return nav_->top() != home_ ? nav_->top() : nullptr; }
  // Gives null when no dialog is open or no button has that object name; callers that click
  // directly need the dialog to be up first.
  QPushButton* button(const char* name) const {
    return dialog() ? dialog()->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  // QtTest calls this before each test function and again for each data row, so page counts start
  // from the home page alone.
  void init() {
    nav_ = std::make_unique<Navigator>();
    nav_->resize(1024, 768);
    nav_->show();
    home_ = new Page;
    nav_->push(home_);
  }
  // hubMessagePopUp ends with its dialogs still on the stack; dropping the Navigator keeps them
  // out of the next row.
  void cleanup() { nav_.reset(); }

  // "plain" is the text left after rendering, while the last two columns are searched for in the
  // raw HTML.
  void richTextEscapesAllButOwnTags_data() {
    QTest::addColumn<QString>("tagged");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("mustContain");
    QTest::addColumn<QString>("mustNotContain");
    QTest::newRow("no tags") << "Masa 5 & kasa"
                             << "Masa 5 & kasa"
                             << "&amp;"
                             << "<b>";
    QTest::newRow("red word") << "a <red>b</red> c"
                              << "a b c"
                              << "color:#ff0000"
                              << "<red>";
    // The formatter's own bold tag is <bold>, so even <b> counts as foreign here and stays
    // readable as text.
    QTest::newRow("foreign markup") << "<b>x</b><img src=a.png><a href=\"http://e\">y</a>"
                                    << "<b>x</b><img src=a.png><a href=\"http://e\">y</a>"
                                    << "&lt;img"
                                    << "<img";
    // A closing tag with no opener vanishes from the text and must not leave a stray </b> in the
    // HTML.
    QTest::newRow("unmatched close") << "x</bold>y"
                                     << "xy"
                                     << "x"
                                     << "</b>";
    QTest::newRow("line break") << "a\nb"
                                << "a\nb"
                                << "<br>"
                                << "\n";
    // Nested tags both disappear from the text, and the newline after the heading survives as a
    // line break.
    QTest::newRow("h1 size") << "<h1><bold>Ali</bold></h1>:\nhi"
                             << "Ali:\nhi"
                             << "font-size:19pt"
                             << "<h1>";
  }
  void richTextEscapesAllButOwnTags() {
    QFETCH(QString, tagged);
    QFETCH(QString, plain);
    QFETCH(QString, mustContain);
    QFETCH(QString, mustNotContain);
    const QString html = RichText::toHtml(tagged);
    QCOMPARE(plainOf(html), plain);
    QVERIFY2(html.contains(mustContain), qPrintable(html));
    QVERIFY2(!html.contains(mustNotContain), qPrintable(html));
  }

  // Outside values go in as plain parts: their tags (ours or not) are text.
  void taggedTextFormatsOnlyItsMarkupParts() {
    using RichText::Tagged;
    // The tags opened in the first part are closed in the third, so markup state has to carry
    // across the plain part between them.
    const QString html = RichText::toHtml(Tagged::markup(QStringLiteral("Ürünler <bold><red>")) +
                                          Tagged::plain(QStringLiteral("<red>5</red> & <h1>x")) +
                                          Tagged::markup(QStringLiteral("</red></bold> nolu masaya")));
    QCOMPARE(plainOf(html), QStringLiteral("Ürünler <red>5</red> & <h1>x nolu masaya"));
    QCOMPARE(html.count(QStringLiteral("color:#ff0000")), 1);  // the code's one red part
    // 19pt is the size <h1> produces, so its absence shows that the <h1> in the plain part was not
    // formatted.
    QVERIFY2(!html.contains(QStringLiteral("19pt")), qPrintable(html));
    // A plain part cannot close the code's tags either.
    const QString closed = RichText::toHtml(Tagged::markup(QStringLiteral("<bold>")) +
                                            Tagged::plain(QStringLiteral("</bold>a")) +
                                            Tagged::markup(QStringLiteral("</bold>b")));
    QCOMPARE(plainOf(closed), QStringLiteral("</bold>ab"));
    QVERIFY(closed.indexOf(QStringLiteral("</b>")) > closed.indexOf(QStringLiteral("a")));
  }

  // A validation value of the back office is passed as a QString: its tags
  // show as text, nothing turns red.
  void messageDialogShowsAValidationValueAsItWasSent() {
    bool done = false;
    awaitDone(Dialogs::messageDialog(QStringLiteral("<red>Stok</red> <h1>yok"), DialogIcon::Warning, home_),
              &done);
    QTRY_VERIFY(dialog() != nullptr);
    auto* label = dialog()->findChild<QLabel*>(QStringLiteral("dialogText"));
    QVERIFY(label);
    QCOMPARE(plainOf(label->text()), QStringLiteral("<red>Stok</red> <h1>yok"));
    QVERIFY2(!label->text().contains(QStringLiteral("color:#ff0000")), qPrintable(label->text()));
    button("dialogOk")->click();
    // The coroutine holds the address of the local flag, so the test waits for it to finish before
    // returning.
    QTRY_VERIFY(done);
  }

  void messageDialogShowsBackOfficeMarkupAsText() {
    bool done = false;
    const QString fromServer = QStringLiteral("<b>Stok</b> & <i>yok</i>");
    awaitDone(Dialogs::messageDialog(RichText::Tagged::markup(QStringLiteral("<red>Hata</red>: ")) +
                                         RichText::Tagged::plain(fromServer),
                                     DialogIcon::Warning, home_),
              &done);
    QTRY_VERIFY(dialog() != nullptr);
    auto* label = dialog()->findChild<QLabel*>(QStringLiteral("dialogText"));
    QVERIFY(label);
    // The label does render HTML, so the server's <b> stays visible as text because it was escaped
    // beforehand.
    QCOMPARE(label->textFormat(), Qt::RichText);
    QCOMPARE(plainOf(label->text()), QStringLiteral("Hata: <b>Stok</b> & <i>yok</i>"));
    QVERIFY(label->text().contains(QStringLiteral("color:#ff0000")));
    // A tap outside does not close it; the button does.
    dialog()->barrierTapped();
    // Something that must not happen cannot be polled for; the short wait runs the event loop so
    // that a wrongly accepted tap would have time to set the flag.
    QTest::qWait(10);
    QVERIFY(!done);
    QVERIFY(dialog() != nullptr);
    QVERIFY(button("dialogOk"));
    button("dialogOk")->click();
    QTRY_VERIFY(done);
    QCOMPARE(nav_->top(), home_);
  }

  void longMessageScrollsAndKeepsButton() {
    bool done = false;
    // Splitting on an empty separator also yields an empty string at each end, so the message has
    // 402 lines, 400 of them with an x.
    awaitDone(Dialogs::messageDialog(QString(400, QLatin1Char('x')).split(QString()).join(QLatin1Char('\n')),
                                     DialogIcon::Info, home_),
              &done);
    QTRY_VERIFY(dialog() != nullptr);
    auto* scroll = dialog()->findChild<QScrollArea*>(QStringLiteral("dialogScroll"));
    QVERIFY(scroll);
    // A widget's default maximum height is far above 768, the window height set in init(), so this
    // passes only if the dialog caps the scroll area.
    QVERIFY(scroll->maximumHeight() <= 768);
    QVERIFY(button("dialogOk")->isVisible());
    button("dialogOk")->click();
    QTRY_VERIFY(done);
  }

  void yesNoAnswersOnlyByButtons_data() {
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<bool>("answer");
    QTest::newRow("evet") << "dialogYes" << true;
    QTest::newRow("hayir") << "dialogNo" << false;
  }
  void yesNoAnswersOnlyByButtons() {
    QFETCH(QString, buttonName);
    QFETCH(bool, answer);
    // The optional keeps "not answered yet" apart from the answer false, which the "hayir" row
    // expects.
    std::optional<bool> got;
    awaitInto(Dialogs::YesNoDialog(QStringLiteral("Silinsin mi?"), home_), &got);
    QTRY_VERIFY(dialog() != nullptr);
    dialog()->barrierTapped();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QTest::qWait(10);
    QVERIFY(!got.has_value());
    button(qPrintable(buttonName))->click();
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, answer);
  }

  void inputDialogAnswers_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::newRow("confirm unchanged") << "abc"
                                       << "ok"
                                       << "abc";
    QTest::newRow("emptied and confirmed") << "abc"
                                           << "clear+ok"
                                           << "";
    // The Space key adds a blank that the answer must keep: A, 1, Space gives "A1 " untrimmed.
    QTest::newRow("typed on keys") << ""
                                   << "type+ok"
                                   << "A1 ";
    // Cancelling is reported as the text "cancel", not as the initial text or an empty string; an
    // empty answer means the emptied field was confirmed.
    QTest::newRow("iptal") << "abc"
                           << "cancel"
                           << "cancel";
    QTest::newRow("tap outside") << "abc"
                                 << "outside"
                                 << "cancel";
  }
  void inputDialogAnswers() {
    QFETCH(QString, initial);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    std::optional<QString> got;
    awaitInto(Dialogs::inputDialog(QStringLiteral("Masa adı"), initial, home_), &got);
    QTRY_VERIFY(dialog() != nullptr);
    auto* field = dialog()->findChild<QLineEdit*>(QStringLiteral("dialogInput"));
    auto* keyboard = dialog()->findChild<AlphanumericKeyboard*>(QStringLiteral("dialogKeyboard"));
    QVERIFY(field && keyboard);
    QCOMPARE(field->text(), initial);
    if (action == QLatin1String("clear+ok")) keyboard->keyButton(QStringLiteral("Clear"))->click();
    if (action == QLatin1String("type+ok"))
      for (const char* k : {"A", "1", "Space"}) keyboard->keyButton(QLatin1String(k))->click();
    // Matches "ok", "clear+ok" and "type+ok"; the keyboard clicks above have already changed the
    // field by then.
    if (action.endsWith(QLatin1String("ok"))) button("dialogOk")->click();
    if (action == QLatin1String("cancel")) button("dialogCancel")->click();
    if (action == QLatin1String("outside")) dialog()->barrierTapped();
    QTRY_VERIFY(got.has_value());
    QCOMPARE(*got, answer);
    QCOMPARE(nav_->top(), home_);
  }

  // Without a sound player the failure is told; the pop-up shows the sender and
  // body as plain text under the code's own heading tags.
  void hubMessagePopUp_data() {
    // "dialogs" counts the pages above home: one for the sound failure, plus one for the pop-up
    // when it is asked for and the body is not empty.
    QTest::addColumn<bool>("popUp");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("no pop-up asked") << false << "Merhaba" << 1;
    QTest::newRow("empty body") << true << "" << 1;
    QTest::newRow("pop-up") << true << "<i>Masa 4</i> & hesap" << 2;
    QTest::newRow("pop-up with our tags in the body") << true << "<red>Masa 4</red> <bold>hesap" << 2;
  }
  void hubMessagePopUp() {
    QFETCH(bool, popUp);
    QFETCH(QString, body);
    QFETCH(int, dialogs);
    Message m;
    m.isOpenPopUp = popUp;
    m.body = body.toStdString();
    m.sendUserName = "<b>Ali<red>";
    bool done = false;
    awaitDone(Dialogs::message(2, m, home_), &done);
    // The task finishes while its dialogs are still open, since nothing here clicks them; the page
    // count is then polled separately.
    QTRY_VERIFY(done);
    QTRY_COMPARE(static_cast<int>(nav_->pages().size()) - 1, dialogs);
    // Collects texts in page order. Home has no such label, so the first entry is the failure
    // notice and the last is the pop-up.
    const auto texts = [&] {
      QStringList out;
      for (Page* p : nav_->pages())
        if (auto* l = p->findChild<QLabel*>(QStringLiteral("dialogText"))) out << plainOf(l->text());
      return out;
    }();
    QVERIFY2(texts.first().startsWith(QStringLiteral("sesli bildirimler çalışmıyor.")),
             qPrintable(texts.first()));
    if (dialogs == 2) {
      QCOMPARE(texts.last(), QStringLiteral("<b>Ali<red>:\n") + body);
      // Only the heading is red (the code's <h1>); the sender and body are not.
      QString html;
      // Each match overwrites the previous one, which leaves the HTML of the topmost dialog.
      for (Page* p : nav_->pages())
        if (auto* l = p->findChild<QLabel*>(QStringLiteral("dialogText"))) html = l->text();
      QCOMPARE(html.count(QStringLiteral("color:#ff0000")), 1);
      QVERIFY2(!html.contains(QStringLiteral("<b>hesap")), qPrintable(html));
    }
  }

  void tableDialogRejectsNonListAndShowsRows() {
    PopupDataTable bad;
    bad.title = "T";
    bad.data = "{\"a\":1}";
    bool threw = false;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine frame. Captures would die with the temporary lambda while the coroutine may still
    // be suspended.
    [](PopupDataTable t, QWidget* ctx, bool* threw) -> QCoro::Task<> {
      try {
        co_await Dialogs::messageDialogTable(std::move(t), ctx);
      } catch (const std::invalid_argument&) {
        *threw = true;
      }
    }(bad, home_, &threw);
    QTRY_VERIFY(threw);
    QCOMPARE(nav_->top(), home_);

    PopupDataTable t;
    t.title = "<b>Sipariş</b>";
    // The second row has its keys in another order and lacks two of them, to test that cells are
    // matched by key.
    t.data = R"([{"urun":"Çay","adet":2,"ok":true,"not":null},{"adet":1.5,"urun":"Su"}])";
    bool done = false;
    awaitDone(Dialogs::messageDialogTable(t, home_), &done);
    QTRY_VERIFY(dialog() != nullptr);
    auto* grid = dialog()->findChild<QTableWidget*>(QStringLiteral("dialogTable"));
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->rowCount(), 2);
    // Columns follow the order of the JSON text; sorted by name, "adet" would come first.
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("urun"));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Çay"));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("true"));
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("null"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Su"));  // by key, not by position
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("1.5"));
    // An absent key gives an empty cell, unlike an explicit null, which shows as "null".
    QCOMPARE(grid->item(1, 2)->text(), QString());
    auto* title = dialog()->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    QCOMPARE(title->text(), QStringLiteral("<b>Sipariş</b>"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    button("dialogOk")->click();
    QTRY_VERIFY(done);

    // An empty list is valid input, unlike the object above: the dialog opens without a grid and
    // still needs its button pressed.
    PopupDataTable empty;
    empty.data = "[]";
    // The flag is reused and still true from the previous dialog; without the reset the final wait
    // would pass at once.
    done = false;
    awaitDone(Dialogs::messageDialogTable(empty, home_), &done);
    QTRY_VERIFY(dialog() != nullptr);
    QVERIFY(!dialog()->findChild<QTableWidget*>());
    button("dialogOk")->click();
    QTRY_VERIFY(done);
  }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after the class.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
