// Customers and addresses as page answers (QVariant).
#pragma once

#include <QMetaType>

#include "Models/Customers.h"

Q_DECLARE_METATYPE(Customers)
Q_DECLARE_METATYPE(CustomerAddress)
