#pragma once
// The documents and contacts of one customer or a set of customers (postcard, address labels,
// cover letter, order history, e-mail, telephone) live on the documents floor, above the
// masters and the reports that call them. The program's entry registers them here at start;
// a caller finds a hook empty when its document is not built (or in a test that does not
// register it) and keeps its command greyed out through SetCommandBuilt.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace minori {

struct CustomerDocuments {
    // The postcard's address side for one customer. True when it really went to the device.
    std::function<bool(QWidget *parent, const QString &customerCode)> postcard;
    // Address labels, one per customer in the order given; asks the skip count itself.
    std::function<bool(QWidget *parent, const QStringList &customerCodes)> addressLabels;
    // The cover letter for a window envelope, with or without the message text.
    std::function<bool(QWidget *parent, const QString &customerCode, bool withMessage)> coverLetter;
    // One orderer's order history printed without its screen.
    std::function<bool(QWidget *parent, const QString &customerCode)> historyPrint;
    // The order-history screen, preset to one orderer (empty: as the user left it).
    std::function<void(QWidget *parent, const QString &customerCode)> historyScreen;
    // The automatic order-history print over the orderer extraction's ticked rows.
    std::function<void(QWidget *parent)> historyAutoPrint;
    // Start an e-mail or a telephone call to the customer.
    std::function<bool(QWidget *parent, const QString &customerCode)> mailTo;
    std::function<bool(QWidget *parent, const QString &customerCode)> callTo;
};

// The one set of hooks of the process.
CustomerDocuments &customerDocuments();

} // namespace minori
