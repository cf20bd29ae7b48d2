#pragma once
// The cover letter ("お誘い") that goes with an order history: on the statement paper ("明細書")
// with the statement's header, so that the customer's address shows through the window
// envelope; with the message, the order-history text marked "○" in a box below.
#include <QString>

namespace minori {

struct CustomerAddress;
struct MeisaiData;
struct MeisaiCompany;

// The statement values of the letter: the customer's address and name (the honorific as
// stored, none supplied), the customer number without classification, today as issue date.
MeisaiData osasoiData(const CustomerAddress &customer, const MeisaiCompany &company);

// The cover letter for the customer of that code, on the session's data. False when nothing
// went out: the customer is not in the master (said), no job, a job the device did not take.
bool OsasoiPrint(const QString &customerCode, bool withMessage);

} // namespace minori
