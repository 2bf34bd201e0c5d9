#include "Pages/messages/Notifications.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Data/RestApi.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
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
  auto* rows = new QVBoxLayout;
  rows->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->addLayout(rows);
  scroll->setWidget(body_);
  column->addWidget(scroll, 1);
  rows_ = std::make_unique<ui::list::KeyedRows<inbox::MessageRow>>(
      rows, scroll,
      ui::list::Delegate<inbox::MessageRow>{
          [this](const inbox::MessageRow& r, QWidget* parent) { return makeRow(r, parent); }, {}});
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

namespace {

// Out of the body at once (a search by name finds it no more), deleted later.
void drop(QVBoxLayout* layout, QWidget* w) {
  layout->removeWidget(w);
  w->hide();
  w->setParent(nullptr);
  w->deleteLater();
}

}  // namespace

void NotificationsState::redraw() {
  // The error line over the list while the last load failed.
  if (loadError_.isEmpty() && error_) {
    drop(bodyLayout_, error_);
    error_ = nullptr;
  } else if (!loadError_.isEmpty()) {
    if (!error_) {
      error_ =
          plainLabel(loadError_, QStringLiteral("notificationsError"), session().fontSizeSmall() + 2, body_);
      error_->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kRed)));
      error_->setAlignment(Qt::AlignCenter);
      bodyLayout_->insertWidget(0, error_);
    }
    error_->setText(loadError_);
  }
  // Under the list: "mesaj_yok" for an empty inbox; a failure over no
  // message is no empty inbox (a stretch holds the line at the top).
  const bool none = shown_.empty() && loadError_.isEmpty();
  const bool stretch = shown_.empty() && !loadError_.isEmpty();
  if (none_ && !none) {
    drop(bodyLayout_, none_);
    none_ = nullptr;
  }
  if (stretch_ && !stretch) {
    bodyLayout_->removeItem(stretch_);
    delete stretch_;
    stretch_ = nullptr;
  }
  std::vector<ui::list::Row<inbox::MessageRow>> rows;
  for (inbox::KeyedRow& r : inbox::messageRows(shown_)) rows.push_back({std::move(r.key), std::move(r.row)});
  rows_->setRows(std::move(rows));
  bodyLayout_->setAlignment(shown_.empty() ? Qt::Alignment() : Qt::Alignment(Qt::AlignTop));
  if (none && !none_) {
    none_ = plainLabel(l10n::text("mesaj_yok"), QStringLiteral("notificationsEmpty"), 24, body_);
    none_->setAlignment(Qt::AlignCenter);
    bodyLayout_->addWidget(none_, 1);
  }
  if (stretch && !stretch_) {
    bodyLayout_->addStretch(1);
    stretch_ = bodyLayout_->itemAt(bodyLayout_->count() - 1)->spacerItem();
  }
}

QWidget* NotificationsState::makeRow(const inbox::MessageRow& r, QWidget* parent) {
  if (r.line) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kDivider)));
    return divider;
  }
  auto* rowWidget = new QWidget(parent);
  rowWidget->setObjectName(QStringLiteral("messageRow"));
  auto* row = new QHBoxLayout(rowWidget);
  row->addWidget(plainLabel(r.date, QStringLiteral("messageDate"), session().fontSizeSmall(), rowWidget), 2);
  row->addWidget(plainLabel(r.sender, QStringLiteral("messageSender"), session().fontSizeSmall(), rowWidget),
                 2);
  row->addWidget(
      plainLabel(r.subject, QStringLiteral("messageSubject"), session().fontSizeSmall(), rowWidget), 6);
  auto* open = new QToolButton(rowWidget);
  open->setObjectName(QStringLiteral("messageOpen"));
  open->setProperty("row", r.index);
  open->setProperty("isRead", r.isRead);
  open->setAutoRaise(true);
  icons::set(open, r.isRead ? Icon::MailOutline : Icon::Mail, 34, kPurple);
  // The message as the list has it when tapped (a kept row shows the same
  // place, date, sender and subject; its body may have changed).
  const auto openIt = [this, at = static_cast<std::size_t>(r.index), id = r.id] {
    if (at < shown_.size() && shown_[at].id == id)
      ui::spawn(this, openMessage(shown_[at]), "Notifications.openMessage");
  };
  connect(open, &QToolButton::clicked, this, openIt);
  // The whole row opens its message, not only its envelope.
  new RowTap(rowWidget, openIt);
  rowWidget->setCursor(Qt::PointingHandCursor);
  row->addWidget(open, 1);
  return rowWidget;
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
