#pragma once
// The postal code of an imported row from its address: where the code is empty or is not the
// one the address reads as, and the postal dictionary is sure of exactly one code for the
// address, the row takes that code and is marked as filled. Without a dictionary nothing is
// filled and the reading goes on.
#include "timport_row.h"

#include <QString>
#include <memory>

namespace address {
class AddressLookup;
}

namespace minori {

class PostalFiller {
public:
    // Over the session's dictionary; when it cannot be used, missing() says why.
    PostalFiller();
    ~PostalFiller();
    PostalFiller(const PostalFiller &) = delete;
    PostalFiller &operator=(const PostalFiller &) = delete;

    bool available() const { return lookup_ != nullptr; }
    const QString &missing() const { return missing_; }

    // Fills row's postal code (the customer column and its mark; the long column keeps the
    // code as read) and sets postalFilled; false when the row is left as it was.
    bool fill(TimportRow &row) const;

private:
    std::unique_ptr<address::AddressLookup> lookup_;
    QString missing_;
};

// "郵便番号辞書がないため、郵便番号は補完していません".
QString PostalDictionaryMissingMessage();

} // namespace minori
