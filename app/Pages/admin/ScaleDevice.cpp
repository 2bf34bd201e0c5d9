#include "Pages/admin/ScaleDevice.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

#include "Data/RestApi.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {

constexpr const char* kGets = "/api/scale/gets";
constexpr const char* kSetDefault = "/api/scale/update_user_default_scale?scaleID=";

QLabel* detail(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setStyleSheet(QStringLiteral("QLabel { color:%1; }").arg(palette::css(palette::kText)));
  return l;
}

}  // namespace

ScaleDeviceState::ScaleDeviceState(std::vector<Scale> scales) : scales_(std::move(scales)) {
  setObjectName(QStringLiteral("scaleDevice"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("scaleDeviceBar"), AppLocalizations::of("terazi"));
  bar->title()->setAlignment(Qt::AlignCenter);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  QToolButton* automatic = bar->addAction(Icon::Check, QStringLiteral("scaleDeviceAuto"),
                                          AppLocalizations::of("otomatik_secimli_yap"));
  automatic->setText(AppLocalizations::of("otomatik_secimli_yap"));
  automatic->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(automatic, &QToolButton::clicked, this,
          [this] { ui::spawn(this, setdefault(0), "ScaleDevice.clear"); });
  column->addWidget(bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  body_ = new QWidget(scroll);
  body_->setObjectName(QStringLiteral("scaleDeviceBody"));
  body_->setStyleSheet(QStringLiteral("QWidget#scaleDeviceBody { background:white; }"));
  cards_ = new QVBoxLayout(body_);
  cards_->setContentsMargins(12, 12, 12, 12);
  cards_->setSpacing(12);
  scroll->setWidget(body_);
  column->addWidget(scroll, 1);
  redraw();
}

void ScaleDeviceState::afterFirstFrame() {
  ui::spawn(this, get_cash_register(), "ScaleDevice.get_cash_register");
}

QCoro::Task<> ScaleDeviceState::get_cash_register() {
  scales_.clear();
  redraw();
  QCoro::Task<ApiResult> load = RestApi().get(kGets, this);
  ApiResult r = co_await std::move(load);
  std::vector<Scale> list;
  std::string failure;
  if (!r.ok()) {
    failure = r.firstMessage();
  } else {
    try {
      if (r.result) list = r.result.readList<Scale>();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    // A failed load says so; it never passes for a company without scales.
    const QString text = QString::fromStdString(failure);
    co_await Dialogs::messageDialog(text, DialogIcon::Warning, this);
    co_return;
  }
  scales_ = std::move(list);
  redraw();
}

QCoro::Task<> ScaleDeviceState::setdefault(std::int64_t scaleID) {
  if (busy_) co_return;  // one change at a time
  busy_ = true;
  const std::string path = kSetDefault + std::to_string(scaleID);
  QCoro::Task<ApiResult> change = RestApi().get(path, this);
  ApiResult r = co_await std::move(change);
  busy_ = false;
  if (!r.ok()) {
    const QString text = QString::fromStdString(r.firstMessage());
    co_await Dialogs::messageDialog(text, DialogIcon::Warning, this);
    co_return;
  }
  session().editUser()->user.scaleID = scaleID;
  redraw();
  QCoro::Task<> saved = Dialogs::messageDialog(QStringLiteral("Kaydedildi"), DialogIcon::Success, this);
  co_await std::move(saved);
}

void ScaleDeviceState::redraw() {
  parts_.clear();
  ui::clearLayout(cards_, ui::Old::Hidden);
  for (std::size_t i = 0; i < scales_.size(); ++i) cards_->addWidget(card(static_cast<int>(i)));
  cards_->addStretch(1);
  arrange();
}

QWidget* ScaleDeviceState::card(int index) {
  const Scale& s = scales_.at(static_cast<std::size_t>(index));
  auto* card = new QFrame(body_);
  card->setObjectName(QStringLiteral("scaleCard_%1").arg(index));
  card->setStyleSheet(QStringLiteral("QFrame#scaleCard_%1 { border:1px solid %2; border-radius:8px; }")
                          .arg(index)
                          .arg(palette::css(palette::kDivider)));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(0, 0, 0, 8);
  auto* name = new QLabel(QString::fromStdString(s.name), card);
  name->setObjectName(QStringLiteral("scaleName_%1").arg(index));
  name->setTextFormat(Qt::PlainText);
  name->setStyleSheet(QStringLiteral("QLabel { background:%1; color:white; padding:8px;"
                                     " border-top-left-radius:8px; border-top-right-radius:8px; }")
                          .arg(palette::css(palette::kBlue)));
  column->addWidget(name);

  auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
  row->setContentsMargins(8, 4, 8, 4);
  auto* details = new QGridLayout();
  const bool isDefault = s.id == session().user().user.scaleID;
  std::vector<QWidget*> widgets = {
      detail(card, QStringLiteral("scaleId_%1").arg(index),
             AppLocalizations::of("aygit_adi") + QStringLiteral(" : ") + QString::number(s.id) +
                 QStringLiteral(" - ") + QString::fromStdString(s.name)),
      detail(card, QStringLiteral("scaleAddress_%1").arg(index),
             AppLocalizations::of("ip_adres") + QStringLiteral(" : ") + QString::fromStdString(s.ipAddress)),
      detail(card, QStringLiteral("scaleDefault_%1").arg(index),
             isDefault ? QStringLiteral("VARSAYILAN") : QString()),
      detail(card, QStringLiteral("scalePort_%1").arg(index),
             AppLocalizations::of("port") + QStringLiteral(" : ") + QString::number(s.port)),
  };
  row->addLayout(details, 10);
  auto* make = new QPushButton(AppLocalizations::of("varsayilan_aygit_adi"), card);
  make->setObjectName(QStringLiteral("scaleMakeDefault_%1").arg(index));
  make->setIcon(icons::icon(Icon::Check, theme::kIcon, Qt::white));
  make->setMinimumHeight(theme::kMinTouch);
  make->setStyleSheet(theme::filledButton(palette::kGreen));
  const std::int64_t id = s.id;
  connect(make, &QPushButton::clicked, this,
          [this, id] { ui::spawn(this, setdefault(id), "ScaleDevice.setdefault"); });
  row->addWidget(make, 2);
  column->addLayout(row);
  parts_.push_back(CardParts{row, details, widgets});
  return card;
}

void ScaleDeviceState::arrange() {
  const int w = width();
  const int perLine = w >= kThreeToALine ? 3 : 1;
  for (CardParts& c : parts_) {
    c.row->setDirection(w >= kSideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QWidget* d : c.detailWidgets) c.details->removeWidget(d);
    for (std::size_t i = 0; i < c.detailWidgets.size(); ++i)
      c.details->addWidget(c.detailWidgets[i], static_cast<int>(i) / perLine, static_cast<int>(i) % perLine);
  }
}

void ScaleDeviceState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  arrange();
}
