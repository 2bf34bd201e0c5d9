/*
 * Lets the user pick one entry from the users that the back office returns and hands it to the
 * page that opened this one. Search() fills users_ after the first frame, redraw() makes a row
 * with a button for each entry, and choose() closes the page with the picked one. The rows mirror
 * users_, so each change to it has to be followed by redraw().
 */
#include "Pages/till/ChooseReconalizationUser.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/till/TillRows.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

ChooseReconalizationUserState::ChooseReconalizationUserState(Users selected)
    : selected_(std::move(selected)) {
  setObjectName(QStringLiteral("chooseReconalizationUser"));
  const tillrows::Frame frame =
      tillrows::makeFrame(this, QStringLiteral("takeUser"), QStringLiteral("takeUserClose"));
  QVBoxLayout* column = frame.column;
  // makeFrame() supplies the back button; it gets a cross as its icon here, in the colour the
  // button already uses for its text.
  icons::set(frame.bar.back, Icon::Close, theme::kIcon,
             frame.bar.back->palette().color(QPalette::ButtonText));
  title_ = frame.bar.title;

  const tillrows::RowList list =
      tillrows::makeRowList(this, QString(), QStringLiteral("takeUserRows"), false);
  rows_ = list.rows;
  rowsLayout_ = list.layout;
  column->addWidget(list.scroll, 1);
  redraw();
}

void ChooseReconalizationUserState::afterFirstFrame() {
  ui::spawn(this, Search(), "ChooseReconalizationUser.search");
}

// A failed or unreadable load leaves an empty list, not the former one, and its message opens
// after the redraw.
QCoro::Task<> ChooseReconalizationUserState::Search() {
  RestApi api;
  ApiResult r = co_await api.post(std::nullopt, "/api/takepaymenttransaction/UserHasBill", this);
  answer_ = r;
  if (!r.ok()) {
    users_.clear();
    redraw();
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  std::vector<Users> read;
  bool readable = true;
  if (r.result && *r.result != "null") {
    try {
      read = r.result.readList<Users>();
    } catch (const std::exception&) {
      // The throw leaves read empty, so the list is emptied below; the message has to wait, as
      // co_await is not allowed inside the handler.
      readable = false;
    }
  }
  users_ = std::move(read);  // replaces what the list held
  redraw();
  if (!readable)
    co_await Dialogs::messageDialog(QString::fromUtf8(RestApi::kErrorText), DialogIcon::Warning, this);
}

QPushButton* ChooseReconalizationUserState::chooseButton(int row) const {
  for (QPushButton* b : rows_->findChildren<QPushButton*>(QStringLiteral("takeUserChoose")))
    if (b->property("row").toInt() == row) return b;
  return nullptr;
}

void ChooseReconalizationUserState::choose(int row) {
  // Stops a number that does not fit users_ before it is used as an index; the page then stays
  // open.
  if (row < 0 || static_cast<std::size_t>(row) >= users_.size()) return;
  selected_ = users_[static_cast<std::size_t>(row)];
  // The entry travels as a QVariant, so the opener has to take it out as Users.
  finish(QVariant::fromValue(selected_));
}

void ChooseReconalizationUserState::retranslate() {
  redraw();
}

void ChooseReconalizationUserState::redraw() {
  static_cast<QLabel*>(title_)->setText(AppLocalizations::of(QStringLiteral("kullanicilar")));
  ui::clearLayout(rowsLayout_, ui::Old::Detached);
  for (std::size_t i = 0; i < users_.size(); ++i) {
    const Users& u = users_[i];
    QWidget* row = tillrows::makeRow(
        rows_, QStringLiteral("takeUserRow"),
        {{qs(u.name), 5, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("takeUserName")},
         {qs(u.branchName), 5, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("takeUserBranch")}},
        false, i % 2 == 0 ? tillrows::kShade : tillrows::kWhite, session().fontSizeSmall() + 7);
    auto* pick = new QPushButton(row);
    icons::set(pick, Icon::Check, theme::kIcon, palette::kPrimary);
    pick->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
    pick->setObjectName(QStringLiteral("takeUserChoose"));
    // chooseButton() finds the button by this property; the tap uses the index captured below.
    pick->setProperty("row", static_cast<int>(i));
    pick->setStyleSheet(QStringLiteral("color: #673AB7; border: none; font-size: 16pt;"));
    // A fixed number is enough because the rows are made anew whenever users_ changes. If rows
    // were kept across loads, it could come to mean another user.
    const int index = static_cast<int>(i);
    connect(pick, &QPushButton::clicked, this, [this, index] { choose(index); });
    static_cast<QHBoxLayout*>(row->layout())->addWidget(pick, 1);
    rowsLayout_->addWidget(row);
  }
}
