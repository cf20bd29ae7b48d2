// The order slip's cash-on-delivery labels: one line's label printed at once on the Yamato
// collect form or the Pelican cash-on-delivery form, with the company as the sender. The
// stored line is found by the key it was loaded from, and it is marked printed only once
// the label really went out.
#include "common/prompter.h"
#include "store/text_literal.h"
#include "common/text_routines.h"
#include "documents/carrier_layouts.h"
#include "documents/label_dispatch.h"
#include "documents/label_gift.h"
#include "orders/line_gift.h"
#include "orders/tf_djuden.h"

#include <limits>

namespace minori {

namespace {

// The company sends every cash-on-delivery parcel: its name, address and telephone stand in
// the sender's block and in the company lines of the form.
void companyAsSender(const CompanyForLabels &c, OkurijouData &d)
{
    d.senderPostal = d.companyPostal = c.postal;
    d.senderPhone = d.companyPhone = c.phone;
    d.senderAddress1 = d.companyAddress1 = c.address1;
    d.senderAddress2 = d.companyAddress2 = c.address2;
    d.senderAddress3 = d.companyAddress3 = c.address3;
    d.senderName = d.companyName = c.name;
}

// One label on the carrier's cash-on-delivery form, as one job.
LabelOutcome printCodForm(bool pelican, const OkurijouData &d)
{
    if (pelican) {
        CarrierLabel *form = layoutByName(QStringLiteral("ペリカン便代引2009年"));
        form->clear();
        form->fill(d);
        return form->printLabel();
    }
    auto *form = static_cast<TfPrnYamato *>(layoutByName(QStringLiteral("ヤマト伝票代引")));
    form->clear();
    form->fill(d);
    return form->printDaibikiLabel();
}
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
    const qint64 amount = orders::moneyOf(query().field(s(u"請求金額")).value());
    if (!AskConfirm(s(u"選択中の明細行で%1を印刷します。\r行No:%2\r品名:%3\r送先:%4\r料金:%5")
                        .arg(labelName, lineNo, col(u"品名"), col(u"発送先名"), FormatNumber(0, 0, double(amount)))))
        return;
    // The stored parcel is the one this work line was loaded from; a line added since the
    // slip was last saved has none, and nothing is printed or marked for it.
    store::Database &db = work_.db();
    const QString key = col(u"元伝行No");
    if (key.isEmpty() || db.scalar(s(u"SELECT COUNT(*) FROM djumei WHERE 伝行No=?"), {key}).toInt() == 0) {
        ShowError(s(u"エラー発生"));
        return;
    }
    if (amount > std::numeric_limits<int>::max() || amount < std::numeric_limits<int>::min()) {
        ShowError(s(u"金額桁数オーバー"));
        return;
    }
    const CompanyForLabels company = CompanyForLabels::read(db);
    OkurijouData d;
    companyAsSender(company, d);
    d.recipientName = col(u"発送先名");
    d.recipientPhone = col(u"送先電話");
    d.recipientPostal = col(u"送先郵便番号");
    d.recipientAddress1 = col(u"住所1");
    d.recipientAddress2 = col(u"住所2");
    d.recipientAddress3 = col(u"住所3");
    d.itemName = col(u"品名");
    d.slipReference = key.left(8) + s(u"-") + key.mid(8);
    d.amount = static_cast<int>(amount);
    putGiftDetails(db, orders::giftDetailsOfLine(line), d);
    if (!pelican) {
        d.yamatoOffice1 = company.office1;
        d.yamatoOffice2 = company.office2;
        d.companyPhoneDigits = DigitsOnly(d.companyPhone);
    }
    if (printCodForm(pelican, d) != LabelOutcome::Printed)
        return;    // the print layer said what failed; nothing is marked
    // The label went out: the work line as the user sees it and the stored line, together.
    {
        store::Transaction tx(db);
        work_.setValue(lineNo, s(u"印刷"), s(u"○"));
        db.exec(s(u"UPDATE djumei SET 印刷=? WHERE 伝行No=?"), {s(u"○"), key});
        tx.commit();
    }
    reloadLines();
}

} // namespace minori
