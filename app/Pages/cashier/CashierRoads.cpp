#include "Pages/cashier/CashierRoads.h"

#include "ui/Dialogs.h"
#include "ui/Qs.h"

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
  QPointer<QWidget> page = page_;
  if (!page) co_return std::nullopt;
  const std::optional<QString> answer =
      co_await Dialogs::inputDialogText(qs(question), qs(initial), page.data());
  if (!page || !answer) co_return std::nullopt;
  co_return answer->toStdString();
}

QCoro::Task<bool> PagePrompts::yesNo(std::string question) {
  QPointer<QWidget> page = page_;
  if (!page) co_return false;
  co_return co_await Dialogs::YesNoDialog(qs(question), page.data());
}

bool PagePrompts::gone() const {
  return page_.isNull();
}

void PagePrompts::reload() {
  if (page_ && onReload_) onReload_();
}

void PagePrompts::closeRelayed() {
  if (page_ && onCloseRelayed_) onCloseRelayed_();
}
