/*
 * Prints the cover letter for one customer on the statement layout. osasoiData turns the
 * customer's address into statement values. OsasoiPrint checks the customer, opens the job and
 * reads the statement settings. It then draws the statement header and, when asked, the marked
 * order-history text in a box, and ends the job.
 */
#include "osasoi_print.h"

#include "common/common_routines.h"
#include "common/prompter.h"
#include "customer_address.h"
#include "meisai_print.h"
#include "message_texts.h"
#include "print/print_tool.h"
#include "print/printer_setting.h"
#include "store/session.h"

#include <QDate>

namespace minori {

namespace {
const QString kLayout = QStringLiteral("明細書");
// The box of the letter: a heading row and 30 text rows, 155 mm in all.
constexpr int kMessageRows = 31;
constexpr double kMessageTop = 30;
} // namespace

MeisaiData osasoiData(const CustomerAddress &customer, const MeisaiCompany &company)
{
    MeisaiData d;
    d.postal = customer.postal;
    d.phone = customer.phone;
    d.address1 = customer.address1;
    d.address2 = customer.address2;
    d.address3 = customer.address3;
    d.name = customer.addressedName();
    d.customerNo = meisaiCustomerNo(customer.code, QString(), false);
    d.issueDate = DateText(QDate::currentDate());
    d.company = company;
    return d;
}

bool OsasoiPrint(const QString &customerCode, bool withMessage)
{
    store::Database &db = store::Session::data();
    // A letter without its addressee would go out in an envelope that shows no address.
    const std::optional<CustomerAddress> customer = readCustomerAddress(db, customerCode);
    // The customer is checked before _PrnStart, so an unknown code opens no job.
    if (!customer) {
        ShowError(QStringLiteral("得意先codeがありません\r") + customerCode);
        return false;
    }
    if (!_PrnStart(kLayout))
        return false;
    MeisaiRun run = MeisaiRun::read(db);
    // Whatever message MeisaiRun::read left in run is replaced: with the message, by the dhistbun
    // text marked ○; without it, by no lines.
    run.message = withMessage ? chosenMessageLines(QStringLiteral("dhistbun")) : QStringList();
    const MeisaiData d = osasoiData(*customer, run.company);
    TfPrintTool &t = printTool();
    t._DocBegin();
    drawMeisaiHeader(d, run);
    if (withMessage) {
        t._AriaSet(0, 70, 175, 200);
        // The sub-area just added is the last one, hence its index is the size minus 1. Switching
        // to it places the box relative to that area until _AriaChg(-1).
        t._AriaChg(int(t.subAreas().size()) - 1);
        drawMeisaiMessageBox(kMessageTop, kMessageRows, run.message);
        t._AriaChg(-1);
    }
    // The result is whatever _DocEnd reports.
    return t._DocEnd();
}

} // namespace minori
