#include "Pages/cashier/TerminalScreen.h"

#include <QHBoxLayout>
#include <QLabel>

#include "Pages/widgets/SnackBar.h"
#include "Session/Session.h"
#include "style/Icons.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"

QCoro::Task<> TerminalScreen::messageDialog(std::string text, PavoIcon icon) {
  QPointer<QWidget> page = page_;
  if (!page) co_return;
  const QString shown = qs(text);
  co_await Dialogs::messageDialog(shown, icon == PavoIcon::Warning ? DialogIcon::Warning : DialogIcon::Info,
                                  page.data());
}

void TerminalScreen::notice(std::string text) {
  Navigator* nav = page_ ? Navigator::of(page_.data()) : nullptr;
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
  label->setTextFormat(Qt::PlainText);
  label->setFont(big);
  label->setStyleSheet(QStringLiteral("color: white;"));
  row->addWidget(icon);
  row->addWidget(label, 1);
  snack::show(nav, bar);
}

QCoro::Task<bool> terminalEndOfDay(QWidget* from, bool print, std::string demandingUserGuid) {
  QPointer<QWidget> page(from);
  TerminalScreen screen(from);
  const PavoSession session = terminalSession();
  pavo_app2app client(session, &screen);
  std::string failure;
  try {
    BaseResponse<turmob_result_data> answer = co_await client.PerformBatchEod(print, demandingUserGuid);
    co_return answer.ok();  // a refusal was reported by the client
  } catch (const std::exception& e) {
    failure = e.what();
  }
  TableInfo requester;
  requester.cashRegisterDemandingUserGuid = demandingUserGuid.empty() ? session.userGuid : demandingUserGuid;
  if (session.isLocal(requester)) {
    if (page) co_await screen.messageDialog(failure, PavoIcon::Warning);
  } else {
    const std::string kind = "message";
    co_await client.communication(kind, requester, failure);
  }
  co_return false;
}
