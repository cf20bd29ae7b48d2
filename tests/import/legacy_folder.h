/*
 * Writes two folders of dBASE tables through DbfFixture, one for each layout, and both share the
 * customers() table. The values let the tests see each mapping: phone numbers in different
 * punctuation, a deleted record, a memo column, five- and seven-digit sales numbers, and counter
 * rows.
 */
#pragma once
// Small folders of the other program's tables, in both versions, written byte by byte.
#include "dbf_fixture.h"

#include <QDir>
#include <QString>

namespace legacy_folder {

// Three customers, the third marked deleted so that an import must leave it out. The memo column
// holds a block number, and the second phone uses brackets, which the tests expect reduced to the
// digits 0661234567.
inline DbfFixture customers()
{
    return DbfFixture({{QStringLiteral("得意先CODE"), 'C', 8},
                       {QStringLiteral("得意先名"), 'C', 30},
                       {QStringLiteral("郵便番号"), 'C', 8},
                       {QStringLiteral("電話番号"), 'C', 13},
                       {QStringLiteral("敬称"), 'C', 4},
                       {QStringLiteral("備考"), 'M', 10}})
        .row({QStringLiteral("00000001"), QStringLiteral("山田太郎"), QStringLiteral("100-0001"), QStringLiteral("03-1234-5678"),
              QStringLiteral("殿"), QStringLiteral("0000000001")})
        .row({QStringLiteral("00000002"), QStringLiteral("鈴木花子"), QStringLiteral("530-0001"), QStringLiteral("06(6123)4567"),
              QString(), QString()})
        .row({QStringLiteral("00000003"), QStringLiteral("消した人"), QString(), QString(), QString(), QString()}, true);
}

// The current version: order slips and lines, counters in count.dbf.
inline void writeCurrent(const QString &dir)
{
    // SYSTEM.DBF is written in capitals while the other files are lower case, so on a
    // case-sensitive file system the import has to match file names without regard to case. 取扱店2
    // carries the value the tests expect in ﾔﾏﾄ取扱店CODE.
    DbfFixture({{QStringLiteral("自社名"), 'C', 30}, {QStringLiteral("取扱店2"), 'C', 10}, {QStringLiteral("得意先番"), 'N', 8}})
        .row({QStringLiteral("旧農園"), QStringLiteral("0123456789"), QStringLiteral("2")})
        .write(QDir(dir).filePath(QStringLiteral("SYSTEM.DBF")));
    customers().write(QDir(dir).filePath(QStringLiteral("mtokui.dbf")));
    DbfFixture({{QStringLiteral("品番"), 'C', 13}, {QStringLiteral("品名"), 'C', 20}, {QStringLiteral("定価"), 'N', 8}})
        .row({QStringLiteral("A001"), QStringLiteral("りんご"), QStringLiteral("1500")})
        .write(QDir(dir).filePath(QStringLiteral("msyohin.dbf")));
    // One slip, 00000007, dated 20080405. The tests expect it stored as 2008-04-05 with month
    // 2008/04, and its 合計金額 of 3240 as the amount billed.
    DbfFixture({{QStringLiteral("伝票No"), 'C', 8},
                {QStringLiteral("日付"), 'D', 8},
                {QStringLiteral("得意先CODE"), 'C', 8},
                {QStringLiteral("電話番号"), 'C', 13},
                {QStringLiteral("本体価格"), 'N', 10},
                {QStringLiteral("合計金額"), 'N', 10}})
        .row({QStringLiteral("00000007"), QStringLiteral("20080405"), QStringLiteral("00000001"), QStringLiteral("03-1234-5678"),
              QStringLiteral("3000"), QStringLiteral("3240")})
        .write(QDir(dir).filePath(QStringLiteral("djutden.dbf")));
    DbfFixture({{QStringLiteral("伝票No"), 'C', 8},
                {QStringLiteral("受注行"), 'N', 2},
                {QStringLiteral("品名"), 'C', 20},
                {QStringLiteral("金額"), 'N', 10},
                {QStringLiteral("送元電話"), 'C', 13},
                {QStringLiteral("送先電話"), 'C', 13},
                {QStringLiteral("送先CODE"), 'C', 8},
                {QStringLiteral("印刷FLG"), 'C', 1}})
        .row({QStringLiteral("00000007"), QStringLiteral("3"), QStringLiteral("りんご"), QStringLiteral("1500"),
              QStringLiteral("03-1234-5678"), QStringLiteral("06(6123)4567"), QStringLiteral("00000002"), QStringLiteral("2")})
        .row({QStringLiteral("00000007"), QStringLiteral("0"), QStringLiteral("みかん"), QStringLiteral("1500"),
              QStringLiteral("03-1234-5678"), QString(), QStringLiteral("00000001"), QStringLiteral("1")})
        .write(QDir(dir).filePath(QStringLiteral("djutmei.dbf")));
    // The JUCHU row's 123 is the value the tests expect in the DJUDEN counter.
    DbfFixture({{QStringLiteral("区分"), 'C', 10}, {QStringLiteral("実NO"), 'N', 8}})
        .row({QStringLiteral("URIAGE"), QStringLiteral("5")})
        .row({QStringLiteral("JUCHU"), QStringLiteral("123")})
        .write(QDir(dir).filePath(QStringLiteral("count.dbf")));
}

// The old version: sales slips whose number 売上伝番 has five digits, and lines whose 売上伝番
// is the slip's five digits followed by the two-digit line number.
inline void writeOld(const QString &dir)
{
    // The old company table names its columns 会社名, 銀行 and 口座, and the tests expect their values in
    // 自社名, 銀行1 and 口座1.
    DbfFixture({{QStringLiteral("会社名"), 'C', 30},
                {QStringLiteral("銀行"), 'C', 26},
                {QStringLiteral("口座"), 'C', 12},
                {QStringLiteral("取扱店2"), 'C', 10}})
        .row({QStringLiteral("古い農園"), QStringLiteral("みのり銀行"), QStringLiteral("1234567"), QStringLiteral("999")})
        .write(QDir(dir).filePath(QStringLiteral("system.dbf")));
    customers().write(QDir(dir).filePath(QStringLiteral("mtokui.dbf")));
    // The old product table keys on 品名CODE and prices with 販売価格, which the tests expect as 品番 B02
    // and 定価 2000.
    DbfFixture({{QStringLiteral("品名CODE"), 'C', 13}, {QStringLiteral("品名"), 'C', 20}, {QStringLiteral("販売価格"), 'N', 8, 0}})
        .row({QStringLiteral("B02"), QStringLiteral("なし"), QStringLiteral("2000")})
        .write(QDir(dir).filePath(QStringLiteral("msyohin.dbf")));
    // Five-digit sales numbers 12345 and 98 are expected as slip numbers 00012345 and 00000098.
    // 売上合計 fills both 合計金額 and 請求金額, and the counter is expected at 12345, the larger of the two
    // numbers.
    DbfFixture({{QStringLiteral("売上伝番"), 'N', 5},
                {QStringLiteral("日付"), 'D', 8},
                {QStringLiteral("得意先CODE"), 'C', 8},
                {QStringLiteral("電話番号"), 'C', 13},
                {QStringLiteral("売上額"), 'N', 10},
                {QStringLiteral("売上合計"), 'N', 10}})
        .row({QStringLiteral("12345"), QStringLiteral("20011231"), QStringLiteral("00000001"), QStringLiteral("03-1234-5678"),
              QStringLiteral("2000"), QStringLiteral("2100")})
        .row({QStringLiteral("98"), QStringLiteral("20011230"), QStringLiteral("00000002"), QString(), QStringLiteral("10"),
              QStringLiteral("10")})
        .write(QDir(dir).filePath(QStringLiteral("duriden.dbf")));
    DbfFixture({{QStringLiteral("売上伝番"), 'N', 7},
                {QStringLiteral("品名"), 'C', 20},
                {QStringLiteral("印刷FLG"), 'C', 1},
                {QStringLiteral("発送先CODE"), 'C', 8},
                {QStringLiteral("電話番号"), 'C', 13},
                {QStringLiteral("品名CODE"), 'C', 13},
                {QStringLiteral("送元電話"), 'C', 13}})
        .row({QStringLiteral("1234501"), QStringLiteral("なし"), QStringLiteral("2"), QStringLiteral("00000002"),
              QStringLiteral("06-6123-4567"), QStringLiteral("B02"), QStringLiteral("(03)1234-5678")})
        .write(QDir(dir).filePath(QStringLiteral("durimei.dbf")));
}

} // namespace legacy_folder
