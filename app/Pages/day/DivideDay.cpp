/*
 * Lets the user choose a check and, after a confirmation, asks the back office to divide the
 * business day there. chosen_ holds the choice, while choosing_ and dividing_ mark a running
 * picker or division. Each step changes these first and then calls redraw(), which derives all
 * texts, colours and enabled states from them. A successful division ends by closing the page.
 */
#include "Pages/day/DivideDay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/BusinessDay.h"
#include "Pages/day/ChooseChecks.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/ButtonStyle.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Spawn.h"

namespace {

QLabel* boldLine(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  // Keeps QLabel from guessing rich text in what is shown.
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(20);
  l->setFont(f);
  return l;
}

}  // namespace

DivideDayState::DivideDayState(Checks chosen) : chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("divideDayPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("divideDayBar"), QString(), QStringLiteral("divideDayBack"),
                         QStringLiteral("divideDayTitle"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  title_ = bar->title();
  column->addWidget(bar);

  auto* body = new QVBoxLayout();
  body->setContentsMargins(20, 20, 20, 20);
  choose_ = new QPushButton(this);
  choose_->setObjectName(QStringLiteral("chooseCheckButton"));
  choose_->setMinimumHeight(48);
  choose_->setStyleSheet(buttonStyle::button(0xFF2196F3u, 0xFF2196F3u, 12, 12, 8, 8, 6));
  connect(choose_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, chooseCheck(), "divide day: choose"); });
  chosenLine_ = boldLine(QStringLiteral("chosenCheck"), this);
  chosenNote_ = boldLine(QStringLiteral("chosenNote"), this);
  divide_ = new QPushButton(this);
  divide_->setObjectName(QStringLiteral("divideButton"));
  divide_->setMinimumHeight(48);
  connect(divide_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, divide_day(), "divide day: divide"); });
  body->addWidget(choose_);
  body->addStretch(1);
  body->addWidget(chosenLine_);
  body->addWidget(chosenNote_);
  body->addStretch(1);
  body->addWidget(divide_);
  column->addLayout(body, 1);
  // Must come after all widgets exist, because redraw() writes to each of them; the title and the
  // buttons have no text until then.
  redraw();
}

void DivideDayState::retranslate() {
  redraw();
}

void DivideDayState::redraw() {
  title_->setText(l10n::text("gun_bolme"));
  choose_->setText(l10n::text("adisyon_seciniz"));
  divide_->setText(l10n::text("secili_adisyon_sonrasini_bol"));
  // Id 0 stands for no choice. With a choice the line reads date / check number / id, such as
  // "<date> / 12 / 345" for check 12 with id 345.
  const bool hasChoice = chosen_.id != 0;
  if (hasChoice) {
    chosenLine_->setText(QString::fromStdString(DateToString(chosen_.createDate)) + QStringLiteral(" / ") +
                         QString::number(chosen_.checkNo) + QStringLiteral(" / ") +
                         QString::number(chosen_.id));
    chosenNote_->setText(l10n::text("secili_adisyonlar_yeni_gune_aktarilacak"));
    chosenNote_->show();
  } else {
    chosenLine_->setText(l10n::text("adisyon_seciniz"));
    chosenNote_->clear();
    chosenNote_->hide();
  }
  // The style sheet sets a fixed colour, so the grey of the disabled state has to be chosen here
  // together with the flag. Check 345 chosen and idle gives red and enabled; the same check while
  // dividing_ is set gives grey and disabled.
  const bool enabled = hasChoice && !dividing_;
  const Argb colour = enabled ? 0xFFF44336u : 0xFF9E9E9Eu;
  divide_->setStyleSheet(buttonStyle::button(colour, colour, 12, 12, 8, 8, 6));
  divide_->setEnabled(enabled);
  choose_->setEnabled(!dividing_ && !choosing_);
}

QCoro::Task<> DivideDayState::chooseCheck() {
  Navigator* nav = Navigator::of(this);
  // The flags are tested again although the button is disabled, because this method is public and
  // can be called without a press.
  if (!nav || choosing_ || dividing_) co_return;
  choosing_ = true;
  redraw();
  std::optional<QVariant> answer = co_await nav->push(this, new ChooseChecks());
  choosing_ = false;
  // No answer, or one that holds no Checks, keeps the earlier choice. The picker's back arrow does
  // answer, with an empty check, and so clears it.
  if (answer && answer->canConvert<Checks>()) chosen_ = answer->value<Checks>();
  redraw();
}

QCoro::Task<> DivideDayState::divide_day() {
  if (chosen_.id == 0 || dividing_) co_return;
  // Set before the question is asked, so neither button can be used while the dialog is open;
  // every way out below has to clear it and redraw.
  dividing_ = true;
  redraw();
  const bool sure = co_await Dialogs::YesNoDialog(l10n::text("gun_bolme_emin_misiniz"), this);
  if (!sure) {
    dividing_ = false;
    redraw();
    co_return;
  }
  ApiResult r = co_await businessday::divideDay(chosen_.id, this);
  dividing_ = false;
  redraw();
  // chosen_ is not touched on a refusal, so the user can press the button again for the same
  // check.
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  co_await Dialogs::messageDialog(l10n::text("gun_bolme_islemi_yapilmistir"), DialogIcon::Info, this);
  back();
}
