#include "Pages/floor/ChooseTable.h"
#include "style/Icons.h"
#include "style/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/Floor.h"
#include "Data/RestApi.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Spawn.h"
#include "style/Sheets.h"

namespace Pages {

namespace {

QWidget* tableRow(const QString& text, bool grey, QWidget* parent, QToolButton** pick) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("chooseTableRow"));
  row->setAttribute(Qt::WA_StyledBackground);
  row->setStyleSheet(grey ? sheet::background(QStringLiteral("QWidget#chooseTableRow"), sheet::kStripe)
                          : sheet::background(QStringLiteral("QWidget#chooseTableRow"), Qt::white));
  auto* h = new QHBoxLayout(row);
  auto* label = new QLabel(text, row);
  label->setObjectName(QStringLiteral("chooseTableName"));
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(sheet::textSize(Qt::black, session().fontSizeSmall() + 7));
  *pick = new QToolButton(row);
  (*pick)->setObjectName(QStringLiteral("chooseTablePick"));
  icons::set(*pick, Icon::Check, 28, palette::primary());
  (*pick)->setAutoRaise(true);
  h->addWidget(label, 1);
  h->addWidget(*pick);
  return row;
}

}  // namespace

ChooseTable::ChooseTable(Tables current) : selectedTable_(std::move(current)) {
  setObjectName(QStringLiteral("chooseTableList"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const TitleBar bar = makeTitleBar(this, QStringLiteral("chooseTableBar"), QStringLiteral("chooseTableBack"),
                                    QStringLiteral("chooseTableTitle"), AppLocalizations::of(QStringLiteral("subeler")));
  connect(bar.back, &QToolButton::clicked, this, [this] { finish(QVariant::fromValue(allTables())); });
  column->addWidget(bar.bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  rows_ = new QWidget;
  rowsLayout_ = new QVBoxLayout(rows_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(0);
  scroll->setWidget(rows_);
  column->addWidget(scroll, 1);
  redraw();
}

Tables ChooseTable::allTables() {
  Tables all;
  all.id = 0;
  all.name = AppLocalizations::of(QStringLiteral("tum_subeler")).toStdString();
  return all;
}

bool ChooseTable::onBackRequested() {
  finish(QVariant::fromValue(allTables()));
  return false;
}

void ChooseTable::afterFirstFrame() {
  if (mounted()) ui::spawn(this, load(), "ChooseTable.load");
}

QCoro::Task<> ChooseTable::load() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/table/getall", this);
  if (!mounted()) co_return;
  std::optional<std::vector<Tables>> list = FloorRules::pickerTables(r);
  if (!list) co_return;
  tableList_ = std::move(*list);  // an unreadable floor leaves the "all" row only
  redraw();
}

void ChooseTable::redraw() {
  // Build the new rows on a fresh holder; the old one goes later.
  QWidget* holder = new QWidget(rows_);
  auto* v = new QVBoxLayout(holder);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  QToolButton* pick = nullptr;
  QWidget* all = tableRow(AppLocalizations::of(QStringLiteral("tum_subeler")), false, holder, &pick);
  connect(pick, &QToolButton::clicked, this, [this] { finish(QVariant::fromValue(allTables())); });
  v->addWidget(all);
  for (const Tables& area : tableList_) {
    auto* heading = new QLabel(QString::fromStdString(area.name), holder);
    heading->setObjectName(QStringLiteral("chooseTableArea"));
    heading->setTextFormat(Qt::PlainText);
    v->addWidget(heading);
    auto* line = new QFrame(holder);
    line->setFixedHeight(1);
    line->setStyleSheet(sheet::line(sheet::kGrey200));
    v->addWidget(line);
    for (std::size_t i = 0; i < area.parentTable.size(); ++i) {
      const Tables& t = area.parentTable[i];
      v->addWidget(tableRow(QString::fromStdString(t.name), i % 2 == 0, holder, &pick));
      const Tables chosen = t;
      connect(pick, &QToolButton::clicked, this, [this, chosen] {
        selectedTable_ = chosen;
        finish(QVariant::fromValue(selectedTable_));
      });
    }
  }
  v->addStretch(1);
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  rowsLayout_->addWidget(holder);
}

}  // namespace Pages
