/*
 * Shows the announcements as a list and a single one in a reader; both pages load their data over
 * RestApi after their first frame. In the list, a good answer replaces list_, redraw() turns it
 * into keyed rows, and makeEntry() builds the widget for a row. A tap leads to openReader(), which
 * waits until the reader closes and then loads the list again, so that a new read mark shows. In
 * the reader, the button and the system back action share actionBack(), while the arrow in the bar
 * goes straight to back().
 */
#include "Pages/messages/Announcements.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/AnnouncementRows.h"
#include "Data/RestApi.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

// The title bar of both pages: a back arrow and a title.
QLabel* addTitleBar(QVBoxLayout* column, QWidget* page, const QString& title, const QString& backName,
                    std::function<void()> onBack) {
  auto* bar = new AppBar(page, QStringLiteral("announcementBar"), title, backName,
                         QStringLiteral("announcementTitle"));
  // The page is the context of the connection, so the callback, which captures the page, is
  // dropped together with it.
  QObject::connect(bar, &AppBar::backClicked, page, [onBack] { onBack(); });
  column->addWidget(bar);
  return bar->title();
}

}  // namespace

// ---- list -----------------------------------------------------------------

AnnouncementsState::AnnouncementsState(std::vector<Announcement> list) : list_(std::move(list)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  addTitleBar(column, this, AppLocalizations::of(QStringLiteral("duyurular")),
              QStringLiteral("announcementsBack"), [this] { back(); });
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  rows_ = new QWidget(scroll);
  rows_->setObjectName(QStringLiteral("announcementRows"));
  rowsLayout_ = new QVBoxLayout(rows_);
  // Keeps a few rows together at the top instead of spreading them over the height.
  rowsLayout_->setAlignment(Qt::AlignTop);
  scroll->setWidget(rows_);
  column->addWidget(scroll, 1);
  // Needs rowsLayout_ and scroll, and redraw() needs entries_, so this order has to stay.
  entries_ = std::make_unique<ui::list::KeyedRows<announcements::EntryRow>>(
      rowsLayout_, scroll,
      ui::list::Delegate<announcements::EntryRow>{
          [this](const announcements::EntryRow& a, QWidget* parent) { return makeEntry(a, parent); }, {}});
  redraw();
}

void AnnouncementsState::afterFirstFrame() {
  ui::spawn(this, getannouncement(), "Announcements.getannouncement");
}

QCoro::Task<> AnnouncementsState::getannouncement() {
  // Each load takes its own number. If loads 1 and 2 are both waiting, request_ is 2, so the
  // answer to load 1 is dropped even when it arrives last.
  const int request = ++request_;
  ApiResult r = co_await RestApi().get(kListPath, this);
  if (request != request_) co_return;  // closed, or an older load
  std::vector<Announcement> read;
  bool readable = r.ok() && r.result;
  if (readable) {
    try {
      // Read into a local list first, so that an exception halfway leaves list_ untouched.
      read = r.result.readList<Announcement>();
    } catch (const std::exception&) {
      readable = false;
    }
  }
  // An accepted answer without a readable list gets the general error text; firstMessage() serves
  // only for a refused one.
  if (!readable) {
    // The list stays as it was; the failure is said, so that it never looks
    // like a list without announcements.
    const QString message =
        r.ok() ? QString::fromUtf8(RestApi::kErrorText) : QString::fromStdString(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, this);
    co_return;
  }
  list_ = std::move(read);
  // Set only after a readable answer and before redraw(), which passes it to entryRows() along
  // with the list.
  loaded_ = true;
  redraw();
}

QList<QToolButton*> AnnouncementsState::openButtons() const {
  QList<QToolButton*> out;
  for (QToolButton* b : rows_->findChildren<QToolButton*>(QStringLiteral("announcementOpen"))) out << b;
  // findChildren() follows the order of the child widgets, which need not be the order on screen.
  // The "row" property set in makeEntry() gives the list position.
  std::sort(out.begin(), out.end(), [](QToolButton* a, QToolButton* b) {
    return a->property("row").toInt() < b->property("row").toInt();
  });
  return out;
}

// Builds the whole set of rows from list_ and loaded_, so callers change those first.
void AnnouncementsState::redraw() {
  std::vector<ui::list::Row<announcements::EntryRow>> rows;
  for (announcements::KeyedEntry& e : announcements::entryRows(list_, loaded_))
    rows.push_back({std::move(e.key), std::move(e.row)});
  entries_->setRows(std::move(rows));
}

// Returns one widget per row: a single label for the "none" row, otherwise an item with the
// optional line and the entry. openButtons() and eventFilter() find their widgets by the object
// names and properties set here, so these must change together.
QWidget* AnnouncementsState::makeEntry(const announcements::EntryRow& a, QWidget* parent) {
  if (a.none) {
    auto* none = new QLabel(AppLocalizations::of(QStringLiteral("duyuru_yok")), parent);
    none->setObjectName(QStringLiteral("announcementsEmpty"));
    none->setTextFormat(Qt::PlainText);
    none->setAlignment(Qt::AlignCenter);
    QFont f = none->font();
    f.setPointSizeF(fontB.size + 4);
    none->setFont(f);
    return none;
  }
  // The entry with the line above it (but the first's), spaced as the list.
  auto* item = new QWidget(parent);
  auto* itemColumn = new QVBoxLayout(item);
  itemColumn->setContentsMargins(0, 0, 0, 0);
  itemColumn->setSpacing(rowsLayout_->spacing());
  if (a.dividerAbove) {
    auto* divider = new QFrame(item);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(sheet::text(palette::kDivider));
    itemColumn->addWidget(divider);
  }
  // The whole row opens the announcement, as its envelope does.
  auto* entry = new QWidget(item);
  entry->setObjectName(QStringLiteral("announcementEntry"));
  entry->setCursor(Qt::PointingHandCursor);
  // The event filter gets only the widget, so the id travels with it. The cast is there because
  // std::int64_t is long on some platforms, which QVariant does not take unambiguously.
  entry->setProperty("announcementId", static_cast<qlonglong>(a.id));
  // The labels ignore plain clicks, so a release on them is passed up to the entry and reaches
  // this filter. The envelope button handles its own clicks.
  entry->installEventFilter(this);
  auto* row = new QHBoxLayout(entry);
  auto* texts = new QVBoxLayout();
  auto* title = new QLabel(a.title, entry);
  title->setObjectName(QStringLiteral("announcementEntryTitle"));
  title->setTextFormat(Qt::PlainText);
  QFont tf = title->font();
  tf.setPointSizeF(fontB.size + 4);
  tf.setBold(true);
  title->setFont(tf);
  auto* date = new QLabel(a.date, entry);
  date->setObjectName(QStringLiteral("announcementEntryDate"));
  date->setTextFormat(Qt::PlainText);
  texts->addWidget(title);
  texts->addWidget(date);
  row->addLayout(texts, 1);

  auto* open = new QToolButton(entry);
  open->setObjectName(QStringLiteral("announcementOpen"));
  open->setProperty("row", a.index);
  open->setProperty("announcementId", static_cast<qlonglong>(a.id));
  open->setProperty("isRead", a.isRead);
  // The envelope: bold deep orange while unread, grey once read.
  icons::set(open, Icon::Mail, 32, a.isRead ? palette::kGrey : palette::kOrange);
  open->setAutoRaise(true);
  open->setToolTip(a.isRead ? QStringLiteral("read") : QStringLiteral("unread"));
  // Copied, because the slot runs long after the reference to the row may have ended.
  const std::int64_t id = a.id;
  connect(open, &QToolButton::clicked, this,
          [this, id] { ui::spawn(this, openReader(id), "Announcements.openReader"); });
  row->addWidget(open);
  itemColumn->addWidget(entry);
  return item;
}

bool AnnouncementsState::eventFilter(QObject* watched, QEvent* event) {
  // A tap on a row (its title, its date) opens it; the envelope is a button
  // of its own.
  if (event->type() == QEvent::MouseButtonRelease &&
      watched->objectName() == QLatin1String("announcementEntry")) {
    const auto* e = static_cast<QMouseEvent*>(event);
    auto* entry = static_cast<QWidget*>(watched);
    // Both the position and rect() are in the entry's own coordinates. In an entry 60 pixels high,
    // a release at y = 75 is outside and opens nothing.
    if (e->button() == Qt::LeftButton && entry->rect().contains(e->position().toPoint())) {
      const std::int64_t id = entry->property("announcementId").toLongLong();
      ui::spawn(this, openReader(id), "Announcements.openReader");
      return true;
    }
  }
  return Page::eventFilter(watched, event);
}

QCoro::Task<> AnnouncementsState::openReader(std::int64_t id) {
  Navigator* nav = Navigator::of(this);
  if (!nav || nav->top() != this) co_return;  // one reader at a time
  // The reader starts with an empty record and fetches its own by id.
  co_await nav->push(this, new AnnouncementPage(id, Announcement()));
  // Reloads however the reader was closed, since its result is not looked at.
  co_await getannouncement();
}

// ---- reader ---------------------------------------------------------------

AnnouncementState::AnnouncementState(std::int64_t id, Announcement announcement)
    : id_(id), announcement_(std::move(announcement)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  title_ = addTitleBar(column, this, QString(), QStringLiteral("announcementBack"), [this] { back(); });

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  content_ = new QLabel(scroll);
  content_->setObjectName(QStringLiteral("announcementContent"));
  content_->setTextFormat(Qt::PlainText);
  content_->setWordWrap(true);
  content_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  content_->setMargin(12);
  scroll->setWidget(content_);
  column->addWidget(scroll, 1);

  ok_ = new QPushButton(icons::icon(Icon::Check, theme::kIcon, palette::textOn(sheet::kGreen500)),
                        AppLocalizations::of(QStringLiteral("tamam")), this);
  ok_->setObjectName(QStringLiteral("announcementOk"));
  ok_->setMinimumHeight(56);
  ok_->setStyleSheet(buttonStyle::button(0xFF4CAF50u, 0xFF4CAF50u, 12, 12, 12, 12, 0));
  connect(ok_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, actionBack(), "Announcements.actionBack"); });
  column->addWidget(ok_);
  // Shows the record passed in until the load replaces it; title_ and content_ must exist by now.
  redraw();
}

void AnnouncementState::afterFirstFrame() {
  ui::spawn(this, getannouncement(), "Announcements.getannouncement");
}

bool AnnouncementState::onBackRequested() {
  // A system back action closes the page only through the read mark.
  ui::spawn(this, actionBack(), "Announcements.actionBack");
  // Refuses the immediate close; actionBack() calls finish() later, once the mark is accepted.
  return false;
}

void AnnouncementState::redraw() {
  title_->setText(qs(announcement_.title));
  content_->setText(qs(announcement_.content));
}

QCoro::Task<> AnnouncementState::getannouncement() {
  ApiResult r = co_await RestApi().get("/api/announcement/get?id=" + std::to_string(id_), this);
  if (!r.result) co_return;  // no result: the page stays empty
  try {
    // If reading throws, the assignment does not happen and the page keeps the record it had.
    announcement_ = rec::read<Announcement>(*r.result);
  } catch (const std::exception&) {
    co_return;
  }
  redraw();
}

QCoro::Task<bool> AnnouncementState::set_read() {
  ApiResult r = co_await RestApi().get("/api/announcement/set_read?id=" + std::to_string(id_), this);
  if (!r.ok()) {
    // The dialog is awaited before false is returned, so actionBack() keeps the button disabled
    // until the message is dismissed.
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return false;
  }
  co_return true;
}

QCoro::Task<> AnnouncementState::actionBack() {
  if (marking_) co_return;
  // Set before the first wait. Disabling the button alone would not stop a second system back
  // action, which also ends up here.
  marking_ = true;
  ok_->setEnabled(false);
  const bool accepted = co_await set_read();
  // Cleared on refusal too, so that the user can try again.
  marking_ = false;
  ok_->setEnabled(true);
  // The value false still counts as a result: it tells this close apart from the back arrow, which
  // gives none.
  if (accepted) finish(false);
}
