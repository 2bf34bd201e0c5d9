// The filter of the floor's package list: one courier ("Tüm Kullanıcılar
// Getir" or the courier picker), one platform ("Pazar Yeri"), one branch
// ("Şube", the branches the list has seen) and "Sadece İptalleri Göster".
// Every control writes the parameter at once; the page hands it back however
// it closes, and sends nothing.
//
//   auto v = co_await Navigator::of(this)->push(this, new FilterPosPackage(filter));
//   filter = v->value<FilterPosPackageParameter>();
//
// Object names: "filterPosPackage", "filterPosPackageBarBack", "filterAllUsers",
// "filterUser", "filterPlatform", "filterBranch", "filterOnlyCancelled".
#pragma once

#include "Models/PackageFilter.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QCheckBox;
class QComboBox;
class QPushButton;

class FilterPosPackage final : public Page {
  Q_OBJECT
 public:
  explicit FilterPosPackage(FilterPosPackageParameter parameter);

  const FilterPosPackageParameter& parameter() const { return parameter_; }
  QCoro::Task<> SelectCarrierUser();

 protected:
  bool onBackRequested() override;

 private:
  void redraw();
  void close();

  FilterPosPackageParameter parameter_;
  QPushButton* user_ = nullptr;
  QComboBox* platform_ = nullptr;
  QComboBox* branch_ = nullptr;
  QCheckBox* cancelled_ = nullptr;
};

Q_DECLARE_METATYPE(FilterPosPackageParameter)
