#include "custom_number.h"

#include "columns.h"
#include "schema.h"
#include "session.h"

#include <optional>

namespace store {

namespace {
std::optional<int> &kept()
{
    static std::optional<int> number;
    return number;
}
} // namespace

int CustomNumber()
{
    if (!kept()) {
        Database &db = Session::data();
        int n = 0;
        // An older data folder without the table, or an empty table, means no customisation.
        if (db.tableExists(QStringLiteral("mcustom"))) {
            const QVariant v =
                db.scalar(QStringLiteral("SELECT %1 FROM mcustom").arg(quoteIdent(col::mcustom::customNumber.name())));
            n = v.isValid() && !v.isNull() ? v.toInt() : 0;
        }
        kept() = n;
    }
    return *kept();
}

void ForgetCustomNumber() { kept().reset(); }

} // namespace store
