/*
 * Builds a page with tag buttons and a name field, joins the chosen tags with the typed text and
 * posts the result, either as a new table or as a new name for an existing one. The choice of tags
 * is not kept in the page but in the session user's tag list, which the buttons change and the
 * send step reads back. Buttons and tags are matched by index alone, so both lists must keep the
 * same order. A refused or unreadable answer leaves the page open for another try; a good one
 * closes it with the table.
 */
#include "Pages/order/NewTempTable.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/widgets/ActionFrame.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace PopUp {

std::string NewTempTable::tagText(const std::vector<TableTags>& tags) {
  std::string out;
  // Every chosen tag brings its own leading blank, so "A" and "B" give " A B", and no chosen tag
  // gives an empty string.
  for (const TableTags& t : tags)
    if (t.selected) out += " " + t.tag;
  return out;
}

std::string NewTempTable::addName(const std::string& tagText, const std::string& typed) {
  // The separator is added even without tags: "" and "5" give " - 5", where renameName gives plain
  // "5".
  return tagText + " - " + typed;
}

std::string NewTempTable::renameName(const std::string& tagText, const std::string& typed) {
  return tagText.empty() ? typed : tagText + " - " + typed;
}

NewTempTable::NewTempTable(std::int64_t parentTableID, std::int64_t tableID)
    : parentTableID_(parentTableID), tableID_(tableID) {
  setObjectName(QStringLiteral("newTempTablePage"));
  for (TableTags& t : session().editUser()->tableTag) t.selected = false;  // every opening starts afresh
  const ActionFrame f = makeActionFrame(this, QStringLiteral("tempTable"),
                                        AppLocalizations::of(QStringLiteral("kisiye_ozel_masa")));
  connect(f.back, &QToolButton::clicked, this, [this] { back(); });
  connect(f.close, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(0), "NewTempTable.close"); });
  connect(f.ok, &QToolButton::clicked, this,
          [this] { ui::spawn(this, _onItemTapped(1), "NewTempTable.ok"); });
  QWidget* body = f.body->parentWidget();
  auto* tags = new QWidget(body);
  auto* flow = new QGridLayout(tags);
  constexpr int kPerRow = 6;
  for (int i = 0; i < static_cast<int>(session().user().tableTag.size()); ++i) {
    auto* b = new QPushButton(QString::fromStdString(session().user().tableTag[i].tag), tags);
    b->setObjectName(QStringLiteral("tempTableTag"));
    // The index is captured by value because it must still name this tag when the click comes,
    // long after the loop has ended.
    connect(b, &QPushButton::clicked, this, [this, i] { toggleTag(i); });
    // Fills rows of six from the left: index 7 goes to row 1, column 1.
    flow->addWidget(b, i / kPerRow, i % kPerRow);
    tagButtons_ << b;
  }
  f.body->addWidget(tags);
  name_ = new QLineEdit(body);
  name_->setObjectName(QStringLiteral("tempTableName"));
  name_->setPlaceholderText(AppLocalizations::of(QStringLiteral("masa_adi")));
  f.body->addWidget(name_);
  f.body->addStretch(1);
  redrawTags();
}

void NewTempTable::afterFirstFrame() {
  name_->setFocus();
}

void NewTempTable::redrawTags() {
  // Bounded by both lists, since the session's tags can change in number after the buttons were
  // made.
  for (int i = 0; i < tagButtons_.size() && i < static_cast<int>(session().user().tableTag.size()); ++i) {
    tagButtons_[i]->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; padding: 8px; }")
            .arg(session().user().tableTag[i].selected ? QStringLiteral("red") : QStringLiteral("black")));
  }
}

void NewTempTable::toggleTag(int index) {
  if (index < 0 || index >= static_cast<int>(session().user().tableTag.size())) return;
  session().editUser()->tableTag[index].selected = !session().user().tableTag[index].selected;
  // The click may have moved the focus to the button; giving it back lets the user go on typing.
  name_->setFocus();
  redrawTags();
}

QCoro::Task<> NewTempTable::_onItemTapped(int index) {
  selectedIndex_ = index;
  if (index == 0) {
    back();
    co_return;
  }
  if (sending_) co_return;
  const std::string typed = name_->text().toStdString();
  // Tests the typed text, not the joined name, which would hold at least the separator or a tag.
  if (typed.empty()) {
    co_await Dialogs::messageDialog(QString::fromUtf8(kEmptyTableNameText), DialogIcon::Info, this);
    co_return;
  }
  const std::string tags = tagText(session().user().tableTag);
  // Set before the request is awaited, so a second tap on OK meanwhile returns early and sends
  // nothing.
  sending_ = true;
  ApiResult r;
  if (tableID_ != 0) {
    ChangeTempTableParameter body;
    body.name = renameName(tags, typed);
    body.tableID = tableID_;
    body.checksID = 0;
    r = co_await RestApi().post(body.toJson(), "/api/table/ChangeTableName", this);
  } else {
    AddTempTableParameter body;
    body.name = addName(tags, typed);
    body.parentTableID = parentTableID_;
    r = co_await RestApi().post(body.toJson(), "/api/table/addtemptable", this);
  }
  // Cleared before the answer is handled, so that OK works again after an error message.
  sending_ = false;
  co_await success(std::move(r));
}

QCoro::Task<> NewTempTable::success(ApiResult r) {
  if (!r.ok()) {
    co_await Dialogs::messageDialog(QString::fromStdString(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // An accepted answer names the table: without it (no result, or a new
  // table without an id) there is no table to open or rename.
  Tables table;
  bool readable = r.result.has_value();
  if (readable) {
    try {
      table = rec::read<Tables>(*r.result);
    } catch (const std::exception&) {
      // C++ forbids co_await inside a catch handler, so the failure is only noted here and the
      // message shown below.
      readable = false;
    }
  }
  // An id of 0 is refused only when adding; a rename of table 7 answered with id 0 still finishes.
  if (readable && tableID_ == 0 && table.id == 0) readable = false;
  if (!readable) {
    co_await Dialogs::messageDialog(QString::fromUtf8(RestApi::kErrorText), DialogIcon::Info, this);
    co_return;
  }
  finish(QVariant::fromValue(table));
}

}  // namespace PopUp
