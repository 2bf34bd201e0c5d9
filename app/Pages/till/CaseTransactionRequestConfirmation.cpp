/*
 * Puts one till transaction to the user as a question and sends the yes or no to the back office.
 * The constructor keeps its own transaction and sets the question text once; a tap goes through
 * _onItemTapped() to decide(), which checks the permission, posts, and then closes the page or
 * shows the refusal. sending_ and the disabled buttons cover the time between request and answer.
 */
#include "Pages/till/CaseTransactionRequestConfirmation.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Data/RestApi.h"
#include "Data/TillFigures.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

// The argument is moved into transaction_ before the body runs, so the body has to read the member
// and not the parameter.
CaseTransactionRequestConfirmationState::CaseTransactionRequestConfirmationState(CaseTransaction transaction)
    : transaction_(std::move(transaction)) {
  setObjectName(QStringLiteral("caseTransactionConfirmation"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new AppBar(this, QStringLiteral("confirmBar"), qs(transaction_.userName),
                         QStringLiteral("confirmBack"), QStringLiteral("confirmTitle"));
  connect(bar, &AppBar::backClicked, this, [this] { this->back(); });
  title_ = bar->title();
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("confirmScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  body->setObjectName(QStringLiteral("confirmBody"));
  body->setStyleSheet(QStringLiteral("QWidget#confirmBody { background: white; }"));
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(20, 20, 20, 20);
  text_ = new QLabel(question(transaction_), body);
  text_->setObjectName(QStringLiteral("confirmText"));
  // The question contains names from the data; as plain text they appear as written, where
  // automatic detection could render markup in them.
  text_->setTextFormat(Qt::PlainText);
  text_->setWordWrap(true);
  QFont f = text_->font();
  f.setPointSizeF(session().fontSizeSmall() + 10);
  text_->setFont(f);
  bodyColumn->addWidget(text_);
  bodyColumn->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("confirmBottomBar"));
  auto* bottomRow = new QHBoxLayout(bottom);
  no_ = new QPushButton(bottom);
  no_->setObjectName(QStringLiteral("confirmNo"));
  // Red and green text on the page's white, readable as the audit asks.
  const auto answerStyle = [](const QColor& text) {
    return QStringLiteral(
               "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 4px; "
               "padding: 6px 12px; font-size: 14pt; }")
        .arg(palette::css(text), palette::css(palette::kSurface), palette::css(palette::kDivider));
  };
  no_->setStyleSheet(answerStyle(palette::kRed));
  yes_ = new QPushButton(bottom);
  yes_->setObjectName(QStringLiteral("confirmYes"));
  yes_->setStyleSheet(answerStyle(palette::kGreen));
  connect(no_, &QPushButton::clicked, this, [this] { _onItemTapped(0); });
  connect(yes_, &QPushButton::clicked, this, [this] { _onItemTapped(1); });
  bottomRow->addWidget(no_);
  bottomRow->addWidget(yes_);
  column->addWidget(bottom);
  // The two answer buttons have neither label nor icon until this call.
  retranslate();
}

QString CaseTransactionRequestConfirmationState::question(const CaseTransaction& t) {
  return qs(t.transactionUserName + " " + till::fixed2(t.amount) + " tutarında kasadan " +
            t.caseTransactionItemTypeName + " / " + t.transactionTypeName + " işlemini onaylıyor musunuz?");
}

// Only the buttons follow the language: the bar title is a user name, and question() builds a
// fixed Turkish sentence that does not go through the localization.
void CaseTransactionRequestConfirmationState::retranslate() {
  no_->setText(l10n::text("hayir"));
  yes_->setText(l10n::text("evet"));
  icons::set(no_, Icon::Cancel, theme::kIcon, QColor(0xF4, 0x43, 0x36));
  icons::set(yes_, Icon::Check, theme::kIcon, QColor(0x4C, 0xAF, 0x50));
}

void CaseTransactionRequestConfirmationState::_onItemTapped(int index) {
  // Without this check another index, such as 2, would reach decide() as false and be sent as a
  // rejection.
  if (index != 0 && index != 1) return;
  ui::spawn(this, decide(index == 1), "CaseTransactionRequestConfirmation.decide");
}

QCoro::Task<> CaseTransactionRequestConfirmationState::decide(bool decision) {
  if (sending_) co_return;  // one decision at a time
  // Checked at each decision, for a rejection as well as an approval, and before sending_ is set,
  // so this way out has nothing to undo.
  if (!PermissionControl().isAccessMenu(session().user().userRole, MenuId::ExpenseApproval)) {
    co_await Dialogs::messageDialog(l10n::text("gider_onay_yetkiniz_yok"), DialogIcon::Warning, this);
    co_return;
  }
  // Set before the request is awaited, so a second call in the meantime stops at the first check,
  // even when it calls decide() directly and no disabled button holds it back.
  sending_ = true;
  no_->setEnabled(false);
  yes_->setEnabled(false);
  CaseTransactionConfirmationParameter p;
  p.isConfirm = decision;
  p.id = transaction_.id;
  RestApi api;
  ApiResult r = co_await api.post(p.toJson(), "/api/CaseTransaction/confirmation", this);
  // Undone before the answer is looked at, so a refusal leaves the page ready for another try.
  sending_ = false;
  no_->setEnabled(true);
  yes_->setEnabled(true);
  if (r.ok()) {
    back();  // closes without a value
    co_return;
  }
  co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
}
