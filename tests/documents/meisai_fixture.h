#pragma once
// A data folder with a company, customers and slips of any number of lines for statements;
// every job of a run drawn on its own recording surface.
#include "common/prompter.h"
#include "print/print_tool.h"
#include "print/recording_surface.h"
#include "store/gift_columns.h"
#include "temp_home.h"

#include <QList>
#include <QMap>
#include <QVariant>
#include <memory>

namespace minori::test {

// Every job of a run, each on its own recording.
struct AllJobs {
    QList<std::shared_ptr<Recording>> logs;
    QList<PrintJobSpec> specs;
    AllJobs()
    {
        setSurfaceFactory([this](const PrintJobSpec &spec) {
            specs.append(spec);
            logs.append(std::make_shared<Recording>());
            return std::make_unique<RecordingSurface>(600, 600, 0, 0, logs.last());
        });
    }
    ~AllJobs() { setSurfaceFactory({}); }
};

// Device units at 600 dpi of a position in mm inside the statement's frame (10 mm from the paper's edges).
inline int dots(double mm) { return int((10 + mm) * 600 / 25.4); }

// The texts drawn on row y (device units) of a recording's page (from 1), from x on and
// before xEnd, in the order of x.
inline QString textOn(const Recording &r, int page, int y, int x = 0, int xEnd = 1 << 30)
{
    QMap<int, QString> found;
    int p = 0;
    for (const RecordedOp &op : r.ops) {
        if (op.kind == RecordedOp::Kind::BeginDoc || op.kind == RecordedOp::Kind::NewPage)
            ++p;
        else if (op.kind == RecordedOp::Kind::Text && p == page && op.v[1] == y && op.v[0] >= x && op.v[0] < xEnd)
            found[op.v[0]] += op.text;
    }
    QString s;
    for (const QString &t : found)
        s += t;
    return s;
}

// What was shown, less the note that no printer was chosen yet for the layout (every job of
// a fresh program folder shows it).
inline QStringList said(const RecordingPrompter &p)
{
    QStringList out;
    for (const QString &t : p.texts())
        if (!t.startsWith(QStringLiteral("プリンター設定なし")))
            out << t;
    return out;
}

struct MeisaiHome : TempHome {
    MeisaiHome()
    {
        db().exec(QStringLiteral("UPDATE system SET 自社名='山田農園', 郵便番号='100-0001', 住所1='東京都千代田区', "
                                 "電話番号='03-1234-5678', 銀行1='みのり銀行本店', 口座1='普通1234567', 名義1='ヤマダノウエン'"));
        customer(QStringLiteral("00001234"), QStringLiteral("山田太郎"), QString());
    }
    void customer(const QString &code, const QString &name, const QString &honorific)
    {
        db().exec(QStringLiteral("INSERT INTO mtokui (得意先CODE, 得意先名, 敬称, 郵便番号, 住所1, 住所2, 住所3, 電話番号) "
                                 "VALUES (?, ?, ?, '123-4567', '北海道札幌市中央区', '北一条西1丁目', 'みのりビル3F', '011-222-3333')"),
                  {code, name, honorific});
    }
    // A slip of n lines (quantity 1 each, 1,200 yen) for the customer, tax rate 8.
    void slip(const QString &no, int lines, const QString &customerCode = QStringLiteral("00001234"),
              qint64 discount = 0, double rate = 8)
    {
        const qint64 net = 1200 * lines, tax = qint64(net * rate / 100), shipping = 700;
        const qint64 total = net + tax + shipping;
        db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, 本体価格, 消費税, 送料, 合計金額, "
                                 "値引金額, 内金, 請求金額, 消費税率) VALUES (?, '2026-12-01', ?, '山田太郎', ?, ?, ?, ?, ?, 0, ?, ?)"),
                  {no, customerCode, net, tax, shipping, total, discount, total - discount, rate});
        for (int i = 1; i <= lines; ++i)
            db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元名, 発送先名, 品名, 単価, 数量, "
                                     "金額, 送料) VALUES (?, ?, ?, ?, '山田太郎', '佐藤花子', 'りんご', 1200, 1, 1200, 0)"),
                      {no + QString::number(i).rightJustified(2, u'0'), no, QString::number(i).rightJustified(2, u'0'),
                       customerCode});
    }
    // A slip of 8 % goods (りんご 1,000 and みかん 2,000, without a rate of their own: the slip's)
    // and a 10 % gift box of 500 with its own rate; the fee of 1,000 taxed at 10 % and a discount
    // of 100 divided 67 / 33, as the slip screen stored them.
    void twoRateSlip(const QString &no)
    {
        namespace slip = store::col::slip;
        db().exec(QStringLiteral("INSERT INTO djuden (伝票No, 日付, 得意先CODE, 得意先名, 本体価格, 消費税, 送料, 合計金額, 値引金額, "
                                      "内金, 請求金額, 消費税率, %1, %2, %3, %4) VALUES (?, '2026-12-01', '00001234', '山田太郎', "
                                      "3500, 380, 1000, 4880, 100, 0, 4780, 8, 2933, 234, 1467, 146)")
                           .arg(slip::reducedNet.name(), slip::reducedTax.name(), slip::standardNet.name(), slip::standardTax.name()),
                       {no});
        const struct {
            const char *name;
            int amount;
            QVariant rate;
            int fee;
        } lines[] = {{"りんご", 1000, QVariant(), 1000}, {"化粧箱", 500, 10, 0}, {"みかん", 2000, QVariant(), 0}};
        int n = 0;
        for (const auto &l : lines) {
            const QString lineNo = QString::number(++n).rightJustified(2, u'0');
            db().exec(QStringLiteral("INSERT INTO djumei (伝行No, 伝票No, 行No, 得意先CODE, 送元名, 発送先名, 品名, 単価, 数量, 金額, 送料, %1) "
                                          "VALUES (?, ?, ?, '00001234', '山田太郎', '佐藤花子', ?, ?, 1, ?, ?, ?)")
                               .arg(store::col::line::taxRate.name()),
                           {no + lineNo, no, lineNo, QString::fromUtf8(l.name), l.amount, l.amount, l.fee, l.rate});
        }
    }
    QString mark(const QString &no)
    {
        return db().scalar(QStringLiteral("SELECT COALESCE(明細印刷, '') || ':' || COALESCE(選択, '') FROM djuden WHERE 伝票No=?"),
                           {no}).toString();
    }
    void setRegistration(const QString &number)
    {
        if (!db().columnNames(QStringLiteral("system")).contains(QStringLiteral("適格請求書登録番号")))
            db().exec(QStringLiteral("ALTER TABLE system ADD COLUMN 適格請求書登録番号 TEXT"));
        db().exec(QStringLiteral("UPDATE system SET 適格請求書登録番号=?"), {number});
    }
};

} // namespace minori::test
