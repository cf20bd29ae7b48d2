/*
 * Prints the address side of a postcard. HagakiSender::read takes the sender's details from the
 * company settings row. drawHagaki places the recipient and the sender on the job the print tool
 * already has open. HagakiPrint and testPrintHagaki each open the "葉書" job, begin the document,
 * draw the card and end the document; only the test print adds the frame and uses sample values.
 */
#include "hagaki_print.h"

#include "common/prompter.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"
#include "store/company_settings.h"
#include "store/session.h"

namespace minori {

namespace {
const QString kLayout = QStringLiteral("葉書");
} // namespace

HagakiSender HagakiSender::read(store::Database &db)
{
    const store::SystemRow row(db);
    HagakiSender s;
    s.name = row.text(store::col::system::companyName);
    s.phone = row.text(store::col::system::phone);
    s.postal = row.text(store::col::system::postal);
    s.address1 = row.text(store::col::system::address1);
    s.address2 = row.text(store::col::system::address2);
    s.address3 = row.text(store::col::system::address3);
    return s;
}

void drawHagaki(const CustomerAddress &to, const HagakiSender &from)
{
    TfPrintTool &t = printTool();
    t._AriaClear();
    t._AriaChg(-1);
    // The code boxes: three digits, the hyphen's gap, four digits.
    t._FontSize(7);
    // For "123-4567" this gives "123" and "4567" and skips the hyphen; a stored code of "1234567"
    // splits the same way.
    t._TextPitch(40, 1, to.postal.left(3), 7);
    // A code of three characters or fewer leaves the four right-hand boxes empty.
    t._TextPitch(62, 1, to.postal.size() > 3 ? to.postal.right(4) : QString(), 7);

    t._FontSize(4);
    // Each _Print below goes on the next line after the one before, starting from this position.
    t._Locate(26, 22, 1.8, 6);
    t._Print(to.address1);
    t._Print(to.address2);
    t._Print(to.address3);
    // A blank line between the address and the name.
    t._Print(QString());
    t._Print(to.addressedName());

    t._FontSize(3);
    t._TextXY(26, 52, to.numberLine());

    // The sender block in the bottom left corner, in smaller lines.
    t._Locate(2, 85, 1.5, 4);
    t._Print(QStringLiteral("〒") + from.postal);
    t._Print(from.address1);
    t._Print(from.address2);
    t._Print(from.address3);
    t._Print(from.name);
    t._Print(QStringLiteral("Tel ") + from.phone);
}

bool HagakiPrint(const QString &customerCode)
{
    store::Database &db = store::Session::data();
    const HagakiSender from = HagakiSender::read(db);
    const std::optional<CustomerAddress> to = readCustomerAddress(db, customerCode);
    // The lookup fails before any job is opened, so a wrong code uses no card.
    if (!to) {
        ShowError(QStringLiteral("得意先codeがありません\r") + customerCode);
        return false;
    }
    if (!_PrnStart(kLayout))
        return false;
    TfPrintTool &t = printTool();
    t._DocBegin();
    drawHagaki(*to, from);
    // The result of _DocEnd is what the caller gets, so a job the device did not take returns
    // false.
    return t._DocEnd();
}

bool testPrintHagaki()
{
    if (!_PrnStart(kLayout))
        return false;
    CustomerAddress to;
    to.code = QStringLiteral("00001234");
    to.postal = QStringLiteral("123-4567");
    to.address1 = QStringLiteral("長野県諏訪郡原村");
    to.address2 = QStringLiteral("中新田");
    to.address3 = QStringLiteral("1234-5 みのり荘101");
    to.name = QStringLiteral("実里　太郎");
    to.honorific = QStringLiteral("様");
    HagakiSender from;
    from.name = QStringLiteral("実り農園");
    from.phone = QStringLiteral("0266-12-3456");
    from.postal = QStringLiteral("391-0100");
    from.address1 = QStringLiteral("長野県諏訪郡原村");
    from.address2 = QStringLiteral("17000");
    TfPrintTool &t = printTool();
    t._DocBegin();
    // Only the test print draws the frame.
    t._Waku();
    drawHagaki(to, from);
    return t._DocEnd();
}

} // namespace minori
