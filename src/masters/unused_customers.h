#pragma once
// The search for customers that appear on no slip (as orderer, sender or recipient) and the
// deletion of a selection of them: the work of "未使用顧客マスター調査削除".
#include "store/database.h"

#include <functional>

namespace minori {

// Progress of a long run: start(total) once, then step(done) now and then; step may let the
// window's events run.
struct RunProgress {
    std::function<void(int total)> start;
    std::function<void(int done)> step;
};

// Marks every customer 未使用 "○" that is on no slip, and blank otherwise; the take-away
// customer is never marked. One transaction: a failure leaves the marks of the last search.
// Returns the number of customers marked.
int SearchUnusedCustomers(store::Database &db, const RunProgress &progress = {});
int UnusedCustomerCount(store::Database &db);

// The list of the screen: 表示MK "*" on the unused customers, or on the selected ones.
enum class UnusedView { Unused, Selected };
void MarkUnusedView(store::Database &db, UnusedView view);
QString UnusedViewSql();   // the rows marked, in code order

void SelectUnusedCustomers(store::Database &db);

// Of the selected customers, those that may go: still on no slip now (the marks may be older
// than the last slips) and not the take-away customer.
int DeletableSelectedCount(store::Database &db);
// Deletes them in one transaction; returns how many went.
int DeleteSelectedUnusedCustomers(store::Database &db);

} // namespace minori
