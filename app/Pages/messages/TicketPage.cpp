#include "Pages/messages/TicketPage.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/MessagingData.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

TicketPageState::TicketPageState(std::vector<Ticket> list) : list_(std::move(list)) {
  setObjectName(QStringLiteral("ticketPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("ticketBar"), l10n::text("destek"));
  bar->title()->setAlignment(Qt::AlignCenter);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("ticketScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  conversation_ = new QWidget(scroll_);
  conversation_->setObjectName(QStringLiteral("ticketConversation"));
  conversationLayout_ = new QVBoxLayout(conversation_);
  conversationLayout_->setSpacing(10);
  scroll_->setWidget(conversation_);
  column->addWidget(scroll_, 1);

  // The entry bar.
  auto* entryBar = new QWidget(this);
  entryBar->setObjectName(QStringLiteral("ticketEntryBar"));
  entryBar->setAttribute(Qt::WA_StyledBackground, true);
  entryBar->setStyleSheet(QStringLiteral("#ticketEntryBar { background: white; }"));
  auto* row = new QHBoxLayout(entryBar);
  const QColor primary = palette::primary();
  auto* chat = new QToolButton(entryBar);
  chat->setObjectName(QStringLiteral("ticketChatIcon"));
  chat->setAutoRaise(true);
  icons::set(chat, Icon::Chat, 28, primary);  // reacts to a press by doing nothing
  entry_ = new QLineEdit(entryBar);
  entry_->setObjectName(QStringLiteral("ticketEntry"));
  entry_->setFrame(false);
  entry_->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
  send_ = new QToolButton(entryBar);
  send_->setObjectName(QStringLiteral("ticketSend"));
  send_->setAutoRaise(true);
  icons::set(send_, Icon::Send, 28, primary);
  connect(send_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, sendTicket(), "TicketPage.sendTicket"); });
  row->addWidget(chat);
  row->addWidget(entry_, 1);
  row->addWidget(send_);
  column->addWidget(entryBar);
  redraw();
}

void TicketPageState::afterFirstFrame() {
  ui::spawn(this, getmessages(), "TicketPage.getmessages");
  // The page is the handler's context: the handler ends when the page closes.
  session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) { onHubMessage(args); });
}

void TicketPageState::onHubMessage(const hub::HubArgs& args) {
  try {
    const MessagingData message = MessagingData::fromArguments(args);
    if (message.ProcessType != ProcessTypes::TicketAnswer) return;
    ui::spawn(this, getmessages(), "TicketPage.getmessages");
    NotificationAlerts().show(kAnswerSound);
  } catch (const std::exception&) {
    // a payload that cannot be decoded is not ours
  }
}

QCoro::Task<> TicketPageState::getmessages() {
  ApiResult r = co_await RestApi().get("/api/ticket/gets", this);
  if (!r.result) co_return;
  try {
    list_ = r.result.readList<Ticket>();
  } catch (const std::exception&) {
    co_return;  // an unreadable answer leaves the conversation as it was
  }
  redraw();
}

QCoro::Task<> TicketPageState::sendTicket() {
  const QString text = entry_->text();
  if (text.trimmed().isEmpty() || sending_) co_return;
  sending_ = true;
  const Ticket ticket = Ticket::request(text.toStdString());
  ApiResult r = co_await RestApi().post(ticket.toJson(), "/api/ticket/insert", this);
  sending_ = false;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;  // the text stays for another try
  }
  // Sent: the field is emptied, unless the user has typed something new meanwhile.
  if (entry_->text() == text) entry_->clear();
  co_await Dialogs::messageDialog(l10n::text("talebiniz_basariyla_gonderilmistir"), DialogIcon::Success,
                                  this);
  co_await getmessages();
}

QList<QWidget*> TicketPageState::bubbles() const {
  QList<QWidget*> out;
  // The layout holds the stretch first, then the bubbles from the top down.
  for (int i = conversationLayout_->count() - 1; i >= 0; --i) {
    QLayoutItem* item = conversationLayout_->itemAt(i);
    QWidget* row = item ? item->widget() : nullptr;
    if (!row) continue;
    if (auto* b = row->findChild<QWidget*>(QStringLiteral("ticketBubble"))) out << b;
  }
  return out;
}

void TicketPageState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const int max = static_cast<int>(width() * 0.8);
  for (QWidget* b : conversation_->findChildren<QWidget*>(QStringLiteral("ticketBubble")))
    b->setMaximumWidth(max);
}

void TicketPageState::redraw() {
  ui::clearLayout(conversationLayout_, ui::Old::Detached);
  conversationLayout_->addStretch(1);  // the bubbles sit at the bottom
  const QColor primary = palette::primary();
  const int max = std::max(100, static_cast<int>(width() * 0.8));
  // From the bottom up: the list's first entry is the lowest bubble.
  for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
    const Ticket& t = *it;
    const bool own = t.userId >= 1;
    auto* row = new QWidget(conversation_);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(10, 0, 10, 0);
    auto* bubble = new QWidget(row);
    bubble->setObjectName(QStringLiteral("ticketBubble"));
    bubble->setProperty("own", own);
    bubble->setAttribute(Qt::WA_StyledBackground, true);
    bubble->setMaximumWidth(max);
    const QColor background = own ? primary : QColor(Qt::white);
    const QColor foreground = own ? QColor(Qt::white) : QColor(Qt::black);
    bubble->setStyleSheet(
        QStringLiteral("#ticketBubble { background: %1; border-radius: 10px; } QLabel { color: %2; }")
            .arg(palette::css(background), palette::css(foreground)));
    auto* shadow = new QGraphicsDropShadowEffect(bubble);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    bubble->setGraphicsEffect(shadow);
    auto* texts = new QVBoxLayout(bubble);
    const Qt::Alignment side = own ? Qt::AlignRight : Qt::AlignLeft;
    auto* date = new QLabel(qs(DateToString(t.createDate)), bubble);
    date->setObjectName(QStringLiteral("ticketDate"));
    date->setTextFormat(Qt::PlainText);
    QFont df = date->font();
    df.setPointSizeF(fontW.size);
    date->setFont(df);
    date->setAlignment(side);
    auto* content = new QLabel(qs(t.content), bubble);
    content->setObjectName(QStringLiteral("ticketContent"));
    content->setTextFormat(Qt::PlainText);
    content->setWordWrap(true);
    QFont cf = content->font();
    cf.setPointSizeF(fontW.size + 4);
    cf.setBold(true);
    content->setFont(cf);
    content->setAlignment(side);
    texts->addWidget(date);
    texts->addWidget(content);
    if (own) rowLayout->addStretch(1);
    rowLayout->addWidget(bubble);
    if (!own) rowLayout->addStretch(1);
    conversationLayout_->addWidget(row);
  }
  // The view starts at the bottom.
  QPointer<QScrollArea> scroll(scroll_);
  QTimer::singleShot(0, scroll_, [scroll] {
    if (scroll) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  });
}
