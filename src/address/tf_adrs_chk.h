#pragma once
// TfAdrsChk "顧客住所確認": the customers by the mark of the address check (全て, ○, ？, －),
// with "自動確認" (check every customer) and "修正" (the correction screen for the current
// customer, whose confirmed values are written back to the customer, its slips and the lines
// shipped to it).
#include "address_check.h"
#include "common/list_dialog.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace store {
class Dataset;
}

namespace minori {

class DataGrid;
class TfAdrsChkAuto;
class TfAdrsChkEdit;

class TfAdrsChk : public ListDialog {
    Q_OBJECT
public:
    explicit TfAdrsChk(QWidget *parent = nullptr);

    void setView(address::CheckView view);   // "表示切替"; reloads the list
    address::CheckView view() const;
    void reload();
    void autoCheck();                         // "自動確認"
    void correct();                           // "修正"

    QLabel *countLabel() const { return count_; }
    DataGrid *grid() const { return grid_; }
    store::Dataset &customers() const { return *qryTokui_; }
    TfAdrsChkEdit &editor();
    TfAdrsChkAuto &autoWindow();

protected:
    void showEvent(QShowEvent *event) override;

private:
    store::Dataset *qryTokui_;
    DataGrid *grid_;
    QLabel *count_;
    QButtonGroup *views_;
    TfAdrsChkEdit *editor_ = nullptr;
    TfAdrsChkAuto *auto_ = nullptr;
};

} // namespace minori
