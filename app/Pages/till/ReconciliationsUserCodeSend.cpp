#include "Pages/till/ReconciliationsUserCodeSend.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/till/TillRows.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

QLabel* fieldLabel(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setPointSizeF(session().fontSizeSmall() + 3);
  f.setWeight(QFont::DemiBold);
  l->setFont(f);
  return l;
}
}  // namespace

ReconciliationsUserCodeSendState::ReconciliationsUserCodeSendState(
    ReconciliationsUserCodeSendParameter parameter)
    : parameter_(parameter) {
  setObjectName(QStringLiteral("reconciliationsUserCodeSend"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  const tillrows::Bar bar = tillrows::makeBar(this, QStringLiteral("codeBar"), QStringLiteral("codeBack"),
                                              QStringLiteral("codeTitle"));
  connect(bar.back, &QToolButton::clicked, this, [this] { finish(QVariant::fromValue(emptyCodes())); });
  bar.title->setText(l10n::text("kasa_hareketi_girisi"));
  column->addWidget(bar.widget);

  const scrolled::Body scrolledBody = scrolled::makeBody(this);
  QWidget* body = scrolledBody.widget;
  QVBoxLayout* bodyColumn = scrolledBody.rows;
  bodyColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  bodyColumn->addWidget(fieldLabel(body, QStringLiteral("Hesabını aldığınız kullanıcının kodu")));
  giver_ = new QLineEdit(body);
  giver_->setObjectName(QStringLiteral("codeGiver"));
  bodyColumn->addWidget(giver_);
  bodyColumn->addWidget(fieldLabel(body, QStringLiteral("Size gelen kodu")));
  taker_ = new QLineEdit(body);
  taker_->setObjectName(QStringLiteral("codeTaker"));
  bodyColumn->addWidget(taker_);
  scrolled::place(column, scrolledBody);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("codeBottomBar"));
  bottom->setAttribute(Qt::WA_StyledBackground, true);
  bottom->setStyleSheet(
      QStringLiteral("QWidget#codeBottomBar { background-color: %1; } QPushButton { color: white; "
                     "background: transparent; border: none; font-size: 12pt; }")
          .arg(qs(session().user().theme.primaryColor)));
  auto* bottomRow = new QHBoxLayout(bottom);
  close_ = new QPushButton(l10n::text("kapat"), bottom);
  icons::set(close_, Icon::Close, theme::kIcon, Qt::white);
  close_->setObjectName(QStringLiteral("codeClose"));
  ok_ = new QPushButton(l10n::text("tamam"), bottom);
  icons::set(ok_, Icon::Check, theme::kIcon, Qt::white);
  ok_->setObjectName(QStringLiteral("codeOk"));
  connect(close_, &QPushButton::clicked, this, [this] { _OnTabSelectedEvent(0); });
  connect(ok_, &QPushButton::clicked, this, [this] { _OnTabSelectedEvent(1); });
  bottomRow->addWidget(close_);
  bottomRow->addWidget(ok_);
  column->addWidget(bottom);
}

ReconciliationsTakeParameter ReconciliationsUserCodeSendState::emptyCodes() {
  ReconciliationsTakeParameter p;
  p.reconciliationsUserGiverCode = std::string();
  p.reconciliationsUserTakerCode = std::string();
  return p;
}

void ReconciliationsUserCodeSendState::afterFirstFrame() {
  ui::spawn(this, SendCode(), "ReconciliationsUserCodeSend.send");
}

QCoro::Task<> ReconciliationsUserCodeSendState::SendCode() {
  // The language of the logged-in user, as every other request sends it.
  parameter_.langID = session().user().user.languageID;
  RestApi api;
  ApiResult r = co_await api.post(parameter_.toJson(), "/api/cashier/ReconciliationsUserCodeSend", this);
  if (!r.ok()) co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
}

void ReconciliationsUserCodeSendState::_OnTabSelectedEvent(int index) {
  if (index == 0)
    finish(QVariant::fromValue(emptyCodes()));
  else if (index == 1)
    ui::spawn(this, Save(), "ReconciliationsUserCodeSend.save");
}

QCoro::Task<> ReconciliationsUserCodeSendState::Save() {
  QString message;
  if (giver_->text().isEmpty()) message = QStringLiteral("Hesabı aldığınız kullanıcı kodunu giriniz");
  if (taker_->text().isEmpty()) message += QStringLiteral("Size gelen kodu giriniz");
  if (message.isEmpty()) {
    ReconciliationsTakeParameter p;
    p.reconciliationsUserGiverCode = giver_->text().toStdString();  // as typed, not trimmed
    p.reconciliationsUserTakerCode = taker_->text().toStdString();
    finish(QVariant::fromValue(p));
    co_return;
  }
  co_await Dialogs::messageDialog(message, DialogIcon::Info, this);
}
