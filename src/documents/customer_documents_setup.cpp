/*
 * Installs lambdas into the shared CustomerDocuments hooks, each forwarding to this floor's
 * postcard, address-label, cover-letter, history or contact function. Only the address labels and
 * the two history screens receive the parent widget; the other hooks ignore it. The screens come
 * from a per-type cache, so repeated calls reuse one window.
 */
#include "customer_documents_setup.h"

#include "atena_print.h"
#include "common/customer_documents.h"
#include "contact.h"
#include "hagaki_print.h"
#include "order_history.h"
#include "osasoi_print.h"
#include "tf_tyumon_history.h"
#include "tf_tyumon_history_auto_print.h"

#include <QPointer>

namespace minori {

namespace {
// The screens are made once, on first use, and kept.
template <typename T>
T &screen(QWidget *parent)
{
    // One pointer per screen type; QPointer becomes null once the widget is deleted, so a new one
    // is made on the next call. The parent counts only at creation: later calls with another
    // parent get the first screen.
    static QPointer<T> s;
    if (!s)
        s = new T(parent);
    return *s;
}
} // namespace

void registerCustomerDocuments()
{
    CustomerDocuments &d = customerDocuments();
    d.postcard = [](QWidget *, const QString &code) { return HagakiPrint(code); };
    d.addressLabels = [](QWidget *parent, const QStringList &codes) { return AtenaPrint(parent, codes); };
    d.coverLetter = [](QWidget *, const QString &code, bool withMessage) { return OsasoiPrint(code, withMessage); };
    d.historyPrint = [](QWidget *, const QString &code) { return HistoryPrint(code); };
    // The history screen is started through Run, the automatic print through exec, which blocks
    // until it closes.
    d.historyScreen = [](QWidget *parent, const QString &code) { screen<TfTyumonHistory>(parent).Run(code); };
    d.historyAutoPrint = [](QWidget *parent) { screen<TfTyumonHistoryAutoPrint>(parent).exec(); };
    d.mailTo = [](QWidget *, const QString &code) { return MailTo(code); };
    d.callTo = [](QWidget *, const QString &code) { return CallTo(code); };
}

} // namespace minori
