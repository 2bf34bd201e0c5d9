#include "Pages/shell/show_record_member.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <random>

#include "Pages/shell/LoginIcons.h"
#include "Pages/widgets/ChooseBranchRows.h"
#include "Session/AppHelpers.h"
#include "localization/AppLocalizations.h"
#include "style/Palette.h"
#include "ui/ClearLayout.h"

namespace {

constexpr const char* kAccent = "#6F35A5";
constexpr double kBaseTextSize = 12;

// Red, green, orange, blue, brown and deep purple, drawn with equal chances
// each time a card is drawn.
QColor avatarColour() {
  static const QColor colours[] = {QColor("#F44336"), QColor("#4CAF50"), QColor("#FF9800"),
                                   QColor("#2196F3"), QColor("#795548"), QColor("#673AB7")};
  static std::mt19937 gen{std::random_device{}()};
  std::uniform_int_distribution<int> pick(0, 5);
  return colours[pick(gen)];
}

// One entry: a tap anywhere on it chooses the entry.
class RecordCard final : public QFrame {
  Q_OBJECT
 public:
  RecordCard(const LoginRegisteredUser& u, std::function<void()> choose, QWidget* parent)
      : QFrame(parent), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("registeredUserCard"));
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);

    auto* avatar = new QLabel(this);
    avatar->setObjectName(QStringLiteral("avatar"));
    avatar->setFixedSize(48, 48);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setTextFormat(Qt::PlainText);
    const std::string upper = displayUpper(QString::fromStdString(u.user_name)).toStdString();
    avatar->setText(QString::fromStdString(Utulity::getInitials(upper)));
    const QColor fill = avatarColour();
    avatar->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2; font-weight: bold; border-radius: 24px;")
            .arg(palette::css(fill), palette::css(palette::textOn(fill))));
    row->addWidget(avatar);

    auto* texts = new QVBoxLayout();
    auto* name = new QLabel(QString::fromStdString(u.user_name), this);
    name->setObjectName(QStringLiteral("cardUserName"));
    name->setTextFormat(Qt::PlainText);
    QFont nf = name->font();
    nf.setPointSizeF(kBaseTextSize + 12);
    name->setFont(nf);
    auto* place = new QLabel(QString::fromStdString(u.company_name + " / " + u.branch_name), this);
    place->setObjectName(QStringLiteral("cardPlace"));
    place->setTextFormat(Qt::PlainText);
    texts->addWidget(name);
    texts->addWidget(place);
    row->addLayout(texts, 1);

    auto* check = new QToolButton(this);
    check->setObjectName(QStringLiteral("cardCheck"));
    check->setIcon(loginicons::icon(loginicons::Kind::Check, QColor(kAccent), 60));
    check->setIconSize(QSize(30, 30));
    check->setAutoRaise(true);
    QObject::connect(check, &QToolButton::clicked, this, [this] { choose_(); });
    row->addWidget(check);
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) e->accept();  // the release then comes here
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) choose_();
    QFrame::mouseReleaseEvent(e);
  }

 private:
  std::function<void()> choose_;
};

}  // namespace

show_record_memberState::show_record_memberState(std::vector<LoginRegisteredUser> users)
    : users_(std::move(users)) {
  setObjectName(QStringLiteral("registeredUsersPage"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(pickerrows::titleBar(AppLocalizations::of("kullanicilar"), this, [this] { back(); }));

  auto* searchCard = new QFrame(this);
  searchCard->setObjectName(QStringLiteral("searchCard"));
  searchCard->setFrameShape(QFrame::StyledPanel);
  auto* searchRow = new QHBoxLayout(searchCard);
  cancel_ = new QToolButton(searchCard);
  cancel_->setObjectName(QStringLiteral("searchCancel"));
  cancel_->setIcon(loginicons::icon(loginicons::Kind::Cancel, QColor(Qt::gray)));
  cancel_->setAutoRaise(true);
  search_ = new QLineEdit(searchCard);
  search_->setObjectName(QStringLiteral("searchField"));
  search_->setPlaceholderText(AppLocalizations::of("kullanici"));
  search_->setFrame(false);
  searchIcon_ = new QToolButton(searchCard);
  searchIcon_->setObjectName(QStringLiteral("searchIcon"));
  searchIcon_->setIcon(loginicons::icon(loginicons::Kind::Search, QColor(Qt::gray)));
  searchIcon_->setAutoRaise(true);  // does nothing
  searchRow->addWidget(cancel_);
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(searchIcon_);
  column->addWidget(searchCard);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  cards_ = new QWidget(scroll);
  cardColumn_ = new QVBoxLayout(cards_);
  cardColumn_->setAlignment(Qt::AlignTop);
  scroll->setWidget(cards_);
  column->addWidget(scroll, 1);

  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { onSearch(t); });
  connect(cancel_, &QToolButton::clicked, this, [this] { search_->clear(); });
}

void show_record_memberState::afterFirstFrame() {
  shown_ = users_;
  redraw();
}

void show_record_memberState::onSearch(const QString& text) {
  shown_ = LoginRegisteredUser::filter(users_, text.toStdString());
  redraw();
}

void show_record_memberState::redraw() {
  ui::clearLayout(cardColumn_, ui::Old::Later);
  if (shown_.empty()) {
    auto* none = new QLabel(AppLocalizations::of("kayit_bulunamadi"), cards_);
    none->setObjectName(QStringLiteral("noRecords"));
    none->setTextFormat(Qt::PlainText);
    none->setAlignment(Qt::AlignCenter);
    cardColumn_->addWidget(none);
    return;
  }
  for (const LoginRegisteredUser& u : shown_) {
    const int id = u.id;
    cardColumn_->addWidget(new RecordCard(
        u, [this, id] { finish(QVariant(id)); }, cards_));
  }
}

#include "show_record_member.moc"
