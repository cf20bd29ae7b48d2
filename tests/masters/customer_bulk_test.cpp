// The customer bulk screens: the selection, the CSV export, the unused-customer search and
// delete, "顧客更新" and the honorifics; their screens driven as the user does.
#include "common/customer_documents.h"
#include "common/prompter.h"
#include "masters/customer_csv_export.h"
#include "masters/customer_renew.h"
#include "masters/customer_selection.h"
#include "masters/tf_mtokui_all.h"
#include "masters/tf_mtokui_not_use_search.h"
#include "masters/unused_customers.h"
#include "store/sjis.h"
#include "temp_home.h"
#include "fault_vfs.h"

#include <sqlite3.h>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace minori;

namespace {
// Every SQL statement and expected text here holds Japanese column names or values, so each
// literal goes through this UTF-8 conversion first.
QString u8(const char *t) { return QString::fromUtf8(t); }

// Customers 1-5 and the take-away one; classification A for 1 and 2, none for 3 (empty) and 4
// (null); 5 with a comma and a quote in its name. One slip of 1 whose line went from 2 to 3.
struct BulkHome : TempHome {
    BulkHome()
    {
        db().exec(u8("INSERT INTO mtokui (得意先CODE, 分類CODE, 分類名, 得意先名, フリガナ, 敬称, 電話番号, 電話番号F, 郵便番号, 住所1, 住所2, 住所3) VALUES "
                     "('00000001', 'A', '得意客', '山田太郎', 'ﾔﾏﾀﾞ', '様', '03-1', '031', '100-0001', '東京都', '千代田', '1-1'),"
                     "('00000002', 'A', '得意客', '佐藤花子', 'ｻﾄｳ', NULL, '03-2', '032', '100-0002', '東京都', '港区', NULL),"
                     "('00000003', '', NULL, '鈴木一郎', 'ｽｽﾞｷ', '', '03-3', '033', '100-0003', '大阪府', '北区', '2-2'),"
                     "('00000004', NULL, NULL, '高橋', NULL, '殿', NULL, NULL, NULL, NULL, NULL, NULL),"
                     "('00000005', 'B', '一般', '株式会社\"実り\",本店', NULL, '御中', NULL, NULL, NULL, '京都府', NULL, NULL)"));
        db().exec(u8("INSERT INTO mbunrui VALUES ('A', '得意客'), ('B', '一般')"));
        db().exec(u8("INSERT INTO djuden (伝票No, 得意先CODE, 得意先名, 住所1) VALUES ('00000001', '00000001', '旧名', '旧住所')"));
        db().exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 得意先名, 送元CODE, 送元名, 送先CODE, 発送先名, 住所1) VALUES "
                     "('0000000101', '00000001', '01', '00000001', '旧名', '00000002', '旧送元', '00000003', '旧送先', '旧住所'),"
                     "('0000000102', '00000001', '02', '00000001', '旧名', '00000001', '旧送元', '00000099', '消えた客', '消えた住所')"));
    }
    QString text(const QString &sql) { return db().scalar(sql).toString(); }
    // The selected codes are joined in ascending order, so the expected strings do not depend on
    // the order rows were selected in.
    QString selected() { return text(u8("SELECT group_concat(得意先CODE) FROM (SELECT 得意先CODE FROM mtokui WHERE 選択='○' ORDER BY 1)")); }
};

// sendEvent delivers the key straight to the widget and returns once it is handled, so the grid
// gets it whether or not it has the focus.
void press(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
}
} // namespace

TEST(CustomerSelection, ClassesAddToTheSelectionAndBlankClassesCountAsNone)
{
    BulkHome home;
    // Customer 5 is in class B, so it staying selected shows that a class adds to the selection
    // rather than replacing it.
    home.db().exec(u8("UPDATE mtokui SET 選択='○' WHERE 得意先CODE='00000005'"));
    SelectCustomersOfClass(home.db(), u8("A"));
    EXPECT_EQ(home.selected(), u8("00000001,00000002,00000005"));
    SelectCustomersOfClass(home.db(), u8("A"));   // twice changes nothing more
    EXPECT_EQ(SelectedCustomerCount(home.db()), 3);
    DeselectAllCustomers(home.db());
    SelectCustomersWithoutClass(home.db());   // an empty code as well as none at all
    // The take-away customer 00000000 is listed too, so its classification is also blank or null
    // in the home.
    EXPECT_EQ(home.selected(), u8("00000000,00000003,00000004"));
}

TEST(CustomerCsvExport, ElevenQuotedFieldsInCodePage932WithCrLf)
{
    BulkHome home;
    home.db().exec(u8("UPDATE mtokui SET 選択='○' WHERE 得意先CODE IN ('00000001', '00000005')"));
    int rows = 0;
    const QByteArray bytes = CustomerCsvBytes(home.db(), ExportedCustomers::Selected, &rows);
    EXPECT_EQ(rows, 2);
    // The fields are code, class, name, kana, honorific, phone, postal code, the three address
    // lines, and those three joined. For 5, every null prints as "", the joined address is just
    // 京都府, and the quote and comma in its name stay as they are between the field quotes.
    EXPECT_EQ(bytes, sjis::encode(u8("\"00000001\",\"A\",\"山田太郎\",\"ﾔﾏﾀﾞ\",\"様\",\"03-1\",\"100-0001\",\"東京都\",\"千代田\",\"1-1\",\"東京都千代田1-1\"\r\n"
                                     "\"00000005\",\"B\",\"株式会社\"実り\",本店\",\"\",\"御中\",\"\",\"\",\"京都府\",\"\",\"\",\"京都府\"\r\n")));
    // With All, each of the six customers ends in CR LF, giving 6.
    EXPECT_EQ(CustomerCsvBytes(home.db(), ExportedCustomers::All, &rows).count("\r\n"), 6);

    // A file that cannot be written leaves nothing under its name; an old file stays as it was.
    const QString folder = home.file(QStringLiteral("missing/x.csv"));
    // The folder "missing" does not exist, so the file cannot be opened.
    EXPECT_FALSE(ExportCustomerCsv(home.db(), folder, ExportedCustomers::Selected).ok);
    EXPECT_FALSE(QFile::exists(folder));
}

TEST(TfMTokuiAll, KeysToggleTheSelectionAndCommandsAskFirst)
{
    BulkHome home;
    ScopedRecordingPrompter prompts;
    TfMTokuiAll screen;
    screen.show();
    store::Dataset &q = screen.query();
    q.first();                                        // the take-away customer
    press(screen.grid(), Qt::Key_Return);             // toggles it and moves on
    press(screen.grid(), Qt::Key_Down, Qt::ShiftModifier);   // toggles 00000001, moves to 2
    press(screen.grid(), Qt::Key_Return);             // 2
    press(screen.grid(), Qt::Key_Up, Qt::ShiftModifier);     // 3, back to 2
    press(screen.grid(), Qt::Key_Return);             // 2 released
    // Net effect of the keys: 0 and 1 toggled on, 2 on then off, and 3 toggled on by Shift+Up.
    EXPECT_EQ(home.selected(), u8("00000000,00000001,00000003"));
    EXPECT_EQ(screen.selectedLabel()->text(), u8("選択件数=3"));
    EXPECT_EQ(screen.countLabel()->text(), u8("件数=6"));

    screen.showSelectedOnly(true);
    // With the selected-only view on, only the three selected rows are listed.
    EXPECT_EQ(q.recordCount(), 3);
    // The queued answer is used by the next question only; the second deselectAll gets no queued
    // answer and goes through.
    prompts.answer(false);
    screen.deselectAll();                             // cancelled
    EXPECT_EQ(SelectedCustomerCount(home.db()), 3);
    screen.deselectAll();
    EXPECT_EQ(SelectedCustomerCount(home.db()), 0);
    // The selected-only view follows the selection, so clearing it empties the list.
    EXPECT_EQ(q.recordCount(), 0);
    prompts.clear();
    // On the empty list, the toggle reports that there is no data, and the export reports that
    // nothing is selected.
    screen.toggleCurrent();
    screen.exportCsv();
    EXPECT_EQ(prompts.texts(), (QStringList{u8("データがありません"), u8("データが選択されていません")}));

    // The export: the question with the count, overwriting asked, then OK.
    screen.showSelectedOnly(false);
    screen.selectAll();
    const QString out = home.file(QStringLiteral("list.csv"));
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The hook stands in for the file dialog and returns the path of the existing file, so the
    // overwrite question appears.
    screen.chooseExportFile = [out] { return out; };
    prompts.clear();
    screen.exportCsv();
    EXPECT_EQ(prompts.texts(), (QStringList{u8("選択中の　6件 をエクスポートします"), u8("上書きしますか?\r") + out, u8("OK")}));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("\r\n"), 6);
    screen.chooseExportFile = [&home] { return home.file(QStringLiteral("no/such/x.csv")); };
    prompts.clear();
    screen.exportCsv();
    // The folder does not exist, so the run shows the count question and then a single error.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown().back().kind, PromptKind::Error);
    EXPECT_TRUE(prompts.lastText().startsWith(u8("ファイルをオープンできません"))) << prompts.lastText().toStdString();
}

TEST(TfMTokuiAll, PostcardsLabelsAndHistoryGoThroughTheirHooksOrStayGreyed)
{
    BulkHome home;
    ScopedRecordingPrompter prompts;
    CustomerDocuments saved = customerDocuments();
    // With every hook empty, the print buttons are built greyed; this first screen is destroyed
    // before the hooks are set.
    customerDocuments() = CustomerDocuments{};
    {
        TfMTokuiAll screen;
        screen.show();
        EXPECT_FALSE(screen.button(u8("葉書印刷"))->isEnabled());
        EXPECT_FALSE(screen.button(u8("宛名印刷"))->isEnabled());
    }
    QStringList calls;
    customerDocuments().postcard = [&calls](QWidget *, const QString &code) {
        calls << u8("葉書 ") + code;
        return true;
    };
    customerDocuments().addressLabels = [&calls](QWidget *, const QStringList &codes) {
        calls << u8("宛名 ") + codes.join(u',');
        return true;
    };
    customerDocuments().historyScreen = [&calls](QWidget *, const QString &code) { calls << u8("履歴 ") + code; };
    {
        TfMTokuiAll screen;
        screen.show();
        EXPECT_TRUE(screen.button(u8("葉書印刷"))->isEnabled());
        // Rows are selected after the screen is open; postcards go out one per code in code order,
        // and labels get all the codes in one call.
        home.db().exec(u8("UPDATE mtokui SET 選択='○' WHERE 得意先CODE IN ('00000003', '00000001')"));
        screen.printPostcards();
        screen.printLabels();
        // Record 3 counts from 1 over 0, 1, 2, so it is customer 00000002.
        screen.query().setRecNo(3);
        screen.openHistory();
        EXPECT_EQ(calls, (QStringList{u8("葉書 00000001"), u8("葉書 00000003"), u8("宛名 00000001,00000003"),
                                      u8("履歴 00000002")}));
        EXPECT_TRUE(screen.isVisible());   // shown again after the history
    }
    // The hooks are global, so the originals are put back for the other tests.
    customerDocuments() = saved;
}

TEST(UnusedCustomers, OnlyCustomersOnNoSlipAreFoundAndDeleted)
{
    BulkHome home;
    std::vector<int> steps;
    RunProgress progress;
    progress.step = [&](int done) { steps.push_back(done); };
    // 1 orders, 2 sends, 3 only receives; the take-away customer is never found.
    EXPECT_EQ(SearchUnusedCustomers(home.db(), progress), 2);
    EXPECT_FALSE(steps.empty());
    EXPECT_EQ(home.text(u8("SELECT group_concat(得意先CODE) FROM (SELECT 得意先CODE FROM mtokui WHERE 未使用='○' ORDER BY 1)")),
              u8("00000004,00000005"));

    // 4 gets a slip after the search: selected with the others, it is kept.
    SelectAllCustomers(home.db());
    home.db().exec(u8("INSERT INTO djumei (伝行No, 伝票No, 行No, 送先CODE) VALUES ('0000000201', '00000002', '01', '00000004')"));
    // Of the selected customers marked unused, 4 is now a recipient on a slip, so only 5 can go.
    EXPECT_EQ(DeletableSelectedCount(home.db()), 1);
    EXPECT_EQ(DeleteSelectedUnusedCustomers(home.db()), 1);
    EXPECT_EQ(home.text(u8("SELECT group_concat(得意先CODE) FROM (SELECT 得意先CODE FROM mtokui ORDER BY 1)")),
              u8("00000000,00000001,00000002,00000003,00000004"));
}

TEST(TfMTokuiNotUseSearch, TheViewKeepsADeselectedRowAndTheDeleteAsksTwiceWithTheCount)
{
    BulkHome home;
    home.db().exec(u8("UPDATE mtokui SET 選択='○' WHERE 得意先CODE='00000001'"));   // made elsewhere
    ScopedRecordingPrompter prompts;
    TfMTokuiNotUseSearch screen;
    screen.show();
    // The 選択 set on 1 before opening is gone once the screen is shown.
    EXPECT_EQ(SelectedCustomerCount(home.db()), 0);   // opening clears every selection
    screen.search();
    EXPECT_EQ(screen.unusedLabel()->text(), u8("未使用数=2"));
    EXPECT_EQ(screen.query().recordCount(), 2);
    EXPECT_TRUE(screen.button(u8("調査"))->isEnabled());   // the controls come back

    screen.selectAll();
    screen.showSelectedView(true);
    EXPECT_EQ(screen.query().recordCount(), 2);
    screen.query().first();
    // The first unused row is 4; the view does not re-filter, so 4 stays listed while only 5
    // remains selected.
    screen.toggleCurrent();                            // released, still listed
    EXPECT_EQ(screen.query().recordCount(), 2);
    EXPECT_EQ(screen.selectedLabel()->text(), u8("選択済数=1"));

    prompts.clear();
    // Two answers are queued: yes to the count question, then no to the final one, so nothing is
    // deleted.
    prompts.answer(true);
    prompts.answer(false);                             // the final question cancelled
    screen.deleteSelected();
    EXPECT_EQ(prompts.texts(), (QStringList{u8("選択した顧客を削除します。\r削除数=1"), u8("最終確認：実行しますか")}));
    EXPECT_EQ(home.text(u8("SELECT COUNT(*) FROM mtokui")), u8("6"));
    prompts.clear();
    // With no queued answers both questions go through and the one selected customer, 5, is
    // deleted.
    screen.deleteSelected();
    EXPECT_EQ(prompts.lastText(), u8("削除しました。"));
    EXPECT_EQ(home.text(u8("SELECT COUNT(*) FROM mtokui WHERE 得意先CODE='00000005'")), u8("0"));
}

TEST(CustomerRenew, SlipsAndLinesTakeTheCurrentCustomerData)
{
    BulkHome home;
    const RenewCounts n = RenewSlipsFromCustomers(home.db());
    EXPECT_EQ(n.slips, 1);
    // The slip takes customer 1's current name, first address line and phone key in place of 旧名
    // and 旧住所.
    EXPECT_EQ(home.text(u8("SELECT 得意先名||'/'||住所1||'/'||電話番号F FROM djuden")), u8("山田太郎/東京都/031"));
    EXPECT_EQ(home.text(u8("SELECT 得意先名||'/'||送元名||'/'||送元電話||'/'||発送先名||'/'||住所1||'/'||送先郵便番号 "
                           "FROM djumei WHERE 行No='01'")),
              u8("山田太郎/佐藤花子/03-2/鈴木一郎/大阪府/100-0003"));
    // A recipient no longer in the master keeps the address the line had.
    EXPECT_EQ(home.text(u8("SELECT 送元名||'/'||発送先名||'/'||住所1 FROM djumei WHERE 行No='02'")),
              u8("山田太郎/消えた客/消えた住所"));

    // Customer 2 has null, 3 has empty, and 00000000 is counted too; 4 (殿) and 5 (御中) keep theirs.
    // So 0 through 3 read 様.
    EXPECT_EQ(SetBlankHonorifics(home.db()), 3);   // null, empty, and the take-away customer's
    EXPECT_EQ(home.text(u8("SELECT group_concat(敬称) FROM (SELECT 敬称 FROM mtokui ORDER BY 得意先CODE)")),
              u8("様,様,様,様,殿,御中"));
}

TEST(CustomerRenew, ADiskFailureLeavesSlipsAndCustomersAsTheyWere)
{
    FaultVfs vfs;
    BulkHome home;
    SelectAllCustomers(home.db());
    // All six are selected and 4 and 5 are marked unused, so the delete has two customers to
    // remove.
    SearchUnusedCustomers(home.db());
    // From here on writes fail as if the disk were full; the checks after heal show neither run
    // left any of its changes.
    vfs.failWrites(SQLITE_FULL);
    EXPECT_ANY_THROW(RenewSlipsFromCustomers(home.db()));
    EXPECT_ANY_THROW(DeleteSelectedUnusedCustomers(home.db()));
    vfs.heal();
    EXPECT_EQ(home.text(u8("SELECT 得意先名 FROM djuden")), u8("旧名"));
    EXPECT_EQ(home.text(u8("SELECT group_concat(発送先名) FROM djumei")), u8("旧送先,消えた客"));
    EXPECT_EQ(home.text(u8("SELECT COUNT(*) FROM mtokui")), u8("6"));
    // Run again once the disk has room: both complete.
    EXPECT_EQ(RenewSlipsFromCustomers(home.db()).slips, 1);
    // No slip was added in this test, so both 4 and 5 are still unused and selected, and both are
    // deleted.
    EXPECT_EQ(DeleteSelectedUnusedCustomers(home.db()), 2);
}
