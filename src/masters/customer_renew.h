#pragma once
// "顧客更新": the slips and lines written with the customers' current data (names, readings,
// addresses, telephone numbers), and "顧客マスター敬称セット": 様 where the honorific is blank.
#include "unused_customers.h"

namespace minori {

struct RenewCounts {
    int slips = 0;    // slips that took other values from their orderer
    int lines = 0;    // lines that took other values from their orderer, sender or recipient
};

// Slips: name, reading, postal code, address, telephone and its key from the orderer's
// customer row. Lines: the orderer's name; the sender's name and telephone; the recipient's
// name, postal code, address and telephone. A code that is no customer leaves its columns as
// they are. One transaction: a failure or a kill leaves every slip as it was.
RenewCounts RenewSlipsFromCustomers(store::Database &db, const RunProgress &progress = {});

// 敬称 := "様" where it is blank (empty or null); returns how many customers got it.
int SetBlankHonorifics(store::Database &db);

} // namespace minori
