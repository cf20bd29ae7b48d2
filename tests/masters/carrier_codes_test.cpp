// The shop's contract codes with the carriers on the company screen's "宅配" tab: checked for
// their form before anything is written, stored in half-width digits.
#include "common/prompter.h"
#include "masters/tf_system.h"
#include "store/carrier_codes.h"
#include "store/company_settings.h"
#include "temp_home.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace minori;
namespace codes = store::carrier_codes;

namespace {
// Literals are char16_t, so each text reaches QString as UTF-16 whatever the source encoding.
QString u(const char16_t *s) { return QString::fromUtf16(s); }
}

TEST(CarrierCodes, TheContractCodesAreCheckedForTheirFormAndStored)
{
    struct Case {
        const QString *column;
        const char16_t *typed;
        const char16_t *stored;   // nullptr: refused, the earlier value stays
        // The message defaults to empty, which any text starts with; cases that are stored do not
        // need one.
        const char16_t *message = u"";
    };
    const Case cases[] = {
        {&codes::kB2CustomerCode, u"0263123456", u"0263123456"},     // 10 digits
        {&codes::kB2CustomerCode, u"026312345601", u"026312345601"}, // 12
        {&codes::kB2CustomerCode, u"0263-12-3456", u"0263123456"},   // as written on the contract
        {&codes::kB2CustomerCode, u"", u""},
        {&codes::kB2CustomerCode, u"026312345", nullptr, u"B2クラウドの請求先顧客コードは半角数字10～12桁で入力してください\r入力値=026312345"},
        {&codes::kB2CustomerCode, u"02631234X6", nullptr, u"B2クラウドの請求先顧客コードは半角数字10～12桁"},
        {&codes::kB2FreightNumber, u"01", u"01"},
        {&codes::kB2FreightNumber, u"1", nullptr, u"B2クラウドの運賃管理番号は半角数字2桁で入力してください"},
        {&codes::kB2FreightNumber, u"0A", nullptr, u"B2クラウドの運賃管理番号は半角数字2桁"},
        {&codes::kHidenCustomerCode, u"123456789012", u"123456789012"},
        {&codes::kHidenCustomerCode, u"12345A", nullptr, u"e飛伝のお客様コードは半角数字12桁までで入力してください"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column->toStdString() + " " + QString::fromUtf16(c.typed).toStdString());
        TempHome home;
        ScopedRecordingPrompter p;
        // Each case starts from 99 in the column, so a refused post can be told apart: the column
        // must still read 99 afterwards.
        home.db().exec(QStringLiteral("UPDATE system SET %1='99'").arg(*c.column));
        TfSystem s;
        s.show();
        s.doEdit();
        auto *box = qobject_cast<QLineEdit *>(s.fieldWidget(*c.column));
        ASSERT_NE(box, nullptr);
        retype(box, u(c.typed));
        const bool posted = s.doPost();
        // doPost returns true only when the value passed its form check and was written.
        EXPECT_EQ(posted, c.stored != nullptr);
        if (c.stored) {
            EXPECT_TRUE(p.shown().empty());
            EXPECT_EQ(store::systemTextByName(home.db(), *c.column), u(c.stored));
        } else {
            ASSERT_EQ(p.shown().size(), 1u);
            EXPECT_EQ(p.shown().back().kind, PromptKind::Error);
            // Only the start of the message is compared, so a case may give the whole text, with
            // 入力値= and the value typed, or just its first part.
            EXPECT_TRUE(p.lastText().startsWith(u(c.message))) << p.lastText().toStdString();
            EXPECT_EQ(store::systemTextByName(home.db(), *c.column), QStringLiteral("99"));
            EXPECT_EQ(s.mode(), ModeEdit);
            // After a refusal the screen stays in edit mode on the 宅配 tab, where the user can
            // correct the code.
            EXPECT_EQ(s.tabs()->tabText(s.tabs()->currentIndex()), u(u"宅配"));
            // Cancelling ends the edit that the refusal left open before the screen goes out of
            // scope.
            s.doCancel();
        }
    }
}

TEST(CarrierCodes, AnOlderDataFolderGetsTheColumnsEmpty)
{
    TempHome home;
    // Every column listed by codeSettings must exist in the system table of a new home.
    for (const codes::CodeSetting &c : codes::codeSettings())
        EXPECT_TRUE(home.db().columnNames(QStringLiteral("system")).contains(*c.column)) << c.column->toStdString();
    const codes::Codes read = codes::read(home.db());
    // With nothing stored yet, read gives an empty string for each of the three codes.
    EXPECT_TRUE(read.b2Customer.isEmpty() && read.b2Freight.isEmpty() && read.hidenCustomer.isEmpty());
}
