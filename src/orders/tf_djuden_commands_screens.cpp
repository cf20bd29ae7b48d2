// The order slip's commands that run other screens: the slip search, the shipping labels of
// the slip or of one line, the payment mark and the list of slips waiting to be printed.
#include "common/common_routines.h"
#include "store/text_literal.h"
#include "common/prompter.h"
#include "documents/tf_prn_furikomi.h"
#include "documents/tf_prn_auto.h"
#include "documents/tf_prn_okurijou.h"
#include "documents/tf_tusinbun.h"
#include "orders/tf_djuden.h"
#include "orders/tf_djuden_find.h"
#include "payments/payment_entry.h"
#include "payments/tf_nyukin_input.h"
#include "shipping/tf_print_waiting.h"
#include "store/company_settings.h"

namespace minori {

namespace {
const QString kMaru = QStringLiteral("○");
} // namespace

TfDJuden::OtherScreens &TfDJuden::otherScreens()
{
    static OtherScreens screens{
        [](QWidget *, const QString &shown) { return TfDJudenFind::instance().Choose(shown); },
        [](QWidget *parent, const QString &slip) {
            TfPrnOkurijou screen(parent);
            screen.runForSlip(slip);
        },
        [](QWidget *parent, const QString &key) {
            TfPrnOkurijou screen(parent);
            screen.runForLine(key);
        },
        [](QWidget *parent) {
            TfPrintWaiting screen(parent);
            return screen.exec() == QDialog::Accepted ? screen.RsltDenNo : QString();
        },
        [](QWidget *parent, store::Dataset &slip) { return TfNyukinInput::Ask(slip, parent); },
        [](QWidget *parent, const QString &slip) {
            TfPrnFurikomi screen(parent);
            screen.runForSlip(slip);
        },
        [](QWidget *parent) {
            TfTusinBun screen(parent);
            screen.Run(0);    // the statements' texts
        },
        [](QWidget *parent, const QString &slip) {
            TfPrnAuto screen(parent);
            screen.Run(slip);
        },
    };
    return screens;
}

void TfDJuden::doFind()
{
    if (mode() != ModeBrowse)
        return;
    const QString no = otherScreens().findSlip(this, header(s(u"伝票No")));
    if (!no.isEmpty())
        query().locatePrefix(s(u"伝票No"), no);
}

void TfDJuden::PrintSlipLabels()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    const QString slip = header(s(u"伝票No"));
    otherScreens().labelsForSlip(this, slip);
    // The label screen marks the stored lines; show the new marks on the same line.
    session_.doubtLines();
    work_.LoadLines(slip);
    reloadLines();
    session_.linesSettled();
}

void TfDJuden::PrintTransferForm()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    otherScreens().transferForms(this, header(s(u"伝票No")));
    // The form screen marks the slip printed: show it on the same slip.
    RefreshKeepPosition(query());
}

void TfDJuden::EditMessageTexts()
{
    if (mode() != ModeBrowse)
        return;
    otherScreens().messageTexts(this);
}

void TfDJuden::PrintLineLabelNow()
{
    if (mode() != ModeBrowse || query().isEmpty())
        return;
    // The work table always holds at least two lines; a blank one that was never stored has
    // no label to print either.
    const QString slip = header(s(u"伝票No"));
    const QString line = currentLineNo();
    if (line.isEmpty()
        || work_.db().scalar(s(u"SELECT COUNT(*) FROM djumei WHERE 伝行No=?"), {slip + line}).toInt() == 0) {
        ShowInfo(s(u"未入力データ\r印刷できません。"));
        return;
    }
    otherScreens().labelsForLine(this, slip + line);
    session_.doubtLines();
    work_.LoadLines(slip);
    reloadLines();
    session_.linesSettled();
}

void TfDJuden::PaymentMark()
{
    if (mode() == ModeBrowse)
        return;
    store::Dataset &slip = query();
    if (store::systemFlag(slip.database(), store::col::system::advancedPayments)) {
        if (const auto change = otherScreens().askPayment(this, slip))
            WritePaymentChange(slip, *change);
    } else if (header(s(u"入金")).isEmpty()) {
        if (AskConfirm(s(u"入金しますか")))
            setHeader(s(u"入金"), kMaru);
    } else if (AskConfirm(s(u"入金を取消"))) {
        setHeader(s(u"入金"), QString());
    }
    // A paid slip needs neither a transfer form nor a statement; whatever was answered.
    const QString forms = header(s(u"入金")) == kMaru ? kMaru : QString();
    setHeader(s(u"印刷"), forms);
    setHeader(s(u"明細印刷"), forms);
}

void TfDJuden::ShowPrintWaiting()
{
    if (mode() != ModeBrowse)
        return;
    const QString no = otherScreens().printWaiting(this);
    if (!no.isEmpty())
        query().locateExact(s(u"伝票No"), no);
}

} // namespace minori
