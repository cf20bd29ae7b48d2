// The program as a whole in its real event loop: the real main window and screens, the
// program's own quit rules, every live screen opened from the main window and every picker,
// message box and sub-dialog reachable from it opened and closed again. The application must
// still be running until the test ends it with "終了".
#include "common/prompter.h"
#include "common/record_screen.h"
#include "common/not_built.h"
#include "app/shell/main_window.h"
#include "app/shell/qt_translations.h"
#include "app/shell/quit_rules.h"
#include "app/shell/screen_registry.h"
#include "app/shell/tf_main_desin.h"
#include "masters/tf_master_msyohin.h"
#include "orders/tf_djuden.h"
#include "orders/tf_djuden_hist_sel.h"
#include "orders/tf_djumei_list.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_system.h"
#include "app/screens.h"
#include "store/dataset.h"
#include "modal_script.h"
#include "temp_home.h"
#include "typing.h"
#include "../../orders/slip_probe.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace minori;

namespace {

using M = ModalScript;

// Acts on the record screen that is up.
M::Act command(const QString &caption)
{
    return [caption](QWidget *w) {
        auto *screen = qobject_cast<RecordScreen *>(w);
        QAction *a = screen ? screen->command(caption) : nullptr;
        if (!a || !a->isEnabled()) {
            ADD_FAILURE() << "no enabled command \"" << caption.toStdString() << "\" on "
                          << M::describeModal().toStdString();
            return;
        }
        a->trigger();
    };
}

M::Act closeScreen() { return command(QStringLiteral("閉じる")); }
M::Act escape() { return M::key(Qt::Key_Escape); }
M::Act enter() { return M::key(Qt::Key_Return); }
M::Act ok() { return M::boxButton(QMessageBox::Ok); }
M::Act cancel() { return M::boxButton(QMessageBox::Cancel); }

// A screen reached from the main window, and what is done while it is up. The steps end with
// the screen closed.
struct ScreenRow {
    const char *caption;
    bool advanced;   // opened from the advanced panel (else from the beginner panel)
    std::function<void(ModalScript &, const QString &caption)> inside;
};

// What a print job may show on a machine without printers: that no printer is chosen for the
// layout, the choice of printer, and where the PDF file went (once per run).
void printNotices(ModalScript &s)
{
    s.maybe("no printer chosen: OK", M::messageBox(QStringLiteral("プリンター設定なし")), enter())
        .maybe("printer choice: 印刷", M::titleIs(QStringLiteral("印刷")), M::clickButton(QStringLiteral("印刷")))
        .maybe("PDF notice OK", M::messageBox(QStringLiteral("PDF ファイルに出力しました")), enter());
}

// The list print of a master screen: the print dialog and what the job shows.
void listPrint(ModalScript &s, const QString &screen, const QString &command)
{
    s.on(screen + " " + command, M::titled(screen), ::command(command))
        .on("印刷設定", M::titled(QStringLiteral("印刷設定")), M::clickButton(QStringLiteral("印刷")));
    printNotices(s);
}

// The postal search and what it may say first (a dictionary that is not there, a code not found).
void postalSearch(ModalScript &s)
{
    s.maybe("postal notice OK", M::messageBox(QString()), enter())
        .maybe("postal search closed by Escape", M::dialogOf("minori::TfYubinFind"), escape())
        .maybe("postal notice after the search OK", M::messageBox(QString()), enter());
}

// The small masters of a code and a name: find (closed by key), list print, close.
// A slip-picking print screen: 印刷 with nothing picked is told, then 閉じる.
void slipPicking(ModalScript &s, const QString &title)
{
    // The push button, not the radio button of the same caption.
    s.on(title + " 印刷 with nothing picked", M::titled(title),
         [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click(); })
        .on("nothing picked: OK", M::messageBox(QStringLiteral("伝票が選択されていません")), enter())
        .on(title + " 閉じる", M::titled(title), M::clickButton(QStringLiteral("閉じる")));
}

void twoColumnMaster(ModalScript &s, const QString &caption)
{
    s.on(caption + " 検索", M::titled(caption), ::command(QStringLiteral("検索")))
        .on("find list closed by Escape", M::dialogOf("minori::TfList"), escape());
    listPrint(s, caption, QStringLiteral("一覧表印刷"));
    s.on(caption + " 閉じる", M::titled(caption), closeScreen());
}

// One row per live button of the main window; a button that becomes live (its screen is
// registered) needs its row here, at least one that closes the screen again:
//     {"受注伝票", false, [](ModalScript &s, const QString &c) { s.on(c + " 閉じる", M::titled(c), closeScreen()); }},
// Buttons on both panels are opened from one of them; the test checks that no live one is left out.
const ScreenRow kScreens[] = {
    {"顧客マスター", true,
     [](ModalScript &s, const QString &c) {
         // The documents of the customer shown (the take-away customer, without a number).
         s.on(c + " 葉書", M::titled(c), command(QStringLiteral("葉書")))
             .on("postcard question cancelled", M::messageBox(QStringLiteral("葉書の宛名を印刷します。")), cancel())
             .on(c + " 宛名ラベル", M::titled(c), command(QStringLiteral("宛名ラベル")))
             .on("skip count box closed by Escape", M::titled(QStringLiteral("宛名ラベル印刷")), escape())
             .on(c + " 電話をかける", M::titled(c), command(QStringLiteral("電話をかける")))
             .on("no number: OK", M::messageBox(QStringLiteral("電話番号の設定がありません")), enter());
         s.on(c + " 検索", M::titled(c), command(QStringLiteral("検索")))
             .on("得意先検索 closed by Escape", M::titled(QStringLiteral("得意先検索")), escape())
             .on(c + " 新規", M::titled(c), command(QStringLiteral("新規")))
             .on("分類 drop-down", M::titled(c), [](QWidget *w) { static_cast<TfMTokui *>(w)->dropDownClass(); })
             .on("classification picker closed by Escape", M::dialogOf("minori::TfList"), escape())
             .on("定期購入日 drop-down", M::titled(c), [](QWidget *w) { static_cast<TfMTokui *>(w)->dropDownRegularDate(); })
             .on("date dialog closed by Escape", M::titled(QStringLiteral("日付入力")), escape())
             .on("郵便番号 drop-down", M::titled(c), [](QWidget *w) { static_cast<TfMTokui *>(w)->dropDownPostal(); });
         postalSearch(s);
         s.on("a postal code typed and left", M::titled(c),
              [](QWidget *w) {
                  auto *screen = static_cast<TfMTokui *>(w);
                  QApplication::setActiveWindow(screen);
                  screen->postalEdit()->setFocus();
                  QTest::keyClicks(screen->postalEdit(), QStringLiteral("1000001"));
                  QTest::keyClick(screen->postalEdit(), Qt::Key_Return);   // Enter moves on: the code is looked up
              })
             .on("the lookup's answer closed by Escape",
                 [](QWidget *w) { return qobject_cast<QMessageBox *>(w) || w->inherits("minori::TfYubinFind"); },
                 escape());
         s.on(c + " ｷｬﾝｾﾙ", M::titled(c), command(QStringLiteral("ｷｬﾝｾﾙ")))
             .on(c + " 閉じる", M::titled(c), closeScreen());
     }},
    {"商品マスター", false,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 検索 (Ctrl+F)", M::titled(c), M::key(Qt::Key_F, Qt::ControlModifier))
             .on("商品検索 closed by Escape", M::titled(QStringLiteral("商品検索")), escape())
             .on(c + " 検索 again", M::titled(c), command(QStringLiteral("検索")))
             .on("商品検索 閉じる", M::titled(QStringLiteral("商品検索")), M::clickButton(QStringLiteral("閉じる")))
             .on(c + " 新規", M::titled(c), command(QStringLiteral("新規")))
             .on("分類CODE drop-down", M::titled(c),
                 [](QWidget *w) { static_cast<TfMasterMSyohin *>(w)->pickClass(); })
             .on("classification picker closed by Escape", M::dialogOf("minori::TfList"), escape())
             .on("分類CODE drop-down again", M::titled(c),
                 [](QWidget *w) { static_cast<TfMasterMSyohin *>(w)->pickClass(); })
             .on("classification picker OK by Enter", M::dialogOf("minori::TfList"), enter())
             .on(c + " ｷｬﾝｾﾙ", M::titled(c), command(QStringLiteral("ｷｬﾝｾﾙ")))
             .on(c + " のし種別マスター", M::titled(c), command(QStringLiteral("のし種別マスター")));
         twoColumnMaster(s, QStringLiteral("のし種別マスター"));
         listPrint(s, c, QStringLiteral("一覧表印刷(品番順)"));
         s.on(c + " 閉じる", M::titled(c), closeScreen());
     }},
    {"商品分類マスター", true, twoColumnMaster},
    {"顧客分類マスター", true, twoColumnMaster},
    {"入金種別マスター", true, twoColumnMaster},
    {"自社マスター", true,
     [](ModalScript &s, const QString &c) {
         const QString change = QStringLiteral("自社名・電話番号の変更");
         s.on(c + " " + change, M::titled(c), command(change))
             .on(change + " OK", M::titled(change), M::clickButton(QStringLiteral("OK")))
             .on("confirmation cancelled", M::messageBox(QStringLiteral("に変更します")), cancel())
             .on(c + " " + change + " again", M::titled(c), command(change))
             .on(change + " OK again", M::titled(change), M::clickButton(QStringLiteral("OK")))
             .on("confirmation OK", M::messageBox(QStringLiteral("に変更します")), ok())
             .on("changed: OK", M::messageBox(QStringLiteral("変更しました")), enter())
             .on(c + " " + change + " cancelled", M::titled(c), command(change))
             .on(change + " ｷｬﾝｾﾙ", M::titled(change), M::clickButton(QStringLiteral("ｷｬﾝｾﾙ")))
             .on(c + " 修正", M::titled(c), command(QStringLiteral("修正")))
             .on("郵便番号 drop-down", M::titled(c), [](QWidget *w) { static_cast<TfSystem *>(w)->postalDropDown(); });
         postalSearch(s);
         s.on("自社マーク 参照", M::titled(c), [](QWidget *w) { static_cast<TfSystem *>(w)->markBrowseButton()->click(); })
             .on("where marks go: OK", M::messageBox(QStringLiteral("自社マークはDataEtcフォルダーに置いてください")), enter())
             .on("picture chooser closed by Escape", M::titled(QStringLiteral("自社マーク")), escape())
             .on("バックアップ先 参照", M::titled(c), [](QWidget *w) { static_cast<TfSystem *>(w)->backupBrowseButton()->click(); })
             .on("folder chooser closed by Escape", M::titled(QStringLiteral("バックアップ先フォルダ")), escape())
             .on(c + " ｷｬﾝｾﾙ", M::titled(c), command(QStringLiteral("ｷｬﾝｾﾙ")))
             .on(c + " 閉じる", M::titled(c), closeScreen());
     }},
    {"プリンター設定", false,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 設定", M::titled(c), command(QStringLiteral("設定")))
             .on("confirmation cancelled", M::messageBox(QStringLiteral("のプリンター設定をおこないます")), cancel())
             .on(c + " 設定 again", M::titled(c), command(QStringLiteral("設定")))
             .on("confirmation OK", M::messageBox(QStringLiteral("のプリンター設定をおこないます")), ok())
             .maybe("no printer chosen: OK", M::messageBox(QStringLiteral("プリンター設定なし")), enter())
             .on("printer choice OK", M::titled(QStringLiteral("プリンターの設定")), M::clickButton(QStringLiteral("OK")))
             .on(c + " 枠テスト印刷", M::titled(c), command(QStringLiteral("枠テスト印刷")))
             .on("frame test confirmation OK", M::messageBox(QStringLiteral("枠のテスト印刷をおこないます")), ok());
         printNotices(s);
         s.on(c + " 閉じる", M::titled(c), closeScreen());
     }},
    {"受注伝票", false,
     [](ModalScript &s, const QString &c) {
         auto slip = [](void (SlipProbe::*f)()) { return [f](QWidget *w) { (SlipProbe(*static_cast<TfDJuden *>(w)).*f)(); }; };
         s.on(c + " 新規", M::titled(c), command(QStringLiteral("新規")))
             .on("注文主　検索", M::titled(c), slip(&SlipProbe::OrdererSearch))
             .on("得意先検索 closed by Escape", M::titled(QStringLiteral("得意先検索")), escape())
             .on("送先 履歴", M::titled(c), slip(&SlipProbe::RecipientHistory))
             .maybe("no history: OK", [](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; }, enter())
             .on("商品 検索", M::titled(c), slip(&SlipProbe::ProductSearch))
             .on("商品検索 closed by Escape", M::titled(QStringLiteral("商品検索")), escape())
             .on("発送予定日 calendar", M::titled(c), slip(&SlipProbe::PlannedDateCalendar))
             .on("date dialog closed by Escape", M::titled(QStringLiteral("日付入力")), escape())
             .on("履歴 with no orderer", M::titled(c), command(QStringLiteral("履歴")))
             .on("no orderer: OK", M::messageBox(QStringLiteral("顧客が選択されていません")), enter())
             .on("並替", M::titled(c), command(QStringLiteral("並替")))
             .on("明細並べ替え ｷｬﾝｾﾙ", M::titled(QStringLiteral("明細並べ替え")), M::clickButton(QStringLiteral("ｷｬﾝｾﾙ")))
             .on("一覧 beside the slip", M::titled(c), command(QStringLiteral("一覧")))
             .on(c + " ｷｬﾝｾﾙ", M::titled(c), command(QStringLiteral("ｷｬﾝｾﾙ")))
             .on(c + " 閉じる", M::titled(c), closeScreen());
     }},
    {"定期購入", true,
     [](ModalScript &s, const QString &c) {
         const QString title = QStringLiteral("定期購入者");
         s.on(c + " 伝票新規 with no customer", M::titled(title), M::clickButton(QStringLiteral("伝票新規")))
             .on("no customer: OK", M::messageBox(QStringLiteral("顧客Noがありません")), enter())
             .on(c + " ▼", M::titled(title), M::clickButton(QStringLiteral("▼")))
             .on("date dialog closed by Escape", M::titled(QStringLiteral("日付入力")), escape())
             .on(c + " 閉じる", M::titled(title), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"送り状印刷", true,
     [](ModalScript &s, const QString &c) {
         const QString title = QStringLiteral("送り状　印刷");
         s.on("date drop-down", M::titled(title),
              [](QWidget *w) { w->findChild<QToolButton *>()->click(); })
             .on("date dialog closed by Escape", M::titled(QStringLiteral("日付入力")), escape())
             .on(title + " closed by Escape", M::titled(title), escape());
     }},
    {"注文履歴印刷", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 印刷 with no customer", M::titleIs(c), M::clickButton(QStringLiteral("印刷")))
             .on("nothing picked: OK", M::messageBox(QStringLiteral("印刷する受注明細が選択されていません")), enter())
             .on("customer search by F4", M::titleIs(c),
                 [](QWidget *w) { QTest::keyClick(w->findChild<QLineEdit *>(QStringLiteral("得意先CODE")), Qt::Key_F4); })
             .on("得意先検索 closed by Escape", M::titled(QStringLiteral("得意先検索")), escape())
             .on(c + " 閉じる", M::titleIs(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"振替用紙印刷", true, [](ModalScript &s, const QString &) { slipPicking(s, QStringLiteral("振込用紙　印刷")); }},
    {"明細書印刷", true, [](ModalScript &s, const QString &) { slipPicking(s, QStringLiteral("明細書　印刷")); }},
    {"お買上明細 通信文", true,
     [](ModalScript &s, const QString &) {
         const QString title = QStringLiteral("お買上明細　通信文設定");
         s.on(title + " 修正 with no text", M::titled(title), command(QStringLiteral("修正")))
             .on("no text: OK", M::messageBox(QStringLiteral("データがありません")), enter())
             .on(title + " 新規", M::titled(title), command(QStringLiteral("新規")))
             .on(title + " ｷｬﾝｾﾙ", M::titled(title), command(QStringLiteral("ｷｬﾝｾﾙ")))
             .on(title + " 解除", M::titled(title), command(QStringLiteral("解除")))
             .on("stop printing cancelled", M::messageBox(QStringLiteral("通信文印刷を停止します")), cancel())
             .on(title + " 閉じる", M::titled(title), closeScreen());
     }},
    {"ご注文履歴　通信文", true,
     [](ModalScript &s, const QString &) {
         const QString title = QStringLiteral("ご注文履歴　通信文設定");
         s.on(title + " 閉じる", M::titled(title), closeScreen());
     }},
    {"入金入力", false,
     [](ModalScript &s, const QString &) {
         const QString screen = QStringLiteral("入金");
         s.on("入金 with no slip", M::titleIs(screen), M::clickButton(QStringLiteral("入金")))
             .on("no data: OK", M::messageBox(QStringLiteral("データがありません")), enter())
             .on("入金 閉じる", M::titleIs(screen), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"入金予定", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 印刷", M::titled(c), M::clickButton(QStringLiteral("印刷")))
             .on("印刷設定", M::titled(QStringLiteral("印刷設定")), M::clickButton(QStringLiteral("印刷")));
         printNotices(s);
         s.on(c + " 閉じる", M::titled(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"発送待", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " view C", M::titleIs(c), [](QWidget *w) {
              for (QRadioButton *r : w->findChildren<QRadioButton *>())
                  if (r->text().startsWith(u'C'))
                      r->click();
          })
             .on(c + " 印刷", M::titleIs(c), M::clickButton(QStringLiteral("印刷")))
             .on("印刷設定", M::titled(QStringLiteral("印刷設定")), M::clickButton(QStringLiteral("印刷")));
         printNotices(s);
         const QString packing = QStringLiteral("梱包リスト");
         s.on(c + " " + packing, M::titleIs(c), M::clickButton(packing))
             .on(packing + " date by F4", M::titleIs(packing), M::key(Qt::Key_F4))
             .on("date dialog closed by Escape", M::titled(QStringLiteral("日付入力")), escape())
             .on(packing + " 印刷", M::titleIs(packing), M::clickButton(QStringLiteral("印刷")))
             .maybe("no lines that day: OK", M::messageBox(QStringLiteral("に発送予定の明細はありません")), enter())
             .maybe("印刷設定", M::titled(QStringLiteral("印刷設定")), M::clickButton(QStringLiteral("印刷")));
         printNotices(s);
         s.on(packing + " closed by Escape", M::titleIs(packing), escape())
             .on(c + " 閉じる", M::titleIs(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"発送入力", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 発送日 入力/取消 with no line", M::titled(c), M::clickButton(QStringLiteral("発送日 入力/取消")))
             .on("no line: OK", M::messageBox(QStringLiteral("伝票データがありません。")), enter())
             .on(c + " closed by Escape", M::titled(c), escape());
     }},
    {"集計", true,
     [](ModalScript &s, const QString &c) {
         const QString month = QStringLiteral("売上集計 月");
         s.on(c + " 売上　月", M::titleIs(c), M::clickButton(QStringLiteral("売上　月")))
             .on(month + " 分類", M::titleIs(month), [](QWidget *w) {
                 for (QRadioButton *r : w->findChildren<QRadioButton *>())
                     if (r->text() == u"分類")
                         r->click();
             })
             .on(month + " closed by Escape", M::titleIs(month), escape())
             .on(c + " 入金　日", M::titleIs(c), M::clickButton(QStringLiteral("入金　日")))
             .on(QStringLiteral("入金集計 日 閉じる"), M::titleIs(QStringLiteral("入金集計 日")), M::clickButton(QStringLiteral("閉じる")))
             .on(c + " 分類集計", M::titleIs(c), M::clickButton(QStringLiteral("分類集計")))
             .on("顧客分類集計 閉じる", M::titleIs(QStringLiteral("顧客分類集計")), M::clickButton(QStringLiteral("閉じる")))
             .on(c + " 日計明細", M::titleIs(c), M::clickButton(QStringLiteral("日計明細")))
             .on("日計明細確認リスト closed by Escape", M::titleIs(QStringLiteral("日計明細確認リスト")), escape())
             .on(c + " 閉じる", M::titleIs(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"注文主抽出", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 集計", M::titleIs(c), M::clickButton(QStringLiteral("集計")))
             .on("start confirmed", M::messageBox(QStringLiteral("集計開始")), ok())
             .on("extracted: OK", M::messageBox(QStringLiteral("OK")), enter())
             .on(c + " エクスポート with nothing ticked", M::titleIs(c), M::clickButton(QStringLiteral("エクスポート")))
             .on("nothing ticked: OK", M::messageBox(QStringLiteral("データが選択されていません")), enter())
             .on(c + " 分類選択", M::titleIs(c), M::clickButton(QStringLiteral("分類選択")))
             .on("classification picker closed by Escape", M::dialogOf("minori::TfList"), escape())
             .on(c + " 商品指定", M::titleIs(c), [](QWidget *w) {
                 for (QCheckBox *b : w->findChildren<QCheckBox *>())
                     if (b->text() == u"商品指定")
                         b->setChecked(true);
             })
             .on(c + " 商品選択", M::titleIs(c), M::clickButton(QStringLiteral("商品選択")))
             .on("商品選択 closed by Escape", M::titled(QStringLiteral("商品選択")), escape())
             .on(c + " 閉じる", M::titleIs(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"カラー設定", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 検索", M::titled(c), command(QStringLiteral("検索")))
             .on("カラー検索 closed by Escape", M::titled(QStringLiteral("カラー検索")), escape())
             .on(c + " 修正 of the locked standard scheme", M::titled(c), command(QStringLiteral("修正")))
             .on("locked: OK", M::messageBox(QStringLiteral("このデータは削除、修正できません")), enter())
             .on(c + " 複写", M::titled(c), command(QStringLiteral("複写")))
             .on("copy confirmation OK", M::messageBox(QStringLiteral("を複写しますか")), ok())
             .on("copied: OK", M::messageBox(QStringLiteral("に複写しました")), enter())
             .on(c + " 修正 of the copy", M::titled(c), command(QStringLiteral("修正")))
             .on(c + " 決定", M::titled(c), command(QStringLiteral("決定")))
             .on(c + " 選択", M::titled(c), command(QStringLiteral("選択")))
             .on("choice confirmation cancelled", M::messageBox(QStringLiteral("の配色を使用します")), cancel());
         listPrint(s, c, QStringLiteral("一覧表印刷"));
         s.on(c + " 閉じる", M::titled(c), closeScreen());
     }},
    {"取扱説明書", true,
     [](ModalScript &s, const QString &c) {
         s.on("open the manual", M::titled(c), M::clickButton(QStringLiteral("取扱説明書")))
             .on("missing manual: OK", M::messageBox(QStringLiteral("取扱説明書のファイルが見つかりません")), enter())
             .on("manual window closed by Escape", M::titled(c), escape());
     }},
    {"住所確認", true,
     [](ModalScript &s, const QString &) {
         const QString t = QStringLiteral("顧客住所確認");
         s.on("住所確認 自動確認", M::titled(t), M::clickButton(QStringLiteral("自動確認")))
             .on("re-check confirmed", M::messageBox(QStringLiteral("全住所を再確認します")), ok())
             .on("no dictionary: OK", M::messageBox(QStringLiteral("郵便辞書")), enter())
             .on("住所確認 閉じる", M::titled(t), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"顧客一括", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 全選択", M::titled(c), M::clickButton(QStringLiteral("全選択")))
             .on("select all OK", M::messageBox(QStringLiteral("全データを選択")), ok())
             .on(c + " 分類選択", M::titled(c), M::clickButton(QStringLiteral("分類選択")))
             .on("classification picker closed by Escape", M::dialogOf("minori::TfList"), escape())
             .on(c + " 全解除 cancelled", M::titled(c), M::clickButton(QStringLiteral("全解除")))
             .on("deselect cancelled", M::messageBox(QStringLiteral("全データの選択を解除")), cancel())
             .on(c + " 閉じる", M::titled(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    {"顧客更新", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 実行", M::titled(c), M::clickButton(QStringLiteral("実行")))
             .on("renew OK", M::messageBox(QStringLiteral("顧客更新を実行します")), ok())
             .on("renewed: OK", M::messageBox(QStringLiteral("OK")), enter());
     }},
    {"インポート", true,
     [](ModalScript &s, const QString &c) {
         const QString title = QStringLiteral("インポート顧客データCSV");
         s.on(title + " 分類指定", M::titled(title), M::clickButton(QStringLiteral("分類指定")))
             .on("classification picker closed by Escape", M::dialogOf("minori::TfList"), escape())
             .on(title + " 閉じる", M::titled(title), command(QStringLiteral("閉じる")));
     }},
    {"バックアップ", true,
     [](ModalScript &s, const QString &c) {
         s.on(c + " 開始", M::titleIs(c), M::clickButton(QStringLiteral("開始")))
             .on("confirmation cancelled", M::messageBox(QStringLiteral("バックアップを開始します")), cancel())
             .on(c + " 設定", M::titleIs(c), M::clickButton(QStringLiteral("設定")))
             .on("自社マスター 閉じる", M::titled(QStringLiteral("自社マスター")), closeScreen())
             .on(c + " 復元", M::titleIs(c), M::clickButton(QStringLiteral("復元")))
             .on("復元 閉じる", M::titleIs(QStringLiteral("バックアップから復元")), M::clickButton(QStringLiteral("閉じる")))
             .on(c + " 閉じる", M::titleIs(c), M::clickButton(QStringLiteral("閉じる")));
     }},
    // Packing for real, with the screens opened before still holding their queries.
    {"再構築", true,
     [](ModalScript &s, const QString &) {
         const QString t = QStringLiteral("データベース再構築");
         s.on(t + " 開始", M::titleIs(t), M::clickButton(QStringLiteral("開始")))
             .on("confirmation OK", M::messageBox(QStringLiteral("全データベースを最適化します")), ok())
             .on("packed: OK", M::messageBox(QStringLiteral("OK")), enter());
     }},
    {"バージョン", false,
     [](ModalScript &s, const QString &c) { s.on("about box OK", M::titled(c), M::clickButton(QStringLiteral("OK"))); }},
};

// The developer window: Shift+Ctrl+F1 and the access code on the main window, then every entry
// that opens something live, each closed again, and the window closed by "終了".
void developerWindow(ModalScript &s, TfMain &w)
{
    auto entry = [&w](const char *menu, const char *caption) {
        return [&w, menu, caption] {
            TfMainDesin *d = w.developerWindow();
            QAction *a = d ? d->entryAction(QString::fromUtf8(menu), QString::fromUtf8(caption)) : nullptr;
            if (!a) {
                ADD_FAILURE() << "no developer entry " << menu << "/" << caption;
                return;
            }
            a->trigger();
        };
    };
    // A window that stands beside the others, closed by its title.
    auto closeBeside = [](const char *title) {
        return [title] {
            bool closed = false;
            for (QWidget *t : QApplication::topLevelWidgets())
                if (t->isVisible() && t->windowTitle() == QString::fromUtf8(title))
                    closed = t->close();
            EXPECT_TRUE(closed) << title << " was not up";
        };
    };
    s.then("Shift+Ctrl+F1", [&w] {
         QApplication::setActiveWindow(&w);
         QTest::keyClick(&w, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
     })
        .on("access code typed in lower case", M::titleIs(QStringLiteral("PassWord")),
            [](QWidget *d) { QTest::keyClicks(d->findChild<QLineEdit *>(), QStringLiteral("orchidvalleyxq")); })
        .untilNoModal("the access code taken")
        .then("developer window beside the main window", [&w] {
            ASSERT_NE(w.developerWindow(), nullptr);
            EXPECT_TRUE(w.developerWindow()->isVisible());
            EXPECT_TRUE(w.isVisible());
        })
        .then("カウンター設定", entry("導入", "カウンター設定"))
        .on("カウンター 閉じる", M::titled(QStringLiteral("カウンター")), command(QStringLiteral("閉じる")))
        .then("検索用電話番号作成", entry("導入", "検索用電話番号作成"))
        .on("検索用電話番号作成 closed by Escape", M::titled(QStringLiteral("検索用電話番号作成")), escape())
        .then("顧客マスター敬称セット", entry("導入", "顧客マスター敬称セット"))
        .on("敬称セット 開始", M::titled(QStringLiteral("顧客マスター敬称セット")), M::clickButton(QStringLiteral("開始")))
        .on("honorifics set: OK", M::messageBox(QStringLiteral("OK")), enter())
        .on("敬称セット closed by Escape", M::titled(QStringLiteral("顧客マスター敬称セット")), escape())
        .then("未使用顧客マスター調査削除", entry("導入", "未使用顧客マスター調査削除"))
        .on("調査", M::titled(QStringLiteral("未使用顧客マスター調査削除")), M::clickButton(QStringLiteral("調査")))
        .on("search OK", M::messageBox(QStringLiteral("調査しますか")), ok())
        .on("searched: OK", M::messageBox(QStringLiteral("OK")), enter())
        .on("未使用 closed by Escape", M::titled(QStringLiteral("未使用顧客マスター調査削除")), escape())
        .then("インポート顧客データCSV", entry("導入", "インポート顧客データCSV"))
        .on("インポート 閉じる", M::titled(QStringLiteral("インポート顧客データCSV")), command(QStringLiteral("閉じる")))
        .then("全初期化", entry("導入", "全初期化"))
        .on("全データベース初期化 初期化", M::titled(QStringLiteral("全データベース初期化")), M::clickButton(QStringLiteral("初期化")))
        .on("first question cancelled", M::messageBox(QStringLiteral("全データベースを初期化します")), cancel())
        .on("全データベース初期化 閉じる", M::titled(QStringLiteral("全データベース初期化")), M::clickButton(QStringLiteral("閉じる")))
        .then("旧受注伝票削除", entry("導入", "旧受注伝票削除"))
        .on("旧受注伝票削除 説明", M::titled(QStringLiteral("旧受注伝票削除")), M::clickButton(QStringLiteral("説明")))
        .on("説明 OK", M::messageBox(QStringLiteral("ご注意")), enter())
        .on("旧受注伝票削除 閉じる", M::titled(QStringLiteral("旧受注伝票削除")), M::clickButton(QStringLiteral("閉じる")))
        .then("インポート他社通販データ", entry("導入", "インポート他社通販データ"))
        .on("インポートハーベスター 閉じる", M::titleIs(QStringLiteral("インポートハーベスター")), M::clickButton(QStringLiteral("閉じる")))
        .then("インポート他社通販データ(旧版)", entry("導入", "インポート他社通販データ(旧版)"))
        .on("インポートハーベスター(旧Version) 閉じる", M::titleIs(QStringLiteral("インポートハーベスター(旧Version)")),
            M::clickButton(QStringLiteral("閉じる")))
        .then("インポート全データ", entry("導入", "インポート全データ"))
        .on("where from: OK", M::messageBox(QStringLiteral("インポート元のフォルダーを指定してください")), enter())
        .on("folder chooser closed by Escape", M::titled(QStringLiteral("インポート元のフォルダー")), escape())
        .then("受注明細郵便番号追加", entry("導入", "受注明細郵便番号追加"))
        .on("postal codes added: OK", M::messageBox(QStringLiteral("受注明細郵便番号追加 OK")), enter())
        .then("ヤマト伝票 test label", entry("印刷設計", "ヤマト伝票"));
    printNotices(s);
    s.then("郵便振込 官製 2007年版 test form", entry("印刷設計", "郵便振込 官製 2007年版"));
    printNotices(s);
    s.then("郵便振込 4A without its picture", entry("印刷設計", "郵便振込 4A"))
        .on("no picture: OK", M::messageBox(QStringLiteral("振込用紙の画像が読めません")), enter())
        .then("明細書 test statement", entry("印刷設計", "明細書"));
    printNotices(s);
    s.then("宛名ラベル test sheet", entry("印刷設計", "宛名ラベル"));
    printNotices(s);
    s.then("葉書 test card", entry("印刷設計", "葉書"));
    printNotices(s);
    s.then("プリンター設計", entry("印刷設計", "プリンター設計"))
        .then("プリンター用紙設計 closed", closeBeside("プリンター用紙設計"))
        .then("PrintTool", entry("印刷設計", "PrintTool"))
        .then("fPrintTool closed", closeBeside("fPrintTool"))
        .then("その他設定", entry("その他", "その他設定　"))
        .on("その他設定 閉じる", M::titled(QStringLiteral("その他設定")), command(QStringLiteral("閉じる")))
        .then("カラー設定", entry("その他", "カラー設定"))
        .on("カラー設定 閉じる", M::titled(QStringLiteral("カラー設定")), command(QStringLiteral("閉じる")))
        .then("Custom", entry("その他", "Custom"))
        .on("カスタム closed by Escape", M::titled(QStringLiteral("カスタム（特別注文）")), escape())
        .then("のし種別マスター", entry("その他", "のし種別マスター"))
        .on("のし種別マスター 閉じる", M::titled(QStringLiteral("のし種別マスター")), command(QStringLiteral("閉じる")))
        .then("全機能 On", entry("全機能", "On"))
        .on("On: OK", M::messageBox(QStringLiteral("管理者モードON!")), enter())
        .then("全機能 Off", entry("全機能", "Off"))
        .on("Off: OK", M::messageBox(QStringLiteral("管理者モードOff!")), enter())
        .then("作成中 opens the customer address check", [&w] {
            EXPECT_TRUE(w.developerWindow()->workingButton()->isEnabled());
            w.developerWindow()->workingButton()->click();
        })
        .on("顧客住所確認 閉じる", M::titled(QStringLiteral("顧客住所確認")), M::clickButton(QStringLiteral("閉じる")))
        .then("住所分解", entry("test", "住所分解"))
        .on("fAdrsAnalyze テスト", M::titled(QStringLiteral("fAdrsAnalyze")), M::clickButton(QStringLiteral("テスト")))
        .on("no dictionary: OK", M::messageBox(QStringLiteral("郵便辞書")), enter())
        .on("fAdrsAnalyze 閉じる", M::titled(QStringLiteral("fAdrsAnalyze")), M::clickButton(QStringLiteral("閉じる")))
        .then("終了", entry("ファイル", "終了"))
        .then("developer window closed", [&w] { EXPECT_FALSE(w.developerWindow()->isVisible()); });
}

struct SmokeHome : TempHome {
    SmokeHome()
    {
        QDir::setCurrent(path());
        QStandardPaths::setTestModeEnabled(true);   // settings go to a test location
        db().exec(QStringLiteral("UPDATE system SET 自社名='山田農園', 電話番号='03-1234-5678'"));
        db().exec(QStringLiteral("INSERT INTO msyobun (分類CODE, 分類名) VALUES ('01', '果物')"));
        db().exec(QStringLiteral("INSERT INTO mbunrui (分類CODE, 分類名) VALUES ('01', '個人')"));
        db().exec(QStringLiteral("INSERT INTO mnyukin (入金種別CODE, 入金種別名) VALUES ('1', '現金')"));
        db().exec(QStringLiteral("INSERT INTO msyohin (品番, 品名, 分類CODE) VALUES ('A001', 'りんご', '01')"));
        // Customisation number 1: the shipping-workflow buttons are shown too.
        db().exec(QStringLiteral("UPDATE mcustom SET カスタムNO=1"));
        // The colour settings button is shown.
        db().exec(QStringLiteral("UPDATE system SET カラー設定=1"));
    }
    ~SmokeHome() { QDir::setCurrent(QDir::tempPath()); }
};

// The main window's "終了", as the user ends the program.
void pressQuit(TfMain &w)
{
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == u"終了")
            b->click();
}

// Shows the main window and runs the real event loop with the script started once the
// window's start-up is done; a script that neither finishes nor fails gives up by closing the
// window, and a run that still does not end is stopped after lastResortMs with code 98.
int runMainWindow(TfMain &w, ModalScript &script, int lastResortMs)
{
    script.setGiveUp([&w] { w.close(); });
    QObject::connect(&w, &TfMain::startupFinished, &script, &ModalScript::start);
    w.show();
    QTimer::singleShot(lastResortMs, qApp, [] { QCoreApplication::exit(98); });
    return QApplication::exec();
}

} // namespace

TEST(Smoke, EveryLiveScreenOpensAndClosesWithoutEndingTheProgram)
{
    SmokeHome home;
    loadQtTranslations();
    clearScreens();
    registerAllScreens();

    TfMain w({10, false});
    installQuitRules(*qApp, w);
    ModalScript script(15000);
    bool toldToQuit = false;
    QStringList opened;
    script.then("every live button has its row", [&w] {
        QSet<QString> rows;
        for (const ScreenRow &row : kScreens)
            rows.insert(QString::fromUtf8(row.caption));
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->objectName().startsWith(QStringLiteral("Button")) && b->isEnabled() && !b->isHidden())
                EXPECT_TRUE(rows.contains(b->text()))
                    << "the live button " << b->text().toStdString() << " has no row in kScreens (smoke_test.cpp)";
    });
    for (const ScreenRow &row : kScreens) {
        const QString caption = QString::fromUtf8(row.caption);
        script.then("open " + caption, [&w, &opened, row, caption] {
            w.setUserMode(row.advanced ? 1 : 0);
            QPushButton *b = w.button(caption, row.advanced);
            if (!b || !b->isEnabled() || !b->isVisible()) {
                ADD_FAILURE() << "no live button " << caption.toStdString();
                return;
            }
            opened << caption;
            b->click();
        });
        row.inside(script, caption);
        script.untilNoModal("back on the main window after " + caption).then("main window shown again", [&w, caption] {
            EXPECT_TRUE(w.isVisible()) << "after " << caption.toStdString();
        });
    }
    developerWindow(script, w);
    script.then("終了", [&] {
        toldToQuit = true;
        pressQuit(w);
    });
    const int code = runMainWindow(w, script, 120000);

    EXPECT_TRUE(toldToQuit) << "the application quit before the test told it to; " << script.progress().toStdString()
                            << "; last modal window: " << ModalScript::describeModal().toStdString();
    for (const QString &f : script.failures())
        ADD_FAILURE() << f.toStdString();
    EXPECT_TRUE(script.finished()) << script.progress().toStdString();
    RecordProperty("windows that did not come", script.passedOver().join(QStringLiteral(" / ")).toStdString());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(opened.size(), int(std::size(kScreens)));
    qApp->setQuitOnLastWindowClosed(true);
    clearScreens();
}

// The slip's line screens in the real event loop, on a slip whose orderer has past lines:
// "履歴" (history window built, a row ticked, copied), "並替" (a line numbered, OK) and
// "一覧" (the list beside the slip), then the slip saved.
// A slip 00000001 of 山田太郎 whose one line went to 山田花子, and the program set up as it starts.
struct SlipSmokeHome : SmokeHome {
    SlipSmokeHome()
    {
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 電話番号, 電話番号F) VALUES "
                                 "('00000001', '山田太郎', '03-1111-2222', '0311112222'), "
                                 "('00000002', '山田花子', '06-3333-4444', '0633334444')"));
        db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 得意先CODE, 得意先名, 消費税率) VALUES ('00000001', '00000001', '山田太郎', 8)"));
        db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元CODE, 送先CODE, 品番, 品名, 数量) "
                                 "VALUES ('0000000101', '00000001', '01', '00000001', '00000001', '00000002', 'A001', "
                                 "'りんご', 1)"));
        db().exec(QStringLiteral("UPDATE Counter SET COUNTER=10 WHERE 名称 IN ('MTOKUI', 'DJUDEN')"));
        loadQtTranslations();
        clearScreens();
        registerAllScreens();
    }
};

// The first step of a script: the order slip opened from the beginner panel.
void openSlip(ModalScript &script, TfMain &w)
{
    script.then("open 受注伝票", [&w] {
        w.setUserMode(0);
        if (QPushButton *b = w.button(QStringLiteral("受注伝票"), false))
            b->click();
    });
}

TEST(Smoke, SlipLineScreensOpenFromTheSlip)
{
    SlipSmokeHome home;
    TfMain w({10, false});
    installQuitRules(*qApp, w);
    ModalScript script(15000);
    const QString c = QStringLiteral("受注伝票");
    auto historyReady = [](QWidget *x) {
        auto *h = qobject_cast<TfDjudenHistSel *>(x);
        return h && !h->building() && h->rows().isOpen();
    };
    bool listShown = false;
    openSlip(script, w);
    script.on(c + " 修正", M::titled(c), command(QStringLiteral("修正")))
        .on(c + " 履歴", M::titled(c), command(QStringLiteral("履歴")))
        .on("history row ticked by Enter", historyReady,
            [](QWidget *x) { QTest::keyClick(static_cast<TfDjudenHistSel *>(x)->grid(), Qt::Key_Return); })
        .on("history OK", historyReady, M::clickButton(QStringLiteral("OK")))
        .on("copied: OK", M::messageBox(QStringLiteral("1行 履歴を取り込みました")), enter())
        .on(c + " 並替", M::titled(c), command(QStringLiteral("並替")))
        .on("line numbered by Enter", M::titled(QStringLiteral("明細並べ替え")), M::key(Qt::Key_Return))
        .on("明細並べ替え OK", M::titled(QStringLiteral("明細並べ替え")), M::clickButton(QStringLiteral("OK")))
        .on(c + " 一覧", M::titled(c), command(QStringLiteral("一覧")))
        .on("the list beside the slip", M::titled(c),
            [&listShown](QWidget *x) {
                TfDJumeiList *list = static_cast<TfDJuden *>(x)->lineList();
                listShown = list && list->isVisible() && list->grid() && list->grid()->model()->rowCount() == 2;
            })
        .on(c + " 決定", M::titled(c), command(QStringLiteral("決定")))
        .on(c + " 全印刷", M::titled(c), command(QStringLiteral("全印刷")))
        .on("全印刷 閉じる", M::titleIs(QStringLiteral("全印刷")), M::clickButton(QStringLiteral("閉じる")))
        .on(c + " 閉じる", M::titled(c), closeScreen())
        .untilNoModal("back on the main window")
        .then("終了", [&w] { pressQuit(w); });
    const int code = runMainWindow(w, script, 60000);
    for (const QString &f : script.failures())
        ADD_FAILURE() << f.toStdString();
    EXPECT_TRUE(script.finished()) << script.progress().toStdString();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(listShown);
    // The copied line was saved beside the old one.
    EXPECT_EQ(home.db().scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 伝票No='00000001'")).toInt(), 2);
    qApp->setQuitOnLastWindowClosed(true);
    clearScreens();
}

namespace {

// A key as the running program delivers it: to the popup menu or list that is up, else to the
// widget with the focus. Text that is not ASCII is committed as an input method would.
struct Key {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text;
};
Key k(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return {key, mods, {}}; }
Key typed(const char *text) { return {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(text)}; }
Key ret() { return k(Qt::Key_Return); }

void deliver(const Key &key)
{
    QWidget *target = QApplication::focusWidget();
    if (QWidget *popup = QApplication::activePopupWidget())
        target = popup->focusWidget() ? popup->focusWidget() : popup;
    if (!target) {
        ADD_FAILURE() << "no widget takes the key on " << ModalScript::describeModal().toStdString();
        return;
    }
    if (key.text.isEmpty())
        QTest::keyClick(target, key.key, key.mods);
    else
        typeText(target, key.text);
}

QString focusName()
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return QStringLiteral("(none)");
    if (auto *b = qobject_cast<QAbstractButton *>(f))
        return b->text();
    return f->objectName();
}

// The keys, given while the focus is in the field named (its object name, or a button's caption;
// nullptr: wherever it is).
M::Act keysAt(const char *field, QList<Key> keys)
{
    return [field, keys](QWidget *w) {
        // The window manager gives the window back its activation when a dialog over it closed
        // (the offscreen platform has none); the focus comes back to the field it was in.
        if (QApplication::activeWindow() != w) {
            QApplication::setActiveWindow(w);
            QApplication::processEvents();
        }
        if (field)
            EXPECT_EQ(focusName(), QString::fromUtf8(field)) << "where the keys were to go";
        for (const Key &key : keys)
            deliver(key);
    };
}

QList<Key> times(int n, Key key) { return QList<Key>(n, key); }

QString lineShown(QWidget *slip, const char *column)
{
    auto *e = slip->findChild<QLineEdit *>(QStringLiteral("line_") + QString::fromUtf8(column));
    return e ? e->text() : QString();
}

} // namespace

// Two telephone orders on the slip in the real event loop with nothing but keys: a new caller made
// from 顧客選択's 新規, and a known caller whose lines use the recipient history, a label mark
// and a line insert through their F4 popups.
TEST(Smoke, TelephoneOrdersTakenWithTheKeysAlone)
{
    SlipSmokeHome home;
    TfMain w({10, false});
    installQuitRules(*qApp, w);
    ModalScript script(15000);
    const QString c = QStringLiteral("受注伝票");
    const auto slip = M::titled(c);
    QString newCode;
    openSlip(script, w);
    // A new caller: the number typed, 顧客選択 with the focus on 新規, Enter, the name, 決定.
    script.on("新規 by Ctrl+A", slip, keysAt("日付", {k(Qt::Key_A, Qt::ControlModifier)}))
        .on("a new caller's number", slip, keysAt("得意先CODE", {ret(), typed("0399998888"), ret()}))
        .on("顧客選択: Enter on 新規", M::dialogOf("minori::TfMTokuiSelMain"), keysAt("新規", {ret()}))
        .on("the new customer's name, 決定 by Ctrl+O", M::titled(QStringLiteral("顧客マスター")),
            keysAt("電話番号", {ret(), typed("新井一郎"), k(Qt::Key_O, Qt::ControlModifier)}))
        .on("the new caller is the orderer", slip,
            [&newCode](QWidget *s) {
                newCode = s->findChild<QLineEdit *>(QStringLiteral("得意先CODE"))->text();
                EXPECT_EQ(s->findChild<QLineEdit *>(QStringLiteral("得意先名"))->text(), QStringLiteral("新井一郎"));
            })
        .on("line 01 by Enter, product typed", slip,
            keysAt("フリガナ", {ret(), ret(), ret(), ret(), ret(), ret(), ret(), typed("A001"), ret()}))
        .on("決定 by Ctrl+O", slip, keysAt("line_品名", {k(Qt::Key_O, Qt::ControlModifier)}));
    // A known caller: the code typed; the recipient from the history, the label mark "しない",
    // a second line, and a line inserted before it.
    script.on("新規 by Ctrl+A again", slip, keysAt(nullptr, {k(Qt::Key_A, Qt::ControlModifier)}))
        .on("the caller's code", slip, keysAt("得意先CODE", {typed("1"), ret()}))
        .on("送先 履歴 by F4, Down, Down, Enter", slip,
            keysAt("電話番号", {ret(), ret(), ret(), ret(), ret(), ret(), k(Qt::Key_F4), k(Qt::Key_Down), k(Qt::Key_Down), ret()}))
        .on("送り先履歴: Enter takes the row", M::titled(QStringLiteral("送り先履歴")), keysAt("grid", {ret()}))
        .on("the recipient from the history", slip,
            [](QWidget *s) { EXPECT_EQ(lineShown(s, "発送先名"), QStringLiteral("山田花子")); })
        .on("product, then Tab to the label mark and 送り状 印刷 しない by F4", slip,
            keysAt("line_送先CODE", {ret(), ret(), typed("A001"), ret(), ret(), ret(), ret(), ret(), ret(),
                                     k(Qt::Key_Tab), k(Qt::Key_F4), k(Qt::Key_Down), k(Qt::Key_Down),
                                     k(Qt::Key_Down), ret()}))
        .on("送り状を印刷しない: Enter is OK", M::messageBox(QStringLiteral("送り状を印刷しない設定にしますか")),
            [](QWidget *) { deliver(ret()); })
        .on("line 02 with 2 pieces", slip,
            keysAt("line_印刷", {k(Qt::Key_Tab, Qt::ShiftModifier), ret(), ret(), ret(), ret(), ret(), ret(), typed("A001"),
                                ret(), ret(), typed("2"), ret()}))
        .on("back to 送元CODE by Up, Shift+Tab to 行No, 明細行挿入 by F4", slip,
            keysAt("line_単価", {k(Qt::Key_Up), k(Qt::Key_Up), k(Qt::Key_Up), k(Qt::Key_Up), k(Qt::Key_Up),
                                k(Qt::Key_Up), k(Qt::Key_Up), k(Qt::Key_Tab, Qt::ShiftModifier), k(Qt::Key_F4), k(Qt::Key_Down),
                                k(Qt::Key_Down), ret()}))
        .on("明細を挿入します: Enter is OK", M::messageBox(QStringLiteral("明細を挿入します")), [](QWidget *) { deliver(ret()); })
        .on("the inserted line filled, 決定", slip,
            keysAt("line_行No", {k(Qt::Key_Tab), ret(), ret(), ret(), ret(), typed("A001"), ret(),
                                k(Qt::Key_O, Qt::ControlModifier)}))
        .on(c + " 閉じる", slip, closeScreen())
        .untilNoModal("back on the main window")
        .then("終了", [&w] { pressQuit(w); });
    const int code = runMainWindow(w, script, 90000);
    for (const QString &f : script.failures())
        ADD_FAILURE() << f.toStdString();
    EXPECT_TRUE(script.finished()) << script.progress().toStdString();
    EXPECT_EQ(code, 0);

    // The new caller is a customer with the number typed, and the orderer of its slip.
    ASSERT_FALSE(newCode.isEmpty());
    auto db = [&home](const QString &sql, const QVariantList &params = {}) { return home.db().scalar(sql, params).toString(); };
    EXPECT_EQ(db(QStringLiteral("SELECT 得意先名 FROM mtokui WHERE 得意先CODE=?"), {newCode}), QStringLiteral("新井一郎"));
    EXPECT_EQ(db(QStringLiteral("SELECT 電話番号F FROM mtokui WHERE 得意先CODE=?"), {newCode}), QStringLiteral("0399998888"));
    const QString first = db(QStringLiteral("SELECT 伝票No FROM djuden WHERE 得意先CODE=?"), {newCode});
    EXPECT_EQ(db(QStringLiteral("SELECT 品番 || '/' || 送先CODE FROM djumei WHERE 伝票No=?"), {first}),
              QStringLiteral("A001/") + newCode);
    // The known caller's slip: 01 to the recipient from the history, marked "no label"; 02 the
    // inserted line; 03 the line of two pieces that was 02 before the insert.
    const QString second = db(QStringLiteral("SELECT MAX(伝票No) FROM djuden WHERE 得意先CODE='00000001'"));
    EXPECT_NE(second, QStringLiteral("00000001"));
    QStringList lines;
    store::Dataset rows(home.db(), QStringLiteral("SELECT 行No, 送先CODE, 印刷, 数量 FROM djumei WHERE 伝票No=? ORDER BY 行No"));
    rows.setParams({second});
    rows.open();
    for (rows.first(); !rows.eof(); rows.next())
        lines << QStringList{rows.field(0).asString(), rows.field(1).asString(), rows.field(2).asString(), rows.field(3).asString()}
                     .join(u'/');
    EXPECT_EQ(lines, (QStringList{"01/00000002/－/1", "02/00000001//1", "03/00000001//2"}));
    qApp->setQuitOnLastWindowClosed(true);
    clearScreens();
}
