/*
 * Turns the outcome of the payment reconciliation at start into a dialog with one block per check
 * and loose notes around them. settleAndShow drives it: it reconciles, copies the summary, waits
 * for the login page to go and passes the copy to showStartSummary, which pushes the page and
 * waits until it closes. An empty summary shows nothing.
 */
#include "Pages/shell/StartSummary.h"

#include <qcoro/qcorosignal.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "Data/Cashier.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// The title at the dialogs' size, the lines a little smaller so that a few
// checks fit without scrolling.
QLabel* line(const QString& text, const QString& name, bool bold = false, double scale = 0.7) {
  // The label has no parent yet; the layout it is added to gives it one. Plain text keeps
  // characters such as "<" in a message from being read as markup.
  auto* l = new QLabel(text);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  QFont f = l->font();
  // With a dialog size of 20, the default scale gives 14 points and the title's 1.0 gives 20.
  f.setPointSizeF(session().fontSizeDialog() * scale);
  f.setBold(bold);
  l->setFont(f);
  l->setStyleSheet(sheet::text(Qt::black));
  return l;
}

// The switch has no default, so a compiler can point out a kind added later without a text. The
// empty string after it covers values outside the enum.
QString stateText(const payments::Settled& s) {
  using K = payments::Settled::Kind;
  switch (s.kind) {
    case K::Recorded:
      return AppLocalizations::of(QStringLiteral("odeme_durumu_kaydedildi"));
    case K::AlreadyRecorded:
      return AppLocalizations::of(QStringLiteral("odeme_durumu_zaten_kayitli"));
    case K::NothingTaken:
      return AppLocalizations::of(QStringLiteral("odeme_durumu_alinmamis"));
    case K::Refused:
      return AppLocalizations::of(QStringLiteral("odeme_durumu_reddedildi"));
    case K::Open:
    case K::Found:        // handed back to a payment, its entry still open
    case K::Unconfirmed:  // left to the check's next payment
      return AppLocalizations::of(QStringLiteral("odeme_durumu_acik"));
    case K::Foreign:
      return AppLocalizations::of(QStringLiteral("odeme_durumu_baska_istasyon"));
  }
  return {};
}

}  // namespace

StartSummaryPage::StartSummaryPage(const payments::StartSummary& summary) {
  setKind(Kind::Dialog);
  // A tap beside the dialog does not close it, so the summary is not lost by accident.
  setBarrierDismissible(false);
  setObjectName(QStringLiteral("startSummaryPage"));
  // A QWidget subclass needs this attribute to paint the background its style sheet sets.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(sheet::surface(QStringLiteral("#startSummaryPage")));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 20, 20, 20);
  column->addWidget(line(AppLocalizations::of(QStringLiteral("acilis_odeme_ozeti")),
                         QStringLiteral("startSummaryTitle"), true, 1.0));

  auto* body = new QWidget();
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 0);
  // One counter serves the journal lines and the receipts, so note names stay unique: two journal
  // lines and one receipt become startSummaryNote_0, _1 and _2.
  int i = 0;
  auto general = [&](const std::string& text) {
    rows->addWidget(line(qs(text), QStringLiteral("startSummaryNote_%1").arg(i++)));
  };
  // The journal's lines come first: what was damaged, what the devices
  // held for it.
  for (const std::string& text : summary.journalLines()) general(text);
  int n = 0;
  for (const payments::Settled& s : summary.entries) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("startSummaryCheck_%1").arg(n));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 6, 0, 6);
    // Both values go into a single arg() call, which replaces the placeholders in one pass, so a
    // "%1" inside a value would not be filled again.
    v->addWidget(line(
        AppLocalizations::of(QStringLiteral("ozet_adisyon")).arg(QString::number(s.checkId), stateText(s)),
        QStringLiteral("startSummaryCheckTitle_%1").arg(n), true));
    v->addWidget(line(AppLocalizations::of(QStringLiteral("ozet_rakamlar"))
                          .arg(qs(Cashier::amountText(s.deviceTook)), qs(Cashier::amountText(s.recorded))),
                      QStringLiteral("startSummaryFigures_%1").arg(n)));
    v->addWidget(line(qs(s.text), QStringLiteral("startSummaryText_%1").arg(n)));
    if (!s.todo.empty())
      v->addWidget(line(AppLocalizations::of(QStringLiteral("ozet_yapilacak")).arg(qs(s.todo)),
                        QStringLiteral("startSummaryTodo_%1").arg(n)));
    rows->addWidget(box);
    ++n;
  }
  for (const std::string& r : summary.receipts) general(r);
  rows->addStretch(1);
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("startSummaryScroll"));
  // The layout must already be set on the body here, as QScrollArea requires; the scroll area then
  // owns the body.
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  body->setObjectName(QStringLiteral("startSummaryBody"));
  body->setStyleSheet(QStringLiteral("QWidget#startSummaryBody { background: white; }"));
  const QSize screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry().size()
                           : QSize(1024, 600);
  // The margins keep room for the title, the button and the frame. 1024 x 600 gives 760 x 360,
  // while 800 x 480 gives 680 x 260.
  scroll->setMinimumSize(std::min(760, screen.width() - 120), std::min(360, screen.height() - 220));
  column->addWidget(scroll, 1);
  QPushButton* ok = Dialogs::button(AppLocalizations::of(QStringLiteral("tamam")),
                                    Dialogs::ButtonKind::Confirm, QStringLiteral("startSummaryOk"));
  connect(ok, &QPushButton::clicked, this, [this] { finish(); });
  column->addWidget(ok, 0, Qt::AlignCenter);
}

namespace shell {

// The summary is taken by value so that it lives in the coroutine while the dialog is open.
QCoro::Task<> showStartSummary(payments::StartSummary summary, QWidget* context) {
  if (summary.empty() || !context) co_return;
  Navigator* nav = Navigator::of(context);
  if (!nav) co_return;
  co_await nav->push(context, new StartSummaryPage(summary));
}

// The QPointer turns null if the navigator is destroyed during a wait, hence the new checks after
// each one.
QCoro::Task<> settleAndShow(QPointer<Navigator> nav) {
  // Must finish first, because the summary read next is the one this call leaves behind.
  co_await payments::reconcileAtStart();
  // A copy: the summary shown is the one of this start, whatever a later
  // reconciliation writes while the page waits below.
  payments::StartSummary summary = payments::lastStartSummary();
  if (summary.empty()) co_return;
  // Over the page that took the login page's place.
  for (int i = 0; i < 20 && nav && nav->top() && nav->top()->inherits("LoginPageState"); ++i)
    co_await qCoro(nav.data(), &Navigator::pagesChanged);
  if (!nav || !nav->top()) co_return;
  co_await showStartSummary(std::move(summary), nav->top());
}

}  // namespace shell
