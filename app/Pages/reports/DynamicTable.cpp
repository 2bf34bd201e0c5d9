/*
 * Builds the cards that show back-office tables and runs the requests behind their buttons.
 * getCard picks one of three bodies from the report's type, and showCards fills a page's list with
 * such cards. A tap on the detail button goes through openDetail and fetchDetail, and the answer
 * becomes a DynamicReportsDetailState page that draws its tables with the same showCards, so
 * drill-downs can nest. The coroutines take their strings and tables by value, because they go on
 * after the click handler that started them has returned. Cards copy what they need from a report,
 * so the tables may be replaced once the cards are built.
 */
#include "Pages/reports/DynamicTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/RestApi.h"
#include "Models/Reports/DynamicReportLayout.h"
#include "Pages/widgets/ReportPrinting.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Session/AppHelpers.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/AppHelpersUi.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LinkLauncher.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

constexpr const char* kBlue = "#2196F3";
// The card's band under its white title and detail button: a blue the
// white reads on.
constexpr const char* kBandBlue = "#1565C0";
constexpr const char* kLightBlueAccent = "#40C4FF";

// Writes a colour as a style sheet value with its alpha kept: 0xff2196f3 gives
// "rgba(33,150,243,255)".
QString css(Argb c) {
  const QColor q = QColor::fromRgba(c);
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(q.red()).arg(q.green()).arg(q.blue()).arg(q.alpha());
}

QLabel* plain(QWidget* parent, const QString& name, const std::string& text) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);  // back-office texts are never markup
  l->setText(qs(text));
  return l;
}

// One table cell: its text in its colour and weight, 3 px around.
QLabel* cell(QWidget* parent, const dynamic_report_cell* c, int row, int col, const QString& background,
             const QString& topLine, bool forceBold = false, bool defaultColour = false) {
  // A null cell stands for a value its row lacks. It still gets a label, empty and in normal
  // weight, so the row's background and top line run on without a gap.
  QLabel* l = plain(parent, QStringLiteral("dynamicReportCell"), c ? c->value_str : std::string());
  const bool bold = forceBold || (c && c->option.bold);
  QString sheet = QStringLiteral("QLabel { padding: 3px; font-weight: %1;").arg(bold ? 700 : 400);
  // Header cells of the horizontal table leave the colour out of the sheet and so keep the text
  // colour they would have without it.
  if (!defaultColour) sheet += QStringLiteral(" color: %1;").arg(css(c ? c->option.color : 0xff000000));
  if (!background.isEmpty()) sheet += QStringLiteral(" background: %1;").arg(background);
  if (!topLine.isEmpty()) sheet += QStringLiteral(" border-top: 1px solid %1;").arg(topLine);
  sheet += QStringLiteral(" }");
  l->setStyleSheet(sheet);
  l->setProperty("row", row);
  l->setProperty("col", col);
  l->setProperty("bold", bold);
  l->setProperty("background", background);
  l->setProperty("topLine", topLine);
  return l;
}

// The pointer leads into the row's own vector, or is null past its end. Use it at once: a change
// to the vector would leave it dangling.
const dynamic_report_cell* at(const std::vector<dynamic_report_cell>& v, std::size_t i) {
  return i < v.size() ? &v[i] : nullptr;
}

// A long horizontal table drawn by one widget, with the look of the cell
// grid below (each text 3 px in, in its colour and weight, on its row's
// background; a footer row with its line on top; columns as wide as their
// widest cell): only the rows in the area being painted are drawn, and no
// widget is made per cell.
class PaintedTable final : public QWidget {
 public:
  PaintedTable(const dynamic_report& r, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dynamicReportHorizontal"));
    // The headers alone decide the number of columns, here as in the label grid.
    cols_ = r.headers.size();
    const auto add = [this](const std::vector<dynamic_report_cell>& cells, const QColor& background,
                            const QColor& line, bool defaultColour) {
      Row row;
      row.background = background;
      row.line = line;
      // Each row is brought to exactly cols_ cells. With 3 headers, a row of 2 values gets an
      // empty third cell and a row of 4 loses its last. paintEvent and measure rely on this when
      // they index widths_ by cell.
      for (std::size_t i = 0; i < cols_; ++i) {
        const dynamic_report_cell* c = i < cells.size() ? &cells[i] : nullptr;
        Cell cell;
        cell.text = c ? qs(c->value_str) : QString();
        cell.bold = c && c->option.bold;
        // The header takes the palette's text colour as it is at this moment; other cells bring
        // their own, with opaque black where the value is missing.
        cell.colour = defaultColour ? palette().color(QPalette::WindowText)
                                    : QColor::fromRgba(c ? c->option.color : 0xff000000);
        row.cells.push_back(std::move(cell));
      }
      rows_.push_back(std::move(row));
    };
    add(r.headers, QColor(), QColor(), true);
    for (const dynamic_report_body& b : r.body) add(b.values, QColor::fromRgba(b.color), QColor(), false);
    // A footer whose own colour is opaque white gets a light blue line, any other a white one. The
    // white line does not show on the white card but still takes its pixel of height.
    for (const dynamic_report_body& f : r.footer)
      add(f.values, QColor(),
          HexColor::toHex(f.color) == "#ffffffff" ? QColor(QString::fromLatin1(kLightBlueAccent))
                                                  : QColor(Qt::white),
          false);
    // All rows must be in place by now, since this sets the widths, tops and size that the size
    // hints and paintEvent read.
    measure();
  }
  QSize sizeHint() const override { return size_; }
  // The minimum equals the preferred size, so a layout does not squeeze the table below the column
  // widths it is drawn with.
  QSize minimumSizeHint() const override { return size_; }

 protected:
  void changeEvent(QEvent* e) override {
    // The widths and row tops come from font metrics, so a new font makes them stale. They are
    // measured again, and updateGeometry tells the layout that the size hint has changed.
    if (e->type() == QEvent::FontChange) {
      measure();
      updateGeometry();
    }
    QWidget::changeEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    const QRect area = e->rect();
    QFont normal = font(), bold = font();
    normal.setWeight(QFont::Normal);
    bold.setWeight(QFont::Bold);
    // The first row that reaches into the area.
    auto first = std::upper_bound(tops_.begin(), tops_.end(), area.top());
    std::size_t i = first == tops_.begin() ? 0 : static_cast<std::size_t>(first - tops_.begin() - 1);
    for (; i < rows_.size() && tops_[i] <= area.bottom(); ++i) {
      const Row& row = rows_[i];
      const int top = tops_[i];
      // This holds for the last row too, because tops_ has one entry more than there are rows.
      const int height = tops_[i + 1] - top;
      if (row.background.isValid()) p.fillRect(0, top, size_.width(), height, row.background);
      int x = 0;
      int textTop = top;
      if (row.line.isValid()) {
        p.fillRect(0, top, size_.width(), 1, row.line);
        // The text moves down by the line's pixel, and the box below gives that pixel up again. A
        // footer row of height 23 at top 44 has its text box start at 48 with a height of 23 - 1 -
        // 6 = 16.
        textTop += 1;
      }
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        const QRect box(x + 3, textTop + 3, widths_[c] - 6, height - (textTop - top) - 6);
        // The step to the next column comes before the empty-text check; after it, an empty cell
        // would pull the rest of its row to the left.
        x += widths_[c];
        if (cell.text.isEmpty()) continue;
        p.setFont(cell.bold ? bold : normal);
        p.setPen(cell.colour);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, cell.text);
      }
    }
  }

 private:
  struct Cell {
    QString text;
    QColor colour;
    bool bold = false;
  };
  struct Row {
    std::vector<Cell> cells;
    QColor background;  // invalid: none
    QColor line;        // invalid: none
  };
  // Works out the column widths, row tops and total size from the rows and the current font. It
  // starts afresh each time, so it can be called again after a font change.
  void measure() {
    QFont normal = font(), bold = font();
    normal.setWeight(QFont::Normal);
    bold.setWeight(QFont::Bold);
    const QFontMetrics fm(normal), fmBold(bold);
    // The 6 is the 3 px on either side of the text, so a column without any text is still 6 px
    // wide. A widest text of 40 px makes a column of 46, and paintEvent takes the 6 off again for
    // its text box.
    widths_.assign(cols_, 6);
    tops_.assign(1, 0);
    // All rows share one height, from the taller of the two weights, so a bold cell fits in any
    // row.
    const int lineHeight = std::max(fm.height(), fmBold.height()) + 6;
    for (const Row& row : rows_) {
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        // Each text is measured in the weight it is drawn in; bold text usually runs wider and
        // would be cut if measured as normal.
        if (!cell.text.isEmpty())
          widths_[c] = std::max(widths_[c], (cell.bold ? fmBold : fm).horizontalAdvance(cell.text) + 6);
      }
      // A row with a line is 1 px taller. With a line height of 22, a header, one body row and one
      // footer give the tops 0, 22, 44 and 67, the last being the table's height.
      tops_.push_back(tops_.back() + lineHeight + (row.line.isValid() ? 1 : 0));
    }
    int width = 0;
    for (int w : widths_) width += w;
    size_ = QSize(width, tops_.back());
  }
  std::size_t cols_ = 0;
  std::vector<Row> rows_;
  std::vector<int> widths_;
  std::vector<int> tops_;  // each row's top, and the end
  QSize size_;
};

// Tables longer than this are drawn by one widget (PaintedTable); shorter
// ones have a label per cell.
constexpr std::size_t kCellWidgetRows = 50;

QWidget* horizontal(const dynamic_report& r, QWidget* parent) {
  // The header row is not counted: 50 body and footer rows together still get labels, 51 are
  // painted.
  if (r.body.size() + r.footer.size() > kCellWidgetRows) {
    // Beside it the free width, as the grid's empty last column leaves it.
    auto* box = new QWidget(parent);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    // PaintedTable gives itself the object name that the label grid carries below, so the table is
    // found under one name in either form; the box around it stays unnamed.
    line->addWidget(new PaintedTable(r, box));
    line->addStretch(1);
    return box;
  }
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("dynamicReportHorizontal"));
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  const std::size_t cols = r.headers.size();
  int row = 0;
  for (std::size_t i = 0; i < cols; ++i)
    grid->addWidget(cell(w, &r.headers[i], row, static_cast<int>(i), {}, {}, false, true), row,
                    static_cast<int>(i));
  ++row;
  for (const dynamic_report_body& b : r.body) {
    for (std::size_t i = 0; i < cols; ++i)
      grid->addWidget(cell(w, at(b.values, i), row, static_cast<int>(i), css(b.color), {}), row,
                      static_cast<int>(i));
    ++row;
  }
  for (const dynamic_report_body& f : r.footer) {
    const QString line = HexColor::toHex(f.color) == "#ffffffff" ? QString::fromLatin1(kLightBlueAccent)
                                                                 : QStringLiteral("white");
    for (std::size_t i = 0; i < cols; ++i)
      grid->addWidget(cell(w, at(f.values, i), row, static_cast<int>(i), {}, line), row, static_cast<int>(i));
    ++row;
  }
  // The column after the last one holds no widget and takes all the spare width. Without it the
  // grid would spread that width over the real columns.
  grid->setColumnStretch(static_cast<int>(cols), 1);  // columns as wide as their widest cell
  return w;
}

// A grid with thin blue lines between its cells and equal columns.
QGridLayout* linedGrid(QWidget* w) {
  w->setAttribute(Qt::WA_StyledBackground, true);
  // The lines are the widget's own blue showing through the 1 px spacing between white cells. The
  // selector uses the object name, so the name must be set before this call, and cells must bring
  // a background of their own.
  w->setStyleSheet(
      QStringLiteral("QWidget#%1 { background: %2; }").arg(w->objectName(), QString::fromLatin1(kBlue)));
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  return grid;
}

// Lays the table on its side: each header is the first cell of a row, and body entry i holds the
// values to the right of header i. Three headers with two values each make 3 rows of 3 columns.
// Body entries beyond the last header are not shown.
QWidget* vertical(const dynamic_report& r, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* body = new QWidget(box);
  body->setObjectName(QStringLiteral("dynamicReportVertical"));
  QGridLayout* grid = linedGrid(body);
  int cols = 1;
  for (std::size_t i = 0; i < r.headers.size(); ++i) {
    const int row = static_cast<int>(i);
    grid->addWidget(cell(body, &r.headers[i], row, 0, QStringLiteral("white"), {}), row, 0);
    if (i < r.body.size()) {
      const auto& values = r.body[i].values;
      for (std::size_t k = 0; k < values.size(); ++k)
        grid->addWidget(cell(body, &values[k], row, static_cast<int>(k) + 1, QStringLiteral("white"), {}),
                        row, static_cast<int>(k) + 1);
      // The widest row sets how many columns share the width equally; the 1 is for the header cell
      // in front.
      cols = std::max(cols, static_cast<int>(values.size()) + 1);
    }
  }
  for (int c = 0; c < cols; ++c) grid->setColumnStretch(c, 1);
  column->addWidget(body);
  if (!r.footer.empty()) {
    auto* foot = new QWidget(box);
    foot->setObjectName(QStringLiteral("dynamicReportVerticalFooter"));
    QGridLayout* fgrid = linedGrid(foot);
    const int n = static_cast<int>(r.body.size());
    for (std::size_t k = 0; k < r.footer.size(); ++k) {
      const int row = static_cast<int>(k);
      // The two grids touch without spacing, and neither draws a line at its outer edge, so the
      // first footer row brings the blue line between them itself.
      const QString line = k == 0 ? QString::fromLatin1(kBlue) : QString();
      // Column 0 holds the headers in the grid above and has no footer value, so it gets an empty
      // cell and the values start at column 1.
      fgrid->addWidget(cell(foot, nullptr, row, 0, QStringLiteral("white"), line, true), row, 0);
      for (int j = 0; j < n; ++j)
        fgrid->addWidget(cell(foot, at(r.footer[k].values, static_cast<std::size_t>(j)), row, j + 1,
                              QStringLiteral("white"), line),
                         row, j + 1);
    }
    for (int c = 0; c < n + 1; ++c) fgrid->setColumnStretch(c, 1);
    column->addWidget(foot);
  }
  return box;
}

QWidget* graphic(const dynamic_report& r, QWidget* parent, Page* context) {
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("dynamicReportGraphic"));
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(8, 8, 8, 0);
  column->setSpacing(0);
  // Bars are measured against the window, or against the card when there is no page or window to
  // ask. The width is read once, so bars keep their length when the window is resized later.
  const int windowWidth = context && context->window() ? context->window()->width() : parent->width();
  for (const dynreport::Bar& b : dynreport::graphicBars(r)) {
    auto* line = new QHBoxLayout();
    line->addWidget(plain(w, QStringLiteral("dynamicReportBarLabel"), b.label + "    %" + b.percent), 1);
    QLabel* amount = plain(w, QStringLiteral("dynamicReportBarAmount"), b.amount);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(amount);
    column->addLayout(line);
    column->addSpacing(5);
    auto* bar = new QFrame(w);
    bar->setObjectName(QStringLiteral("dynamicReportBar"));
    bar->setFixedHeight(2);
    // The cast cuts the fraction off: 0.333 of a 400 px window is 133 px.
    bar->setFixedWidth(static_cast<int>(b.fraction * windowWidth));
    bar->setProperty("fraction", b.fraction);
    bar->setProperty("color", QColor::fromRgba(b.color).name(QColor::HexArgb));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(css(b.color)));
    column->addWidget(bar);
    column->addSpacing(10);
  }
  return w;
}

}  // namespace

namespace dynamic_table {

QWidget* getCard(const dynamic_report& report, Page* context) {
  // The card is made without a parent. It belongs to the caller until a layout takes it in, as
  // showCards does right away.
  auto* card = new QFrame();
  card->setObjectName(QStringLiteral("dynamicReportCard"));
  card->setStyleSheet(QStringLiteral("QFrame#dynamicReportCard { background: white; border: 1px solid %1; "
                                     "border-radius: 9px; }")
                          .arg(QString::fromLatin1(kBlue)));
  auto* column = new QVBoxLayout(card);
  // The 1 px margin keeps the band off the card's border, and the band's corner radius of 8 is the
  // card's 9 less that pixel, so the curves run side by side.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);

  auto* band = new QWidget(card);
  band->setObjectName(QStringLiteral("dynamicReportBand"));
  band->setAttribute(Qt::WA_StyledBackground, true);
  band->setStyleSheet(
      QStringLiteral("QWidget#dynamicReportBand { background: %1; border-top-left-radius: 8px; "
                     "border-top-right-radius: 8px; }")
          .arg(QString::fromLatin1(kBandBlue)));
  auto* head = new QHBoxLayout(band);
  head->setContentsMargins(8, 4, 0, 4);
  QLabel* title = plain(band, QStringLiteral("dynamicReportTitle"), report.title);
  title->setStyleSheet(QStringLiteral("color: white; font-weight: 700; font-size: 16px;"));
  title->setMinimumWidth(1);  // a long title is cut, never widens the card
  head->addWidget(title, 1);
  // A card of bars has a title only: the information and detail buttons are both made inside this
  // check.
  const bool graphicLayout = report.type == "graphic";
  if (!graphicLayout) {
    auto* info = new QToolButton(band);
    info->setObjectName(QStringLiteral("dynamicReportInfo"));
    info->setMinimumSize(44, 44);
    info->setAutoRaise(true);
    icons::set(info, Icon::Info, 24, Qt::white);
    const QString description = qs(report.description);
    // The handlers hold the page weakly and test it on each click, so a card that outlives its
    // page does nothing. The texts are captured as copies because the report is only borrowed for
    // this call.
    QPointer<Page> ctx(context);
    QObject::connect(info, &QToolButton::clicked, info, [ctx, description] {
      if (ctx)
        ui::spawn(ctx, Dialogs::messageDialog(description, DialogIcon::Info, ctx), "dynamic_table.info");
    });
    head->addWidget(info);
    head->addSpacing(8);
    if (!report.report_type.empty()) {
      auto* detail = new QPushButton(QStringLiteral("DETAY"), band);
      detail->setObjectName(QStringLiteral("dynamicReportDetail"));
      detail->setMinimumHeight(44);
      detail->setMinimumWidth(44);
      detail->setStyleSheet(
          QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid white; "
                         "border-radius: 6px; font-size: 12px; padding: 0 8px; }")
              .arg(QString::fromLatin1(kBandBlue)));
      const std::string parameters = report.parameters;
      const std::string key = report.report_type;
      // The request may outlast this button, for instance when the cards are drawn anew meanwhile.
      // openDetail gets a weak pointer and can tell.
      QPointer<QPushButton> button(detail);
      QObject::connect(detail, &QPushButton::clicked, detail, [ctx, button, parameters, key] {
        if (!ctx) return;
        ui::spawn(ctx, dynreportui::openDetail(ctx, button, parameters, key), "dynamic_table.detail");
      });
      head->addWidget(detail);
      head->addSpacing(8);
    }
  }
  column->addWidget(band);
  if (graphicLayout)
    column->addWidget(graphic(report, card, context));
  else if (report.vertical())
    column->addWidget(vertical(report, card));
  else
    column->addWidget(horizontal(report, card));
  return card;
}

}  // namespace dynamic_table

namespace dynreportui {

QCoro::Task<> exportSpreadsheet(Page* page, std::vector<dynamic_report> tables) {
  rec::Json body = rec::Json::array();
  for (const dynamic_report& t : tables) body.push_back(t.toJson());
  QCoro::Task<ApiResult> call = RestApi().patch(std::move(body), "/api/report/dynamic_report_excel", page);
  ApiResult r = co_await std::move(call);
  if (!r.ok()) {
    const QString message = qs(r.firstMessage());
    co_await Dialogs::messageDialog(message, DialogIcon::Info, page);
    co_return;
  }
  if (!r.result) co_return;  // neither a message nor a result
  std::string address = *r.result;
  // The answer may come as a quoted string, and quotes would make the address invalid. Every quote
  // is removed, not just the outer pair.
  std::erase(address, '"');
  // Strict mode turns a malformed address down, where Qt's default mode would try to repair it.
  const QUrl url(qs(address), QUrl::StrictMode);
  // A file name is only asked for when the address parsed; the check below needs both and treats a
  // missing name as a refusal.
  const std::optional<QString> name =
      url.isValid() ? Utulity::downloadFileName(url, QDateTime::currentMSecsSinceEpoch()) : std::nullopt;
  // Every check comes before the download starts, so a refused address is not requested at all.
  // The name is tested as well as the link, since the file is opened after it has arrived.
  if (!url.isValid() || !Utulity::isOpenableLink(url) || !name || !Utulity::isOpenableDownload(*name)) {
    const QString message = l10n::text("baglanti_guvenli_degil");
    co_await Dialogs::messageDialog(message, DialogIcon::Warning, page);
    co_return;
  }
  // The page does not wait for the download; one that fails says why.
  ui::spawn(page, downloadSpreadsheet(page, std::move(address)), "dynamic report spreadsheet");
}

QCoro::Task<> downloadSpreadsheet(Page* page, std::string address) {
  QString problem;
  try {
    QCoro::Task<QString> download = Utulity::downloadAndOpenExcel(std::move(address));
    co_await ui::owned(page, std::move(download));
  } catch (const std::exception& e) {
    // C++ does not allow co_await inside a catch block, so the message is carried out of it and
    // the dialog opens below.
    problem = QString::fromUtf8(e.what());
  }
  if (problem.isEmpty()) co_return;
  co_await Dialogs::messageDialog(problem, DialogIcon::Warning, page);
}

QVBoxLayout* addCardList(QVBoxLayout* column, Page* page, const QString& name) {
  const scrolled::Body body = scrolled::addBody(column, page);
  body.widget->setObjectName(name);
  QVBoxLayout* list = body.rows;
  list->setContentsMargins(10, 10, 10, 10);
  list->setSpacing(7);
  // Without this, a few cards in a tall page would be spread over its height instead of standing
  // together at the top.
  list->setAlignment(Qt::AlignTop);
  return list;
}

void showCards(QVBoxLayout* list, const std::vector<dynamic_report>& tables, Page* page) {
  ui::clearLayout(list, ui::Old::Later);
  for (const dynamic_report& t : tables) list->addWidget(dynamic_table::getCard(t, page));
}

// The caller tells success by whether tables is set, not by whether error is empty. An answer
// without tables sets an empty list, which is a success with nothing to show.
QCoro::Task<DetailAnswer> fetchDetail(std::string parameters, std::string reportType, QObject* context) {
  DetailAnswer answer;
  // The path is worked out first because reportType is moved into the request below.
  const std::optional<std::string> path = dynreport::detailPath(reportType);
  if (!path) {  // a key that is not one plain path segment is never sent
    answer.error = QString::fromUtf8(RestApi::kErrorText);
    co_return answer;
  }
  dynamic_report_param param;
  param.param = std::move(parameters);
  param.report_type = std::move(reportType);
  QCoro::Task<ApiResult> call = RestApi().patch(param.toJson(), *path, context);
  ApiResult r = co_await std::move(call);
  if (!r.ok()) {
    answer.error = qs(r.firstMessage());
    co_return answer;
  }
  if (!r.result) {  // no result: a drill-down without tables
    answer.tables.emplace();
    co_return answer;
  }
  try {
    // When the list can't be read, the exception comes before the assignment, so tables stays
    // unset and the caller sees a failure rather than half a list.
    answer.tables = r.result.readList<dynamic_report>();
  } catch (const std::exception&) {
    answer.error = l10n::text("liste_okunamadi");
  }
  co_return answer;
}

QCoro::Task<> openDetail(Page* page, QPointer<QPushButton> button, std::string parameters,
                         std::string reportType) {
  // The disabled button is itself the mark of a running request, so a second call for it ends here
  // and does not push a second page.
  if (button && !button->isEnabled()) co_return;  // already asking
  if (button) button->setEnabled(false);
  // These are passed as copies, since both strings are still needed for the detail page after the
  // answer.
  QCoro::Task<DetailAnswer> fetch = fetchDetail(parameters, reportType, page);
  DetailAnswer answer = co_await std::move(fetch);
  // The pointer is tested again because the button may have gone during the wait. It is enabled
  // before the answer is looked at, so it works again after an error as well as after a return
  // from the detail page.
  if (button) button->setEnabled(true);
  if (!answer.tables) {
    co_await Dialogs::messageDialog(answer.error, DialogIcon::Warning, page);
    co_return;
  }
  // Without a navigator for the page the answer is dropped and no page is made.
  if (Navigator* nav = Navigator::of(page))
    nav->push(page, DynamicReportsDetailState::withTables(std::move(parameters), std::move(reportType),
                                                          std::move(*answer.tables)));
}

}  // namespace dynreportui

DynamicReportsDetailState* DynamicReportsDetailState::withTables(std::string parameters,
                                                                 std::string reportType,
                                                                 std::vector<dynamic_report> tables) {
  auto* page = new DynamicReportsDetailState(std::move(parameters), std::move(reportType), std::move(tables));
  // This must be set before the first frame, when afterFirstFrame would otherwise ask for the
  // tables again.
  page->loaded_ = true;
  return page;
}

DynamicReportsDetailState::DynamicReportsDetailState(std::string parameters, std::string reportType,
                                                     std::vector<dynamic_report> tables)
    : parameters_(std::move(parameters)), reportType_(std::move(reportType)), tables_(std::move(tables)) {
  setObjectName(QStringLiteral("dynamicReportsDetail"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new AppBar(this, QStringLiteral("dynamicDetailBar"));
  connect(bar_, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar_);

  list_ = dynreportui::addCardList(column, this, QStringLiteral("dynamicDetailContent"));

  auto* bottom = new BottomBar(this, QStringLiteral("dynamicDetailBottom"), palette::primary());
  QToolButton* print = bottom->item(Icon::Print, QStringLiteral("dynamicDetailPrint"), l10n::text("yazdir"));
  QToolButton* excel = bottom->item(Icon::Print, QStringLiteral("dynamicDetailExcel"), l10n::text("excel"));
  bottom->row()->addWidget(print);
  bottom->row()->addWidget(excel);
  connect(print, &QToolButton::clicked, this, [this] { _onItemTapped(0); });
  connect(excel, &QToolButton::clicked, this, [this] { _onItemTapped(1); });
  column->addWidget(bottom);
  // This comes last because it writes to bar_ and list_, which must exist by then. Tables given to
  // the constructor show at once; without any, the title is "..." until GetReport brings some.
  redraw();
}

void DynamicReportsDetailState::afterFirstFrame() {
  if (!loaded_) ui::spawn(this, GetReport(), "DynamicReportsDetail.GetReport");
}

QCoro::Task<> DynamicReportsDetailState::GetReport() {
  QCoro::Task<dynreportui::DetailAnswer> fetch = dynreportui::fetchDetail(parameters_, reportType_, this);
  dynreportui::DetailAnswer answer = co_await std::move(fetch);
  if (!answer.tables) {
    // Nothing to show: the error, then back to where the user came from.
    co_await Dialogs::messageDialog(answer.error, DialogIcon::Warning, this);
    // Going back waits until the dialog is closed, so the user can read the error over this page
    // first.
    back();
    co_return;
  }
  // This is set on success only; a failed request leaves by the branch above.
  loaded_ = true;
  tables_ = std::move(*answer.tables);
  redraw();
}

// The numbers match the order of the bottom bar's buttons; any other index does nothing.
void DynamicReportsDetailState::_onItemTapped(int index) {
  if (index == 0)
    ui::spawn(this, reportprint::dynamicReport(this, tables_), "DynamicReportsDetail.print");
  else if (index == 1)
    ui::spawn(this, dynreportui::exportSpreadsheet(this, tables_), "DynamicReportsDetail.excel");
}

void DynamicReportsDetailState::redraw() {
  // The page title comes from the first table alone, and an empty answer keeps the "..."
  // placeholder.
  bar_->setTitle(tables_.empty() ? QStringLiteral("...") : qs(tables_.front().parent_title));
  dynreportui::showCards(list_, tables_, this);
}
