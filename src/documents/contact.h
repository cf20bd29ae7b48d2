#pragma once
// "連絡": an e-mail or a telephone call to a customer, started through the desktop's handler
// for "mailto:" and "tel:" links (common/url_opener.h).
#include <QString>

namespace minori {

// The telephone number as a tel: link in international form: the digits as stored, grouped as
// stored, the trunk "0" dropped after the country code ("0123-45-6789" → "tel:+81-123-45-6789");
// a number written with its country code ("+81 …", "+1-…") keeps it. Empty when the number has
// no digits.
QString telUri(const QString &phone);

// Start an e-mail / a call to the customer of that code, after asking. False when nothing was
// started: the customer is not in the master, has no address / number, the question was
// cancelled, or the desktop has no handler for the link (said).
bool MailTo(const QString &customerCode);
bool CallTo(const QString &customerCode);

} // namespace minori
