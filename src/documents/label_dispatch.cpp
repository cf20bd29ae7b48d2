#include "label_dispatch.h"

#include "common/prompter.h"
#include "common/text_routines.h"
#include "store/blank_sql.h"
#include "store/custom_number.h"
#include "store/company_settings.h"

namespace minori {

namespace {
const QString kPicked = QStringLiteral("○");

// The layout of the carrier in the version the company prints.
CarrierLabel *layoutFor(store::Database &db, int carrier)
{
    switch (carrier) {
    case Sagawa: return carrierLayout(carrier, store::sagawaEdition(db));
    case Pelican: return carrierLayout(carrier, store::pelicanEdition(db));
    case YuPack: return carrierLayout(carrier, store::yuPackEdition(db));
    default: return carrierLayout(carrier, 0);
    }
}

struct Party {
    QString postal, phone, address1, address2, address3, name;
};

bool findCustomer(store::Database &db, const QString &code, Party &p, QString *missingCode)
{
    store::Statement &st = db.cached(
        QStringLiteral("SELECT 郵便番号, 電話番号, 住所1, 住所2, 住所3, 得意先名 FROM mtokui WHERE 得意先CODE=?"));
    st.reset();
    st.bind(0, code);
    if (!st.step()) {
        if (missingCode)
            *missingCode = code;
        else
            ShowError(QStringLiteral("顧客マスターが見つかりません\r顧客番号=") + code);
        return false;
    }
    p = {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
         st.value(3).toString(), st.value(4).toString(), st.value(5).toString()};
    st.reset();
    return true;
}

} // namespace

CompanyForLabels CompanyForLabels::read(store::Database &db)
{
    CompanyForLabels c;
    const store::SystemRow row(db);
    auto text = [&row](const char16_t *name) { return row.text(QString::fromUtf16(name)); };
    c.postal = text(u"郵便番号");
    c.phone = text(u"電話番号");
    c.address1 = text(u"住所1");
    c.address2 = text(u"住所2");
    c.address3 = text(u"住所3");
    c.name = text(u"自社名");
    c.office1 = text(u"ﾔﾏﾄ発店1");
    c.office2 = text(u"ﾔﾏﾄ発店2");
    c.yupackMarginItem = row.flag(QStringLiteral("ゆうパック欄外商品印刷"));
    c.senderToHimselfIsCompany = row.flag(QStringLiteral("送状送元送先同一時自社"));
    return c;
}

QDate parseLabelDate(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *f : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

LabelDispatch::LabelDispatch(store::Database &db, QObject *parent)
    : QObject(parent), db_(db), lines_(new store::Dataset(db, this))
{
    lines_->setObjectName(QStringLiteral("qryDJumei"));
    dateText = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    printOne = [](CarrierLabel &layout, const OkurijouData &data) {
        layout.clear();
        layout.fill(data);
        return layout.printLabel();
    };
}

// A pick only ever holds "○": clearing the picked lines clears every pick without
// rewriting the whole table.
void LabelDispatch::listFor(LabelMenu menu)
{
    db_.exec(QStringLiteral("UPDATE djumei SET 選択='' WHERE 選択='○'"));
    if (menu == LabelMenu::Reprint)
        lines_->open(QStringLiteral("SELECT * FROM djumei WHERE 印刷='○'"));
    else
        lines_->open(QStringLiteral("SELECT * FROM djumei WHERE 印刷='' OR 印刷 IS NULL"));
}

void LabelDispatch::preselectSlip(const QString &slipNo)
{
    store::Transaction tx(db_);
    db_.exec(QStringLiteral("UPDATE djumei SET 選択='' WHERE 選択='○'"));
    // Blank is empty text or null alike.
    db_.exec(QStringLiteral("UPDATE djumei SET 選択='○' WHERE 伝票No=? AND %1").arg(store::BlankSql(QStringLiteral("印刷"))),
             {slipNo});
    tx.commit();
    lines_->open(QStringLiteral("SELECT * FROM djumei WHERE 伝票No=? ORDER BY 行No"), {slipNo});
}

void LabelDispatch::preselectLine(const QString &lineKey)
{
    store::Transaction tx(db_);
    db_.exec(QStringLiteral("UPDATE djumei SET 選択='' WHERE 選択='○'"));
    db_.exec(QStringLiteral("UPDATE djumei SET 選択='○' WHERE 伝行No=?"), {lineKey});
    tx.commit();
    lines_->open(QStringLiteral("SELECT * FROM djumei WHERE 伝行No=? ORDER BY 行No"), {lineKey});
}

bool LabelDispatch::togglePick()
{
    if (!lines_->isOpen() || lines_->isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return false;
    }
    lines_->edit();
    store::Field &f = lines_->field(QStringLiteral("選択"));
    const bool pick = f.asString() != kPicked;
    f.setString(pick ? kPicked : QString());
    lines_->post();
    picked_ += pick ? 1 : -1;
    return true;
}

int LabelDispatch::pickedCount()
{
    picked_ = db_.scalar(QStringLiteral("SELECT COUNT(*) AS 選択中件数 FROM djumei WHERE 選択='○'")).toInt();
    return picked_;
}

bool LabelDispatch::assemble(store::Dataset &line, const CompanyForLabels &c, OkurijouData &d, QString *missingCode)
{
    d.clear();
    const QString senderCode = line.field(QStringLiteral("送元CODE")).asString();
    const QString recipientCode = line.field(QStringLiteral("送先CODE")).asString();
    Party s, r;
    if (!findCustomer(db_, senderCode, s, missingCode))
        return false;
    if (c.senderToHimselfIsCompany && senderCode == recipientCode)
        s = {c.postal, c.phone, c.address1, c.address2, c.address3, c.name};
    if (!findCustomer(db_, recipientCode, r, missingCode))
        return false;
    d.senderPostal = s.postal;
    d.senderPhone = s.phone;
    d.senderAddress1 = s.address1;
    d.senderAddress2 = s.address2;
    d.senderAddress3 = s.address3;
    d.senderName = s.name;
    d.recipientPostal = r.postal;
    d.recipientPhone = r.phone;
    d.recipientAddress1 = r.address1;
    d.recipientAddress2 = r.address2;
    d.recipientAddress3 = r.address3;
    d.recipientName = r.name;
    d.companyPostal = c.postal;
    d.companyPhone = c.phone;
    d.companyAddress1 = c.address1;
    d.companyAddress2 = c.address2;
    d.companyAddress3 = c.address3;
    d.companyName = c.name;
    const store::Field &planned = line.field(QStringLiteral("発送予定日"));
    if (!planned.isBlank())
        d.date = planned.asString();
    else if (printDate)
        d.date = dateText;
    d.yamatoOffice1 = c.office1;
    d.yamatoOffice2 = c.office2;
    d.companyPhoneDigits = DigitsOnly(c.phone);
    d.itemName = line.field(QStringLiteral("品名")).asString();
    d.slipReference = StripLeadingZeros(line.field(QStringLiteral("伝票No")).asString()) + u'-' +
                      line.field(QStringLiteral("行No")).asString();
    d.yupackMarginItem = c.yupackMarginItem;
    return true;
}

// Printed mark and shipping date of one line, together; its pick is done with.
void LabelDispatch::markPrinted(const QString &lineKey, bool setShippingDate, const QString &date)
{
    store::Transaction tx(db_);
    if (setShippingDate)
        db_.exec(QStringLiteral("UPDATE djumei SET 印刷='○', 発送日=?, 選択='' WHERE 伝行No=?"),
                 {parseLabelDate(date).toString(QStringLiteral("yyyy-MM-dd")), lineKey});
    else
        db_.exec(QStringLiteral("UPDATE djumei SET 印刷='○', 選択='' WHERE 伝行No=?"), {lineKey});
    tx.commit();
}

void LabelDispatch::markHandedOver(const QStringList &lineKeys)
{
    const bool setShippingDate = store::CustomNumber() != 1;
    const QString date = parseLabelDate(dateText).toString(QStringLiteral("yyyy-MM-dd"));
    store::Transaction tx(db_);
    db_.exec(QStringLiteral("UPDATE djumei SET 表示MK=''  WHERE 表示MK='*'"));
    for (const QString &key : lineKeys) {
        if (setShippingDate)
            db_.execCached(QStringLiteral("UPDATE djumei SET 印刷='○', 発送日=?, 選択='', 表示MK='*' WHERE 伝行No=?"),
                           {date, key});
        else
            db_.execCached(QStringLiteral("UPDATE djumei SET 印刷='○', 選択='', 表示MK='*' WHERE 伝行No=?"), {key});
    }
    tx.commit();
    lines_->open(QStringLiteral("SELECT * FROM djumei WHERE 表示MK='*'"));
}

LabelDispatch::Result LabelDispatch::run(LabelMenu menu)
{
    Result res;
    res.picked = pickedCount();
    if (res.picked == 0) {
        ShowInfo(QStringLiteral("送り状を印刷する選択がされていません"));
        return res;
    }
    if (!parseLabelDate(dateText).isValid()) {
        ShowError(QStringLiteral("日付が不正です"));
        res.status = Result::Cancelled;
        return res;
    }
    if (menu == LabelMenu::MarkPrinted &&
        !AskConfirm(QStringLiteral("送り状を印刷した事にします\r件数=%1").arg(res.picked))) {
        res.status = Result::Cancelled;
        return res;
    }
    CarrierLabel *layout = nullptr;
    if (menu != LabelMenu::MarkPrinted) {
        layout = layoutFor(db_, carrier);
        if (!layout) {
            ShowError(QStringLiteral("送り状の版数の設定が正しくありません"));
            res.status = Result::Stopped;
            return res;
        }
    }
    {
        store::Transaction tx(db_);
        db_.exec(QStringLiteral("UPDATE djumei SET 表示MK=''  WHERE 表示MK='*'"));
        db_.exec(QStringLiteral("UPDATE djumei SET 表示MK='*' WHERE 選択='○'"));
        tx.commit();
    }
    const QString runSql = QStringLiteral("SELECT * FROM djumei WHERE 表示MK='*'");
    lines_->open(runSql);
    const CompanyForLabels company = CompanyForLabels::read(db_);
    const bool setShippingDate = store::CustomNumber() != 1;
    res.status = Result::Done;
    for (lines_->first(); !lines_->eof(); lines_->next()) {
        const QString key = lines_->field(QStringLiteral("伝行No")).asString();
        bool printed = menu == LabelMenu::MarkPrinted;
        if (!printed) {
            // A line without copies prints nothing and is left unmarked.
            const int copies = lines_->field(QStringLiteral("印刷枚数")).asInteger();
            for (int i = 1; i <= copies; ++i) {
                OkurijouData data;
                if (!assemble(*lines_, company, data)) {
                    printed = false;
                    continue;
                }
                const LabelOutcome out = printOne(*layout, data);
                printed = out == LabelOutcome::Printed;
                if (printed)
                    ++res.labels;
                if (out == LabelOutcome::NotOpened) {
                    res.status = Result::Stopped;
                    break;
                }
            }
        }
        if (res.status == Result::Stopped)
            break;
        if (printed) {
            markPrinted(key, setShippingDate, dateText);
            ++res.marked;
        }
    }
    if (res.status == Result::Done)
        db_.exec(QStringLiteral("UPDATE djumei SET 選択='' WHERE 選択='○'"));
    lines_->open(runSql);
    return res;
}

} // namespace minori
