/*
 * Builds the carrier's import file from the picked order lines and stores the tracking numbers
 * read back from the carrier's issued-data file. pickedRecords reads every picked line inside one
 * transaction, assembles each label through the dispatch's LabelReads, and adds the slip's
 * cash-on-delivery facts, read once per slip. exportPicked checks the picked count, the format,
 * the date and the carrier codes, builds the CSV, asks once about what is left out, writes the
 * file, and only after a second confirmation marks the written lines handed over. importNumbers
 * reads the file, matches its rows to lines, confirms any unmatched rows, then stores the numbers.
 */
#include "label_handoff.h"

#include "common/file_save.h"
#include "common/prompter.h"
#include "common/text_routines.h"
#include "store/carrier_codes.h"
#include "tracking_numbers.h"

#include <QFileInfo>
#include <cmath>

namespace minori {

using namespace handoff;

namespace {

// A long list is shown up to a screenful, with the count of the rest.
QString listed(const QStringList &items)
{
    // With 25 items the first 20 are shown, followed by ほか5件; items are joined with \r, as the
    // other messages here separate their lines.
    constexpr int kShown = 20;
    QStringList shown = items.mid(0, kShown);
    if (items.size() > kShown)
        shown << QStringLiteral("ほか%1件").arg(items.size() - kShown);
    return shown.join(u'\r');
}

// What a slip paid on delivery hands over with its parcel.
struct SlipCod {
    bool cod = false;
    qint64 amount = 0;
    qint64 tax = 0;
    int parcels = 0;   // lines of the slip with a label
};

// A slip that is not found gives cod false and zero amounts; the cached statement is reset before
// binding and again after reading, so it holds no pending row between calls.
SlipCod slipCod(store::Database &db, const QString &slipNo)
{
    SlipCod c;
    store::Statement &st = db.cached(QStringLiteral("SELECT 入金種別名, 請求金額, 消費税 FROM djuden WHERE 伝票No=?"));
    st.reset();
    st.bind(0, slipNo);
    if (st.step()) {
        c.cod = isCashOnDeliveryKind(st.value(0).toString());
        // Amounts are rounded to whole yen: 1234.5 becomes 1235.
        c.amount = std::llround(st.value(1).toDouble());
        // The tax of the slip, as far as the amount collected holds it: 消費税 is the slip's whole
        // tax, the sum over its rates when its lines carry two.
        c.tax = std::min(std::llround(st.value(2).toDouble()), c.amount);
    }
    st.reset();
    // Parcels are counted only for cash-on-delivery slips, over every line of the slip with copies
    // to print, picked or not.
    if (c.cod)
        c.parcels = db.scalar(QStringLiteral("SELECT COUNT(*) FROM djumei WHERE 伝票No=? AND 印刷枚数>0"), {slipNo}).toInt();
    return c;
}

} // namespace

bool isCashOnDeliveryKind(const QString &kindName)
{
    // NFKC folds half-width and full-width forms together, so a kind name typed in half-width
    // katakana still matches.
    const QString k = kindName.normalized(QString::NormalizationForm_KC).trimmed();
    return k.contains(QStringLiteral("代金引換")) || k.contains(QStringLiteral("代引"));
}

LabelHandoff::LabelHandoff(store::Database &db, LabelDispatch &dispatch) : db_(db), dispatch_(dispatch) {}

QList<HandoffRecord> LabelHandoff::pickedRecords(QList<CsvProblem> *problems)
{
    QList<HandoffRecord> out;
    // The company is read once, before the transaction opens, and used for every line.
    const CompanyForLabels company = CompanyForLabels::read(db_);
    // One read of the lines, their customers and slips: the same data throughout, and the
    // database file locked once rather than for every statement.
    store::Transaction reading(db_);
    store::Dataset lines(db_);
    // The columns a label record takes, not the whole line.
    lines.open(QStringLiteral("SELECT 伝行No, 印刷枚数, %1 FROM djumei WHERE 選択='○' ORDER BY 伝行No")
                   .arg(LabelDispatch::assembledColumns().join(QStringLiteral(", "))));
    // Each field below is looked up once by name; the references stay usable while lines stays
    // open.
    LabelReads reads(lines);
    store::Field &lineKey = reads.field(QStringLiteral("伝行No"));
    store::Field &slipField = reads.field(QStringLiteral("伝票No"));
    store::Field &lineNo = reads.field(QStringLiteral("行No"));
    store::Field &planned = reads.field(QStringLiteral("発送予定日"));
    store::Field &copies = reads.field(QStringLiteral("印刷枚数"));
    // The file always carries the shipping date: the planned one, else the screen's.
    const QString screenDate = parseLabelDate(dispatch_.dateText).toString(QStringLiteral("yyyy/MM/dd"));
    QHash<QString, SlipCod> cod;   // by slip
    for (lines.first(); !lines.eof(); lines.next()) {
        HandoffRecord r;
        r.lineKey = lineKey.asString();
        QString missing;
        if (!dispatch_.assemble(reads, company, r.label, &missing)) {
            const QString slipRef = StripLeadingZeros(slipField.asString()) + u'-' + lineNo.asString();
            problems->append({r.lineKey, slipRef,
                              QStringLiteral("顧客マスターが見つかりません（顧客番号=%1）").arg(missing)});
            continue;
        }
        r.shipDate = planned.isBlank() ? screenDate : planned.asDate().toString(QStringLiteral("yyyy/MM/dd"));
        r.copies = copies.asInteger();
        const QString slipNo = slipField.asString();
        // The slip's cash-on-delivery facts are read on its first picked line; insert hands back
        // the new entry, so c points at the cached value either way.
        auto c = cod.constFind(slipNo);
        if (c == cod.constEnd())
            c = cod.insert(slipNo, slipCod(db_, slipNo));
        r.cashOnDelivery = c->cod;
        r.codAmount = c->amount;
        r.codTax = c->tax;
        // The slip's amount is collected once: with one parcel it is clear on which.
        if (c->cod && c->parcels > 1)
            r.refusal = QStringLiteral("代金引換の伝票に荷物が%1個あります（どの荷物で代金を受け取るか決められません。"
                                       "受注伝票の代引印刷で印刷してください）")
                            .arg(c->parcels);
        out << std::move(r);
    }
    // The result set is closed before the commit, so the read transaction ends with no statement
    // open.
    lines.close();
    reading.commit();
    return out;
}

LabelHandoff::ExportResult LabelHandoff::exportPicked()
{
    ExportResult res;
    // With nothing picked the status stays NothingPicked.
    const int picked = dispatch_.pickedCount();
    if (picked == 0) {
        ShowInfo(QStringLiteral("CSV出力する送り状が選択されていません"));
        return res;
    }
    const CarrierCsvFormat *format = csvFormatFor(dispatch_.carrier);
    if (!format) {
        ShowError(QStringLiteral("CSV出力できるのは 宅急便（B2クラウド）、ゆうパック（ゆうプリR）、佐川急便（e飛伝）です"));
        res.status = ExportResult::NoFormat;
        return res;
    }
    // From here on, an early return without another status reports Cancelled, a bad date or a
    // declined question included.
    res.status = ExportResult::Cancelled;
    if (!parseLabelDate(dispatch_.dateText).isValid()) {
        ShowError(QStringLiteral("日付が不正です"));
        return res;
    }
    const store::carrier_codes::Codes codes = store::carrier_codes::read(db_);
    // The carrier's codes the format needs but the company master lacks are listed together, and
    // nothing is built.
    if (const QStringList missing = missingCodes(*format, codes); !missing.isEmpty()) {
        ShowError(QStringLiteral("%1のCSVには自社マスターの「宅配」に次の設定が必要です\r").arg(format->software) +
                  missing.join(u'\r'));
        res.status = ExportResult::MissingSettings;
        return res;
    }
    QList<CsvProblem> problems;
    const QList<HandoffRecord> records = pickedRecords(&problems);
    CsvOutput out = buildCarrierCsv(*format, records, codes);
    // Problems from the records and from building the file are reported together; left counts
    // both.
    problems << out.problems;
    res.lines = out.lineKeys.size();
    res.rows = out.rows;
    res.left = problems.size();
    auto itemsOf = [](const QList<CsvProblem> &list) {
        QStringList items;
        for (const CsvProblem &p : list)
            items << QStringLiteral("伝票No %1: %2").arg(p.slipReference, p.what);
        return items;
    };
    // When every picked line was left out, nothing is written and the status stays Cancelled.
    if (!problems.isEmpty() && out.lineKeys.isEmpty()) {
        ShowError(QStringLiteral("%1に出力できる明細がありません\r").arg(format->software) + listed(itemsOf(problems)));
        return res;
    }
    // Lines left out and values left out of written lines are said once, before the file is
    // written.
    QStringList told;
    if (!problems.isEmpty())
        told << QStringLiteral("次の%1件は%2のCSVに出力できません\r").arg(problems.size()).arg(format->software) +
                    listed(itemsOf(problems));
    if (!out.notices.isEmpty())
        told << QStringLiteral("次の%1件は%2のCSVに入りきらない値を省いて出力します\r")
                        .arg(out.notices.size())
                        .arg(format->software) +
                    listed(itemsOf(out.notices));
    // The question is asked only when something was left out; its wording differs when whole lines
    // were dropped, since those stay picked.
    if (!told.isEmpty() &&
        !AskConfirm(told.join(QStringLiteral("\r\r")) +
                    (problems.isEmpty()
                         ? QStringLiteral("\r\r%1件を出力しますか").arg(out.lineKeys.size())
                         : QStringLiteral("\r\rこれらを除いた%1件を出力しますか（除いた明細は選択されたまま残ります）")
                               .arg(out.lineKeys.size()))))
        return res;
    // Without chooseSaveFile set, the path is empty and the export cancels.
    const QString path = chooseSaveFile ? chooseSaveFile(format->fileName) : QString();
    if (path.isEmpty())
        return res;
    if (const FileSaveResult saved = SaveWholeFile(path, out.bytes); !saved) {
        ShowError(FileSaveFailureText(path, saved.error));
        res.status = ExportResult::Failed;
        return res;
    }
    res.path = path;
    res.status = ExportResult::Written;
    // The file already exists here; declining leaves the status Written and the lines unmarked, so
    // they can be exported again.
    if (!AskConfirm(QStringLiteral("%1 を書き出しました（%2行、明細%3件）\r%4への取込が済んだら OK を押してください\r"
                                   "出力した明細を印刷済にします")
                        .arg(QFileInfo(path).fileName())
                        .arg(out.rows)
                        .arg(out.lineKeys.size())
                        .arg(format->software)))
        return res;
    // Only the lines actually written to the file are marked; lines left out stay picked.
    dispatch_.markHandedOver(out.lineKeys);
    res.status = ExportResult::Marked;
    return res;
}

LabelHandoff::ImportResult LabelHandoff::importNumbers()
{
    ImportResult res;
    // Without chooseOpenFile set, or with the dialog cancelled, the result stays Cancelled.
    const QString path = chooseOpenFile ? chooseOpenFile() : QString();
    if (path.isEmpty())
        return res;
    // Once a file is chosen, every early return reports Refused unless the user declines the
    // question below.
    res.status = ImportResult::Refused;
    const IssuedFile issued = readIssuedFile(path);
    if (!issued.error.isEmpty()) {
        ShowError(issued.error);
        return res;
    }
    const TrackingPlan plan = planTracking(db_, issued);
    res.notMatched = plan.notMatched.size();
    res.lines = plan.lineOrder.size();
    // When no row matches a line, nothing is stored and the unmatched rows are listed.
    if (plan.lineOrder.isEmpty()) {
        ShowError(QStringLiteral("取り込める送り状番号がありません（%1）\r").arg(issued.format->software) +
                  listed(plan.notMatched));
        return res;
    }
    if (!plan.notMatched.isEmpty() &&
        !AskConfirm(QStringLiteral("次の%1行は明細と照合できないため取り込みません\r").arg(plan.notMatched.size()) +
                    listed(plan.notMatched) +
                    QStringLiteral("\r\r照合できた明細%1件の送り状番号を取り込みますか").arg(plan.lineOrder.size()))) {
        res.status = ImportResult::Cancelled;
        return res;
    }
    // changed counts only the lines storeTracking records anew; rows the carrier marks deleted are
    // counted apart and only reported.
    res.changed = storeTracking(db_, plan, issued.format->software);
    res.voided = issued.voided.size();
    res.status = ImportResult::Stored;
    QString done = QStringLiteral("送り状番号を取り込みました（%1）\r明細%2件、うち新しく記録したもの%3件")
                       .arg(issued.format->software)
                       .arg(plan.lineOrder.size())
                       .arg(res.changed);
    if (res.voided > 0)
        done += QStringLiteral("\r削除済みの送り状%1行は取り込みませんでした").arg(res.voided);
    ShowInfo(done);
    return res;
}

} // namespace minori
