#include "ui/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "localization/AppLocalizations.h"
#include "platform/channels/Channels.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AlphanumericKeyboard.h"
#include "ui/Navigator.h"
#include "ui/Page.h"
#include "ui/RichText.h"
#include "ui/Spawn.h"

namespace {

const char* kRed = "#d32f2f";
const char* kGreen = "#388e3c";

// A dialog page; `onBack` decides what Escape / a tap outside do.
class DialogPage final : public Page {
  Q_OBJECT
 public:
  enum class Outside { Ignore, Cancel };
  explicit DialogPage(Outside outside) : outside_(outside) {
    setKind(Kind::Dialog);
    setBarrierDismissible(false);
    setObjectName(QStringLiteral("dialogPage"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(sheet::surface(QStringLiteral("#dialogPage")));
    column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
  }
  QVBoxLayout* column;

 protected:
  bool onBackRequested() override {
    if (outside_ == Outside::Cancel) finish(Dialogs::kCancel);
    return false;
  }
  void onBarrierTap() override {
    if (outside_ == Outside::Cancel) finish(Dialogs::kCancel);
  }

 private:
  Outside outside_;
};

QSize screenSize() {
  if (auto* s = QGuiApplication::primaryScreen()) return s->availableGeometry().size();
  return {1024, 768};
}

// The scrolling area of a dialog's body: at most screen − (100, 300), at least 5×5.
QScrollArea* boundedScroll(QWidget* content) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("dialogScroll"));
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  const QSize screen = screenSize();
  const QSize max(std::max(5, screen.width() - 100), std::max(5, screen.height() - 300));
  const QSize hint = content->sizeHint();
  scroll->setMinimumSize(std::clamp(hint.width() + 20, 5, max.width()),
                         std::clamp(hint.height() + 4, 5, max.height()));
  scroll->setMaximumSize(max);
  return scroll;
}

QPushButton* colouredButton(const QString& text, const char* colour, const QString& name) {
  auto* b = new QPushButton(text);
  b->setObjectName(name);
  b->setStyleSheet(sheet::roundButton(QColor(QLatin1String(colour)), 6, 8, 20, session().fontSizeDialog()));
  return b;
}

QLabel* iconLabel(DialogIcon icon) {
  Icon glyph = Icon::Info;
  QColor colour = palette::kBlue;
  switch (icon) {
    case DialogIcon::Error:
      glyph = Icon::Error;
      colour = palette::kRed;
      break;
    case DialogIcon::Warning:
      glyph = Icon::Warning;
      colour = palette::kOrange;
      break;
    case DialogIcon::Info:
      break;
    case DialogIcon::Notification:
      glyph = Icon::Notifications;
      break;
    case DialogIcon::Success:
      glyph = Icon::Check;
      colour = palette::kGreen;
      break;
  }
  auto* l = new QLabel();
  l->setObjectName(QStringLiteral("dialogIcon"));
  l->setProperty("icon", static_cast<int>(icon));
  icons::set(l, glyph, 60, colour);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// The widest a dialog text runs before it wraps.
constexpr int kMaxTextWidth = 560;

QLabel* richLabel(const RichText::Tagged& tagged) {
  auto* l = new QLabel(RichText::toHtml(tagged));
  l->setObjectName(QStringLiteral("dialogText"));
  l->setTextFormat(Qt::RichText);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignCenter);
  QFont f = l->font();
  f.setPointSizeF(session().fontSizeDialog());
  l->setFont(f);
  l->setStyleSheet(sheet::text(Qt::black));
  // A wrapping label asks for a narrow box; a short message keeps its one
  // line, a long one wraps at a readable width.
  QTextDocument doc;
  doc.setDefaultFont(f);
  doc.setHtml(l->text());
  const int natural = static_cast<int>(std::ceil(doc.idealWidth()));
  l->setMinimumWidth(std::min(natural + 8, kMaxTextWidth));
  return l;
}

Navigator* navigatorOf(QWidget* context) {
  return context ? Navigator::of(context) : nullptr;
}

// The plain text form of a table cell.
QString cellText(const rec::Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  return QString::fromStdString(v.dump());
}

}  // namespace

namespace Dialogs {

QPushButton* button(const QString& text, ButtonKind kind, const QString& name) {
  QPushButton* b = colouredButton(text, kind == ButtonKind::Confirm ? kGreen : kRed, name);
  b->setMinimumHeight(theme::kPrimaryTouch);
  return b;
}

}  // namespace Dialogs

namespace Dialogs {

QCoro::Task<> messageDialog(QString text, DialogIcon icon, QWidget* context) {
  return messageDialog(RichText::Tagged::plain(text), icon, context);
}

void showNoRight(QWidget* context) {
  ui::spawn(
      context,
      messageDialog(AppLocalizations::of(QStringLiteral("menu_yetkiniz_yok")), DialogIcon::Info, context),
      "Dialogs.showNoRight");
}

QCoro::Task<bool> YesNoDialog(QString question, QWidget* context) {
  return YesNoDialog(RichText::Tagged::plain(question), context);
}

QCoro::Task<> messageDialog(RichText::Tagged text, DialogIcon icon, QWidget* context) {
  Navigator* nav = navigatorOf(context);
  if (!nav) co_return;
  auto* page = new DialogPage(DialogPage::Outside::Ignore);
  page->column->addWidget(iconLabel(icon));
  page->column->addWidget(boundedScroll(richLabel(text)));
  auto* ok = colouredButton(AppLocalizations::of("tamam"), kRed, QStringLiteral("dialogOk"));
  QObject::connect(ok, &QPushButton::clicked, page, [page] { page->finish(); });
  page->column->addWidget(ok, 0, Qt::AlignCenter);
  co_await nav->push(context, page);
}

QCoro::Task<bool> YesNoDialog(RichText::Tagged question, QWidget* context) {
  Navigator* nav = navigatorOf(context);
  if (!nav) co_return false;
  auto* page = new DialogPage(DialogPage::Outside::Ignore);
  page->column->addWidget(richLabel(question));
  auto* row = new QHBoxLayout();
  auto* no = colouredButton(AppLocalizations::of("hayir"), kRed, QStringLiteral("dialogNo"));
  auto* yes = colouredButton(AppLocalizations::of("evet"), kGreen, QStringLiteral("dialogYes"));
  QObject::connect(no, &QPushButton::clicked, page, [page] { page->finish(false); });
  QObject::connect(yes, &QPushButton::clicked, page, [page] { page->finish(true); });
  row->addWidget(no);
  row->addSpacing(20);
  row->addWidget(yes);
  page->column->addLayout(row);
  std::optional<QVariant> answer = co_await nav->push(context, page);
  co_return answer && answer->toBool();
}

QCoro::Task<std::optional<QString>> inputDialogText(QString title, QString initialText, QWidget* context,
                                                    QString placeholder) {
  Navigator* nav = navigatorOf(context);
  if (!nav) co_return std::nullopt;
  auto* page = new DialogPage(DialogPage::Outside::Cancel);
  page->setBarrierDismissible(false);  // onBarrierTap answers "cancel" itself
  auto* titleLabel = new QLabel(title);
  titleLabel->setObjectName(QStringLiteral("dialogTitle"));
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setStyleSheet(sheet::fontSize(session().fontSizeDialog()));
  page->column->addWidget(titleLabel);
  auto* field = new QLineEdit(initialText);
  field->setObjectName(QStringLiteral("dialogInput"));
  field->setPlaceholderText(placeholder);
  field->setStyleSheet(sheet::fontSize(session().fontSizeDialog() + 10));
  page->column->addWidget(field);
  auto* keyboard = new AlphanumericKeyboard(field);
  keyboard->setObjectName(QStringLiteral("dialogKeyboard"));
  auto* scroll = new QScrollArea();
  scroll->setWidget(keyboard);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumSize(std::min(700, std::max(5, screenSize().width() - 100)), 5 * 58 + 4);
  page->column->addWidget(scroll);
  auto* row = new QHBoxLayout();
  auto* ok = colouredButton(AppLocalizations::of("tamam"), kGreen, QStringLiteral("dialogOk"));
  auto* cancel = colouredButton(AppLocalizations::of("iptal"), kRed, QStringLiteral("dialogCancel"));
  // A typed text is answered as a list of one, so that a typed "cancel" is
  // told apart from the dialog's own "cancel".
  QObject::connect(ok, &QPushButton::clicked, page,
                   [page, field] { page->finish(QVariantList{field->text()}); });
  QObject::connect(cancel, &QPushButton::clicked, page, [page] { page->finish(kCancel); });
  row->addWidget(ok);
  row->addSpacing(20);
  row->addWidget(cancel);
  page->column->addLayout(row);
  std::optional<QVariant> answer = co_await nav->push(context, page);
  if (answer && answer->typeId() == QMetaType::QVariantList) {
    const QVariantList typed = answer->toList();
    if (!typed.isEmpty()) co_return typed.first().toString();
  }
  co_return std::nullopt;
}

QCoro::Task<QString> inputDialog(QString title, QString initialText, QWidget* context) {
  std::optional<QString> typed = co_await inputDialogText(std::move(title), std::move(initialText), context);
  co_return typed.value_or(kCancel);
}

QCoro::Task<> message(int soundId, Message msg, QWidget* context) {
  QPointer<QWidget> guard(context);
  rec::Json args;
  args["asset"] = "sound/" + std::to_string(soundId) + ".mp3";
  ChannelResult r = co_await Channels::call(channel::kAudio, "play", std::move(args));
  if (!r.ok()) {
    const std::string reason = r.error.message.empty() ? r.error.code : r.error.message;
    ui::spawn(guard.data(),
              messageDialog(QStringLiteral("sesli bildirimler çalışmıyor.") + QString::fromStdString(reason),
                            DialogIcon::Info, guard),
              "Dialogs.message");
  }
  if (msg.isOpenPopUp && !msg.body.empty()) {
    // The sender's name and the body come from the back office: they stay plain
    // text; only the code's own tags format.
    using RichText::Tagged;
    ui::spawn(guard.data(),
              messageDialog(Tagged::markup(QStringLiteral("<h1><bold>")) +
                                Tagged::plain(QString::fromStdString(msg.sendUserName)) +
                                Tagged::markup(QStringLiteral("</bold></h1>:\n")) +
                                Tagged::plain(QString::fromStdString(msg.body)),
                            DialogIcon::Info, guard),
              "Dialogs.message");
  }
}

QCoro::Task<> messageDialogTable(PopupDataTable table, QWidget* context) {
  rec::Json rows;
  if (table.data.is_string()) {
    rows = rec::Json::parse(table.data.get<std::string>(), nullptr, false);
  } else {
    rows = table.data;
  }
  if (!rows.is_array()) throw std::invalid_argument("the table's data is not a JSON list");
  for (const auto& r : rows)
    if (!r.is_object()) throw std::invalid_argument("the table's data is not a list of objects");

  Navigator* nav = navigatorOf(context);
  if (!nav) co_return;
  auto* page = new DialogPage(DialogPage::Outside::Ignore);
  page->column->addWidget(iconLabel(DialogIcon::Notification));
  auto* title = new QLabel(QString::fromStdString(table.title));
  title->setObjectName(QStringLiteral("dialogTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setStyleSheet(sheet::bold());
  page->column->addWidget(title, 0, Qt::AlignCenter);

  auto* area = new QWidget();
  auto* areaLayout = new QVBoxLayout(area);
  if (!rows.empty()) {
    // Columns follow the first object's keys; a row missing a key shows a blank.
    QStringList headers;
    std::vector<std::string> keys;
    for (auto it = rows.front().begin(); it != rows.front().end(); ++it) {
      keys.push_back(it.key());
      headers << QString::fromStdString(it.key());
    }
    auto* grid = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(keys.size()));
    grid->setObjectName(QStringLiteral("dialogTable"));
    grid->setHorizontalHeaderLabels(headers);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(keys.size()); ++c) {
        const auto& obj = rows[static_cast<std::size_t>(r)];
        const auto found = obj.find(keys[static_cast<std::size_t>(c)]);
        grid->setItem(r, c, new QTableWidgetItem(found == obj.end() ? QString() : cellText(*found)));
      }
    grid->resizeColumnsToContents();
    areaLayout->addWidget(grid);
  }
  page->column->addWidget(boundedScroll(area));
  auto* ok = colouredButton(AppLocalizations::of("tamam"), kRed, QStringLiteral("dialogOk"));
  QObject::connect(ok, &QPushButton::clicked, page, [page] { page->finish(); });
  page->column->addWidget(ok, 0, Qt::AlignCenter);
  co_await nav->push(context, page);
}

std::function<void(QObject* context, const std::string& text)> messageSink(QWidget* page, const char* where) {
  QPointer<Navigator> nav(page ? Navigator::of(page) : nullptr);
  return [nav, where](QObject* context, const std::string& text) {
    // The message reports work that outlives its page: the dialog belongs to
    // the navigator (it stays when the page closes), on top of what shows.
    auto* widget = qobject_cast<QWidget*>(context);
    Navigator* over = widget ? Navigator::of(widget) : nullptr;
    if (!over) over = nav.data();  // the page has closed meanwhile
    if (!over) return;
    ui::spawn(over, messageDialog(QString::fromStdString(text), DialogIcon::Info, over), where);
  };
}

}  // namespace Dialogs

#include "Dialogs.moc"
