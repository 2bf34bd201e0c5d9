// The rules of the order-entry screens that need no widget: the quantity keys,
// what a product press adds to the order, the repeat of a check line, the
// category browser and the search, the rows the order lines are listed with,
// the swipe actions on a line, the separator line, the totals of both layouts
// and the value the screen closes with when it is left unsent.
//
// Both screens (the compact `MyNewOrder` and the wide `NewOrderExpanded`)
// call these on the page's own `newOrders`; the screens only draw what they
// answer. Two layouts differ in a few rules (search filter, totals, rows,
// removal); the functions take the layout where they do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Enums/VendorType.h"
#include "Models/Categories.h"
#include "Models/Checks.h"
#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "Utulity/ColorHex.h"

namespace OrderEntry {

enum class Layout { Compact, Wide };
// Where a product button was pressed.
enum class PressSource { Browser, Search };

// ---- quantity keypad -------------------------------------------------------

// The keys left to right; "" is the delete key.
inline constexpr std::array<const char*, 12> kKeypadKeys = {"",  ".", "1", "0", "9", "8",
                                                            "7", "6", "5", "4", "3", "2"};
// A key press: the delete key ("") empties the text, any other appends.
void pressKey(std::string& quantityText, const std::string& key);
// The quantity a product press takes: 1 for an empty text, nothing when the
// text does not read as a decimal number ("1.2.3", ".").
std::optional<double> quantityOf(const std::string& quantityText);

// Puts the quantity on the product, on its selected sub-products and on its
// selected extras; returns the same product.
Products& SetQuantity(Products& product, double quantity);

// ---- product press ---------------------------------------------------------

// Adds the line of a pressed product to the order: a copy of the catalogue's
// top-level product with the pressed one's id, the keypad's quantity, priced
// with the context's price tag, `selected` set. `quantityText` is emptied when
// a line was added. Answers the new line's index, nothing when the typed
// quantity is no number (the text then stays as it is).
// `CustomerID` is the context's customer for a search result of the compact
// screen, else 0.
std::optional<int> productPress(NewOrders& order, const Products& pressed, std::string& quantityText,
                                const TableInfo& info, Layout layout, PressSource source,
                                const std::vector<Products>& catalogue);
// Whether the compact screen opens the product page for a line just added
// (choices to make, or a weighed product whose page reads the scale).
bool needsProductPage(const Products& line, PressSource source);

// Repeats a check line: appends the line built from the first catalogue
// product with the item's product id (the item's note, label and extra texts,
// service type, amount and quantity; `CustomerID` the context's customer) and
// sets the item's id to 0 so that it happens once. Answers the new line's
// index; nothing (and no change) when the item has no id or the catalogue
// lacks the product.
std::optional<int> repeatLine(NewOrders& order, OrdersItem& item, const TableInfo& info,
                              const std::vector<Products>& catalogue);

// The separator line: appended at the end, numbered after the lines before it.
Order separatorLine(const NewOrders& order, const TableInfo& info, std::int64_t languageID);

// ---- category browser and search ----------------------------------------------

inline constexpr std::int64_t kFastMenuCategoryId = -999999;
// The button colour of a category without a (readable) colour.
inline constexpr Argb kDefaultCategoryColour = 0xFF49ABC9u;
inline constexpr Argb kSelectedCategoryColour = 0xFF006686u;
inline constexpr Argb kProductColour = 0xFF9E5500u;
inline constexpr Argb kSearchResultColour = 0xFFFF9900u;
inline constexpr Argb kCloseSearchColour = 0xFFE53935u;

// What the browser shows for the selected category.
struct BrowserView {
  bool topLevel = true;                       // a grid of categories (selected 0)
  std::vector<const Categories*> categories;  // the grid (top level) or the bar
  std::vector<const Products*> products;      // the product buttons (Product, SetMenu)
  std::int64_t selectedCategoryID = 0;        // the selection after this drawing
};
BrowserView browse(std::int64_t selectedCategoryID, const std::vector<Categories>& categories,
                   const std::vector<Products>& catalogue);
// The category the bar's back arrow selects.
std::int64_t backArrowTarget(std::int64_t selectedCategoryID, Layout layout,
                             const std::vector<Categories>& categories,
                             const std::vector<Products>& catalogue);
// The category to open at start: the first of the list when the branch wants
// it, else 0.
std::int64_t firstCategory(bool isOpenFirstCategory, const std::vector<Categories>& categories);
// A category button's colour: its own, the default for a missing, empty or
// unreadable text.
Argb categoryColour(const Categories& c);
// Upper case for display as the loaded language writes it (Turkish: "i" →
// "İ", "ı" → "I"; see displayUpper); lower case language-neutral.
std::string upper(const std::string& text);
std::string lower(const std::string& text);
// Products whose name holds the text once both are folded (Turkish letters
// and case ignored: Utulity::searchMatches); the compact screen
// also leaves out products without a category, of a stop-sale category and
// of another branch. Only products with a button (Product, SetMenu).
std::vector<const Products*> searchResults(const std::string& text, Layout layout,
                                           const std::vector<Products>& catalogue,
                                           const std::vector<Categories>& categories, std::int64_t branchID);
// Whether a product gets a button.
bool hasButton(const Products& p);

// ---- order lines ------------------------------------------------------------

inline constexpr Argb kRowWhite = 0xFFFFFFFFu;
inline constexpr Argb kRowOrange = 0xFFFFCC80u;
inline constexpr Argb kRowSelected = 0xFFBBDEFBu;
inline constexpr Argb kRowSelectedSub = 0xFFE3F2FDu;

// The fixed text of the separator row.
inline constexpr const char* kSeparatorText = "===========Seperator============";

// Screen texts the rows use (the user's language).
struct RowTexts {
  std::string note;   // "not"
  std::string treat;  // "ikram"
  // The chosen cooking, as the kitchen slip prints it: "pisirme" and the
  // degrees 1, 2, 3 ("az", "orta", "iyi").
  std::string cooking = "Pişirme";
  std::array<std::string, 3> cookNames = {"Az", "Orta", "İyi"};
  static RowTexts fromLocalization();
  bool operator==(const RowTexts&) const = default;
};

struct LineRow {
  bool separator = false;
  int lineIndex = 0;
  int subIndex = 0;                        // wide: the sub index a tap selects
  const Products* product = nullptr;       // the row's product (inside the order)
  const ProductTagGroup* group = nullptr;  // compact: the tag group it hangs under
  // The name block: `head` (indent), `small` (the tag group's name, drawn
  // smaller), `body` (the rest). The plain text is head + small + body.
  std::string head;
  std::string small;
  std::string body;
  std::string quantity;  // "2.5x Porsiyon"
  double amount = 0;
  Argb colour = kRowWhite;
  // Wide: whether price and remove are offered (parentID exactly 0);
  // compact: always.
  bool offersPriceAndRemove = true;

  std::string plainText() const { return head + small + body; }
  bool operator==(const LineRow&) const = default;
};

// Whether two rows show the same: equal but for their product and group.
bool sameOnScreen(const LineRow& a, const LineRow& b);

// The rows of all lines, line by line (compact screen).
std::vector<LineRow> compactRows(const NewOrders& order, std::int64_t languageID, const RowTexts& texts);
// `rows` (the compact rows drawn last) made the rows of `order` when only
// lines from `fromLine` on are new: the rows of the lines before it are kept
// (pointed at their products again: the order's lines may have moved) and
// the rows of the others are made. False, and a full `compactRows` is
// needed, when the kept rows do not fit the lines before `fromLine`.
bool compactRowsFrom(std::vector<LineRow>& rows, const NewOrders& order, int fromLine,
                     std::int64_t languageID, const RowTexts& texts);
// The rows of all lines (wide screen): the selected line's rows are marked.
std::vector<LineRow> wideRows(const NewOrders& order, std::int64_t languageID, const RowTexts& texts,
                              int selectedLineIndex, std::int64_t selectedCategoryID);
// The same for the wide rows drawn last (`rows`), as compactRowsFrom: the rows
// of the lines before `fromLine` are kept, so no line before it may have
// changed, nor its selection (the line selected before and the one selected
// now are at or after `fromLine`), nor the selected category.
bool wideRowsFrom(std::vector<LineRow>& rows, const NewOrders& order, int fromLine, std::int64_t languageID,
                  const RowTexts& texts, int selectedLineIndex, std::int64_t selectedCategoryID);
// A key for each of `rows` (as compactRows or wideRows made them) that stays
// with what the row shows while the order changes around it: the "uuid" of
// its line's main product and that of the row's own product, each counted
// where it repeats (two lines of one catalogue product are its first and its
// second). The keys of one list are unique.
std::vector<std::string> rowKeys(const std::vector<LineRow>& rows);
// The keys of the rows drawn last and what they were made of: given the
// next rows, rowKeys works out only the keys after the rows that stay as
// they were (a tap that adds a line at the end of a long order makes the
// keys of the new line's rows).
struct RowKeys {
  std::vector<std::string> keys;
  // Per row of the last rows given: its key differs from the key that was
  // in its place before.
  std::vector<char> changed;

  // Per row: its product's "uuid", whether it starts a line, and which of
  // its main product's lines that line is.
  struct Made {
    std::string uuid;
    bool starts = false;
    int line = 0;
  };
  std::vector<Made> made;
  std::unordered_map<std::string, int> lines;  // lines per main product, after the last row
};
void rowKeys(const std::vector<LineRow>& rows, RowKeys& keys);

// The name in the row's service type: the selected price map's name in the
// language (the first map when none is selected; "" without maps).
std::string serviceTypeName(const Products& p, std::int64_t languageID);
// `quantity` as a decimal with a fractional part, "x " and the service type.
std::string quantityText(const Products& p, std::int64_t languageID);

// ---- actions on lines ----------------------------------------------------------

enum class PriceOutcome { Applied, NotANumber, TooLow };
// The price swipe: the typed unit price (a "," reads as ".") must be above the
// line's current unit amount (amount / quantity); then amount = price ×
// quantity. The line is unchanged otherwise.
PriceOutcome applyUnitPrice(Products& line, std::string text);

// The treat: the line's main product gets the reason, status 2 and amount 0;
// it and `also` (the swiped row's product on the compact screen, the panel's
// product on the wide one) get status 2 down two levels of sub-products.
void applyTreat(Products& main, Products* also, const std::string& reason);

// Compact removal: the line goes and the rest are numbered 0, 1, 2, ...
void removeLineCompact(NewOrders& order, int lineIndex);

// The wide screen's selection: a line, and a sub-product of it.
struct Selection {
  int lineIndex = 0;
  int subIndex = 0;
  bool sub = false;  // the panel shows the line's sub-product at subIndex
};
// Wide removal: the line goes, numbers stay. A selection at or after the
// removed line moves up by one; when the selected line itself goes, the panel
// shows the main product of the line before it. The index never leaves the
// list (0 when the order is empty).
void removeLineWide(NewOrders& order, int lineIndex, Selection& selection);
// The product the wide screen's panel shows; nullptr when the order is empty.
Products* selectedProduct(NewOrders& order, const Selection& selection);
// The selection a tap on a row makes.
Selection selectionForRow(const NewOrders& order, const LineRow& row);

// Moves the line at i one place up / down; numbers stay. Nothing at the ends.
void spliceup(std::vector<Order>& lines, int i);
void splicedown(std::vector<Order>& lines, int i);

// ---- totals --------------------------------------------------------------------

double CalculatePriceSubTotalCompact(const Products& p, int depth);
double CalculatePriceSubTotalWide(const Products& p);
double CalculatePriceTotal(const std::vector<Order>& lines, Layout layout);

// ---- leaving ----------------------------------------------------------------------

// The value the screen closes with when it is left without sending: 0 for
// tables, take-away, package orders and a context without a vendor type, −1
// for a quick sale.
int backResult(VendorType type);
// Whether leaving without sending would lose lines: the order holds a line
// that is not a separator.
bool hasUnsentLines(const NewOrders& order);

}  // namespace OrderEntry
