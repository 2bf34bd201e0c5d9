/*
 * Supplies do-nothing defaults for the page hooks: the coroutine hooks finish at once and the
 * queries answer empty text or false. Only initState and afterFirstFrame leave a trace, one flag
 * each, so an override that skips the base call leaves its flag as it was.
 */
#include "Pages/BaseScreen.h"

BaseScreen::BaseScreen(QWidget* parent) : Page(parent) {}
BaseScreen::~BaseScreen() = default;

void BaseScreen::initState() { started_ = true; }
void BaseScreen::afterFirstFrame() { afterFirstFrameDone_ = true; }
void BaseScreen::dispose() {}

void BaseScreen::onReceiveMessage(const hub::HubArgs&) {}
// The co_return is what makes this body a coroutine; with empty braces the function would run off
// its end without returning a Task.
QCoro::Task<> BaseScreen::dispatch(MessagingData) { co_return; }
void BaseScreen::onLogOutConnection(const hub::HubArgs&) {}
QCoro::Task<> BaseScreen::forcedLogout() { co_return; }
QCoro::Task<> BaseScreen::openDrawer() { co_return; }
QCoro::Task<> BaseScreen::checkVersion() { co_return; }
QCoro::Task<> BaseScreen::callermessage(QWidget*) { co_return; }
void BaseScreen::onWindowClose() {}
void BaseScreen::onTrayIconMouseDown() {}
void BaseScreen::onTrayMenuItemClick(const std::string&) {}
std::string BaseScreen::windowTitle() { return {}; }
std::string BaseScreen::trayToolTip() { return {}; }
bool BaseScreen::isRegisterHolder() { return false; }
QCoro::Task<> BaseScreen::_initTray() { co_return; }
QCoro::Task<> BaseScreen::_init() { co_return; }
QCoro::Task<> BaseScreen::routePushNotification() { co_return; }
void BaseScreen::listenerMessage() {}
void BaseScreen::openSplash() {}
QCoro::Task<> BaseScreen::openCashier(TableInfo) { co_return; }
QCoro::Task<> BaseScreen::zReport() { co_return; }
QCoro::Task<> BaseScreen::handleMessageRecord(MessagingData) { co_return; }
void BaseScreen::showCallerSnack(QWidget*) {}
