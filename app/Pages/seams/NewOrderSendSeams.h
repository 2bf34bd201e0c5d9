// Pages that the order-entry send chain and its app bar open and that other
// parts of the app build (customers and addresses, price lists, the delivery
// note, the table-grid picker). The file that builds a page fills its slot
// once at load time, as PageSeams.h shows:
//
//   static const bool kWired = [] {
//     NewOrderSendSeams::changePriceList = [](QWidget* from) -> QCoro::Task<std::optional<int>> { ... };
//     return true;
//   }();
//
// An empty slot opens nothing: the caller goes on as if the page had been
// left by its back arrow.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "Models/Customers.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/Tables.h"

class QWidget;

namespace NewOrderSendSeams {

// The customer search in selection mode (`query` carries the mode, the
// vendor type and whether to ask for an address). Answers the chosen
// customer; a customer with id 0 when it was left without a choice.
inline std::function<QCoro::Task<Customers>(QWidget* from, Customers query)> customerSearch;

// The address picker of a customer: the chosen address, nullopt for none.
inline std::function<QCoro::Task<std::optional<CustomerAddress>>(
    QWidget* from, std::int64_t customerId, std::int64_t addressId, std::string tableName,
    std::vector<CustomerAddress> addresses)>
    chooseAddress;

// The price-list chooser: the chosen price tag id, nullopt for none.
inline std::function<QCoro::Task<std::optional<int>>(QWidget* from)> changePriceList;

// The delivery-note pop-up of take-away and package orders: the edited
// parameter, nullopt when it was closed.
inline std::function<QCoro::Task<std::optional<DeliveryNoteParameter>>(QWidget* from, DeliveryNoteParameter parameter,
                                                                       double orderTotal)>
    deliveryNote;

// Stands in for the table-grid picker (PopUp::ChooseTable) when set: the
// chosen table, nullopt for its back arrow. Empty: the picker page opens.
inline std::function<QCoro::Task<std::optional<Tables>>(QWidget* from, std::int64_t currentTableId, bool onlyEmptyTables,
                                                        std::string title)>
    chooseTable;

}  // namespace NewOrderSendSeams
