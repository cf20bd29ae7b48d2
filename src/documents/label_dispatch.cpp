/*
 * Prints shipping labels for picked slip lines in djumei and marks those lines as printed.
 * LabelDispatch is a RowPicking over the line table. prepareRun checks the date, picks the
 * carrier's layout and reads the company details once per run. printRow builds an OkurijouData for
 * each copy of the current line and hands it to printOne, and markRow then stamps the line.
 * LabelReads keeps customer lookups and field handles for one line, and parseLabelDate reads the
 * dates typed on the screen.
 */
#include "label_dispatch.h"

#include "label_gift.h"

#include "common/prompter.h"
#include "common/text_routines.h"
#include "print/print_tool.h"
#include "common/common_routines.h"
#include "store/blank_sql.h"
#include "store/gift_columns.h"
#include "store/custom_number.h"
#include "store/company_settings.h"

namespace minori {

namespace {

// The layout of the carrier in the version the company prints.
CarrierLabel *layoutFor(store::Database &db, int carrier)
{
    // Sagawa, Pelican and YuPack use the edition from the company settings; every other carrier
    // uses edition 0. prepareRun reports a null result.
    switch (carrier) {
    case Sagawa: return carrierLayout(carrier, store::sagawaEdition(db));
    case Pelican: return carrierLayout(carrier, store::pelicanEdition(db));
    case YuPack: return carrierLayout(carrier, store::yuPackEdition(db));
    default: return carrierLayout(carrier, 0);
    }
}

} // namespace

const std::optional<LabelParty> &LabelReads::customer(store::Database &db, const QString &code)
{
    // Codes that were not found are stored too, as an empty value, so asking for the same code
    // again does not query the table.
    if (const auto known = customers_.constFind(code); known != customers_.constEnd())
        return *known;
    std::optional<LabelParty> p;
    store::Statement &st = db.cached(
        QStringLiteral("SELECT 郵便番号, 電話番号, 住所1, 住所2, 住所3, 得意先名 FROM mtokui WHERE 得意先CODE=?"));
    // Reset before binding so the cached statement starts fresh, and again after the single step
    // so it is left ready for its next user.
    st.reset();
    st.bind(0, code);
    // Only the first matching row is used.
    if (st.step())
        p = LabelParty{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                       st.value(3).toString(), st.value(4).toString(), st.value(5).toString()};
    st.reset();
    return *customers_.insert(code, std::move(p));
}

store::Field &LabelReads::field(const QString &name)
{
    // Linear search over the names already asked for; the first request for a name takes the field
    // from the line and keeps a pointer to it.
    for (const auto &[known, f] : fields_)
        if (known == name)
            return *f;
    store::Field &f = line_.field(name);
    fields_.append({name, &f});
    return f;
}

namespace {

bool findCustomer(store::Database &db, LabelReads &reads, const QString &code, LabelParty &p, QString *missingCode)
{
    const std::optional<LabelParty> &found = reads.customer(db, code);
    // When the caller passes missingCode, it gets the code back and no message is shown; otherwise
    // the error is shown here.
    if (!found) {
        if (missingCode)
            *missingCode = code;
        else
            ShowError(QStringLiteral("顧客マスターが見つかりません\r顧客番号=") + code);
        return false;
    }
    p = *found;
    return true;
}

} // namespace

CompanyForLabels CompanyForLabels::read(store::Database &db)
{
    CompanyForLabels c;
    const store::SystemRow row(db);
    auto text = [&row](store::SystemColumn column) { return row.text(column); };
    c.postal = text(store::col::system::postal);
    c.phone = text(store::col::system::phone);
    c.address1 = text(store::col::system::address1);
    c.address2 = text(store::col::system::address2);
    c.address3 = text(store::col::system::address3);
    c.name = text(store::col::system::companyName);
    c.office1 = text(store::col::system::yamatoOffice1);
    c.office2 = text(store::col::system::yamatoOffice2);
    c.yupackMarginItem = row.flag(store::col::system::yupackMarginItem);
    c.senderToHimselfIsCompany = row.flag(store::col::system::senderToHimselfIsCompany);
    return c;
}

QDate parseLabelDate(const QString &text)
{
    const QString t = text.trimmed();
    // Empty or all-blank text gives an invalid date.
    if (t.isEmpty())
        return {};
    // The form the program writes itself, read without a format parser.
    auto digits = [&t](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + (c - u'0');
        }
        return v;
    };
    // Ten characters with slashes at positions 4 and 7 take this path; an out-of-range month or
    // day then gives an invalid date straight away, without trying the formats below.
    if (t.size() == 10 && t.at(4) == u'/' && t.at(7) == u'/') {
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    // Otherwise the full form is tried, then the form without leading zeros; anything else gives
    // an invalid date.
    for (const char *f : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

LabelDispatch::LabelDispatch(store::Database &db, QObject *parent)
    : RowPicking(db,
                 {QStringLiteral("djumei"), QStringLiteral("伝行No"), QStringLiteral("印刷"), QStringLiteral("qryDJumei"),
                  QStringLiteral("送り状を印刷する選択がされていません")},
                 parent)
{
    dateText = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // today is the bound for the UpToToday filter; dateText is the date that gets printed and
    // stored.
    today = QDate::currentDate();
    // The layout is shared by the whole run, so clearing it first keeps one label's values out of
    // the next.
    printOne = [](CarrierLabel &layout, const OkurijouData &data) {
        layout.clear();
        layout.fill(data);
        return layout.printLabel();
    };
}

QString LabelDispatch::listFilter(QVariantList &params) const
{
    const QString column = QStringLiteral("発送予定日");
    switch (plannedFilter) {
    case PlannedFilter::All:
        break;
    case PlannedFilter::UpToToday:
        params << DateTextDashed(today);
        // Lines with no planned date, or one on or before today, compared as dashed text, which
        // sorts the same way as the dates do.
        return QStringLiteral("%1 OR %2<=?").arg(store::BlankSql(column), column);
    case PlannedFilter::OnDay:
        // An invalid day lists nothing rather than every line.
        params << (plannedDay.isValid() ? DateTextDashed(plannedDay) : QString());
        return column + QStringLiteral("=?");
    }
    // All adds no condition.
    return {};
}

void LabelDispatch::preselectSlip(const QString &slipNo)
{
    // Blank is empty text or null alike.
    preselect(QStringLiteral("伝票No=? AND %1").arg(store::BlankSql(QStringLiteral("印刷"))),
              QStringLiteral("SELECT * FROM djumei WHERE 伝票No=? ORDER BY 行No"), {slipNo});
}

void LabelDispatch::preselectLine(const QString &lineKey)
{
    // A single line, chosen whatever its printed mark.
    preselect(QStringLiteral("伝行No=?"), QStringLiteral("SELECT * FROM djumei WHERE 伝行No=? ORDER BY 行No"), {lineKey});
}

QString LabelDispatch::markOnlyQuestion(int count) const
{
    return QStringLiteral("送り状を印刷した事にします\r件数=%1").arg(count);
}

bool LabelDispatch::assemble(store::Dataset &line, const CompanyForLabels &c, OkurijouData &d, QString *missingCode)
{
    // A new LabelReads for each call, so its customer cache lasts for this one assembly only.
    LabelReads reads(line);
    return assemble(reads, c, d, missingCode);
}

QStringList LabelDispatch::assembledColumns()
{
    // The fixed columns that assemble reads, followed by the gift columns.
    QStringList columns{QStringLiteral("送元CODE"), QStringLiteral("送先CODE"), QStringLiteral("発送予定日"),
                        QStringLiteral("品名"), QStringLiteral("伝票No"), QStringLiteral("行No")};
    for (const store::LineColumn &c : store::lineGiftColumns())
        columns << c.name();
    return columns;
}

bool LabelDispatch::assemble(LabelReads &line, const CompanyForLabels &c, OkurijouData &d, QString *missingCode)
{
    // Cleared first so a failed assembly leaves no earlier values in d.
    d.clear();
    const QString senderCode = line.field(QStringLiteral("送元CODE")).asString();
    const QString recipientCode = line.field(QStringLiteral("送先CODE")).asString();
    LabelParty s, r;
    // The sender is looked up even when the company is going to replace it, so a missing sender
    // still fails the line.
    if (!findCustomer(db_, line, senderCode, s, missingCode))
        return false;
    // With the setting on, a customer sending to himself is shown with the company as sender.
    if (c.senderToHimselfIsCompany && senderCode == recipientCode)
        s = {c.postal, c.phone, c.address1, c.address2, c.address3, c.name};
    if (!findCustomer(db_, line, recipientCode, r, missingCode))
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
    // The planned date wins; without one, the entered date is used only when printDate is set;
    // otherwise the date stays empty.
    if (!planned.isBlank())
        d.date = planned.asString();
    else if (printDate)
        d.date = dateText;
    d.yamatoOffice1 = c.office1;
    d.yamatoOffice2 = c.office2;
    d.companyPhoneDigits = DigitsOnly(c.phone);
    d.itemName = line.field(QStringLiteral("品名")).asString();
    // For slip "00012" and line "3" this gives "12-3".
    d.slipReference = StripLeadingZeros(line.field(QStringLiteral("伝票No")).asString()) + u'-' +
                      line.field(QStringLiteral("行No")).asString();
    d.yupackMarginItem = c.yupackMarginItem;
    // Gift details are read through the same cached fields of the line.
    putGiftDetails(db_, gift::detailsOf([&line](const QString &column) { return line.field(column).value(); }), d);
    return true;
}

// Printed mark and shipping date of one line, together; its pick is done with.
void LabelDispatch::markRow(const QString &lineKey)
{
    // The mark and the shipping date are written in one transaction.
    store::Transaction tx(db_);
    // Customisation 1 leaves the shipping date alone; any other number sets it to the entered date
    // in dashed form.
    if (setShippingDate_)
        db_.exec(QStringLiteral("UPDATE djumei SET 印刷='○', 発送日=?, 選択='' WHERE 伝行No=?"),
                 {parseLabelDate(dateText).toString(QStringLiteral("yyyy-MM-dd")), lineKey});
    else
        db_.exec(QStringLiteral("UPDATE djumei SET 印刷='○', 選択='' WHERE 伝行No=?"), {lineKey});
    tx.commit();
}

void LabelDispatch::markHandedOver(const QStringList &lineKeys)
{
    // Decided here rather than taken from prepareRun, which may not have run before this call.
    const bool setShippingDate = store::CustomNumber() != 1;
    const QString date = parseLabelDate(dateText).toString(QStringLiteral("yyyy-MM-dd"));
    store::Transaction tx(db_);
    // The previous batch's display marks are cleared first, so that after the reopen below the
    // dataset holds only these lines.
    db_.exec(QStringLiteral("UPDATE djumei SET 表示MK=''  WHERE 表示MK='*'"));
    for (const QString &key : lineKeys) {
        if (setShippingDate)
            db_.execCached(QStringLiteral("UPDATE djumei SET 印刷='○', 発送日=?, 選択='', 表示MK='*' WHERE 伝行No=?"),
                           {date, key});
        else
            db_.execCached(QStringLiteral("UPDATE djumei SET 印刷='○', 選択='', 表示MK='*' WHERE 伝行No=?"), {key});
    }
    tx.commit();
    lines().open(QStringLiteral("SELECT * FROM djumei WHERE 表示MK='*'"));
}

bool LabelDispatch::prepareRun(LabelMenu menu, Result &res)
{
    // An unparsable date cancels the run before any layout is looked up or any row is touched.
    if (!parseLabelDate(dateText).isValid()) {
        ShowError(QStringLiteral("日付が不正です"));
        res.status = Result::Cancelled;
        return false;
    }
    // Left null for MarkPrinted, a menu that never reaches printRow's use of the layout.
    layout_ = nullptr;
    if (menu != LabelMenu::MarkPrinted) {
        layout_ = layoutFor(db_, carrier);
        if (!layout_) {
            ShowError(QStringLiteral("送り状の版数の設定が正しくありません"));
            res.status = Result::Stopped;
            return false;
        }
        // Read once for the whole run and shared by every label.
        company_ = CompanyForLabels::read(db_);
    }
    setShippingDate_ = store::CustomNumber() != 1;
    return true;
}

RowPicking::RowOutcome LabelDispatch::printRow(const QString &, Result &res)
{
    // The row key goes unused; the current line of the picked dataset is read instead.
    store::Dataset &line = lines();
    bool printed = false;
    // A line without copies prints nothing and is left unmarked.
    const int copies = line.field(QStringLiteral("印刷枚数")).asInteger();
    for (int i = 1; i <= copies; ++i) {
        OkurijouData data;
        // A missing customer counts this copy as unprinted and moves on to the next copy.
        if (!assemble(line, company_, data)) {
            printed = false;
            continue;
        }
        const LabelOutcome out = printOne(*layout_, data);
        // Only the last copy decides: if the first of two copies prints and the second does not,
        // without stopping the run, the line is Skipped.
        printed = out == LabelOutcome::Printed;
        if (printed)
            ++res.printed;
        // No job, or a job the printer or the disk did not take: the next would fare no
        // better (a full disk, a printer in error), so the run ends here.
        if (out == LabelOutcome::NotOpened || out == LabelOutcome::Failed)
            return RowOutcome::Stop;
    }
    return printed ? RowOutcome::Printed : RowOutcome::Skipped;
}

} // namespace minori
