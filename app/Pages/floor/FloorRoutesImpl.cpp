#include "Pages/floor/FloorRoutesImpl.h"

#include <QVariant>

#include "Pages/floor/ChooseTableGrid.h"
#include "Pages/floor/Pos.h"
#include "ui/Navigator.h"

template <>
wing::FloorRoutes& ui::RouteSlot<wing::FloorRoutes>::processDefault() {
  static wing::FloorRoutesImpl routes;
  return routes;
}

namespace wing {

void FloorRoutesImpl::openPos(QWidget* from) {
  if (Navigator* nav = Navigator::of(from)) nav->push(new MyPos);
}

QCoro::Task<std::optional<Tables>> FloorRoutesImpl::chooseTable(QWidget* from, std::int64_t currentTableId,
                                                                bool onlyEmptyTables, std::string title) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> chosen =
      co_await nav->push(new PopUp::ChooseTable(currentTableId, onlyEmptyTables, QString::fromStdString(title)));
  if (!chosen || !chosen->canConvert<Tables>()) co_return std::nullopt;
  co_return chosen->value<Tables>();
}

}  // namespace wing
