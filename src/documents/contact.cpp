/*
 * Starts an e-mail or a call to a customer: the customer is read from the master, the address or
 * number checked, the user asked, and the mailto: or tel: link handed to OpenUrl. Every step that
 * stops tells the user through ShowInfo or ShowError before returning false. telUri turns a stored
 * number into an international tel: link, folding full-width input to ASCII first.
 */
#include "contact.h"

#include "common/prompter.h"
#include "common/url_opener.h"
#include "customer_address.h"
#include "store/session.h"

#include <QRegularExpression>
#include <QUrl>

namespace minori {

namespace {

// Full-width digits and signs as typed with the input method count as their ASCII forms.
QString narrow(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // U+FF01..U+FF5E minus 0xFEE0 lands on ASCII 0x21..0x7E, so "０" (U+FF10) becomes "0"; the
        // full-width space U+3000 is outside the range and kept.
        out += u >= 0xFF01 && u <= 0xFF5E ? QChar(char16_t(u - 0xFEE0)) : c;
    }
    return out;
}

std::optional<CustomerAddress> findCustomer(const QString &code)
{
    std::optional<CustomerAddress> c = readCustomerAddress(store::Session::data(), code);
    if (!c)
        ShowInfo(QStringLiteral("顧客マスターがみつかりません %1").arg(code));
    return c;
}

bool open(const QString &link)
{
    if (OpenUrl(QUrl(link)))
        return true;
    ShowError(QStringLiteral("連絡を開始できません\r%1").arg(link));
    return false;
}

} // namespace

QString telUri(const QString &phone)
{
    const QString n = narrow(phone).trimmed();
    // Only runs of digits survive, so any separator becomes a group break: "(03) 1234-5678" gives
    // the groups 03, 1234, 5678.
    static const QRegularExpression digitRuns(QStringLiteral("[0-9]+"));
    QStringList groups;
    for (auto it = digitRuns.globalMatch(n); it.hasNext();)
        groups << it.next().captured();
    if (groups.isEmpty())
        return QString();
    if (n.startsWith(u'+'))
        return QStringLiteral("tel:+") + groups.join(u'-');
    // A national number: its trunk prefix goes when the country code comes before it.
    if (groups.first().startsWith(u'0'))
        groups.first().remove(0, 1);
    if (groups.first().isEmpty())
        groups.removeFirst();
    // A number that was only "0" has nothing left and counts as no number.
    if (groups.isEmpty())
        return QString();
    return QStringLiteral("tel:+81-") + groups.join(u'-');
}

bool MailTo(const QString &customerCode)
{
    const std::optional<CustomerAddress> c = findCustomer(customerCode);
    if (!c)
        return false;
    const QString address = c->email.trimmed();
    if (address.isEmpty()) {
        ShowInfo(QStringLiteral("得意マスターにメールアドレスの設定がありません\r顧客番号 %1\r顧客名 %2").arg(c->code, c->name));
        return false;
    }
    if (!AskConfirm(QStringLiteral("メールを作成します\r顧客番号 %1\r顧客名 %2").arg(c->code, c->name)))
        return false;
    return open(QStringLiteral("mailto:") + address);
}

bool CallTo(const QString &customerCode)
{
    const std::optional<CustomerAddress> c = findCustomer(customerCode);
    if (!c)
        return false;
    const QString link = telUri(c->phone);
    if (link.isEmpty()) {
        ShowInfo(QStringLiteral("得意マスターに電話番号の設定がありません\r顧客番号 %1\r顧客名 %2").arg(c->code, c->name));
        return false;
    }
    // The question shows the number as stored, not the link.
    if (!AskConfirm(QStringLiteral("電話をかけます\r顧客番号 %1\r顧 客 名 %2\r電話番号 %3").arg(c->code, c->name, c->phone)))
        return false;
    return open(link);
}

} // namespace minori
