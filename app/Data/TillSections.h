// The till pages' lists as rows of data, without widgets: what each row of
// the till movements page, the take-account (hand-over) page and the till
// report shows, in order, each with a key unique in its list, its object
// name, its look and its cells. The pages draw them with one builder
// (Pages/till/TillSectionList) on the keyed-rows list, so a reload that
// changes one movement redraws one row.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Data/TillFigures.h"
#include "Models/Reconciliations.h"

namespace till {

enum class Align { Left, Right, Centre };

// What a cell holds: a text, or one of the till's small buttons and marks.
enum class CellKind {
  Text,
  Resend,        // a movement's approval state; a tap asks for approval again
  Info,          // a sale's information button (the movements page's look)
  InfoLarge,     // the same at touch size (the hand-over page's look)
  ApprovedMark,  // the report's tick of an approved movement
  StateText,     // the report's "waiting for approval" / "rejected" text
};

struct Cell {
  QString text;
  int flex = 1;
  Align align = Align::Left;
  QString name;  // empty: the look's own cell name
  bool bold = false;
  bool wrap = true;
  CellKind kind = CellKind::Text;
  std::size_t item = 0;    // the movement's or sale's place in its list (buttons)
  std::int64_t state = 0;  // Resend: the approval state; Info: checks id
  std::int64_t other = 0;  // Info: customer id
  QString source;          // Info: "order", "customer" or "none"
  bool enabled = true;
  bool operator==(const Cell&) const = default;
};

enum class Look {
  BarTitle,   // a section's bold title on the blue bar
  BarHeader,  // the column titles on the blue bar
  Shaded,     // a list row on the 12 % shade
  White,      // a list row on white
  Plain,      // cells without a background
  Heading,    // a bold title
  Line,       // a thin grey line
  NoData,     // "nothing to list", centred
  Head,       // the hand-over page's head: whose till and a jump to its summary
  Button,     // a wide button (back to the top)
  // The till report's own looks.
  ReportHeading,         // centred, bold, upper case
  ReportSummaryHeading,  // bold
  ReportText,            // a plain text
  ReportRow,             // cells sharing the width
  ReportDivider,         // a line in the colour of `cells[0].text`
  ReportTable,           // a grid: `cells` are the column titles, `table` the rows
};

enum class Action { None, ToTop, ToEnd };

struct SectionRow {
  QString key;
  QString name;
  Look look = Look::Plain;
  std::vector<Cell> cells;
  std::vector<std::vector<Cell>> table;
  bool bold = false;
  double size = 0;  // the font size of a title (0: the page's)
  Action action = Action::None;
  std::optional<std::int64_t> transactionId;  // the row's "transactionId" property
  bool operator==(const SectionRow&) const = default;
};

// The font sizes the pages give their titles.
struct Sizes {
  double title = 0;
  double section = 0;
  double head = 0;
};

// What the movements page lets a sale's information button open.
struct Openers {
  bool order = false;
  bool customer = false;
};

// A sale's target: its check (checks id > 0), else its customer (customer id > 0).
QString paymentSource(const Payment& p);

// The till movements page's list of `r` (shown under its filters).
std::vector<SectionRow> movementSections(const Reconciliations& r, const Sizes& sizes,
                                         const Openers& openers);
// The take-account page's list of `r`, but for its last two rows (the
// delivered checks and the jump back to the top, which the page adds).
std::vector<SectionRow> handOverSections(const Reconciliations& r, const Sizes& sizes);
// The till report's sections of `r`.
std::vector<SectionRow> reportSections(const Reconciliations& r, const Sizes& sizes);

// Single rows the pages put together themselves.
SectionRow noData(const QString& name, double size);
SectionRow valueRow(const QString& name, const QString& label, const QString& value,
                    const QString& valueName);
SectionRow topButton(const QString& name);

// The report's sums: money put in (type 2) or taken out (type 1) by
// approved movements; "%" and a share with two decimals.
double approvedTotal(const Reconciliations& r, std::int64_t transactionTypeID);
QString reportShare(double amount, double total);

}  // namespace till
