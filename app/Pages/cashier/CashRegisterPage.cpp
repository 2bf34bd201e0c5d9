/*
 * Draws one card of details and buttons per fiscal register and carries out what the buttons ask.
 * The page first shows the list it was constructed with; after its first frame load() fetches the
 * list again and redraw() rebuilds the cards from registers_. A click enters run() with the card's
 * index, which picks pairing, the Z report or the common bridge step. The bridge steps run as
 * coroutines that can outlast the page, so after them the code checks that the page is still there
 * before it touches it. Pairing and unpairing also keep the session's isConnected flag in step,
 * but only when the card is the session's own register.
 */
#include "Pages/cashier/CashRegisterPage.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/cash_register_api.h"
#include "Data/RestApi.h"
#include "Pages/cashier/TerminalScreen.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/PageClosed.h"
#include "platform/text/Guid.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

QString utf8(const char* text) {
  return QString::fromUtf8(text);
}

constexpr const char* kListPath = "/api/CashRegister/gets";
// The first message of the failure is appended directly after the colon, as with kFailurePrefix.
constexpr const char* kPairFailed = "Yazarkasa eşleştirilemedi Hata:";
constexpr const char* kPaired = "Yazarkasa eşleştirildi";
constexpr const char* kParametersLoaded = "Parametreler Yüklendi";
constexpr const char* kUnpairQuestion = "Yazarkasa bağlantısını koparmak istediğinizden emin misiniz";
constexpr const char* kUnpaired = "Yazarkasa eşleştirilmesi kaldırıdı";
constexpr const char* kVoidQuestion = "Kasadaki işlemi iptal etmek istediğinizden emin misiniz";
constexpr const char* kVoided = "İptal edildi";
constexpr const char* kCloseQuestion = "Kasadaki son işlem kapatılacak emin misiniz";
constexpr const char* kClosed = "Fiş kapatıldı";
constexpr const char* kZQuestion = "Z Raporu alınacak emin misiniz";
constexpr const char* kXQuestion = "X Raporu alınacak emin misiniz";
constexpr const char* kPrintQuestion = "Rapor yazdırılsın mı?";
constexpr const char* kPrinted = "Rapor yazdırıldı";
constexpr const char* kFailurePrefix = "Hata:";

bool isTerminal(const CashRegister& r) {
  return r.connectionType == "p2p";
}

// The session's register is the card's.
bool isSessionRegister(const CashRegister& card) {
  // The test for a positive id comes first so that a card with id 0 does not match a session whose
  // register id is 0 too.
  return card.id > 0 && card.id == session().user().cashRegister.id;
}

}  // namespace

CashRegisterPageState::CashRegisterPageState(std::vector<CashRegister> registers)
    : registers_(std::move(registers)) {
  setObjectName(QStringLiteral("cashRegisterPage"));
  // Without this a child widget does not paint its palette's Window colour, and the white set
  // below would not show.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  TitleBar title = makeTitleBar(this, QStringLiteral("cashRegisterBar"), QStringLiteral("cashRegisterBack"),
                                QStringLiteral("cashRegisterTitle"), l10n::text("yazar_kasa_bilgileri"));
  title.title->setAlignment(Qt::AlignCenter);
  connect(title.back, &QToolButton::clicked, this, [this] { back(); });
  column->addWidget(title.bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  cards_ = new QWidget(scroll);
  cards_->setObjectName(QStringLiteral("cashRegisterCards"));
  cardsLayout_ = new QVBoxLayout(cards_);
  cardsLayout_->setAlignment(Qt::AlignTop);
  scroll->setWidget(cards_);
  column->addWidget(scroll, 1);
  // Last, because redraw() fills cardsLayout_, which has to exist by then. With the default empty
  // list it leaves the page without cards until load() answers.
  redraw();
}

// Decides both how card() draws a button and whether run() obeys it. A cordless "p2p" register
// gets true for ZReport and false for XReport; a wired one gets true for both.
bool CashRegisterPageState::acts(Action action, const CashRegister& r) {
  if (!r.isCordless) return true;
  return action == Action::ZReport && isTerminal(r);
}

const char* CashRegisterPageState::key(Action action) {
  switch (action) {
    case Action::Connect:
      return "baglan";
    case Action::LoadParameters:
      return "parameterleri_yukle";
    case Action::Unpair:
      return "kaldir";
    case Action::VoidLast:
      return "son_fis_iptal";
    case Action::CloseLast:
      return "son_fisi_kapa";
    case Action::ZReport:
      return "z_raporu";
    case Action::XReport:
      return "x_raporu";
  }
  return "";
}

void CashRegisterPageState::afterFirstFrame() {
  ui::spawn(this, load(), "CashRegisterPage.load");
}

QCoro::Task<> CashRegisterPageState::load() {
  // Each load takes the next number, and an answer that finds a newer number is dropped. If load 1
  // is still waiting when load 2 starts, loadSerial_ is 2, so the answer to load 1 ends here
  // without touching the list or showing a message.
  const std::uint64_t serial = ++loadSerial_;
  ApiResult r = co_await RestApi().get(kListPath, this);
  if (serial != loadSerial_) co_return;
  std::string failure;
  if (!r.ok() || !r.result) {
    failure = r.firstMessage();
  } else {
    try {
      // The assignment happens only after the whole list has been read, so an exception from
      // readList leaves registers_ unchanged.
      registers_ = r.result.readList<CashRegister>();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    // The list stays as it was; the failure is said, not shown as an empty list.
    const QString text = qs(failure);
    co_await Dialogs::messageDialog(text, DialogIcon::Warning, this);
    co_return;
  }
  redraw();
}

void CashRegisterPageState::redraw() {
  // The old cards have to go first, or the new ones would be added below them.
  ui::clearLayout(cardsLayout_, ui::Old::Detached);
  for (std::size_t i = 0; i < registers_.size(); ++i)
    cardsLayout_->addWidget(card(static_cast<int>(i), registers_[i]));
}

// The index is the card's position in registers_. It goes into the object names and into each
// button's click, where run() uses it to find the register again.
QWidget* CashRegisterPageState::card(int index, const CashRegister& reg) {
  auto* card = new QFrame(cards_);
  card->setObjectName(QStringLiteral("cashRegisterCard_%1").arg(index));
  // The selector names this one frame because QLabel is a QFrame as well: a plain QFrame rule
  // would draw the border around every label in the card.
  card->setStyleSheet(
      QStringLiteral("QFrame#cashRegisterCard_%1 { border: 1px solid #d0d0d0; border-radius: 8px; }")
          .arg(index));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 8);

  auto* header = new QLabel(qs(reg.name), card);
  header->setObjectName(QStringLiteral("cashRegisterName"));
  // The name is data from outside the page; plain text shows any markup in it literally instead of
  // letting QLabel interpret it.
  header->setTextFormat(Qt::PlainText);
  header->setStyleSheet(
      QStringLiteral("background: #1565C0; color: white; padding: 8px; "
                     "border-top-left-radius: 8px; border-top-right-radius: 8px;"));
  QFont hf = header->font();
  hf.setBold(true);
  hf.setPointSizeF(session().fontSizeMedium());
  header->setFont(hf);
  column->addWidget(header);

  const std::vector<std::pair<const char*, QString>> lines{
      {"marka", qs(reg.brandName)},
      {"model", qs(reg.modelName)},
      {"terminal_id", qs(reg.terminalID)},
      {"ip_adres", qs(reg.ipAddress)},
      {"port", QString::number(reg.port)},
      {"baglanti_turu", l10n::text(reg.isCordless ? "kablosuz" : "kablolu")},
  };
  for (const auto& [labelKey, value] : lines) {
    auto* line = new QLabel(l10n::text(labelKey) + QStringLiteral(" : ") + value, card);
    line->setObjectName(QStringLiteral("cashRegisterLine_%1").arg(QLatin1String(labelKey)));
    line->setTextFormat(Qt::PlainText);
    line->setContentsMargins(8, 2, 8, 2);
    column->addWidget(line);
  }

  auto* buttons = new QWidget(card);
  auto* grid = new QGridLayout(buttons);
  grid->setContentsMargins(8, 4, 8, 0);
  int n = 0;
  for (Action action : kActions) {
    const bool acting = acts(action, reg);
    const bool red = action == Action::Unpair || action == Action::VoidLast || action == Action::CloseLast;
    auto* b = new QPushButton(l10n::text(key(action)), buttons);
    b->setObjectName(QStringLiteral("cashRegister_%1_%2").arg(index).arg(QLatin1String(key(action))));
    b->setEnabled(acting);
    b->setProperty("acts", acting);
    const QString colour = !acting ? QStringLiteral("#9E9E9E")
                           : red   ? QStringLiteral("#C62828")
                                   : QStringLiteral("#2E7D32");
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; padding: 8px; border-radius: 6px; }")
            .arg(colour));
    if (acting) {
      // The click captures the index and not reg, because reg refers to an element of registers_
      // that a later load replaces.
      connect(b, &QPushButton::clicked, this,
              [this, action, index] { ui::spawn(this, run(action, index), "CashRegisterPage.run"); });
    }
    // Four buttons to a row: the fourth (n = 3) lands in row 0, column 3, the fifth (n = 4) in row
    // 1, column 0, and the seventh (n = 6) in row 1, column 2.
    grid->addWidget(b, n / 4, n % 4);
    ++n;
  }
  column->addWidget(buttons);
  return card;
}

// ---- the actions --------------------------------------------------------------------------

QCoro::Task<> CashRegisterPageState::run(Action action, int index) {
  // run() is public and the list can change length between drawing and running, so an index
  // outside it does nothing.
  if (index < 0 || index >= static_cast<int>(registers_.size())) co_return;
  // A copy, since load() may replace registers_ while this coroutine waits for a dialog or the
  // bridge.
  const CashRegister card = registers_[static_cast<std::size_t>(index)];
  // Asked again here because a caller can reach run() without going through a disabled button.
  if (!acts(action, card)) co_return;
  if (action == Action::Connect) {
    co_await connectRegister(card);
    co_return;
  }
  if (action == Action::ZReport) {
    co_await zReport(card);
    co_return;
  }
  // Stays empty for LoadParameters, which makes bridgeStep() start without asking.
  QString question;
  QString prefix = utf8(kFailurePrefix);
  QString success;
  switch (action) {
    case Action::LoadParameters:
      prefix.clear();  // the bridge's text alone
      success = utf8(kParametersLoaded);
      break;
    case Action::Unpair:
      question = utf8(kUnpairQuestion);
      success = utf8(kUnpaired);
      break;
    case Action::VoidLast:
      question = utf8(kVoidQuestion);
      success = utf8(kVoided);
      break;
    case Action::CloseLast:
      question = utf8(kCloseQuestion);
      success = utf8(kClosed);
      break;
    case Action::XReport:
      question = utf8(kXQuestion);
      success = utf8(kPrinted);
      break;
    // Both have returned above; they are listed so that the switch names every action.
    case Action::Connect:
    case Action::ZReport:
      co_return;
  }
  QCoro::Task<> step = bridgeStep(action, card, question, prefix, success);
  co_await std::move(step);
}

// Pairs the bridge with the card's register, then marks the pairing in the session and on the back
// office. The card is taken by value so that the coroutine owns it across its waits.
QCoro::Task<> CashRegisterPageState::connectRegister(CashRegister card) {
  // Turns null when the page is destroyed. It has to be tested before any member is used after the
  // wait, since even isClosed() needs a living page.
  QPointer<CashRegisterPageState> self(this);  // the register's step outlives the page
  const cash_register_Connection connection = cash_register_Connection::of(card);
  ApiResult r = co_await cash_register_api().CashRegisterConnection(connection, this);
  // Guard kept: the register's pairing (cash_register_api) outlives the page
  if (!self || isClosed()) throw ui::PageClosed();
  if (!r.ok()) {
    const QString text = utf8(kPairFailed) + qs(r.firstMessage());
    co_await Dialogs::messageDialog(text, DialogIcon::Warning, this);
    co_return;
  }
  // Only the session's own register is marked paired.
  if (isSessionRegister(card)) session().editUser()->cashRegister.isConnected = true;
  const std::string path = "/api/CashRegister/set_connection?cashregister_id=" +
                           cash_register_api::queryValue(std::to_string(card.id));
  // Started but not awaited: the success message below does not wait for the back office's answer.
  ui::spawn(this, RestApi().outlivingContext().get(path), "CashRegisterPage.setConnection");
  const QString text = utf8(kPaired);
  co_await Dialogs::messageDialog(text, DialogIcon::Success, this);
}

// Runs one bridge call between an optional question and a closing message. The bridge calls are
// not given the card; it serves only to decide whether an unpairing changes the session.
QCoro::Task<> CashRegisterPageState::bridgeStep(Action action, CashRegister card, QString question,
                                                QString failurePrefix, QString success) {
  QPointer<CashRegisterPageState> self(this);  // the register's steps outlive the page
  // An empty question means there is nothing to ask, or that the caller has asked already, as
  // zReport() does.
  if (!question.isEmpty()) {
    const bool yes = co_await Dialogs::YesNoDialog(question, this);
    if (!yes) co_return;
  }
  cash_register_api bridge;
  ApiResult r;
  switch (action) {
    case Action::LoadParameters:
      r = co_await bridge.CashRegisterUpdateParameter(this);
      break;
    case Action::Unpair:
      r = co_await bridge.CashRegisterDisConnection(this);
      break;
    case Action::VoidLast:
      r = co_await bridge.CashRegisterVoidLastReceipt(this);
      break;
    case Action::CloseLast:
      r = co_await bridge.CashRegisterCloseLastReceipt(this);
      break;
    case Action::ZReport:
      r = co_await bridge.CashRegisterZReport(this);
      break;
    case Action::XReport:
      r = co_await bridge.CashRegisterXReport(this);
      break;
    case Action::Connect:
      co_return;
  }
  // Guard kept: the register's step (cash_register_api) outlives the page
  if (!self || isClosed()) throw ui::PageClosed();
  if (!r.ok()) {
    const QString text = failurePrefix + qs(r.firstMessage());
    co_await Dialogs::messageDialog(text, DialogIcon::Warning, this);
    co_return;
  }
  // Reached only after the bridge has succeeded, so a failed unpairing leaves the session's
  // register marked as it was.
  if (action == Action::Unpair && isSessionRegister(card))
    session().editUser()->cashRegister.isConnected = false;
  co_await Dialogs::messageDialog(success, DialogIcon::Success, this);
}

// Takes one of three ways after the first question: the bridge for a register that is not a
// terminal, the end of day here when the user holds the terminal, or a request to its holder.
QCoro::Task<> CashRegisterPageState::zReport(CashRegister card) {
  const QString question = utf8(kZQuestion);
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes) co_return;
  if (!isTerminal(card)) {
    const QString prefix = utf8(kFailurePrefix);
    const QString success = utf8(kPrinted);
    // The empty question keeps bridgeStep() from asking a second time for the report confirmed
    // above.
    QCoro::Task<> step = bridgeStep(Action::ZReport, card, QString(), prefix, success);
    co_await std::move(step);
    co_return;
  }
  const QString printQuestion = utf8(kPrintQuestion);
  // Unlike the first question, a no here does not cancel anything; the answer is handed to
  // terminalEndOfDay().
  const bool print = co_await Dialogs::YesNoDialog(printQuestion, this);
  const std::string me = session().user().user.guid;
  if (guid::sameNonEmpty(card.userGuid, me)) {
    co_await terminalEndOfDay(this, print, me);
    co_return;
  }
  // The holder runs it with the printed report; the answer comes as a message.
  TableInfo request;
  // The demanding user is the one at this page, and the register's user is the holder named on the
  // card.
  request.cashRegisterDemandingUserGuid = me;
  request.cashRegisterUserGuid = card.userGuid;
  // Declared before the client, which is given its address: locals are destroyed in reverse order,
  // so the screen outlives the client.
  TerminalScreen screen(this);
  pavo_app2app client(terminalSession(), &screen);
  const std::string kind = "z_report";
  const std::string none;
  co_await client.communication(kind, request, none);
}
