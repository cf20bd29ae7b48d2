/*
 * Gathers every typed column name of the settings table and the customisation table into lists,
 * which a test checks against the table definitions.
 */
#include "columns.h"
#include "gift_columns.h"

namespace store {

QList<SystemColumn> systemColumnsRead()
{
    using namespace col::system;
    // A constant added to col::system but left out of this list is not covered by that check, so
    // the list has to grow with the namespace.
    return {companyName, phone, fax, postal, address1, address2, address3, url, email, logo, bank1, account1, holder1, bank2, account2, holder2, postBranch1, postBranch2, postAccount, postSubscriber, transferForm, transferMessageArea, transferOneLine, classInCustomerNo, defaultLabel, yupackEdition, pelicanEdition, sagawaEdition, yupackMarginItem, senderToHimselfIsCompany, yamatoOffice1, yamatoOffice2, userMode, colourSettings, slipAtStart, maximizeAll, regularCheckDate, taxRate, advancedPayments,
            periodFrom, periodTo, extractionNoMail, extractionByProduct, historyWithCover,
            importClassCode, importClassName,
            backupFolder, backupCount, shippingFeeTax};
}

QList<CustomColumn> customColumnsRead() { return {col::mcustom::customNumber}; }

} // namespace store
