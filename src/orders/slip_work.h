#pragma once
// The work table `ijumei`: the lines of the one slip the order screen shows. Lines are
// loaded into it from `djumei`, edited there and written back as a whole when the slip is
// saved. Every operation here is plain SQL on the data folder, so tests drive it without
// a screen; the screen reopens its view of the table after each.
#include "slip_money.h"
#include "slip_rates.h"
#include "store/database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace orders {

constexpr int kMaxLines = 99;

// Messages of the line commands.
QString msgAppendLimit();      // "明細行は99行までです"
QString msgInsertLimit();      // "明細行は99までです"
QString msgTooManyToSave();    // a save with more than 99 lines
// A line with a quantity, price or fee but neither product number nor name.
QString msgUnnamedMoneyLine(const QString &lineNo);   // "行No %s: 品番か品名を入力してください"

// "%02d" of n.
QString LineNoText(int n);

// A customer's row as the slip copies it (empty optional when the code is not found).
std::optional<QVariantMap> readCustomer(store::Database &db, const QString &code);
// A product's row (empty when not found).
std::optional<QVariantMap> readProduct(store::Database &db, const QString &productNo);

// A value cut to the width of its text column in the work table (an empty cut is null).
QVariant fittedToWorkLine(const QString &column, const QVariant &v);

class SlipWork {
public:
    explicit SlipWork(store::Database &db) : db_(db) {}

    // Empties the table and adds the two blank lines 01 and 02.
    void ClearLines();
    // The lines of slip slipNo, keeping their numbers, padded with blank lines to two.
    // A blank slip number does nothing.
    void LoadLines(const QString &slipNo);
    // Drops the empty lines: neither product number nor name, and no quantity, price or fee.
    void RemoveEmptyLines();
    // The first line (in line order) that has a quantity, price or fee but neither product
    // number nor name; such a line is neither empty nor storable.
    std::optional<QString> firstUnnamedMoneyLine();
    // 金額 := 単価 × 数量 of one line (blank when either is blank); false when it would not fit.
    bool RecalcLineAmount(const QString &lineNo);
    // Every line's amount, then the totals of the slip by rate: each line's 税率 (none: the
    // slip's rate ratePercent) and the company's rule for the shipping fee; nothing when an
    // amount would not fit.
    std::optional<RateTotals> RecalcTotals(double ratePercent, qint64 discount, qint64 advance);

    // Line numbers in order, the number of lines and of lines that are not empty.
    QStringList lineNumbers();
    int lineCount();
    int filledLineCount();
    QString lastLineNo();

    // Appends a blank line numbered after the last; nothing when that would pass 99.
    std::optional<QString> AppendLine();
    // Inserts a blank line before line c, moving c and the lines after it down; false (and
    // nothing changed) when the last line is 99.
    bool InsertLine(const QString &c);
    // Deletes line c and renumbers the rest from 01; returns the number now in its place
    // (or the last line's, when it was the last).
    QString DeleteLine(const QString &c);
    void Renumber();

    // One line's column values.
    QVariantMap line(const QString &lineNo);
    QVariant value(const QString &lineNo, const QString &column);
    void setValue(const QString &lineNo, const QString &column, const QVariant &v);
    void setValues(const QString &lineNo, const QVariantMap &values);

    // The customer lookups of a line. A code not found leaves the copied columns blank.
    void SetSender(const QString &lineNo, const QString &code);
    void SetRecipient(const QString &lineNo, const QString &code, const QString &takeAwayCode);
    // product empty: ClearProduct.
    void SetProduct(const QString &lineNo, const std::optional<QVariantMap> &product);
    void ClearProduct(const QString &lineNo);
    // 数量 typed: 印刷枚数 follows it.
    void SetQuantity(const QString &lineNo, const std::optional<qint64> &quantity);

    // Label marks of a line.
    enum class LabelMark { Waiting, Printed, NotNeeded };
    void SetLabelMark(const QString &lineNo, LabelMark mark, const QDate &today, bool shipDateSeparately);

    // The lines of a stored slip copied for a new slip of slipDate: marks and dates blank, the
    // gift details kept (a requested date before slipDate dropped).
    void CopyLinesFrom(const QString &slipNo, const QDate &slipDate);

    store::Database &db() { return db_; }

private:
    void insertBlank(const QString &lineNo);
    store::Database &db_;
};

// Histories of the line area: the codes, then ticked in mtokui for the picker (履歴MK = "○", a
// mark of their own: the user's selection of customers in 選択 stays as it is).
QStringList senderHistoryCodes(store::Database &db, const QString &ordererCode);
QStringList recipientHistoryCodes(store::Database &db, const QString &senderCode);
void tickCustomers(store::Database &db, const QStringList &codes);

} // namespace orders
