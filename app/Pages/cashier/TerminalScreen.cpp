/*
 * Shows the terminal's messages on a page that may close while the device is still working. Both
 * messageDialog and notice ask shown() first and drop their text when the page is gone, so the
 * operation behind them can go on. terminalEndOfDay runs the end of day with such a screen and
 * reports a failure on it or to the user who asked.
 */
#include "Pages/cashier/TerminalScreen.h"

#include <QHBoxLayout>
#include <QLabel>

#include "Pages/widgets/SnackBar.h"
#include "Session/Session.h"
#include "platform/Lifetime.h"
#include "platform/PageClosed.h"
#include "style/Icons.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"

QCoro::Task<> TerminalScreen::messageDialog(std::string text, PavoIcon icon) {
  if (!shown()) co_return;
  const QString message = qs(text);
  QCoro::Task<> dialog = Dialogs::messageDialog(
      message, icon == PavoIcon::Warning ? DialogIcon::Warning : DialogIcon::Info, page_.data());
  // Only PageClosed is swallowed; any other exception still reaches the caller.
  try {
    co_await std::move(dialog);
  } catch (const ui::PageClosed&) {
    // The page went with the message open: the message closed with it and
    // the terminal's operation goes on to its end.
  }
}

bool TerminalScreen::shown() const {
  // A page can still be pointed to after its lifetime has ended, so both are tested.
  return page_ && !ui::lifetimeEnded(page_.data());
}

void TerminalScreen::notice(std::string text) {
  Navigator* nav = shown() ? Navigator::of(page_.data()) : nullptr;
  if (!nav) return;
  const snack::Bar snackBar = snack::make(nav, QStringLiteral("terminalNotice"));
  QWidget* bar = snackBar.widget;
  QHBoxLayout* row = snackBar.row;
  QFont big = bar->font();
  big.setPixelSize(30);
  big.setBold(true);
  auto* icon = new QLabel(bar);
  icons::set(icon, Icon::Info, 30, QColor(0x4C, 0xAF, 0x50));
  auto* label = new QLabel(qs(text), bar);
  label->setObjectName(QStringLiteral("terminalNoticeText"));
  // Plain text shows characters such as < as they are, instead of reading them as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(big);
  label->setStyleSheet(QStringLiteral("color: white;"));
  row->addWidget(icon);
  row->addWidget(label, 1);
  snack::show(nav, bar);
}

QCoro::Task<bool> terminalEndOfDay(QWidget* from, bool print, std::string demandingUserGuid) {
  TerminalScreen screen(from);
  const PavoSession session = terminalSession();
  pavo_app2app client(session, &screen);
  bool ok = false;
  std::string failure;
  try {
    BaseResponse<turmob_result_data> answer = co_await client.PerformBatchEod(print, demandingUserGuid);
    ok = answer.ok();  // a refusal was reported by the client
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    TableInfo requester;
    // An empty guid stands for this session's own user, so isLocal and the message have a
    // requester to work with.
    requester.cashRegisterDemandingUserGuid =
        demandingUserGuid.empty() ? session.userGuid : demandingUserGuid;
    if (session.isLocal(requester)) {
      co_await screen.messageDialog(failure, PavoIcon::Warning);
    } else {
      const std::string kind = "message";
      co_await client.communication(kind, requester, failure);
    }
  }
  // Guard kept: the terminal's end of day (pavo_app2app) runs to its end, also after a close
  if (from && !screen.shown()) throw ui::PageClosed();
  // A null `from` also ends here, as it has no page whose closing could be thrown.
  co_return ok;
}
