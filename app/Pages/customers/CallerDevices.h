// The company's caller-ID devices as the back office knows them, one card per
// device (name, model, serial number), each with a "test_gonder" button that
// asks the back office for a test call of that device from the fixed number
// 5555555555 on line 1. Opened from the settings menu with an empty list; the
// devices load after the first frame. A failed load shows its message and
// leaves the page without cards.
//
//   nav->push(this, new CallerDevices({}));
//
// Widgets: "callerDevicesBar"; per card i "callerDeviceCard_<i>",
// "callerDeviceName_<i>", "callerDeviceModel_<i>", "callerDeviceSerial_<i>",
// "callerDeviceTest_<i>".
#pragma once

#include <QBoxLayout>
#include <memory>
#include <vector>

#include "Data/CallerListRows.h"
#include "Models/Customers.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

class CallerDevicesState final : public Page {
  Q_OBJECT
 public:
  explicit CallerDevicesState(std::vector<CallerIdGroup> devices);

  const std::vector<CallerIdGroup>& devices() const { return devices_; }
  // Loads the company's devices; the answer replaces the cards.
  QCoro::Task<> get_cash_register();
  // The card of one device.
  QWidget* getList(const callers::DeviceRow& device, QWidget* parent);
  // The test call of the device at `index`.
  QCoro::Task<> sendTest(int index);

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void redraw();
  void placeDetails();
  // The model and serial number side by side on a wide page, else one under the other.
  QBoxLayout::Direction direction() const;

  std::vector<CallerIdGroup> devices_;
  QWidget* body_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<callers::DeviceRow>> list_;
};

using CallerDevices = CallerDevicesState;
