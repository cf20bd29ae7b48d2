/*
 * Runs the candidate query and applies the not-found, single or picker rule.
 */
#include "lookup.h"

#include "common_routines.h"
#include "tf_list.h"

namespace minori {

LookupResult LookupOne(store::Dataset &query, const QString &sql, const QVariantList &params, const QString &caption)
{
    if (!OpenSql(query, sql, params))
        return LookupResult::NotFound;
    // One step and an eof check tell one row from several without counting; first() then puts the
    // cursor back on the first row.
    query.next();
    const bool single = query.eof();
    query.first();
    if (single)
        return LookupResult::Taken;
    TfList &picker = TfList::instance();
    picker.PrepareList(query, sql, caption, params);
    return picker.ShowModal() == TfList::OK ? LookupResult::Taken : LookupResult::Cancelled;
}

} // namespace minori
