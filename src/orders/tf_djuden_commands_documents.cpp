// The order slip's commands for the documents of one slip or one customer: the print-all
// screen, address labels and postcards for the orderer, the line's sender or its recipient,
// and the contact commands.
#include "common/common_routines.h"
#include "common/customer_documents.h"
#include "common/prompter.h"
#include "orders/tf_djuden.h"
#include "store/text_literal.h"

namespace minori {

namespace {

QString partyWord(TfDJuden::Party who)
{
    switch (who) {
    case TfDJuden::Party::Orderer: return s(u"注文主");
    case TfDJuden::Party::Sender: return s(u"送元");
    case TfDJuden::Party::Recipient: return s(u"送先");
    }
    return QString();
}

} // namespace

void TfDJuden::PrintAll()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    const QString slip = header(s(u"伝票No"));
    otherScreens().printAll(this, slip);
    // Labels, transfer form and statement mark the stored slip and lines: show the new marks.
    RefreshKeepPosition(query());
    session_.doubtLines();
    work_.LoadLines(slip);
    reloadLines();
    session_.linesSettled();
}

QString TfDJuden::partyCode(Party who)
{
    switch (who) {
    case Party::Orderer: return header(s(u"得意先CODE"));
    case Party::Sender: return work_.value(currentLineNo(), s(u"送元CODE")).toString();
    case Party::Recipient: return work_.value(currentLineNo(), s(u"送先CODE")).toString();
    }
    return QString();
}

bool TfDJuden::askDocumentFor(Party who, const QString &code, const QString &document)
{
    if (code.isEmpty()) {
        ShowInfo(s(u"未入力データ。\r印刷できません"));
        return false;
    }
    const QString name =
        work_.db().scalar(s(u"SELECT 得意先名 FROM mtokui WHERE 得意先CODE=?"), {code}).toString();
    return AskConfirm(s(u"%1 \r顧客No=%2 \r%3 \r%4").arg(partyWord(who), code, name, document));
}

void TfDJuden::AddressLabelFor(Party who)
{
    if (mode() != ModeBrowse || !customerDocuments().addressLabels)
        return;
    const QString code = partyCode(who);
    if (askDocumentFor(who, code, s(u"宛名ラベルを印刷します。")))
        customerDocuments().addressLabels(this, {code});
}

void TfDJuden::PostcardFor(Party who)
{
    if (mode() != ModeBrowse || !customerDocuments().postcard)
        return;
    const QString code = partyCode(who);
    if (askDocumentFor(who, code, s(u"葉書の宛名を印刷します。")))
        customerDocuments().postcard(this, code);
}

void TfDJuden::MailToOrderer()
{
    if (customerDocuments().mailTo)
        customerDocuments().mailTo(this, header(s(u"得意先CODE")));
}

void TfDJuden::CallFor(Party who)
{
    if (mode() != ModeBrowse || !customerDocuments().callTo)
        return;
    customerDocuments().callTo(this, partyCode(who));
}

} // namespace minori
