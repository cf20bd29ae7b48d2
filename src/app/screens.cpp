/*
 * Registers the program's named screens and actions with the screen registry, each as a function
 * that receives a parent widget. Most screens are made once by once<T> on first use, kept, and run
 * modally with exec(). Developer windows go through showBeside and stay modeless. Some screens
 * come from their own instance(), and the print-layout entries only run test prints. The postal
 * dictionary's date source is set here, and customer documents are registered before the
 * order-history entry that uses customerDocuments().
 */
#include "screens.h"

#include "address/tf_adrs_analyze.h"
#include "address/tf_adrs_chk.h"
#include "address/yubin_find.h"
#include "documents/atena_print.h"
#include "documents/carrier_layouts.h"
#include "documents/customer_documents_setup.h"
#include "documents/hagaki_print.h"
#include "documents/furikomi_layouts.h"
#include "documents/furikomi_plain_paper.h"
#include "common/tf_counter.h"
#include "app/shell/screen_registry.h"
#include "documents/tf_prn_furikomi.h"
#include "documents/tf_prn_meisai.h"
#include "documents/tf_prn_okurijou.h"
#include "documents/tf_tusinbun.h"
#include "common/customer_documents.h"
#include "masters/tf_master_mbunrui.h"
#include "masters/tf_master_mnoshi.h"
#include "masters/tf_master_mnyukin.h"
#include "masters/tf_master_msyobun.h"
#include "masters/tf_master_msyohin.h"
#include "masters/tf_make_find_den_no.h"
#include "masters/tf_color.h"
#include "masters/tf_mtokui.h"
#include "masters/tf_den_tokui_renew.h"
#include "masters/tf_mtokui_all.h"
#include "masters/tf_mtokui_keisyo_set.h"
#include "masters/tf_mtokui_not_use_search.h"
#include "import/tf_import.h"
#include "masters/tf_system.h"
#include "masters/tf_system2.h"
#include "orders/tf_djuden.h"
#include "orders/tf_mcustom.h"
#include "orders/tf_teiki.h"
#include "payments/tf_kaisyu_yotei.h"
#include "payments/tf_nyukin.h"
#include "print/print_tool_window.h"
#include "reports/tf_sum.h"
#include "reports/tf_tyumonnusi_sel.h"
#include "shipping/tf_hassou_input.h"
#include "shipping/tf_hassou_machi.h"
#include "print/printer_design_screen.h"
#include "print/printer_setting_screen.h"
#include "import/legacy_import_screen.h"
#include "upkeep/tf_back_up.h"
#include "upkeep/tf_djuden_old_del.h"
#include "upkeep/tf_table_work.h"
#include "upkeep/upkeep_commands.h"

#include <QWidget>

#include <initializer_list>
#include <utility>

namespace minori {

namespace {
// Screens are made once, on first use, and kept until the program ends.
template <typename T>
T *once(QWidget *parent)
{
    // A function-local static exists once for each T. The parent of the first call becomes the
    // screen's parent for good, and later calls ignore their parent argument.
    static T *screen = new T(parent);
    return screen;
}

// A developer's window that stands beside the others.
template <typename T>
void showBeside(QWidget *parent)
{
    // show and raise are used instead of exec, so the window stays modeless and an open one is
    // brought to the front.
    T *s = once<T>(parent);
    s->show();
    s->raise();
}
} // namespace

void registerAllScreens()
{
    registerScreen(QStringLiteral("プリンター設定"), [](QWidget *parent) { once<TfPrinterSetting>(parent)->exec(); });
    registerScreen(QStringLiteral("プリンター設計"), showBeside<TfPrinterDesin>);
    registerScreen(QStringLiteral("PrintTool"), showBeside<TfPrintToolWindow>);
    // PostalDataDate is static, so asking for the date does not create the postal search screen.
    setPostalDateSource([] { return TfYubinFind::PostalDataDate(); });
    // Developer window.
    registerScreen(QStringLiteral("カウンター設定"), [](QWidget *parent) {
        // A static of its own gives the same single instance that once<TfCounter> would.
        static TfCounter *screen = new TfCounter(parent);
        screen->exec();
    });
    registerScreen(QStringLiteral("カスタム（特別注文）"), [](QWidget *parent) { once<TfMCustom>(parent)->exec(); });
    // TfMakeFindDenNo comes from its instance() and ignores the parent.
    registerScreen(QStringLiteral("検索用電話番号作成"), [](QWidget *) { TfMakeFindDenNo::instance().exec(); });
    // The developer window's print-layout entries: the test print of each form.
    for (const auto &[entry, layout] : std::initializer_list<std::pair<const char16_t *, const char16_t *>>{
             {u"ヤマト伝票", u"ヤマト伝票"}, {u"ヤマト便", u"ヤマト便"}, {u"ペリカン便", u"ペリカン便"},
             {u"ペリカン便2005年版", u"ペリカン便2005年版"}, {u"ペリカン便2009年版", u"ペリカン便2009年版"},
             {u"ペリカン便代引2009年版", u"ペリカン便代引2009年"}, {u"佐川急便", u"佐川急便"},
             {u"佐川急便2010年版", u"佐川急便2010年版"}, {u"ゆうパック", u"ゆうパック"},
             {u"ゆうパック2004年版", u"ゆうパック2004年版"}, {u"ゆうパック2010年版", u"ゆうパック2010年版"},
             {u"ゆうパック2011年版生", u"ゆうパック2011年版生"}}) {
        const QString name = QString::fromUtf16(layout);
        // name is captured by value, so each registered function keeps its own layout after the
        // loop ends.
        registerScreen(QStringLiteral("印刷設計:") + QString::fromUtf16(entry), [name](QWidget *) { testPrintLabel(name); });
    }
    // Four entries, each "印刷設計:郵便振込 官製 " followed by its version, and each passes that version to
    // testPrintFurikomi.
    for (const char16_t *version : {u"2002年版", u"2003年版", u"2007年版", u"2007年版2"}) {
        const QString setting = QString::fromUtf16(version);
        registerScreen(QStringLiteral("印刷設計:郵便振込 官製 ") + setting, [setting](QWidget *) { testPrintFurikomi(setting); });
    }
    // The main window's top-bar "設計中": the newest Yu-Pack label, as its developer entry.
    registerScreen(QStringLiteral("設計中"), [](QWidget *parent) { openScreen(QStringLiteral("印刷設計:ゆうパック2011年版生"), parent); });
    registerScreen(QStringLiteral("印刷設計:郵便振込 4A"), [](QWidget *) { testPrintFurikomiPlainPaper(); });
    registerScreen(QStringLiteral("印刷設計:明細書"), [](QWidget *) { testPrintMeisai(); });
    registerScreen(QStringLiteral("印刷設計:宛名ラベル"), [](QWidget *) { testPrintAtena(); });
    registerScreen(QStringLiteral("印刷設計:葉書"), [](QWidget *) { testPrintHagaki(); });
    // Postcards, address labels, cover letters, order histories and contact, for the screens
    // of the floors below; the order history from the main window.
    registerCustomerDocuments();
    registerScreen(QStringLiteral("注文履歴印刷"), [](QWidget *parent) { customerDocuments().historyScreen(parent, {}); });
    // Masters of products, classifications, payment kinds and the company.
    registerScreen(QStringLiteral("商品マスター"), [](QWidget *parent) { once<TfMasterMSyohin>(parent)->exec(); });
    registerScreen(QStringLiteral("商品分類マスター"), [](QWidget *parent) { once<TfMasterMSyoBun>(parent)->exec(); });
    registerScreen(QStringLiteral("顧客分類マスター"), [](QWidget *parent) { once<TfMasterMBunrui>(parent)->exec(); });
    registerScreen(QStringLiteral("入金種別マスター"), [](QWidget *parent) { once<TfMasterMNyukin>(parent)->exec(); });
    registerScreen(QStringLiteral("のし種別マスター"), [](QWidget *parent) { once<TfMasterMNoshi>(parent)->exec(); });
    registerScreen(QStringLiteral("自社マスター"), [](QWidget *parent) { once<TfSystem>(parent)->exec(); });
    registerScreen(QStringLiteral("その他設定"), [](QWidget *parent) { once<TfSystem2>(parent)->exec(); });
    registerScreen(QStringLiteral("カラー設定"), [](QWidget *parent) { once<TfColor>(parent)->exec(); });
    // Order entry.
    registerScreen(QStringLiteral("受注伝票"), [](QWidget *) { TfDJuden::instance().Run(); });
    registerScreen(QStringLiteral("定期購入"), [](QWidget *parent) { once<TfTeiki>(parent)->exec(); });
    // Shipping labels.
    registerScreen(QStringLiteral("送り状印刷"), [](QWidget *parent) { once<TfPrnOkurijou>(parent)->runFromMainWindow(); });
    registerScreen(QStringLiteral("振替用紙印刷"), [](QWidget *parent) { once<TfPrnFurikomi>(parent)->runFromMainWindow(); });
    registerScreen(QStringLiteral("明細書印刷"), [](QWidget *parent) { once<TfPrnMeisai>(parent)->runFromMainWindow(); });
    // Message texts of statements and of order histories.
    registerScreen(QStringLiteral("お買上明細 通信文"), [](QWidget *parent) { once<TfTusinBun>(parent)->Run(0); });
    registerScreen(QStringLiteral("ご注文履歴　通信文"), [](QWidget *parent) { once<TfTusinBun>(parent)->Run(1); });
    // Customers.
    registerScreen(QStringLiteral("顧客マスター"), [](QWidget *) { TfMTokui::instance().Run(TfMTokui::BrowseAll, {}, {}); });
    registerScreen(QStringLiteral("顧客一括"), [](QWidget *parent) { once<TfMTokuiAll>(parent)->exec(); });
    registerScreen(QStringLiteral("顧客更新"), [](QWidget *parent) { once<TfDenTokuiRenew>(parent)->exec(); });
    registerScreen(QStringLiteral("顧客マスター敬称セット"), [](QWidget *parent) { once<TfMTokuiKeisyoSet>(parent)->exec(); });
    registerScreen(QStringLiteral("未使用顧客マスター調査削除"),
                   [](QWidget *parent) { once<TfMTokuiNotUseSearch>(parent)->exec(); });
    registerScreen(QStringLiteral("インポート"), [](QWidget *parent) { once<TfImport>(parent)->exec(); });
    // Payments.
    registerScreen(QStringLiteral("入金入力"), [](QWidget *parent) { once<TfNyukin>(parent)->exec(); });
    registerScreen(QStringLiteral("入金予定"), [](QWidget *parent) { once<TfKaisyuYotei>(parent)->exec(); });
    // The customer address check, and the address splitter's test screen of the developer window.
    registerScreen(QStringLiteral("住所確認"), [](QWidget *parent) { once<TfAdrsChk>(parent)->exec(); });
    registerScreen(QStringLiteral("住所分解"), [](QWidget *parent) { once<TfAdrsAnalyze>(parent)->exec(); });
    // Sums and the orderer extraction.
    registerScreen(QStringLiteral("集計"), [](QWidget *parent) { once<TfSum>(parent)->exec(); });
    registerScreen(QStringLiteral("注文主抽出"), [](QWidget *parent) { once<TfTyumonnusiSel>(parent)->exec(); });
    // Shipping workflow (its buttons are shown for customisation number 1).
    registerScreen(QStringLiteral("発送待"), [](QWidget *parent) { once<TfHassouMachi>(parent)->exec(); });
    registerScreen(QStringLiteral("発送入力"), [](QWidget *parent) { once<TfHassouInput>(parent)->exec(); });
    // Backup, restore and the data folder's upkeep.
    registerScreen(QStringLiteral("バックアップ"), [](QWidget *parent) {
        // The settings opener is set on every open; it opens the 自社マスター entry over the widget the
        // backup screen passes in.
        upkeep::TfBackUp *screen = once<upkeep::TfBackUp>(parent);
        screen->setSettingsOpener([](QWidget *over) { openScreen(QStringLiteral("自社マスター"), over); });
        screen->exec();
    });
    registerScreen(QStringLiteral("再構築"), [](QWidget *parent) { once<upkeep::TfDbPack>(parent)->exec(); });
    registerScreen(QStringLiteral("全初期化"), [](QWidget *parent) { once<upkeep::TfDataInit>(parent)->exec(); });
    registerScreen(QStringLiteral("旧受注伝票削除"), [](QWidget *parent) { once<upkeep::TfDJudenOldDel>(parent)->exec(); });
    // These two run upkeep actions directly, and no screen object is kept between calls.
    registerScreen(QStringLiteral("インポート全データ"), [](QWidget *parent) { upkeep::runImportAllData(parent); });
    registerScreen(QStringLiteral("受注明細郵便番号追加"), [](QWidget *parent) { upkeep::runPostalCodeFill(parent); });
    // The other mail-order program's data, current and old version.
    registerScreen(QStringLiteral("インポート他社通販データ"), [](QWidget *parent) {
        // Each legacy version keeps its own static, because both are the same class and once<T>
        // would give them one shared screen.
        static auto *screen = new import::TfImportHarvester(import::LegacyVersion::Current, parent);
        screen->exec();
    });
    registerScreen(QStringLiteral("インポート他社通販データ(旧版)"), [](QWidget *parent) {
        static auto *screen = new import::TfImportHarvester(import::LegacyVersion::Old, parent);
        screen->exec();
    });
}

} // namespace minori
