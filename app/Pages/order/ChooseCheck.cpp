#include "Pages/order/ChooseCheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "Pages/widgets/PickRows.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"

namespace {

// A tap anywhere on a row (its labels pass their presses on) runs `tapped`.
class RowTap final : public QObject {
 public:
  RowTap(QWidget* row, std::function<void()> tapped) : QObject(row), tapped_(std::move(tapped)) {
    row->installEventFilter(this);
    row->setCursor(Qt::PointingHandCursor);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() != Qt::LeftButton) return false;
    auto* row = static_cast<QWidget*>(watched);
    if (e->type() == QEvent::MouseButtonRelease &&
        row->rect().contains(row->mapFromGlobal(me->globalPosition().toPoint())))
      tapped_();
    return true;
  }

 private:
  std::function<void()> tapped_;
};

}  // namespace

ChooseCheck::ChooseCheck(std::vector<Check> checks) : checks_(std::move(checks)) {
  setObjectName(QStringLiteral("chooseCheck"));
  setAutoFillBackground(true);
  const pickrows::PickPage page = pickrows::layOutPage(
      this, QStringLiteral("chooseCheck"), AppLocalizations::of(QStringLiteral("adisyon_seciniz")));
  connect(page.back, &QToolButton::clicked, this, [this] {
    checks_.clear();
    back();
  });
  QVBoxLayout* list = page.rows;
  const QString textCss = sheet::textSize(Qt::black, session().fontSizeSmall() + 7);
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    const Check& c = checks_[i];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("chooseCheckRow"));
    row->setAttribute(Qt::WA_StyledBackground);
    // Rows alternate: light grey first, then white.
    row->setStyleSheet(i % 2 == 0
                           ? sheet::background(QStringLiteral("QWidget#chooseCheckRow"), sheet::kStripe)
                           : sheet::background(QStringLiteral("QWidget#chooseCheckRow"), Qt::white));
    auto* h = new QHBoxLayout(row);
    auto* no = new QLabel(QString::number(c.checkNo), row);
    no->setObjectName(QStringLiteral("chooseCheckNo"));
    no->setStyleSheet(textCss);
    auto* user = new QLabel(QString::fromStdString(c.userName.value_or(std::string())), row);
    user->setObjectName(QStringLiteral("chooseCheckUser"));
    user->setTextFormat(Qt::PlainText);
    user->setStyleSheet(textCss);
    auto* pick = new QToolButton(row);
    pick->setObjectName(QStringLiteral("chooseCheckPick"));
    icons::set(pick, Icon::Receipt, 28, palette::primary());
    pick->setAutoRaise(true);
    const Check chosen = c;
    connect(pick, &QToolButton::clicked, this, [this, chosen] { SubesSecim(chosen); });
    // The whole row opens the check, not the icon alone.
    new RowTap(row, [this, chosen] { SubesSecim(chosen); });
    h->addWidget(no, 5);
    h->addWidget(user, 5);
    h->addWidget(pick, 1);
    list->addWidget(row);
  }
  list->addStretch(1);
}

void ChooseCheck::SubesSecim(const Check& check) {
  finish(QVariant::fromValue(check));
}
