// The app's one icon set: the Material Icons font (Debian package
// fonts-material-design-icons-iconfont), drawn at the size a control asks for.
// Every icon of the screens comes from here; no emoji.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QLabel;

enum class Icon : char16_t {
  Add = 0xe145,
  ArrowBack = 0xe5c4,
  ArrowDown = 0xe5db,
  ArrowUp = 0xe5d8,
  Backspace = 0xe14a,
  BarChart = 0xe26b,
  Campaign = 0xef49,
  Cancel = 0xe5c9,
  Check = 0xe5ca,
  Child = 0xeb41,
  Close = 0xe5cd,
  CreditCard = 0xe870,
  Delivery = 0xea72,
  Edit = 0xe3c9,
  Factory = 0xebbc,
  Filter = 0xe152,
  FireUp = 0xef55,
  Help = 0xe8fd,
  Home = 0xe88a,
  Hourglass = 0xe88b,
  Info = 0xe88e,
  Inventory = 0xe179,
  List = 0xe896,
  Lock = 0xe897,
  Mail = 0xe158,
  Menu = 0xe5d2,
  MoreVert = 0xe5d4,
  Notifications = 0xe7f4,
  Payments = 0xef63,
  Person = 0xe7fd,
  Phone = 0xe0cd,
  Place = 0xe55f,
  PlayArrow = 0xe037,
  PointOfSale = 0xf17e,
  Print = 0xe8ad,
  Receipt = 0xef6e,
  Refresh = 0xe5d5,
  Remove = 0xe15b,
  Save = 0xe161,
  Search = 0xe8b6,
  Send = 0xe163,
  Sun = 0xe430,
  SwapHoriz = 0xe8d4,
  Table = 0xeac6,
  Timer = 0xe425,
  TrendingUp = 0xe8e5,
  Undo = 0xe166,
  Warehouse = 0xebb8,
  Warning = 0xe002,
  Error = 0xe000,
  Storefront = 0xea12,
  Stop = 0xe047,
  Group = 0xe7ef,
  Business = 0xe0af,
  ShoppingBasket = 0xe8cb,
  Settings = 0xe8b8,
  Support = 0xf0e2,
  Download = 0xe2c4,
  Logout = 0xe9ba,
  Notes = 0xe26c,
  Kitchen = 0xeb47,
  Sync = 0xe627,
  Numbers = 0xeac7,
  ArrowOutward = 0xf1e1,
  MoveDown = 0xe85c,
  SwitchAccount = 0xe9ed,
  SoupKitchen = 0xe7d3,
  RestaurantMenu = 0xe561,
  MailOutline = 0xe0e1,
  Link = 0xe157,
  PinDrop = 0xe55e,
  Chat = 0xe0c9,
  Calendar = 0xe935,  // calendar_today
  Cable = 0xefe6,
  WifiOff = 0xe648,
  Scale = 0xeb5f,
};

namespace icons {

// The icon font's family ("Material Icons"); loads it on first use from the
// system's fonts. Empty when the font is not installed.
QString family();

// True when the icon font is available.
bool available();

// The font that draws icons `px` logical pixels high.
QFont font(int px);

// The character of an icon in the icon font.
inline QString glyph(Icon i) {
  return QString(QChar(static_cast<char16_t>(i)));
}

// The icon drawn `px` logical pixels square in that colour (sharp on high-DPI
// screens).
QPixmap pixmap(Icon i, int px, const QColor& colour);
QIcon icon(Icon i, int px, const QColor& colour);

// Gives a button that icon at `px` in that colour (the button keeps its text,
// if any, beside it).
void set(QAbstractButton* b, Icon i, int px, const QColor& colour);

// A label showing only the icon.
void set(QLabel* l, Icon i, int px, const QColor& colour);

}  // namespace icons
