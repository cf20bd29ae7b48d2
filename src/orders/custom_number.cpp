#include "custom_number.h"

#include "store/session.h"

#include <optional>

namespace minori {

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
        store::Database &db = store::Session::data();
        int n = 0;
        // An older data folder without the table, or an empty table, means no customisation.
        if (db.tableExists(QStringLiteral("mcustom"))) {
            const QVariant v = db.scalar(QStringLiteral("SELECT カスタムNO FROM mcustom"));
            n = v.isValid() && !v.isNull() ? v.toInt() : 0;
        }
        kept() = n;
    }
    return *kept();
}

void ForgetCustomNumber() { kept().reset(); }

} // namespace minori
