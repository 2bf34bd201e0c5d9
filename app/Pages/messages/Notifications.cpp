#include "Pages/messages/Notifications.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Data/RestApi.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// A tap (press and release inside) on a row runs its action; the texts of
// the row pass their taps on to it.
class RowTap final : public QObject {
 public:
  RowTap(QWidget* row, std::function<void()> tap) : QObject(row), row_(row), tap_(std::move(tap)) {
    row->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != row_) return false;
    if (event->type() == QEvent::MouseButtonPress) {
      pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      return pressed_;
    }
    if (event->type() == QEvent::MouseButtonRelease && pressed_) {
      pressed_ = false;
      if (row_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) tap_();
      return true;
    }
    return false;
  }

 private:
  QWidget* row_;
  std::function<void()> tap_;
  bool pressed_ = false;
};

}  // namespace

namespace {

const QColor kPurple{0x9C, 0x27, 0xB0};

QLabel* plainLabel(const QString& text, const QString& name, double pointSize, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPointSizeF(pointSize);
  l->setFont(f);
  return l;
}

// The message dialog: subject, body, a red "sil" and a black "kapat". Closes
// with "sil" once the delete was accepted, with "kapat", or with nothing for
// a tap outside; a refused delete says why and the dialog stays.
class MessageDialog final : public Page {
 public:
  explicit MessageDialog(const Message& m) : id_(m.id) {
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    setObjectName(QStringLiteral("messageDialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#messageDialog { background-color: white; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    auto* title =
        plainLabel(qs(m.subject), QStringLiteral("messageDialogTitle"), session().fontSizeSmall() + 4, this);
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    column->addWidget(title);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body =
        plainLabel(qs(m.body), QStringLiteral("messageDialogBody"), session().fontSizeSmall(), scroll);
    body->setMinimumWidth(360);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* row = new QHBoxLayout();
    del_ = button(l10n::text("sil"), QStringLiteral("messageDelete"), palette::kRed);
    auto* close = button(l10n::text("kapat"), QStringLiteral("messageClose"), QColor(Qt::black));
    connect(del_, &QPushButton::clicked, this, [this] { ui::spawn(this, remove(), "Notifications.delete"); });
    connect(close, &QPushButton::clicked, this, [this] { finish(QStringLiteral("kapat")); });
    row->addWidget(del_);
    row->addSpacing(20);
    row->addWidget(close);
    column->addLayout(row);
  }

 private:
  QPushButton* button(const QString& text, const QString& name, const QColor& colour) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; padding: 8px 20px; "
                                    "border-radius: 6px; }")
                         .arg(palette::css(colour)));
    return b;
  }

  QCoro::Task<> remove() {
    del_->setEnabled(false);  // one delete per tap
    DeleteMessageParameter p;
    p.id = id_;
    ApiResult r = co_await RestApi().post(p.toJson(), "/api/message/delete", this);
    // A refused delete says why and leaves the message open for another try.
    if (!r.ok()) {
      del_->setEnabled(true);
      co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
      co_return;
    }
    finish(QStringLiteral("sil"));
  }

  std::int64_t id_ = 0;
  QPushButton* del_ = nullptr;
};

}  // namespace

// ---- inbox --------------------------------------------------------------------

NotificationsState::NotificationsState() {
  setObjectName(QStringLiteral("notificationsPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(this, QStringLiteral("notificationsBar"), l10n::text("bildirimler"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  QToolButton* all = bar->addTextAction(QStringLiteral("notificationsDeleteAll"), l10n::text("tumunu_sil"));
  connect(all, &QToolButton::clicked, this,
          [this] { ui::spawn(this, deleteAll(), "Notifications.deleteAll"); });
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  body_ = new QWidget(scroll);
  body_->setObjectName(QStringLiteral("notificationsBody"));
  bodyLayout_ = new QVBoxLayout(body_);
  scroll->setWidget(body_);
  column->addWidget(scroll, 1);
  redraw();
}

void NotificationsState::afterFirstFrame() {
  ui::spawn(this, GetReport(), "Notifications.GetReport");
}

QCoro::Task<> NotificationsState::GetReport() {
  const int request = ++request_;
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/message/GetAll", this);
  if (request != request_) co_return;  // gone, or a newer request is on its way
  // A failed or unreadable answer shows why and keeps the messages shown;
  // it never looks like an empty inbox.
  if (!r.ok()) {
    loadError_ = qs(r.firstMessage());
    redraw();
    co_return;
  }
  std::vector<Message> list;
  if (r.result && *r.result != "[]") {
    try {
      list = r.result.readList<Message>();
    } catch (const std::exception&) {
      loadError_ = l10n::text("liste_okunamadi");
      redraw();
      co_return;
    }
  }
  envelope_ = std::move(r);
  shown_ = std::move(list);
  loadError_.clear();
  redraw();
}

QCoro::Task<> NotificationsState::deleteAll() {
  if (deleting_) co_return;
  if (shown_.empty()) {  // nothing the user can see is deleted
    co_await Dialogs::messageDialog(l10n::text("mesaj_yok"), DialogIcon::Info, this);
    co_return;
  }
  const QString question = l10n::text("mesajlar_silinsin_mi").arg(shown_.size());
  const bool yes = co_await Dialogs::YesNoDialog(question, this);
  if (!yes || deleting_) co_return;
  deleting_ = true;
  DeleteMessageParameter all;
  all.id = 0;
  ApiResult r = co_await RestApi().post(all.toJson(), "/api/message/deleteall", this);
  deleting_ = false;
  // A refused delete says why; the reload then shows what is still there.
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
  }
  co_await GetReport();
}

std::optional<int> NotificationsState::unreadCount(const ApiResult& answer) {
  return unreadMessageCount(answer);
}

QCoro::Task<> NotificationsState::openMessage(Message message) {
  if (opening_) co_return;
  opening_ = true;
  // The page may close during a wait (the coroutine then ends there): the
  // flag is cleared only on a page that still exists.
  struct Done {
    QPointer<NotificationsState> page;
    ~Done() {
      if (page) page->opening_ = false;
    }
  } done{this};
  ReadMessageParameter read;
  read.id = message.id;
  co_await RestApi().post(read.toJson(), "/api/message/read", this);
  ApiResult counted = co_await RestApi().post(std::nullopt, "/api/message/count", this);
  // The message was marked read: it is shown even when the count is not
  // readable (the count then stays as it was).
  if (const std::optional<int> count = unreadCount(counted))
    session().editUser()->user.unReadMessageCount = *count;
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  const std::optional<QVariant> closed = co_await nav->push(this, new MessageDialog(message));
  if (!closed) co_return;  // a tap outside: no reload
  co_await GetReport();
}

QList<QToolButton*> NotificationsState::openButtons() const {
  QList<QToolButton*> out = body_->findChildren<QToolButton*>(QStringLiteral("messageOpen"));
  std::sort(out.begin(), out.end(), [](QToolButton* a, QToolButton* b) {
    return a->property("row").toInt() < b->property("row").toInt();
  });
  return out;
}

void NotificationsState::redraw() {
  ui::clearLayout(bodyLayout_, ui::Old::Detached);
  if (!loadError_.isEmpty()) {
    auto* error =
        plainLabel(loadError_, QStringLiteral("notificationsError"), session().fontSizeSmall() + 2, body_);
    error->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kRed)));
    error->setAlignment(Qt::AlignCenter);
    bodyLayout_->addWidget(error);
  }
  if (shown_.empty()) {
    bodyLayout_->setAlignment(Qt::Alignment());
    if (!loadError_.isEmpty()) {
      bodyLayout_->addStretch(1);  // a failure is not an empty inbox
      return;
    }
    auto* none = plainLabel(l10n::text("mesaj_yok"), QStringLiteral("notificationsEmpty"), 24, body_);
    none->setAlignment(Qt::AlignCenter);
    bodyLayout_->addWidget(none, 1);
    return;
  }
  bodyLayout_->setAlignment(Qt::AlignTop);
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const Message& m = shown_[i];
    auto* rowWidget = new QWidget(body_);
    rowWidget->setObjectName(QStringLiteral("messageRow"));
    auto* row = new QHBoxLayout(rowWidget);
    row->addWidget(plainLabel(qs(DateToString(m.createDate)), QStringLiteral("messageDate"),
                              session().fontSizeSmall(), rowWidget),
                   2);
    row->addWidget(
        plainLabel(qs(m.sendUserName), QStringLiteral("messageSender"), session().fontSizeSmall(), rowWidget),
        2);
    row->addWidget(
        plainLabel(qs(m.subject), QStringLiteral("messageSubject"), session().fontSizeSmall(), rowWidget), 6);
    auto* open = new QToolButton(rowWidget);
    open->setObjectName(QStringLiteral("messageOpen"));
    open->setProperty("row", static_cast<int>(i));
    open->setProperty("isRead", m.isRead);
    open->setAutoRaise(true);
    icons::set(open, m.isRead ? Icon::MailOutline : Icon::Mail, 34, kPurple);
    const Message message = m;
    const auto openIt = [this, message] {
      ui::spawn(this, openMessage(message), "Notifications.openMessage");
    };
    connect(open, &QToolButton::clicked, this, openIt);
    // The whole row opens its message, not only its envelope.
    new RowTap(rowWidget, openIt);
    rowWidget->setCursor(Qt::PointingHandCursor);
    row->addWidget(open, 1);
    bodyLayout_->addWidget(rowWidget);
    auto* divider = new QFrame(body_);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kDivider)));
    bodyLayout_->addWidget(divider);
  }
}

// ---- one message ----------------------------------------------------------------

MessageViewState::MessageViewState(Message message) : message_(std::move(message)) {
  setObjectName(QStringLiteral("messageViewPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("messageViewBar"), qs(message_.subject));
  bar->title()->setTextFormat(Qt::PlainText);
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* texts = new QVBoxLayout(inner);
  texts->setAlignment(Qt::AlignTop);
  auto* subject = plainLabel(qs(message_.subject), QStringLiteral("messageViewSubject"),
                             session().fontSizeSmall() + 4, inner);
  QFont sf = subject->font();
  sf.setBold(true);
  subject->setFont(sf);
  texts->addWidget(subject);
  texts->addWidget(
      plainLabel(qs(message_.body), QStringLiteral("messageViewBody"), session().fontSizeSmall(), inner));
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);
}
