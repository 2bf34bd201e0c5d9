// The detail of a package order: who it goes to (customer, phone numbers,
// address) and its notes. Read only; the phone numbers are buttons that dial.
//
//   nav->push(this, new PackageServiceDetail(detail));   // closes without an answer
#pragma once

#include <QString>

#include "Models/VendorOrderDetail.h"
#include "ui/Navigator.h"

class QGridLayout;
class QWidget;

class PackageServiceDetailState final : public Page {
  Q_OBJECT
 public:
  explicit PackageServiceDetailState(VendorOrderDetail detail);

  const VendorOrderDetail detail;

  // The number the phone button dials: the phone, a comma and the extension.
  static std::string phoneWithExtension(const Customers& customer);

 private:
  int row_ = 0;
  void heading(QGridLayout* grid, QWidget* host, const QString& text);
  QWidget* line(QGridLayout* grid, QWidget* host, const QString& label, const QString& value,
                const QString& name);
};

using PackageServiceDetail = PackageServiceDetailState;
