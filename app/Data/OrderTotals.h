// The Order page's check list as data: the sums of an order and of a sale,
// the number texts, and the rows the page draws for a loaded sale.
//
// Building the rows has no side effect: which check new orders go to is the
// page's own decision after a load, never the last check listed.
//
// Three levels of lines count and show: a line, its sub-lines and theirs.
// Deeper lines are neither shown nor summed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Models/Checks.h"

namespace ordertext {

// Two decimals of the exact stored value ("12.50"); "NaN" for a value that is
// not a number, "Infinity"/"-Infinity", and the shortest exponent form
// ("1e+21", "1.5e+22") from an absolute value of 10^21 up.
std::string fixed2(double value);

// The shortest decimal text that reads back as the same value, always with a
// digit after the point: 2 → "2.0", 0.5 → "0.5".
std::string shortest(double value);

// "H:mm": the hour without a leading zero, the minute in two digits ("9:05").
std::string hourMinute(const LocalDateTime& value);

}  // namespace ordertext

// The sum of `amount` over the lines of one order, their sub-lines and the
// sub-lines of those.
double OrderSub(const std::vector<OrdersItem>& ordersItem);

// The same three-level sum for one line: its amount, its sub-lines' and
// theirs.
double OrderLineTotal(const OrdersItem& line);

// The same three-level sum over every order of every check, plus the sale's
// service fee.
double OrderTotal(const Checks& checks);

// Texts of the language file that the rows use.
struct CheckListTexts {
  std::string noluSiparis;          // "nolu_siparis"
  std::string ikram;                // "ikram"
  std::string iptal;                // "iptal"
  std::string zayi;                 // "zayi"
  std::string pisirme = "Pişirme";  // "pisirme"
  // The cooking degrees 1, 2, 3: "az", "orta", "iyi".
  std::array<std::string, 3> cookNames = {"Az", "Orta", "İyi"};
  std::string adisyon = "Adisyon";  // "adisyon"

  // The texts of the current language.
  static CheckListTexts current();
};

// One row of the check list.
struct CheckListRow {
  enum class Kind {
    OrderHeader,  // blue card: `text` left (may be empty), `amountText` right
    Divider,      // thin line between top-level lines
    ItemCard,     // a line: release button, `text`, `quantityText`, `amountText`
    NoteRow,      // `text` = the line's note
    LabelRow,     // `text` = the line's labels
    ExtrasRow,    // `text` = the line's extras
    CookRow,      // `text` = "pisirme: <the chosen cooking>"
    CheckHeader,  // a sale of several checks: "adisyon <checkNo> - <user>"
  };
  enum class Background { Blue, LightBlue, White, LightOrange, DeepOrange };

  Kind kind = Kind::Divider;
  std::string text;
  std::string quantityText;
  std::string amountText;
  Background background = Background::White;
  int level = 0;           // 1 for an order's line, 2 and 3 for sub-lines
  bool bold = false;       // item text weight
  double textOpacity = 1;  // black at 100 %, 54 % or 45 %
  bool gapBelow = false;   // a top-level card keeps a gap of 5 below it
  bool releaseButton = false;
  bool chosen = false;  // a check header: the check new orders go to

  // Where the row belongs, for the actions of the line.
  std::int64_t checkId = 0;
  std::int64_t checksId = 0;
  std::int64_t checkNo = 0;
  // The line itself without its sub-lines (item cards and their rows).
  OrdersItem item;
};

// Every row of the sale in display order. A sale of two or more checks
// heads each check's orders with the check's number and user, so that the
// orders of one check are told from another's; `chosenCheckId` marks the
// check new orders go to.
std::vector<CheckListRow> buildCheckList(const Checks& checks, const CheckListTexts& texts,
                                         std::int64_t chosenCheckId = 0);

// The chosen cooking of a line as the kitchen slip names it: the back
// office's name of it, else the text of its degree; "" without a choice.
std::string cookingText(const OrdersItem& item, const CheckListTexts& texts);

// The rows of one line (`getOrderItems`): dividers for a top-level line, the
// card unless it is a separator, then its note, label, extras and cooking
// rows.
std::vector<CheckListRow> itemRows(const OrdersItem& item, int level, bool bold, double opacity,
                                   const std::string& prefix, const CheckListTexts& texts);

// The left text of an order's header card ("" without a date): position,
// " - ", "nolu_siparis", " ", "H:mm", " - ", the order's user.
std::string orderHeaderText(const Orders& order, int position, const CheckListTexts& texts);

// The total bar's text: "toplam", and " + servis_bedeli <fee>" when the sale
// is loaded and has a service fee.
std::string totalBarText(const Checks& checks, const std::string& toplam, const std::string& servisBedeli);

// The check label of the title bar: "adisyon : <checkNo> - <checksId>".
std::string checkLabelText(const std::string& adisyon, std::int64_t checkNo, std::int64_t checksId);
