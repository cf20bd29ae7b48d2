/*
 * Fills the postal code of a timport row from the address as read. The constructor keeps the text
 * of an address lookup that fails to open instead of throwing, and fill then leaves every row
 * alone.
 */
#include "timport_postal.h"

#include "address/address_lookup.h"
#include "address/address_text.h"
#include "store/sjis.h"
#include "store/text_literal.h"

#include <exception>

namespace minori {

namespace {
constexpr int kPostal = 3;   // the postal code among TimportValues()
}

QString PostalDictionaryMissingMessage() { return s(u"郵便番号辞書がないため、郵便番号は補完していません"); }

PostalFiller::PostalFiller()
{
    try {
        lookup_ = std::make_unique<address::AddressLookup>();
    } catch (const std::exception &e) {
        lookup_.reset();
        missing_ = QString::fromUtf8(e.what());
    }
}

PostalFiller::~PostalFiller() = default;

bool PostalFiller::fill(TimportRow &row) const
{
    if (!lookup_)
        return false;
    // The address comes from the columns as read, not the cut ones.
    const QString address = row.whole.at(4) + row.whole.at(5) + row.whole.at(6);
    if (address.trimmed().isEmpty())
        return false;
    const QString asRead = row.whole.at(kPostal);
    // A code that is the address's own is left as written.
    const QString code = lookup_->exactPostalCode(address);
    if (code.isEmpty() || address::tidyPostalCode(asRead) == code)
        return false;
    const QString yes = s(u"○");
    row.cut[kPostal] = code;
    row.cutFits[kPostal] = yes;
    row.byteLengths[kPostal] = sjis::byteLength(code);
    // Worked out again from every mark, since a row that did not fit only on its postal column may
    // now fit.
    row.fits = !row.cutFits.contains(s(u"×"));
    row.postalFilled = true;
    return true;
}

} // namespace minori
