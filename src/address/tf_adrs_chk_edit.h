#pragma once
// TfAdrsChkEdit "顧客住所確認修正": one customer's address against the postal dictionary. Above,
// the town areas of the old postal code and those found from the address; the proposal (with
// how it was found) fills the "修正後" fields for the user to confirm. "決定" hands the values
// back; the list screen writes them.
#include "address_check.h"

#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace store {
class Dataset;
}

namespace minori {

class DataGrid;

class TfAdrsChkEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfAdrsChkEdit(QWidget *parent = nullptr);
    ~TfAdrsChkEdit() override;

    QString ChkCode;                                  // the customer, set by the caller
    QString NewYubinNo, NewAdrs1, NewAdrs2, NewAdrs3;  // set by "決定"

    // Reads the customer and shows the screen modally.
    int Run();
    // The opening steps; false (and told) when the customer is not there.
    bool load();
    // The customer as read when the screen opened (the list screen compares before writing).
    const address::CustomerAddress &seen() const { return seen_; }
    bool editing() const { return editing_; }

    void adopt(const address::AreaRow &row, const QString &rule = {});
    void adoptCurrent(store::Dataset &set);   // double-click or Enter on a list
    void copyBefore();                        // "→"
    bool decide();                            // "決定"
    void codeLeft();                          // leaving the postal code
    void dropDown();                          // the postal search from the code's drop-down

    // How the "Web…" buttons open a page (the desktop browser; tests replace it).
    static std::function<bool(const QUrl &)> &urlOpener();
    static QUrl postalSearchUrl();
    static QUrl mergerUrl();

    QLineEdit *beforeEdit(int i) const { return before_[i]; }   // 0 code, 1..3 lines
    QLineEdit *afterEdit(int i) const { return after_[i]; }
    QLabel *resultLabel() const { return result_; }
    QLabel *reasonLabel() const { return reason_; }
    QLabel *promptLabel() const { return prompt_; }
    DataGrid *topGrid() const { return topGrid_; }
    DataGrid *bottomGrid() const { return bottomGrid_; }
    store::Dataset &topList() const { return *qryTop_; }
    store::Dataset &bottomList() const { return *qryBottom_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setEditing(bool on);
    void showResult(const QString &text, bool ok);
    void adoptSql(const QString &sql);
    QString oldAddress() const;

    address::CustomerAddress seen_;
    bool editing_ = false;
    bool codeCheck_ = false;
    QString codeOnEntry_;
    store::Dataset *qryTop_;
    store::Dataset *qryBottom_;
    std::unique_ptr<store::Database> unbound_;
    DataGrid *topGrid_, *bottomGrid_;
    QLineEdit *before_[4];
    QLineEdit *after_[4];
    QLabel *info_[4];   // 得意先CODE, 得意先名, 電話番号, 住所確認
    QLabel *mode_, *result_, *prompt_, *reason_;
    QPushButton *decide_, *cancel_, *copy_, *drop_;
};

} // namespace minori
