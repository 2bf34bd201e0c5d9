// The Home page: the menu every user reaches after the login, under every
// other page of the session.
//
// - Fifteen tiles in a responsive grid of 12 columns (a tile spans 6 columns
//   on extra-small and small windows, 4 on medium, 3 on large and 2 on extra-
//   large ones). Tiles 1 to 9 are gated by a menu id of the role: greyed when
//   it is not granted, and tested again on every tap. Tiles are rebuilt on
//   every draw, so they follow the user that a PIN pad switched to.
// - After the first frame, in this order and before the base screen's own
//   work: the unread announcements are asked for (and shown one after
//   another), the order-ready board (menu 145) or else the kitchen display
//   (menu 143) opens, the PIN pad opens when the user works with one, and a
//   "ReceiveMessage" handler asks for the announcements again on a
//   NewAnnouncement message.
// - The user switch, remote help and exit tiles.
//
// The pages behind the tiles are reached through their wings' routes
// (Pages/<wing>/<Wing>Routes.h); a tile whose page is not available shows so
// in a dialog.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "style/Icons.h"

#ifndef Q_MOC_RUN
#include <coroutine>
#endif

#include <qcoro/qcorotask.h>

#include <QColor>
#include <QString>

// Navigator before the base screen: Page.h needs it complete.
#include "Pages/shell/BaseScreen.h"
#include "platform/hub/HubConnection.h"
#include "ui/Navigator.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

// One tile of the Home menu.
struct HomeTile {
  QString key;              // the label's localisation key; also names the tile
  Icon icon;                // drawn above the label
  std::int64_t menuId = 0;  // 0: always available
  QColor colour;            // the tile's own colour
  bool granted = true;
};

class HomeState final : public BaseScreen {
  Q_OBJECT
 public:
  HomeState();
  ~HomeState() override;

  // The announcement reloads the hub asks for: one in flight, at most one queued.
  const ui::Coalescer& announcementReloads() const { return announcementReload_; }

  // The tiles for the current user, in menu order, each with its grant.
  std::vector<HomeTile> menu() const;
  // A tap on the tile of that key (what the tile's button runs).
  QCoro::Task<> onTile(QString key);

  // Asks for the unread announcements and shows the first unread one that
  // the user has not put aside; when its reader closes, asks again. A reader
  // left by its back arrow puts that announcement aside: it is not opened by
  // itself again while this page lives (the envelope still offers it). A
  // failed request keeps the previous list and opens nothing.
  QCoro::Task<> getannouncement();
  // The PIN-pad lock: opens the PIN pad when the user has one and none is open.
  QCoro::Task<> openPinPad();
  // The user switch: overlay, session emptied, hub handlers removed and the
  // hub stopped and cleared, 1 s, then the login page over this page.
  QCoro::Task<> userSwitch();
  // Starts the remote-help program.
  void remoteHelp();
  // Forgets the user and ends the program.
  void exitApp();

  // The handler of "ReceiveMessage" registered after the first frame.
  void onHubMessage(const hub::HubArgs& args);

  // Columns of 12 that a tile spans at this window width.
  static int columnSpan(int width);
  static constexpr const char* kGrey = "#BDBDBD";
  static constexpr const char* kUnreadIconColour = "#FF5722";  // deep orange

  // Widgets (tests).
  QToolButton* tileButton(const QString& key) const;
  QToolButton* announcementsButton() const { return announcementsButton_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* versionLabel() const { return version_; }
  int currentSpan() const { return span_; }

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  // A language load shows the tiles in the new language.
  void retranslate() override { redraw(); }
  void resizeEvent(QResizeEvent* e) override;
  // The Home page is the root of the session: a back action never leaves it.
  bool onBackRequested() override { return false; }

 private:
  void redraw();
  void rebuildTiles();
  QCoro::Task<> pushAndRedraw(Page* page);
  QCoro::Task<> openBoard();
  QCoro::Task<> startWork();
  QCoro::Task<> openReader(std::int64_t id);
  QCoro::Task<> openNotifications();
  QCoro::Task<> loadMessageCount();
  QCoro::Task<> openAnnouncements();
  bool hasUnread() const;

  QWidget* titleBar_ = nullptr;
  QLabel* title_ = nullptr;
  QToolButton* announcementsButton_ = nullptr;
  QWidget* tilesHost_ = nullptr;
  QGridLayout* grid_ = nullptr;
  QLabel* version_ = nullptr;
  int span_ = 0;
  bool readerOpen_ = false;
  std::set<std::int64_t> putAside_;  // announcements whose reader was left unread
  bool switching_ = false;
  // The redraw when the page is on top again; it ends when the page closes.
  QMetaObject::Connection onTopAgain_;
  // Announcement reloads the hub asks for, folded while one runs.
  ui::Coalescer announcementReload_{this, [this] { return getannouncement(); }, "Home.getannouncement"};
};
using MyHomePage = HomeState;
