// E-mail and telephone to a customer: the tel: link made from the stored number, and what is
// refused before anything is started.
#include "common/url_opener.h"
#include "documents/contact.h"
#include "customer_documents_fixture.h"

#include <gtest/gtest.h>

using namespace minori;
using namespace minori::test;

// A stored number loses its trunk zero and gains +81, and its separators (parentheses, spaces,
// full-width dashes) become hyphens. For example, "03(1234)5678" becomes "tel:+81-3-1234-5678",
// while "09012345678", which has no separators, stays one group. A number that already starts with
// + keeps its own country code. Empty text, non-digits and a lone "0" give an empty link.
TEST(Contact, TelLinksAreInternationalWithoutTheTrunkZero)
{
    const struct {
        const char *stored;
        const char *link;
    } cases[] = {
        {"0123-45-6789", "tel:+81-123-45-6789"},
        {"03(1234)5678", "tel:+81-3-1234-5678"},
        {"090 1234 5678", "tel:+81-90-1234-5678"},
        {"09012345678", "tel:+81-9012345678"},
        {"０３－１２３４－５６７８", "tel:+81-3-1234-5678"},   // typed full width
        {"+81-3-1234-5678", "tel:+81-3-1234-5678"},             // already international
        {"+1 212 555 0100", "tel:+1-212-555-0100"},
        {"1234-5678", "tel:+81-1234-5678"},                     // no trunk zero to drop
        {"", ""},
        {"なし", ""},
        {"0", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(telUri(QString::fromUtf8(c.stored)), QString::fromUtf8(c.link)) << c.stored;
}

TEST(Contact, MailAndCallAskAndOpenTheLinkOrSayWhatIsMissing)
{
    CustomerDocsHome home;
    // Customer 1 has both a number and an address. Customer 2 has neither: an empty phone is
    // stored as given, and the empty e-mail becomes NULL in the fixture.
    home.customer(QStringLiteral("00000001"), QStringLiteral("山田太郎"), QStringLiteral("様"),
                  QStringLiteral("0123-45-6789"), QStringLiteral("taro@example.jp"));
    home.customer(QStringLiteral("00000002"), QStringLiteral("佐藤花子"), QStringLiteral("様"), QString());
    ScopedRecordingPrompter p;
    ScopedUrlRecorder urls;

    // Both confirmations are accepted here, so both links are opened, in call order.
    EXPECT_TRUE(MailTo(QStringLiteral("00000001")));
    EXPECT_TRUE(CallTo(QStringLiteral("00000001")));
    EXPECT_EQ(urls.opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:taro@example.jp")),
                                        QUrl(QStringLiteral("tel:+81-123-45-6789"))}));
    // Prompt lines are separated by \r. Note that the call prompt spaces out "顧 客 名".
    EXPECT_EQ(p.texts(), (QStringList{QStringLiteral("メールを作成します\r顧客番号 00000001\r顧客名 山田太郎"),
                                      QStringLiteral("電話をかけます\r顧客番号 00000001\r顧 客 名 山田太郎\r電話番号 0123-45-6789")}));

    // Cancelled, missing customer, no address, no number: nothing started.
    urls.opened.clear();
    p.clear();
    // Declines the next confirmation, so the CallTo that follows returns false without opening
    // anything.
    p.answer(false);
    EXPECT_FALSE(CallTo(QStringLiteral("00000001")));
    EXPECT_FALSE(MailTo(QStringLiteral("00009999")));
    EXPECT_FALSE(CallTo(QStringLiteral("00009999")));
    EXPECT_FALSE(MailTo(QStringLiteral("00000002")));
    EXPECT_FALSE(CallTo(QStringLiteral("00000002")));
    EXPECT_TRUE(urls.opened.isEmpty());
    // mid(1) skips the declined confirmation. Exactly four texts remain, so the missing customer
    // and the missing address or number are reported without any confirmation question.
    EXPECT_EQ(p.texts().mid(1), (QStringList{QStringLiteral("顧客マスターがみつかりません 00009999"),
                                             QStringLiteral("顧客マスターがみつかりません 00009999"),
                                             QStringLiteral("得意マスターにメールアドレスの設定がありません\r顧客番号 00000002\r顧客名 佐藤花子"),
                                             QStringLiteral("得意マスターに電話番号の設定がありません\r顧客番号 00000002\r顧客名 佐藤花子")}));

    // A desktop without a handler for the link: said, not taken for started.
    p.clear();
    // With handled false, the URL recorder reports that no handler took the link, so MailTo must
    // fail and say so.
    urls.handled = false;
    EXPECT_FALSE(MailTo(QStringLiteral("00000001")));
    EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
    EXPECT_EQ(p.lastText(), QStringLiteral("連絡を開始できません\rmailto:taro@example.jp"));
}
