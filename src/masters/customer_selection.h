#pragma once
// The user's selection of customers (mtokui.選択 = "○"): made on the bulk screen, used by the
// printing and extraction screens, and kept until the user clears it.
#include "store/database.h"

#include <QString>

namespace minori {

int SelectedCustomerCount(store::Database &db);
void SelectAllCustomers(store::Database &db);
void DeselectAllCustomers(store::Database &db);
// Adds the customers of one classification to the selection.
void SelectCustomersOfClass(store::Database &db, const QString &classCode);
// Adds the customers without a classification (blank code, empty or null alike).
void SelectCustomersWithoutClass(store::Database &db);

// The take-away customer ("お持ち帰り", the customer counter's form of 0) and the literal code
// "000000": never listed as unused, never deleted in bulk.
QStringList TakeAwayCodes(store::Database &db);

} // namespace minori
