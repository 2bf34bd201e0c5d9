/*
 * Edits a copy of the package filter and answers with it when the page closes. The controls write
 * straight into parameter_, and redraw() copies parameter_ back into them, so the parameter is the
 * one source of truth. Picking a courier is the only step that waits: it opens another page and
 * takes over its answer. Both ways back lead through close(), so there is no way to discard edits.
 */
#include "Pages/delivery/FilterPosPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Pages/delivery/ChooseCarrier.h"
#include "style/Icons.h"
#include "style/PackageStyle.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {
// Shown as a placeholder, not added as an entry, so it cannot reach the parameter as a platform or
// branch name.
const QString kAll = QStringLiteral("Tümü");
const QString kChooseUser = QStringLiteral("Kullanıcı Seç");

// Returns a box without a parent; the layout it is added to gives it one. The entries are fixed at
// this point, and later changes to the source list do not show.
QComboBox* dropDown(const char* name, const std::vector<std::string>& entries) {
  auto* c = new QComboBox;
  c->setObjectName(QString::fromLatin1(name));
  c->setPlaceholderText(kAll);
  for (const std::string& e : entries) c->addItem(QString::fromStdString(e));
  c->setMinimumHeight(packageStyle::kTouch);
  return c;
}
}  // namespace

// Builds the controls first and calls redraw() last, because redraw() uses all four member
// widgets, which are null until created here.
FilterPosPackage::FilterPosPackage(FilterPosPackageParameter parameter) : parameter_(std::move(parameter)) {
  setObjectName(QStringLiteral("filterPosPackage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("filterPosPackageBar"), QStringLiteral("Paket Servis Filtre"));
  connect(bar, &AppBar::backClicked, this, [this] { close(); });
  column->addWidget(bar);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 16, 16, 16);
  body->setSpacing(12);

  auto* users = new QHBoxLayout;
  auto* all = new QPushButton(QStringLiteral("Tüm Kullanıcılar Getir"));
  all->setObjectName(QStringLiteral("filterAllUsers"));
  icons::set(all, Icon::Person, packageStyle::kSmallIcon, palette::textOn(toQColor(packageStyle::kGrey)));
  all->setStyleSheet(packageStyle::barButton(packageStyle::kGrey));
  all->setMinimumHeight(packageStyle::kTouch);
  // Clears only the courier part of the filter; the redraw then puts the choose-user text back on
  // the other button.
  connect(all, &QPushButton::clicked, this, [this] {
    parameter_.resetDeliveryUser();
    redraw();
  });
  user_ = new QPushButton;
  user_->setObjectName(QStringLiteral("filterUser"));
  icons::set(user_, Icon::Person, packageStyle::kSmallIcon, palette::textOn(toQColor(packageStyle::kGreen)));
  user_->setStyleSheet(packageStyle::barButton(packageStyle::kGreen));
  user_->setMinimumHeight(packageStyle::kTouch);
  connect(user_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, SelectCarrierUser(), "FilterPosPackage.SelectCarrierUser"); });
  users->addWidget(all, 1);
  users->addWidget(user_, 1);
  body->addLayout(users);

  body->addWidget(new QLabel(QStringLiteral("Pazar Yeri")));
  platform_ = dropDown("filterPlatform", FilterPosPackageParameter::platformNames());
  // activated comes only from the user's pick, not from setCurrentIndex, so the redraw called here
  // does not run this handler again. The entry's text is stored, not its index, so the filter does
  // not depend on the order of the list.
  connect(platform_, &QComboBox::activated, this, [this](int i) {
    parameter_.platformName = platform_->itemText(i).toStdString();
    redraw();
  });
  body->addWidget(platform_);

  body->addWidget(new QLabel(QStringLiteral("Şube")));
  // Branches come from the parameter itself, so a filter with no branch names gives an empty list
  // showing only the placeholder.
  branch_ = dropDown("filterBranch", parameter_.branchNames);
  connect(branch_, &QComboBox::activated, this, [this](int i) {
    parameter_.branchName = branch_->itemText(i).toStdString();
    redraw();
  });
  body->addWidget(branch_);

  body->addWidget(new QLabel(QStringLiteral("Sadece İptalleri Göster")));
  cancelled_ = new QCheckBox;
  cancelled_->setObjectName(QStringLiteral("filterOnlyCancelled"));
  cancelled_->setMinimumSize(packageStyle::kTouch, packageStyle::kTouch);
  cancelled_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 36px; height: 36px; }"));
  connect(cancelled_, &QCheckBox::toggled, this, [this](bool on) { parameter_.onlyCancelled = on; });
  body->addWidget(cancelled_);
  body->addStretch(1);
  column->addLayout(body, 1);
  redraw();
}

void FilterPosPackage::redraw() {
  // Id 0 means no courier, whatever name is stored: id 7 with "Ali Kaya" shows that name, id 0
  // shows the choose-user text.
  user_->setText(parameter_.deliveryUserID != 0 ? QString::fromStdString(parameter_.deliveryUserName)
                                                : kChooseUser);
  // A stored text that is not among the entries shows the hint.
  platform_->setCurrentIndex(platform_->findText(QString::fromStdString(parameter_.platformName)));
  // findText gives -1 when nothing matches, and index -1 brings up the placeholder. The match is
  // exact, and among equal names the first is selected.
  branch_->setCurrentIndex(branch_->findText(QString::fromStdString(parameter_.branchName)));
  // Unlike the boxes' activated, toggled also fires on setChecked; the blocker keeps a redraw from
  // being taken for a user's change.
  const QSignalBlocker block(cancelled_);
  cancelled_->setChecked(parameter_.onlyCancelled);
}

QCoro::Task<> FilterPosPackage::SelectCarrierUser() {
  Users current;
  // The picker gets the current choice to start from. The stored name is already first name and
  // surname joined, so it goes whole into `name`, and the surname is left unset.
  if (parameter_.deliveryUserID >= 1) {
    current.id = parameter_.deliveryUserID;
    current.name = parameter_.deliveryUserName;
  } else {
    current.id = 0;
    // assign(), not = "-": GCC 12 gives a false -Wrestrict on the latter.
    current.name.assign(1, '-');
  }
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  std::optional<QVariant> v = co_await nav->push(this, new ChooseCarrier(current));
  // Without a courier in the answer, the earlier choice stays and the redraw changes nothing.
  if (v && v->canConvert<Users>()) {
    const Users chosen = v->value<Users>();
    parameter_.deliveryUserID = chosen.id;
    // The blank is added even when the surname is empty, so "Ali" alone is stored as "Ali ".
    parameter_.deliveryUserName = chosen.name + " " + chosen.surname;
  }
  redraw();
}

void FilterPosPackage::close() {
  // Answers with a copy of the whole parameter, edited or not, so the caller can replace its
  // filter without comparing.
  finish(QVariant::fromValue(parameter_));
}

// The page is already finished with its answer by the time false is returned; leaving out close()
// here would lose the edits on this way back.
bool FilterPosPackage::onBackRequested() {
  close();
  return false;
}
