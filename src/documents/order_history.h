#pragma once
// An orderer's order history (ご注文履歴): his order lines listed, picked by hand or by a period
// (the pick kept in djumei.選択), and printed on "A4横" by the list printer with tall rows to
// write in, after the cover letter when the company asks for it.
#include "row_picking.h"

#include <QDate>

namespace minori {

// The period of the automatic pick (集計期間1, 集計期間2); a date not set is invalid.
struct HistoryPeriod {
    QDate from, to;
    static HistoryPeriod read(store::Database &db);
    // Stores both ends (an invalid date as none), with the cover-letter choice.
    static void write(store::Database &db, const QDate &from, const QDate &to, bool withCover);
};

// A date setting or a typed date ("yyyy/mm/dd", "yyyy-mm-dd", also without leading zeros).
QDate historyDate(const QVariant &value);

// The page header: "ご注文履歴", the name, Tel, the customer number, the print date, page/pages.
QString historyHeaderText(const QString &addressedName, const QString &phone, const QString &code,
                          const QDate &printed, int page, int pages);

class OrderHistory : public RowPicking {
    Q_OBJECT
public:
    explicit OrderHistory(store::Database &db, QObject *parent = nullptr);

    // The listed lines (qryDJumei).
    store::Dataset &lines() { return rows(); }

    // The code typed (completed by the customer counter): its name and phone shown, every pick
    // of the table cleared and the customer's lines listed. A code not in the master says
    // "その顧客番号は見つかりません" and leaves everything as it was (false).
    bool enterCustomer(const QString &typed);
    const QString &customerCode() const { return code_; }
    const QString &customerName() const { return name_; }
    const QString &customerPhone() const { return phone_; }

    // "自動選択": every listed line dated within the period, both days included; the count.
    int pickPeriod(const QDate &from, const QDate &to);
    // "全解除".
    void unpickAll() { pickAll(false); }

    // "印刷": the cover letter first when withCover, then the picked lines. False when the
    // history did not go out (nothing picked: "印刷する受注明細が選択されていません"; no job).
    bool print(bool withCover);

protected:
    void preselectSlip(const QString &) override {}
    QString markOnlyQuestion(int) const override { return QString(); }
    RowOutcome printRow(const QString &, Result &) override { return RowOutcome::Skipped; }

private:
    QString code_, name_, phone_;
};

// One orderer's history without the screen: the code entered, the lines of the stored period
// picked, printed (with the cover letter when the setting says so). False when it did not go out.
bool HistoryPrint(const QString &customerCode);

} // namespace minori
