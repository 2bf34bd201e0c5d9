#include "Pages/shell/Home.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Data/HomeRemoteHelp.h"
#include "Data/RestApi.h"
#include "LoadingScreen.h"
#include "Models/Announcement.h"
#include "Models/Message.h"
#include "Pages/day/DayRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/floor/FloorRoutes.h"
#include "Pages/kitchen/KitchenRoutes.h"
#include "Pages/messages/MessagesRoutes.h"
#include "Pages/reports/ReportsRoutes.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/PinPad.h"
#include "Pages/shell/ShellRoutes.h"
#include "Pages/till/TillRoutes.h"
#include "Pages/widgets/NotAvailable.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Utulity/ColorHex.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

namespace {

// The body: "assets/images/contact_bg.jpg" covering the page.
class HomeBody final : public QWidget {
  Q_OBJECT
 public:
  explicit HomeBody(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("homeBody"));
    background_.load(AppLocalizations::assetRoot() + QStringLiteral("/images/contact_bg.jpg"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (background_.isNull()) {
      p.fillRect(rect(), QColor(0xEC, 0xEF, 0xF1));
      return;
    }
    const QPixmap scaled =
        background_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
  }

 private:
  QPixmap background_;
};

QColor qcolour(const std::string& hex, QColor fallback) {
  if (hex.empty()) return fallback;
  try {
    return toQColor(HexColor::fromHex(hex));
  } catch (const std::exception&) {
    return fallback;
  }
}

bool granted(std::int64_t menuId) {
  return menuId == MenuId::None || PermissionControl().isAccessMenu(session().user().userRole, menuId);
}

// The page a tile opens; a page the router does not offer is answered by its
// "not available" dialog over the Home page.
Page* tilePage(QWidget* from, Page* page) {
  if (!page) widgets::showNotAvailable(from);
  return page;
}

// Shows `page` over `from` and waits until it is closed; false when there is
// no page or `from` is in no navigator (the page is then deleted).
QCoro::Task<bool> showOver(QWidget* from, Page* page) {
  if (!page) co_return false;
  Navigator* nav = Navigator::of(from);
  if (!nav) {
    delete page;
    co_return false;
  }
  co_await nav->push(from, page);
  co_return true;
}

}  // namespace

HomeState::HomeState() {
  setObjectName(QStringLiteral("homePage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The app bar: the user and branch, the announcements button at its end.
  // Home is the first page of the session: nothing to go back to.
  auto* appBar = new AppBar(this, QStringLiteral("homeTitleBar"), QString(), QStringLiteral("homeBack"),
                            QStringLiteral("homeTitle"));
  appBar->back()->hide();
  titleBar_ = appBar;
  QHBoxLayout* bar = appBar->row();
  bar->setContentsMargins(12, 4, 12, 4);
  title_ = appBar->title();
  announcementsButton_ = new QToolButton(titleBar_);
  announcementsButton_->setObjectName(QStringLiteral("homeAnnouncements"));
  announcementsButton_->setMinimumSize(48, 48);
  announcementsButton_->setAutoRaise(true);
  connect(announcementsButton_, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openAnnouncements(), "Home.openAnnouncements"); });
  bar->addWidget(announcementsButton_);
  column->addWidget(titleBar_);

  // Body: the tiles scrolling over the background, the version line at the bottom.
  auto* body = new HomeBody(this);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(5, 5, 5, 5);
  auto* scroll = new QScrollArea(body);
  scroll->setObjectName(QStringLiteral("homeTiles"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(
      sheet::background(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"), Qt::transparent));
  tilesHost_ = new QWidget(scroll);
  tilesHost_->setObjectName(QStringLiteral("homeTileGrid"));
  grid_ = new QGridLayout(tilesHost_);
  grid_->setSpacing(5);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setAlignment(Qt::AlignTop);
  for (int c = 0; c < 12; ++c) grid_->setColumnStretch(c, 1);
  scroll->setWidget(tilesHost_);
  bodyColumn->addWidget(scroll, 1);
  version_ = new QLabel(body);
  version_->setObjectName(QStringLiteral("homeVersion"));
  version_->setTextFormat(Qt::PlainText);
  version_->setAlignment(Qt::AlignCenter);
  QFont vf = version_->font();
  vf.setPointSizeF(fontB.size - 3);
  version_->setFont(vf);
  bodyColumn->addWidget(version_);
  column->addWidget(body, 1);

  span_ = columnSpan(width());
  redraw();
  initState();  // the base screen's start step
}

HomeState::~HomeState() = default;

int HomeState::columnSpan(int width) {
  if (width < 768) return 6;   // extra-small and small
  if (width < 992) return 4;   // medium
  if (width < 1200) return 3;  // large
  return 2;                    // extra-large
}

std::vector<HomeTile> HomeState::menu() const {
  std::vector<HomeTile> tiles = {
      {"pos", Icon::Table, MenuId::Pos, QColor(0x43, 0xA0, 0x47)},
      {"mars", Icon::FireUp, MenuId::FireUp, QColor(0xF5, 0x7C, 0x00)},
      {"bildirimler", Icon::Notifications, MenuId::Notifications, QColor(0xE5, 0x39, 0x35)},
      {"paket_servis", Icon::Delivery, MenuId::PackageService, QColor(0x1E, 0x88, 0xE5)},
      {"raporlar", Icon::BarChart, MenuId::Reports, QColor(0x8E, 0x24, 0xAA)},
      {"kasa", Icon::PointOfSale, MenuId::CaseMenu, QColor(0x6D, 0x4C, 0x41)},
      {"gunislemleri", Icon::Sun, MenuId::Periods, QColor(0xFB, 0xC0, 0x2D)},
      {"sira_matik", Icon::Numbers, MenuId::SequenceMatic, QColor(0x00, 0x89, 0x7B)},
      {"mutfak_ekrani", Icon::SoupKitchen, MenuId::KitchenDisplay, QColor(0xD8, 0x1B, 0x60)},
      {"kullanici_degistir", Icon::SwitchAccount, MenuId::None, QColor(0x39, 0x49, 0xAB)},
      {"ayarlar", Icon::Settings, MenuId::None, QColor(0x54, 0x6E, 0x7A)},
      {"uzaktan_yardim", Icon::Download, MenuId::None, QColor(0x00, 0xAC, 0xC1)},
      {"destek_talebi", Icon::Support, MenuId::None, QColor(0x7C, 0xB3, 0x42)},
      {"iletisim", Icon::Mail, MenuId::None, QColor(0x5E, 0x35, 0xB1)},
      {"cikis", Icon::Logout, MenuId::None, QColor(0xC6, 0x28, 0x28)},
  };
  for (HomeTile& t : tiles) t.granted = granted(t.menuId);
  return tiles;
}

QToolButton* HomeState::tileButton(const QString& key) const {
  return tilesHost_->findChild<QToolButton*>(QStringLiteral("homeTile_") + key);
}

void HomeState::resizeEvent(QResizeEvent* e) {
  BaseScreen::resizeEvent(e);
  const int span = columnSpan(e->size().width());
  if (span != span_) {
    span_ = span;
    rebuildTiles();
  }
}

bool HomeState::hasUnread() const {
  for (const Announcement& a : session().announcements())
    if (!a.isRead) return true;
  return false;
}

void HomeState::redraw() {
  const Users& u = session().user().user;
  title_->setText(QString::fromStdString(u.name + " " + u.surname + " | " + u.branchName));
  const QColor primary = qcolour(session().user().theme.primaryColor, QColor(0x67, 0x3A, 0xB7));
  titleBar_->setStyleSheet(theme::bar(QStringLiteral("homeTitleBar"), primary));
  const bool unread = hasUnread();
  announcementsButton_->setProperty("unread", unread);
  icons::set(announcementsButton_, Icon::Mail, theme::kIconTile,
             unread ? QColor(QString::fromLatin1(kUnreadIconColour)) : palette::textOn(primary));
  version_->setText(QStringLiteral("Windows ") + QString::fromLatin1(kVersion) + QStringLiteral(" - ") +
                    QString::fromStdString(u.userName));
  rebuildTiles();
}

void HomeState::rebuildTiles() {
  ui::clearLayout(grid_, ui::Old::Detached);
  const int span = span_ > 0 ? span_ : 6;
  const int perRow = 12 / span;
  const std::vector<HomeTile> tiles = menu();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const HomeTile& t = tiles[i];
    auto* b = new QToolButton(tilesHost_);
    b->setObjectName(QStringLiteral("homeTile_") + t.key);
    b->setProperty("granted", t.granted);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setText(AppLocalizations::of(t.key));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(110);
    const QColor c = t.granted ? t.colour : QColor(QString::fromLatin1(kGrey));
    b->setProperty("tileColour", c.name());
    // The label (and icon) in black or white, whichever reads on the tile.
    const QColor fg = palette::textOn(c);
    icons::set(b, t.icon, theme::kIconTile, fg);
    b->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: %2; border-radius: 6px; "
                                    "font-size: %3pt; padding: 8px; }")
                         .arg(c.name(), palette::css(fg))
                         .arg(fontW.size));
    const QString key = t.key;
    connect(b, &QToolButton::clicked, this, [this, key] { ui::spawn(this, onTile(key), "Home.onTile"); });
    const int row = static_cast<int>(i) / perRow;
    const int col = (static_cast<int>(i) % perRow) * span;
    grid_->addWidget(b, row, col, 1, span);
  }
}

QCoro::Task<> HomeState::pushAndRedraw(Page* page) {
  QCoro::Task<bool> shown = showOver(this, page);
  if (!co_await std::move(shown)) co_return;
  redraw();
}

QCoro::Task<> HomeState::onTile(QString key) {
  // Gated tiles test the role again on every tap.
  for (const HomeTile& t : menu()) {
    if (t.key != key) continue;
    if (!granted(t.menuId)) {
      Dialogs::showNoRight(this);
      co_return;
    }
    break;
  }
  if (key == "pos") {
    // The floor is opened through its own hop; the page redraws once it is
    // on top again (see afterFirstFrame).
    wing::FloorRoutes::current().openPos(this);
  } else if (key == "mars") {
    co_await pushAndRedraw(tilePage(this, wing::KitchenRoutes::current().fireUpPage()));
  } else if (key == "bildirimler") {
    co_await openNotifications();
  } else if (key == "paket_servis") {
    co_await pushAndRedraw(tilePage(this, wing::DeliveryRoutes::current().packageServicePage()));
  } else if (key == "raporlar") {
    co_await pushAndRedraw(tilePage(this, wing::ReportsRoutes::current().reportsPage()));
  } else if (key == "kasa") {
    co_await pushAndRedraw(tilePage(this, wing::TillRoutes::current().caseMenuPage()));
  } else if (key == "gunislemleri") {
    co_await pushAndRedraw(tilePage(this, wing::DayRoutes::current().periodsPage()));
  } else if (key == "sira_matik") {
    co_await pushAndRedraw(tilePage(this, wing::KitchenRoutes::current().sequenceMaticPage()));
  } else if (key == "mutfak_ekrani") {
    co_await pushAndRedraw(tilePage(this, wing::KitchenRoutes::current().kitchenDisplayPage()));
  } else if (key == "kullanici_degistir") {
    co_await userSwitch();
  } else if (key == "ayarlar") {
    co_await pushAndRedraw(tilePage(this, wing::ShellRoutes::current().settingsPage()));
  } else if (key == "uzaktan_yardim") {
    remoteHelp();
  } else if (key == "destek_talebi") {
    co_await pushAndRedraw(tilePage(this, wing::MessagesRoutes::current().ticketPage()));
  } else if (key == "iletisim") {
    co_await pushAndRedraw(tilePage(this, wing::ShellRoutes::current().contactPage()));
  } else if (key == "cikis") {
    exitApp();
  }
}

// ---- first frame -----------------------------------------------------------

void HomeState::afterFirstFrame() {
  // The Home page's own work runs before the base screen's.
  ui::spawn(this, getannouncement(), "Home.getannouncement");
  ui::spawn(this, startWork(), "Home.startWork");
  // Registered with the page: it ends when the page closes.
  session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) { onHubMessage(args); });
  // Pages opened through hops that hand back no answer (the floor): redraw
  // whenever the Home page is on top again (until it closes, see dispose).
  if (Navigator* nav = Navigator::of(this)) {
    onTopAgain_ = connect(nav, &Navigator::pagesChanged, this, [this, nav] {
      if (nav->top() == this) redraw();
    });
  }
  BaseScreen::afterFirstFrame();
}

QCoro::Task<> HomeState::startWork() {
  ui::spawn(this, openBoard(),
            "Home.openBoard");  // the board is pushed at once; the page redraws when it closes
  if (session().user().user.isActivePinPad) co_await openPinPad();
}

QCoro::Task<> HomeState::openBoard() {
  // Opened by itself, not by a tap: a board the router does not offer is
  // left out without a dialog.
  if (granted(MenuId::SequenceMatic)) {
    if (Page* board = wing::KitchenRoutes::current().sequenceMaticPage()) co_await pushAndRedraw(board);
  } else if (granted(MenuId::KitchenDisplay)) {
    if (Page* kitchen = wing::KitchenRoutes::current().kitchenDisplayPage()) co_await pushAndRedraw(kitchen);
  }
}

void HomeState::onHubMessage(const hub::HubArgs& args) {
  MessagingData message;
  try {
    message = MessagingData::fromArguments(args);
  } catch (const std::exception& e) {
    SignalR::console(std::string("Home: undecodable hub message dropped: ") + e.what());
    return;
  }
  if (message.ProcessType == ProcessTypes::NewAnnouncement) announcementReload_.request();
}

// ---- announcements ---------------------------------------------------------

QCoro::Task<> HomeState::getannouncement() {
  ApiResult r = co_await RestApi().ownedBy(this).get("/api/announcement/all?isNotRead=1");
  // A failed request keeps the previous list and opens nothing: reopening the
  // reader from a stale list would loop for as long as the back office is
  // out of reach.
  bool loaded = false;
  if (r.result) {
    try {
      session().setAnnouncements(r.result.readList<Announcement>());
      loaded = true;
    } catch (const std::exception& e) {
      SignalR::console(std::string("Home: unreadable announcements: ") + e.what());
    }
  }
  // One reader at a time, for the first unread announcement not put aside.
  if (loaded && !readerOpen_) {
    for (const Announcement& a : session().announcements()) {
      if (a.isRead || putAside_.count(a.id)) continue;
      ui::spawn(this, openReader(a.id), "Home.openReader");
      break;
    }
  }
  redraw();
}

QCoro::Task<> HomeState::openReader(std::int64_t id) {
  if (!Navigator::of(this)) co_return;
  // One reader at a time: a new-announcement message while one is open is
  // picked up when it closes.
  readerOpen_ = true;
  QCoro::Task<bool> read = wing::MessagesRoutes::current().readAnnouncement(this, id);
  const bool closed = co_await std::move(read);
  readerOpen_ = false;
  if (!closed) putAside_.insert(id);  // the back arrow: not read, but not to come back at once
  ui::spawn(this, getannouncement(), "Home.getannouncement");
}

QCoro::Task<> HomeState::openAnnouncements() {
  QCoro::Task<> shown = wing::MessagesRoutes::current().openAnnouncements(this);
  co_await std::move(shown);
  ui::spawn(this, getannouncement(), "Home.getannouncement");
}

// ---- messages --------------------------------------------------------------

QCoro::Task<> HomeState::openNotifications() {
  QCoro::Task<bool> shown =
      showOver(this, tilePage(this, wing::MessagesRoutes::current().notificationsPage()));
  if (!co_await std::move(shown)) co_return;
  co_await loadMessageCount();
}

QCoro::Task<> HomeState::loadMessageCount() {
  ApiResult r = co_await RestApi().ownedBy(this).post(std::nullopt, "/api/message/count");
  // A failed or unreadable count leaves the number as it was.
  const std::optional<int> count = unreadMessageCount(r);
  if (!count) co_return;
  session().editUser()->user.unReadMessageCount = *count;
  redraw();
}

// ---- PIN pad ---------------------------------------------------------------

QCoro::Task<> HomeState::openPinPad() {
  if (!session().user().user.isActivePinPad || session().user().user.isOpenPinPad) co_return;
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  co_await wing::whilePinPadOpen([this, nav]() -> QCoro::Task<> { co_await nav->push(this, new PinPad()); });
  // The PIN pad may have switched the session: rebuild the tiles for the
  // role of the user now logged in.
  redraw();
}

// ---- user switch, remote help, exit ----------------------------------------

QCoro::Task<> HomeState::userSwitch() {
  if (switching_) co_return;  // a second tap while the switch runs does nothing
  switching_ = true;
  {
    // The overlay goes however the wait ends: the switch ran, or this page
    // closed under it (the session still ends: only the page's wait stops).
    LoadingScreen::instance().show(this);
    struct OverlayShown {
      ~OverlayShown() { LoadingScreen::instance().hide(); }
    } overlay;
    QCoro::Task<void> ending = session().endSession();
    co_await ui::owned(this, std::move(ending));
    co_await TaskRunner::instance().delay(std::chrono::seconds(1), this);
  }
  switching_ = false;
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  // The login page takes the place of every page of the session: the Home
  // page closes, and its end step stops its tray and window listeners.
  nav->pushAndRemoveAll(new LoginPage(true, true));
}

void HomeState::remoteHelp() {
  HomeRemoteHelp::start(session().user().user, session().userCredentials());
}

void HomeState::exitApp() {
  Utulity::close();
}

void HomeState::dispose() {
  disconnect(onTopAgain_);
  BaseScreen::dispose();
}

#include "Home.moc"
