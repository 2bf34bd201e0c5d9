#include "Pages/orderentry/ChooseScale.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"

ChooseScaleState::ChooseScaleState(std::vector<Scale> scales) : scales_(std::move(scales)) {
  setObjectName(QStringLiteral("chooseScale"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("chooseScaleBar"), QStringLiteral("Terazi Seçimi"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  body->setObjectName(QStringLiteral("chooseScaleBody"));
  body->setStyleSheet(QStringLiteral("QWidget#chooseScaleBody { background:white; }"));
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(8, 8, 8, 8);
  rows->setSpacing(0);
  for (std::size_t i = 0; i < scales_.size(); ++i) {
    auto* row = new QPushButton(
        QString::number(i + 1) + QStringLiteral(" - ") + QString::fromStdString(scales_[i].name), body);
    row->setObjectName(QStringLiteral("scaleRow_%1").arg(i));
    row->setMinimumHeight(theme::kMinTouch);
    row->setStyleSheet(
        QStringLiteral("QPushButton { text-align:left; padding:8px 12px; font-size:16px; color:%1;"
                       " background:white; border:none; border-bottom:1px solid %2; }")
            .arg(palette::css(palette::kText), palette::css(palette::kDivider)));
    const int index = static_cast<int>(i);
    connect(row, &QPushButton::clicked, this, [this, index] { finish(index); });
    rows->addWidget(row);
  }
  rows->addStretch(1);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
}

QCoro::Task<std::optional<Scale>> ChooseScaleState::open(QWidget* from, std::vector<Scale> scales) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::vector<Scale> list = scales;
  PageFuture picked = nav->push(from, new ChooseScaleState(std::move(scales)));
  const std::optional<QVariant> v = co_await picked;
  if (!v || !v->canConvert<int>()) co_return std::nullopt;
  const int index = v->toInt();
  if (index < 0 || index >= static_cast<int>(list.size())) co_return std::nullopt;
  co_return list[static_cast<std::size_t>(index)];
}
