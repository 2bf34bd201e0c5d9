/*
 * Shows history entries as rows of time, user and comment, with a line for errors above them. The
 * entries handed to the constructor are drawn at once; after the first frame a search posts the
 * parameter and replaces them with what the server returns. historyList_ is the data and the rows
 * are rebuilt from it, so a change to the list shows only after getSearchResult().
 */
#include "Pages/delivery/History.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "localization/AppLocalizations.h"
#include "style/PackageStyle.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Spawn.h"

HistoryState::HistoryState(std::vector<History> historyList, HistoryParamater historyParamater)
    : historyList_(std::move(historyList)), historyParamater_(std::move(historyParamater)) {
  setObjectName(QStringLiteral("history"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("historyBar"), AppLocalizations::of("gecmis"),
                         QStringLiteral("historyBarBack"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("historyError"));
  // Server messages go into this label; plain text keeps characters such as < from being read as
  // markup.
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setStyleSheet(packageStyle::badge(packageStyle::kRed));
  error_->hide();
  column->addWidget(error_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("historyRows"));
  rows_ = new QVBoxLayout(list);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  // Needs rows_, so it comes after the layout is made. With an empty list it adds only the
  // stretch.
  getSearchResult();
}

void HistoryState::afterFirstFrame() {
  ui::spawn(this, Search(), "History.Search");
}

// Ends in one of three ways: an error is shown over the old rows, an empty result keeps the old
// rows without an error, or a new list replaces them.
QCoro::Task<> HistoryState::Search() {
  ApiResult r = co_await RestApi().post(historyParamater_.toJson(), "/api/history/GetAll", this);
  if (!r.ok()) {
    // A refusal is said; the list stays as it was.
    error_->setText(QString::fromStdString(r.firstMessage()));
    error_->show();
    co_return;
  }
  // Removes the message of an earlier failed search before the result is looked at, so it goes
  // away for an empty result too.
  error_->hide();
  if (!r.result || r.result->empty()) co_return;
  try {
    // If reading throws, the assignment does not happen, so the previous entries remain and the
    // catch shows the reason.
    historyList_ = r.result.readList<History>();
    getSearchResult();
  } catch (const std::exception& e) {
    error_->setText(QString::fromUtf8(e.what()));
    error_->show();
  }
}

void HistoryState::getSearchResult() {
  // The old rows go first; otherwise each search would add its rows below those already there.
  ui::clearLayout(rows_, ui::Old::Deleted);
  for (std::size_t i = 0; i < historyList_.size(); ++i) {
    const History& h = historyList_[i];
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("historyRow_%1").arg(i));
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setProperty("grey", i % 2 == 0);
    // The style is built from the object name, so the name has to be set before this. Even indexes
    // are grey: rows 0 and 2 are, row 1 is not.
    row->setStyleSheet(packageStyle::historyRow(row->objectName(), i % 2 == 0));
    auto* cells = new QHBoxLayout(row);
    auto* when = new QLabel(QString::fromStdString(DateToString(h.createDate) + " - " + h.userName));
    when->setObjectName(QStringLiteral("historyWhen"));
    when->setTextFormat(Qt::PlainText);
    when->setWordWrap(true);
    auto* comment = new QLabel(QString::fromStdString(h.comment));
    comment->setObjectName(QStringLiteral("historyComment"));
    comment->setTextFormat(Qt::PlainText);
    comment->setWordWrap(true);
    // Stretch 1 to 4 gives the time and user about a fifth of the width: near 100 of 500 pixels,
    // leaving 400 for the comment.
    cells->addWidget(when, 1);
    cells->addWidget(comment, 4);
    rows_->addWidget(row);
  }
  // Takes up the spare height, so a few rows stay at the top and do not spread over the page.
  rows_->addStretch(1);
}

void HistoryState::dispose() {
  // Drops the entries only; rows already drawn keep their text, because the labels hold their own
  // copies.
  historyList_.clear();
}
