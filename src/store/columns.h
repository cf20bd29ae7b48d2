#pragma once
// Names of the settings and columns that code reads, typed so that a misspelt name cannot be
// written at a use: each table's names are constants of the table's own type, and the
// readers of that table take that type, never a bare string. A test checks every constant
// against the table's definition.
#include "database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace store {

// A column of one table by its name; Table is a tag that only names the table, so that the
// name of one table's column cannot be handed to another table's reader.
template <class Table>
class TypedColumn {
public:
    constexpr explicit TypedColumn(const char16_t *name) : name_(name) {}
    QString name() const { return QString::fromUtf16(name_); }

private:
    const char16_t *name_;
};

struct SystemTable;    // the one-row company settings table `system`
struct CustomTable;    // the customisation table `mcustom`
using SystemColumn = TypedColumn<SystemTable>;
using CustomColumn = TypedColumn<CustomTable>;

namespace col::system {
inline constexpr SystemColumn companyName{u"自社名"};           // the company's name on every document
inline constexpr SystemColumn phone{u"電話番号"};
inline constexpr SystemColumn fax{u"ＦＡＸ"};
inline constexpr SystemColumn postal{u"郵便番号"};
inline constexpr SystemColumn address1{u"住所1"};
inline constexpr SystemColumn address2{u"住所2"};
inline constexpr SystemColumn address3{u"住所3"};
inline constexpr SystemColumn url{u"URL"};
inline constexpr SystemColumn email{u"E_MAIL"};
inline constexpr SystemColumn logo{u"自社マーク"};                // file name of the company mark in DataEtc
inline constexpr SystemColumn bank1{u"銀行1"};
inline constexpr SystemColumn account1{u"口座1"};
inline constexpr SystemColumn holder1{u"名義1"};
inline constexpr SystemColumn bank2{u"銀行2"};
inline constexpr SystemColumn account2{u"口座2"};
inline constexpr SystemColumn holder2{u"名義2"};
inline constexpr SystemColumn postBranch1{u"郵便支店1"};
inline constexpr SystemColumn postBranch2{u"郵便支店2"};
inline constexpr SystemColumn postAccount{u"郵便口座"};
inline constexpr SystemColumn postSubscriber{u"郵便加入者"};
inline constexpr SystemColumn transferForm{u"振込用紙"};         // the edition of the postal transfer form
inline constexpr SystemColumn transferMessageArea{u"振込用紙通信欄活用"};
inline constexpr SystemColumn transferOneLine{u"振込用紙に明細1行印刷"};
inline constexpr SystemColumn classInCustomerNo{u"お客様Noに分類CODE付加"};
inline constexpr SystemColumn defaultLabel{u"通常送状"};         // two-digit carrier number first
inline constexpr SystemColumn yupackEdition{u"版数NOゆうパック"};
inline constexpr SystemColumn pelicanEdition{u"版数NOペリカン便"};
inline constexpr SystemColumn sagawaEdition{u"版数NO佐川急便"};
inline constexpr SystemColumn yupackMarginItem{u"ゆうパック欄外商品印刷"};
inline constexpr SystemColumn senderToHimselfIsCompany{u"送状送元送先同一時自社"};
inline constexpr SystemColumn yamatoOffice1{u"ﾔﾏﾄ発店1"};
inline constexpr SystemColumn yamatoOffice2{u"ﾔﾏﾄ発店2"};
inline constexpr SystemColumn userMode{u"ユーザーモード"};
inline constexpr SystemColumn colourSettings{u"カラー設定"};      // the main window shows カラー設定
inline constexpr SystemColumn slipAtStart{u"起動時受注画面"};
inline constexpr SystemColumn maximizeAll{u"全画面最大化"};
inline constexpr SystemColumn regularCheckDate{u"定期購入確認日"};
inline constexpr SystemColumn taxRate{u"消費税率"};              // percent, may have a fraction
inline constexpr SystemColumn advancedPayments{u"高度な入金処理"};  // payment date and kind kept
// The period of the orderer extraction and of the order history (one period for both).
inline constexpr SystemColumn periodFrom{u"集計期間1"};
inline constexpr SystemColumn periodTo{u"集計期間2"};
// The orderer extraction's options.
inline constexpr SystemColumn extractionNoMail{u"注文主抽出メール除外"};
inline constexpr SystemColumn extractionByProduct{u"注文主抽出商品指定"};
inline constexpr SystemColumn historyWithCover{u"注文履歴表紙同時印刷"};   // cover letter first
inline constexpr SystemColumn importClassCode{u"分類CODE"};          // classification of imported customers
inline constexpr SystemColumn importClassName{u"分類名"};
inline constexpr SystemColumn backupFolder{u"バックアップ先フォルダ"};  // where backups go
inline constexpr SystemColumn backupCount{u"バックアップ数"};          // generations kept (at least 3)
} // namespace col::system

namespace col::mcustom {
inline constexpr CustomColumn customNumber{u"カスタムNO"};
} // namespace col::mcustom

// One column of the settings row, by its typed name; invalid when the row or column is missing.
QVariant systemValue(Database &db, SystemColumn column);
QString systemText(Database &db, SystemColumn column);
bool systemFlag(Database &db, SystemColumn column);      // null counts as false
void setSystemValue(Database &db, SystemColumn column, const QVariant &value);

// Every name above, for the check against the tables.
QList<SystemColumn> systemColumnsRead();
QList<CustomColumn> customColumnsRead();

} // namespace store
