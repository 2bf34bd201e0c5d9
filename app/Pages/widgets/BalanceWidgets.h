// Small pieces of the customer balance pages (their date fields are the
// kit's DateField, Pages/widgets/DatePicker.h): a row that can be tapped,
// the screen classes of their 12-column filter rows, and the frame the two
// report pages share (filters over a list of rows, a print icon).
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QFrame>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Data/RestApi.h"
#include "ui/Page.h"

class QGridLayout;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace balanceui {

// A row of the balance lists; a tap emits tapped().
class TapRow final : public QFrame {
  Q_OBJECT
 public:
  explicit TapRow(QWidget* parent) : QFrame(parent) {}
 Q_SIGNALS:
  void tapped();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// Screen classes of the filter rows: 0, 1 (the two smallest), 2 (medium),
// 3, 4 (the two largest).
int widthClassOf(int width);

// Lays the cells out on a 12-column grid with each cell's span for the
// screen class (`spans[i][widthClass]`), wrapping to a new line when a cell
// does not fit.
struct GridCell {
  QWidget* widget;
  int spans[5];
};
void placeCells(QGridLayout* grid, const std::vector<GridCell>& cells, int widthClass);

// A filter cell: `label` over `field`.
QWidget* labelledCell(QWidget* parent, const QString& label, QWidget* field);

// A cell of a list row: plain text over `weight` parts of the row's width,
// named `name`.
struct Cell {
  QString text;
  int weight;
  bool right;
  const char* name;
  bool bold = false;
};
// Adds the cells' labels (word-wrapped, right or left aligned) to `layout`.
void addCells(QHBoxLayout* layout, QWidget* row, const std::vector<Cell>& cells);

// A list row named `name` drawn with `style`; a tappable one is a TapRow at
// least a finger (theme::kMinRow) high.
QFrame* makeRow(QWidget* parent, const QString& name, const QString& style, bool tappable);
// The header row's colours, and a data row's (shaded every other line).
QString headerStyle();
QString rowStyle(int index);

// The frame of the balance report pages: the filter cells on a 12-column
// grid, laid out again when the screen class changes; the scrolled list of
// rows; and the print request of the app bar's print icon.
class ListPage : public Page {
  Q_OBJECT
 public:
  // `searchWhere` names the page's searches in the error log.
  explicit ListPage(const char* searchWhere) : searchWhere_(searchWhere) {}

  // Searches with the filters shown; only the latest search's answer is
  // shown.
  virtual QCoro::Task<> Search() = 0;
  // The print request; the print-server terminal prints what the back office
  // queues for it.
  virtual QCoro::Task<> print() = 0;
  // What a tap on the row at `index` opens.
  virtual void openRow(int index) = 0;

  void retranslate() override { getSearchResult(); }

 protected:
  // Draws the list anew.
  virtual void getSearchResult() = 0;
  // Starts Search().
  void startSearch();

  void resizeEvent(QResizeEvent* e) override;
  // Lays `filterCells_` out on `filterGrid_` for the page's width.
  void placeFilters();
  // The scrolled list named `name`, added to `column` with all spare height.
  void addList(QVBoxLayout* column, const QString& name);
  // Takes every row out of the list.
  void clearList();
  // Asks the back office to print on the print-server terminal (`path` with
  // `body`); the print icon is disabled until the answer came, a refusal is
  // shown and a second tap meanwhile does nothing.
  QCoro::Task<> requestPrint(RestApi::Body body, std::string path);

  std::uint64_t searchSerial_ = 0;
  bool printing_ = false;
  int widthClass_ = -1;
  QToolButton* print_ = nullptr;
  QGridLayout* filterGrid_ = nullptr;
  std::vector<GridCell> filterCells_;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;

 private:
  const char* searchWhere_;
};

}  // namespace balanceui
