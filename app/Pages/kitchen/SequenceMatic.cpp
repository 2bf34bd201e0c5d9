/*
 * Shows called texts on a board that switches between a logo and a calling view. Hub messages and
 * the periodic tick both change board_, and redraw then copies its state into the stack, the large
 * text and the keyed list. The constructor builds the widgets, while the pulse, the timer and the
 * hub handler start in afterFirstFrame.
 */
#include "Pages/kitchen/SequenceMatic.h"

#include <QDebug>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "Models/MessagingData.h"
#include "Pages/kitchen/KitchenWidgets.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Sheets.h"
#include "ui/AppBar.h"
#include "ui/Spawn.h"

namespace {
constexpr const char* kMethod = "SequenceMatic";
constexpr int kCallSound = 4;

// The logo in its own shape, centred, 60 % of the smaller side of the board.
class LogoHolder final : public QWidget {
 public:
  LogoHolder(const QString& file, QWidget* parent) : QWidget(parent), logo_(new QSvgWidget(file, this)) {
    logo_->setObjectName(QStringLiteral("sequenceLogo"));
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    const QSize natural = logo_->renderer()->defaultSize();
    // An image without a usable default size is treated as square, so there is still a shape to
    // scale.
    QSize s = natural.isEmpty() ? QSize(1, 1) : natural;
    // A square logo in a 1000 by 500 holder is bounded by 600 by 300, so it becomes 300 by 300 at
    // (350, 100).
    s.scale(width() * 6 / 10, height() * 6 / 10, Qt::KeepAspectRatio);
    logo_->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
  }

 private:
  QSvgWidget* logo_;
};
}  // namespace

SequenceMaticState::SequenceMaticState() {
  setObjectName(QStringLiteral("sequenceMatic"));
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(sheet::background(QStringLiteral("SequenceMaticState"), Qt::black));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar =
      new AppBar(this, QStringLiteral("sequenceBar"), AppLocalizations::of(QStringLiteral("sira_matik")));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);
  auto* stackHost = new QWidget(this);
  stack_ = new QStackedLayout(stackHost);
  column->addWidget(stackHost, 1);

  idle_ = new LogoHolder(AppLocalizations::assetRoot() + QStringLiteral("/svg/AppIcon.svg"), stackHost);
  idle_->setObjectName(QStringLiteral("sequenceIdle"));
  stack_->addWidget(idle_);

  calling_ = new QWidget(this);
  calling_->setObjectName(QStringLiteral("sequenceCalling"));
  auto* row = new QHBoxLayout(calling_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* scroll = new QScrollArea(calling_);
  scroll->setObjectName(QStringLiteral("sequenceList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(sheet::background(Qt::black));
  listHost_ = new QWidget(scroll);
  column_ = new QVBoxLayout(listHost_);
  column_->setContentsMargins(4, 4, 4, 4);
  // The rows get a layout of their own, so the stretch after it stays last and keeps a short list
  // at the top.
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  column_->addLayout(texts);
  column_->addStretch(1);
  scroll->setWidget(listHost_);
  // Every called text at once: the board keeps a short list.
  list_ = std::make_unique<ui::list::KeyedRows<Called>>(
      texts, nullptr,
      ui::list::Delegate<Called>{[this](const Called& c, QWidget* parent) { return makeCalled(c, parent); },
                                 {}});
  row->addWidget(scroll, 1);
  shown_ = new kitchenui::FitText(QColor(0xFF, 0x98, 0x00), true, Qt::AlignHCenter, calling_);
  shown_->setObjectName(QStringLiteral("sequenceShown"));
  // Stretch 3 against the list's 1 gives the large text about three quarters of the width.
  row->addWidget(shown_, 3);
  stack_->addWidget(calling_);

  // Must come last: redraw uses stack_, shown_ and list_ without null checks.
  redraw();
}

SequenceMaticState::~SequenceMaticState() = default;

void SequenceMaticState::afterFirstFrame() {
  pulse_ = kitchenui::makePulse(0.5, this);
  // Needs pulse_ to exist already, because followPulse reads its current value and connects to it.
  opacity_ = kitchenui::followPulse(shown_, pulse_);
  pulse_->start();
  ui::spawn(this, tickEvery(), "SequenceMatic.tick");
  // The page is the handler's context: the handler ends when the page closes.
  session().hub().on(kMethod, this, [this](const hub::HubArgs& args) { onHubMessage(args); });
  redraw();
}

void SequenceMaticState::dispose() {
  // pulse_ is null until afterFirstFrame has run, so a page closed before that has nothing to
  // stop.
  if (pulse_) pulse_->stop();
}

QCoro::Task<> SequenceMaticState::tickEvery() {
  // The delay is the page's: the tick ends with the page.
  TaskRunner& runner = TaskRunner::instance();
  for (;;) {
    // The wait comes first and arrivals do not restart it: a text that comes 10 s into a wait
    // meets its first tick about 20 s later.
    co_await runner.delay(kTick, this);
    tick();
  }
}

void SequenceMaticState::onHubMessage(const hub::HubArgs& args) {
  MessagingData m;
  try {
    // A message that cannot be parsed throws; it is logged and dropped here, leaving the board
    // unchanged and no exception reaching the hub's caller.
    m = MessagingData::fromArguments(args);
  } catch (const std::exception& e) {
    qDebug().noquote() << "SequenceMatic: message not readable:" << e.what();
    return;
  }
  // The check on Values also guards the dereference below.
  if (m.ProcessType != ProcessTypes::SequenceMatic || !m.Values) return;
  NotificationAlerts().show(kCallSound);
  board_.arrive(*m.Values);
  redraw();
}

void SequenceMaticState::tick() {
  if (board_.tick()) NotificationAlerts().show(kCallSound);
  // Redraws even when tick() reports no change, because the board can turn idle through elapsed
  // time alone, without a sound.
  redraw();
}

void SequenceMaticState::redraw() {
  stack_->setCurrentWidget(board_.idle() ? idle_ : calling_);
  shown_->setText(QString::fromStdString(board_.shownNumber));
  // The list: every text on one line, the newest first; each keyed by its
  // place from the oldest, so a new call keeps the rows below it.
  std::vector<ui::list::Row<Called>> rows;
  const std::size_t n = board_.calledNumbers.size();
  rows.reserve(n);
  // Three texts get the keys 3, 2 and 1. When a fourth arrives it takes index 0 and key 4; the
  // text with key 3 moves to index 1, where its lineAbove turns true. The rows with keys 2 and 1
  // compare equal to what they were.
  for (std::size_t i = 0; i < n; ++i) {
    rows.push_back(
        {QString::number(n - i),
         {QString::fromStdString(board_.calledNumbers[i]).replace(QLatin1Char('\n'), QLatin1Char(' ')),
          i > 0}});
  }
  list_->setRows(std::move(rows));
}

QWidget* SequenceMaticState::makeCalled(const Called& called, QWidget* parent) {
  // The text with the line above it (but the first's), spaced as the list.
  auto* item = new QWidget(parent);
  auto* itemColumn = new QVBoxLayout(item);
  itemColumn->setContentsMargins(0, 0, 0, 0);
  itemColumn->setSpacing(column_->spacing());
  // The separator is part of the row's own widget, so it is created and removed together with its
  // text.
  if (called.lineAbove) {
    auto* line = new QFrame(item);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(sheet::frameLine(Qt::white));
    line->setFixedHeight(1);
    itemColumn->addWidget(line);
  }
  auto* t = new kitchenui::FitText(Qt::white, false, Qt::AlignLeft, item);
  t->setObjectName(QStringLiteral("sequenceListText"));
  t->setText(called.text);
  // FitText sets no minimum height itself, so a long list could be squeezed into the view; this
  // floor makes it scroll instead.
  t->setMinimumHeight(48);
  itemColumn->addWidget(t);
  return item;
}

bool SequenceMaticState::showsIdle() const {
  return stack_->currentWidget() == idle_;
}

QString SequenceMaticState::shownText() const {
  // Idle is asked of board_ first, because the hidden shown_ can still hold the last text.
  return board_.idle() ? QString() : shown_->text();
}

QStringList SequenceMaticState::listTexts() const {
  QStringList out;
  for (auto* t : listHost_->findChildren<kitchenui::FitText*>(QStringLiteral("sequenceListText")))
    out << t->text();
  return out;
}

double SequenceMaticState::pulseOpacity() const {
  // Before the first frame there is no effect yet, and the text counts as fully opaque.
  return opacity_ ? opacity_->opacity() : 1.0;
}

void SequenceMaticState::mousePressEvent(QMouseEvent* e) {
  // The logo and the texts do not handle presses, so Qt passes them up to the page; accepting
  // stops them from going on to its parent.
  e->accept();
  back();
}
