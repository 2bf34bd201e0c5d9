#include "Pages/cashier/CashierRoads.h"

#include "platform/PageClosed.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"

// A road outlives the page that asked it (it finishes what a device already
// holds). The page's dialogs close with the page; a question open then is
// answered as given up (no text, "no") and the road learns from gone() that
// nobody asks any more. The road's wait is never ended by the page's close.

PagePrompts::PagePrompts(QWidget* page, std::function<void()> onReload, std::function<void()> onCloseRelayed)
    : page_(page),
      screen_(page),
      onReload_(std::move(onReload)),
      onCloseRelayed_(std::move(onCloseRelayed)) {}

QCoro::Task<> PagePrompts::messageDialog(std::string text, PavoIcon icon) {
  co_await screen_.messageDialog(std::move(text), icon);
}

void PagePrompts::notice(std::string text) {
  screen_.notice(std::move(text));
}

QObject* PagePrompts::context() {
  return page_.data();
}

QCoro::Task<std::optional<std::string>> PagePrompts::text(std::string question, std::string initial) {
  if (gone()) co_return std::nullopt;
  QCoro::Task<std::optional<QString>> asked =
      Dialogs::inputDialogText(qs(question), qs(initial), page_.data());
  std::optional<QString> answer;
  try {
    answer = co_await std::move(asked);
  } catch (const ui::PageClosed&) {
    answer.reset();  // the page went with the question open: given up
  }
  if (!answer) co_return std::nullopt;
  co_return answer->toStdString();
}

QCoro::Task<bool> PagePrompts::yesNo(std::string question) {
  if (gone()) co_return false;
  QCoro::Task<bool> asked = Dialogs::YesNoDialog(qs(question), page_.data());
  bool yes = false;
  try {
    yes = co_await std::move(asked);
  } catch (const ui::PageClosed&) {
    yes = false;  // the page went with the question open: "no"
  }
  co_return yes;
}

bool PagePrompts::gone() const {
  return !screen_.shown();
}

void PagePrompts::reload() {
  if (!gone() && onReload_) onReload_();
}

void PagePrompts::closeRelayed() {
  if (!gone() && onCloseRelayed_) onCloseRelayed_();
}
