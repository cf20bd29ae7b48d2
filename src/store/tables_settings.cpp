/*
 * Describes three settings tables of a data folder as TableDef values: the one-row company and
 * program settings (system), the wallpaper choice (dwallpaper) and the colour schemes (mcolor).
 * Each TableDef carries the table name, its columns built with the ColumnDef helpers, and a seed
 * function that writes starting rows through a Database. The system and dwallpaper seeds each
 * insert one row and leave every unlisted column null. The mcolor seed writes one row per shipped
 * scheme. settingsTables hands the three out in that order.
 */
#include "carrier_codes.h"
#include "color_columns.h"
#include "database.h"
#include "gift_columns.h"
#include "tables.h"

#include <QDir>

namespace store {

namespace {

using C = ColumnDef;

// On Windows the backup folder is a fixed folder at the root of drive C; elsewhere a folder of the
// same name under the user's home directory, built with QDir so the separator fits the platform.
QString defaultBackupFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\実り直送便バックアップ");
#else
    return QDir::home().filePath(QStringLiteral("実り直送便バックアップ"));
#endif
}

TableDef systemTable()
{
    TableDef t;
    t.name = QStringLiteral("system");
    // The number after a text column's name is the width passed to ColumnDef::text. The seed below
    // names columns by their text, so renaming a column here means changing the seed's SQL too.
    t.columns = {
        C::text(QStringLiteral("自社名"), 30),
        C::text(QStringLiteral("代表者"), 24),
        C::text(QStringLiteral("郵便番号"), 8),
        C::text(QStringLiteral("住所1"), 30),
        C::text(QStringLiteral("住所2"), 30),
        C::text(QStringLiteral("住所3"), 24),
        C::text(QStringLiteral("電話番号"), 12),
        C::text(QStringLiteral("ＦＡＸ"), 12),
        C::text(QStringLiteral("E_MAIL"), 70),
        C::text(QStringLiteral("URL"), 70),
        C::real(QStringLiteral("消費税率")),
        C::text(QStringLiteral("口座印字"), 1),
        C::text(QStringLiteral("銀行1"), 26),
        C::text(QStringLiteral("口座1"), 12),
        C::text(QStringLiteral("名義1"), 24),
        C::text(QStringLiteral("銀行2"), 26),
        C::text(QStringLiteral("口座2"), 12),
        C::text(QStringLiteral("名義2"), 24),
        C::text(QStringLiteral("郵便支店1"), 5),
        C::text(QStringLiteral("郵便支店2"), 1),
        C::text(QStringLiteral("郵便口座"), 7),
        C::text(QStringLiteral("郵便加入者"), 30),
        C::text(QStringLiteral("ﾔﾏﾄ発店1"), 3),
        C::text(QStringLiteral("ﾔﾏﾄ発店2"), 3),
        C::text(QStringLiteral("ﾔﾏﾄ取扱店CODE"), 10),
        C::text(QStringLiteral("PW1"), 10),
        C::text(QStringLiteral("PW2"), 10),
        C::text(QStringLiteral("PW3"), 10),
        C::text(QStringLiteral("PW4"), 10),
        C::text(QStringLiteral("PW5"), 10),
        C::text(QStringLiteral("PW6"), 10),
        C::logical(QStringLiteral("起動時受注画面")),
        C::date(QStringLiteral("集計期間1")),
        C::date(QStringLiteral("集計期間2")),
        C::text(QStringLiteral("通常送状"), 20),
        C::logical(QStringLiteral("メイン画面シンプル")),
        C::text(QStringLiteral("バックアップ先フォルダ"), 250),
        C::smallint(QStringLiteral("バックアップ数")),
        C::logical(QStringLiteral("カラー設定")),
        C::logical(QStringLiteral("全画面最大化")),
        C::text(QStringLiteral("自社マーク"), 30),
        C::logical(QStringLiteral("注文主抽出メール除外")),
        C::text(QStringLiteral("振込用紙"), 20),
        C::smallint(QStringLiteral("注文履歴自動選択日数")),
        C::logical(QStringLiteral("注文履歴表紙同時印刷")),
        C::smallint(QStringLiteral("住所検索県ソート種別")),
        C::text(QStringLiteral("版数NO宅急便"), 30),
        C::text(QStringLiteral("版数NOペリカン便"), 30),
        C::text(QStringLiteral("版数NOゆうパック"), 30),
        C::text(QStringLiteral("版数NO佐川急便"), 30),
        C::logical(QStringLiteral("ゆうパック欄外商品印刷")),
        C::logical(QStringLiteral("注文主抽出商品指定")),
        C::date(QStringLiteral("定期購入確認日")),
        C::text(QStringLiteral("分類CODE"), 1),
        C::text(QStringLiteral("分類名"), 20),
        C::smallint(QStringLiteral("ユーザーモード")),
        C::logical(QStringLiteral("商品検索分類使用")),
        C::logical(QStringLiteral("送状送元送先同一時自社")),
        C::logical(QStringLiteral("高度な入金処理")),
        C::logical(QStringLiteral("振込用紙に明細1行印刷")),
        C::logical(QStringLiteral("振込用紙通信欄活用")),
        C::logical(QStringLiteral("お客様Noに分類CODE付加")),
        // Our own: the company's invoice registration number ("T" and 13 digits), added to
        // older data folders when they are opened.
        C::text(QStringLiteral("適格請求書登録番号"), 14),
        // Our own: the shop's contract codes with the carriers, written into their import files.
        C::text(carrier_codes::kB2CustomerCode, 12),
        C::text(carrier_codes::kB2FreightNumber, 2),
        C::text(carrier_codes::kHidenCustomerCode, 12),
        // Our own: how the shipping fee is taxed (0 not taxed, 1 10 % added, 2 10 % included).
        C::smallint(col::system::shippingFeeTax.name()),
    };
    // The flags are written as literal 1 and 0, so only 送状送元送先同一時自社 starts on. Every column not
    // listed, 消費税率 included, starts null; the generator's fill sets the tax rate only where it is
    // still null.
    t.seed = [](Database &db) {
        db.exec(QStringLiteral("INSERT INTO system (通常送状, 送状送元送先同一時自社, ゆうパック欄外商品印刷, 起動時受注画面, "
                               "全画面最大化, 高度な入金処理, 振込用紙に明細1行印刷, 振込用紙通信欄活用, "
                               "お客様Noに分類CODE付加, バックアップ先フォルダ) VALUES (?, 1, 0, 0, 0, 0, 0, 0, 0, ?)"),
                {QStringLiteral("00 宅急便"), defaultBackupFolder()});
    };
    return t;
}

TableDef wallpaperTable()
{
    TableDef t;
    t.name = QStringLiteral("dwallpaper");
    t.columns = {
        C::logical(QStringLiteral("壁紙1を使う")),
        C::text(QStringLiteral("壁紙1ファイル名"), 255),
        C::logical(QStringLiteral("壁紙2を使う")),
        C::text(QStringLiteral("壁紙2ファイル名"), 255),
    };
    // Both wallpapers start switched off; their file name columns stay null.
    t.seed = [](Database &db) { db.exec(QStringLiteral("INSERT INTO dwallpaper (壁紙1を使う, 壁紙2を使う) VALUES (0, 0)")); };
    return t;
}

// The colour schemes; a new data folder (and an older one, which has no such table yet) gets
// the three shipped schemes, locked, with the standard one in use.
TableDef colorTable()
{
    TableDef t;
    t.name = QStringLiteral("mcolor");
    // The four fixed columns come first; the colour value columns are appended after them, in the
    // order colorValueColumns returns, each 15 wide.
    t.columns = {
        C::text(col::mcolor::number.name(), 2),
        C::text(col::mcolor::chosen.name(), 2),
        C::text(col::mcolor::locked.name(), 2),
        C::text(col::mcolor::name.name(), 20),
    };
    for (const ColorColumn &c : colorValueColumns())
        t.columns << C::text(c.name(), 15);
    // The scheme number is the key, so seeding a table that already holds scheme "01" would clash
    // on it.
    t.primaryKey = {col::mcolor::number.name()};
    t.seed = [](Database &db) {
        // The name list is built in the same order as the columns above, so the value list built
        // below lines up with it column for column.
        QStringList names{col::mcolor::number.name(), col::mcolor::chosen.name(), col::mcolor::locked.name(),
                          col::mcolor::name.name()};
        for (const ColorColumn &c : colorValueColumns())
            names << c.name();
        // One "?" per column. With the 4 fixed columns and, say, 10 colour columns, that is 14
        // placeholders joined by commas.
        QStringList marks(names.size(), QStringLiteral("?"));
        const QString sql = QStringLiteral("INSERT INTO mcolor (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
        for (const ShippedScheme &s : shippedColorSchemes()) {
            // Only scheme "01" gets the chosen mark ○; every shipped scheme gets "－" in the locked
            // column. The values follow the same order as names, so s.colors must hold one entry
            // per colour column for the placeholders to match.
            QVariantList values{s.number, s.number == u"01" ? QStringLiteral("○") : QString(), QStringLiteral("－"), s.name};
            for (const QString &v : s.colors)
                values << v;
            db.exec(sql, values);
        }
    };
    return t;
}

} // namespace

// Built fresh on each call; the order is system, dwallpaper, mcolor.
QList<TableDef> settingsTables() { return {systemTable(), wallpaperTable(), colorTable()}; }

} // namespace store
