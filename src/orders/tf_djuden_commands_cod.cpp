// The order slip's cash-on-delivery labels: one line's label printed at once on the Yamato
// collect form or the Pelican cash-on-delivery form, the line marked printed first.
#include "common/prompter.h"
#include "common/text_routines.h"
#include "documents/carrier_layouts.h"
#include "orders/tf_djuden.h"
#include "store/company_settings.h"

#include <cmath>

namespace minori {

namespace {
QString s(const char16_t *t) { return QString::fromUtf16(t); }
} // namespace

void TfDJuden::PrintCodLabel(bool pelican)
{
    const QString labelName = pelican ? s(u"ペリカン便代引") : s(u"宅急便代引（コレクト）");
    const QString lineNo = currentLineNo();
    const QVariantMap line = lineNo.isEmpty() ? QVariantMap() : work_.line(lineNo);
    auto col = [&line](const char16_t *c) { return line.value(s(c)).toString(); };
    if (col(u"品番").isEmpty() && col(u"品名").isEmpty()) {
        ShowInfo(s(u"入力済みの明細行を指定して下さい。"));
        return;
    }
    if (col(u"印刷") == s(u"○") && !AskConfirm(s(u"この明細は印刷済です。再度印刷しますか")))
        return;
    if (col(u"送先CODE") != header(s(u"得意先CODE"))
        && !AskConfirm(s(u"この明細の送先は注文主と違うようですが、印刷しますか")))
        return;
    const qint64 amount = std::llround(header(s(u"請求金額")).toDouble());
    if (!AskConfirm(s(u"選択中の明細行で%1を印刷します。\r行No:%2\r品名:%3\r送先:%4\r料金:%5")
                        .arg(labelName, lineNo, col(u"品名"), col(u"発送先名"), FormatNumber(0, 0, double(amount)))))
        return;
    // The mark goes on the work line first, as the user sees it, then on the stored line; a line
    // added since the slip was last saved has none, and nothing is printed for it.
    const QString slipNo = header(s(u"伝票No"));
    work_.setValue(lineNo, s(u"印刷"), s(u"○"));
    reloadLines();
    store::Database &db = work_.db();
    try {
        if (db.scalar(s(u"SELECT COUNT(*) FROM djumei WHERE 伝行No=?"), {slipNo + lineNo}).toInt() == 0) {
            ShowError(s(u"エラー発生"));
            return;
        }
        db.exec(s(u"UPDATE djumei SET 印刷=? WHERE 伝行No=?"), {s(u"○"), slipNo + lineNo});
    } catch (const std::exception &e) {
        ShowException(e);
        return;
    }
    OkurijouData d;
    d.recipientName = col(u"発送先名");
    d.recipientPhone = col(u"送先電話");
    d.recipientPostal = col(u"送先郵便番号");
    d.recipientAddress1 = col(u"住所1");
    d.recipientAddress2 = col(u"住所2");
    d.recipientAddress3 = col(u"住所3");
    d.itemName = col(u"品名");
    d.slipReference = slipNo + s(u"-") + lineNo;
    d.amount = int(amount);
    if (pelican) {
        CarrierLabel *form = layoutByName(s(u"ペリカン便代引2009年"));
        form->clear();
        form->fill(d);
        form->print();
    } else {
        d.yamatoOffice1 = store::systemValue(db, s(u"ﾔﾏﾄ発店1")).toString();
        d.yamatoOffice2 = store::systemValue(db, s(u"ﾔﾏﾄ発店2")).toString();
        d.companyPhoneDigits = DigitsOnly(store::systemValue(db, s(u"電話番号")).toString());
        auto *form = static_cast<TfPrnYamato *>(layoutByName(s(u"ヤマト伝票代引")));
        form->clear();
        form->fill(d);
        form->printDaibiki();
    }
}

} // namespace minori
