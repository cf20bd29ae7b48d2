#pragma once
// TfDJuden "受注伝票": the order slip. The header (the orderer and the totals) is the current
// row of all slips; the lines are edited in the work table `ijumei` (SlipWork) and written
// back with the header in one transaction when the slip is saved. Opened maximised; a caller
// may ask for a new slip for a customer, a copy of a slip, or a given slip (RememberedSlipNo).
#include "common/record_screen.h"
#include "line_gift.h"
#include "payments/payment_entry.h"
#include "slip_session.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace minori {

class SlipLinePeek;
class TfDJumeiList;

class TfDJuden : public RecordScreen {
    Q_OBJECT
public:
    enum OpenRequests { OpenNormal = 0, OpenNewForCustomer = 1, OpenCopySlip = 2 };

    explicit TfDJuden(QWidget *parent = nullptr);
    ~TfDJuden() override;
    static TfDJuden &instance();

    // Opening request, set before showing; reset to normal when the screen closes.
    int OpenRequest = OpenNormal;
    QString RequestCode;       // the customer of a new slip
    QString RequestSlipNo;     // the slip to copy
    // The slip shown when the screen was last closed; a caller may set it to open on a slip.
    static QString RememberedSlipNo;

    // Shows the screen modally.
    void Run();
    // Closing ("閉じる", Escape, the window's close button): a slip being entered or edited
    // asks first whether to save it, drop it, or go back to it.
    void reject() override;

    // The record commands of the screen ("新規", "修正", "削除", "ｷｬﾝｾﾙ", "検索").
    void doNew() override;
    void doEdit() override;
    void doDelete() override;
    void doCancel() override;
    void doFind() override;

    // Commands that run other screens (tf_djuden_commands_*.cpp). The screens are reached
    // through otherScreens(), whose entries tests replace.
    struct OtherScreens {
        std::function<QString(QWidget *parent, const QString &shownSlipNo)> findSlip; // chosen slip, or blank
        std::function<void(QWidget *parent, const QString &slipNo)> labelsForSlip;
        std::function<void(QWidget *parent, const QString &lineKey)> labelsForLine;
        std::function<QString(QWidget *parent)> printWaiting;                          // chosen slip, or blank
        std::function<std::optional<PaymentChange>(QWidget *parent, store::Dataset &slip)> askPayment;
        std::function<void(QWidget *parent, const QString &slipNo)> transferForms;
        std::function<void(QWidget *parent)> messageTexts;
        std::function<void(QWidget *parent, const QString &slipNo)> printAll;                  // "全印刷"
    };
    static OtherScreens &otherScreens();
    // Prints a slip's statement with the list window; replaceable for tests.
    static std::function<void(QWidget *parent, const QString &slipNo)> &statementPrinter();

    // Printing from the slip.
    void PrintSlipLabels();              // "送り状の印刷"
    void PrintLineLabelNow();            // "送り状　今すぐ印刷"
    // Cash-on-delivery label of the current line: "宅急便代引（コレクト）" or "ペリカン便代引".
    void PrintCodLabel(bool pelican);
    void PrintCheckList();               // "確認リストの印刷"
    void PrintTransferForm();            // "振込用紙の印刷"
    void PrintStatement();               // "お買上明細の印刷"
    void PrintAll();                     // "全印刷"
    // Address label, postcard or call for the orderer, the line's sender or its recipient.
    enum class Party { Orderer, Sender, Recipient };
    void AddressLabelFor(Party who);
    void PostcardFor(Party who);
    void MailToOrderer();                // "メール作成"
    void CallFor(Party who);             // "電話をかける", "注文主　電話", "送元　電話", "送先　電話"

    // The lines of the slip shown, as the line area shows them (the benchmarks count them).
    store::Dataset &lines() const { return *qryIJumei_; }

    // The line list ("一覧"), beside the slip.
    void ShowLineList();
    TfDJumeiList *lineList() const;      // once shown

protected:
    void openList() override;
    void showEvent(QShowEvent *event) override;
    void afterAppend() override;
    void beforePostRow() override;
    void postRow() override;
    void afterPosted() override;
    // The code of the orderer or of the current line's sender or recipient; the question
    // before a document for that customer ("未入力データ" for a blank code).
    QString partyCode(Party who);
    bool askDocumentFor(Party who, const QString &code, const QString &document);
    // Runs a handler through the program's one error handler (runGuarded); after a failure,
    // told to the user, afterError() puts the screen right. False when it did not run to its end.
    bool guarded(const std::function<void()> &f);
    void afterError();
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class SlipKeyPath;
    friend class SlipProbe;    // the tests reach the commands and views as the keys and fields do

    // Slip commands of the buttons, popups and keys.
    void NewForShownOrderer();           // "新規2"
    void NewSlipForCustomer(const QString &code);
    void CopySlip(const QString &slipNo); // "複写" on the slip shown uses its number
    void JumpToSlip(const QString &slipNo);

    // Orderer commands.
    void OrdererSearch();
    void OrdererNew();
    void OrdererEdit();
    void OrdererCopy();
    // Line commands.
    void AppendLineCommand();
    void InsertLineCommand();
    void DeleteLineCommand();
    void SenderSearch();
    void SenderHistory();
    void SenderNew();
    void SenderEdit();
    void SenderCopy();
    void RecipientSearch();
    void RecipientHistory();
    void RecipientNew();
    void RecipientEdit();
    void RecipientCopy();
    void RecipientTakeAway();
    void ProductSearch();
    void ProductHistory();
    void LabelMark(int mark);            // SlipWork::LabelMark
    void PlannedDateCalendar();
    // "ギフト・配送" (Space or F4 on its stop): the gift and delivery details of the line.
    void GiftDetails();
    // Header marks and discounts.
    void ToggleTransferPrinted();
    void ToggleStatementPrinted();
    void Discount(int below);            // 100, 500, 1000; 0 for none
    void ShowHiddenFields();             // Ctrl+Shift+F1

    // Commands that run other screens.
    void PaymentMark();                  // "入金/取消"
    void ShowPrintWaiting();             // "印刷待ち伝票の確認", "印刷待"
    void EditMessageTexts();             // "通信文設定"
    // Commands over all lines (tf_djuden_commands_lines.cpp).
    void CopyFromHistory();              // "履歴"
    void SortLines();                    // "並替"

    // Copies a customer into a new one on the customer screen; its code, or empty.
    QString CopyCustomer(const QString &code);

    // Moves to another line (running the amounts of the one left); false when there is none.
    bool GoToLine(int row);
    // Down from the last line's last stop (its gift details): a new line, or the 99-line message.
    bool AppendAndGo();

    orders::SlipWork &work() { return work_; }
    store::Dataset &ordererSlips() const { return *qryOrdererSlips_; }
    QWidget *field(const QString &name) const;       // header or line field by column name
    QWidget *totalsField(const QString &name) const;
    QPlainTextEdit *ordererMemo() const { return ordererMemo_; }
    DataGrid *lineGrid() const { return lineGrid_; }
    // The lines shown read-only above and below the line being edited (three lines in sight).
    SlipLinePeek *linesBefore() const { return peekBefore_; }
    SlipLinePeek *linesAfter() const { return peekAfter_; }
    QMenu *popupFor(QWidget *w) const { return popups_.value(w); }
    QString currentLineNo();
    // Line upkeep: on while a slip is entered or edited, paused while the screen rewrites the
    // work table itself.
    bool lineUpkeep() const { return session_.lineUpkeep(); }
    // The lines of the slip shown could not be read (or made): none is shown and the slip is
    // read-only until another slip is shown.
    bool linesInDoubt() const { return session_.linesInDoubt(); }

    void installKeyPath();
    void buildHeader();
    void buildLineArea();
    void buildSide();
    void buildCommands();
    void buildPopups();
    QLineEdit *headerField(const QString &caption, const QString &column, int row, int col, bool editable, bool shownOnly);
    QLineEdit *lineField(const QString &caption, const QString &column, int row, int col, bool editable);
    QMenu *popup(QWidget *w, const QList<QPair<QString, std::function<void()>>> &items, const QList<int> &browseOnly = {});

    // The stop "ギフト・配送" after 発送予定日 on the key path; it shows the line's details in short.
    QLineEdit *buildGiftStop(QGroupBox *lineArea);
    void showGiftSummary();
    // The compact grid's and the line list's column of the details in short.
    std::function<QString(int row)> giftSummaryColumn(store::Dataset *lines);

    void slipShown();
    void showNoLines();
    // An exit check that runs through the error handling.
    void watchGuarded(QWidget *w, std::function<void(const QString &before, const QString &after)> check);
    void setHiddenFieldsShown(bool on);
    bool linesReadable();    // false (after the message) while the lines are in doubt
    void reloadLines(int keepRow = -1);
    void refreshPeek();
    void showOrdererSlips();
    void closeLineList();
    void showOrdererMemo();
    void setOrderer(const QVariantMap &customer);
    void clearOrderer();
    void rememberOrdererFields();
    bool recalcTotals();
    QString header(const QString &column);
    void setHeader(const QString &column, const QVariant &value);
    QVariantMap scratchRow();
    void refuse(QWidget *w, const QString &message);
    void moveAlongPath(QWidget *from, bool forward);

    // Exit checks.
    void ordererCodeLeft(const QString &text);
    void ordererPhoneLeft(const QString &text);
    void ordererReadingLeft(const QString &text);
    void headerNumberLeft(QWidget *w, const QString &column, const QString &caption, const QString &text);
    void headerDateLeft(QWidget *w, const QString &text);
    void lineCodeLeft(bool sender, const QString &text);
    void linePhoneLeft(bool sender, const QString &text);
    void productLeft(const QString &text);
    void lineTextLeft(const QString &column, const QString &text);
    void lineNumberLeft(QWidget *w, const QString &column, const QString &caption, const QString &text);
    void lineDateLeft(QWidget *w, const QString &text);
    void setSender(const QString &code);
    void setRecipient(const QString &code);
    void customerForLine(bool sender, const QString &code, bool backToField = true);
    void pickFromHistory(bool sender, const QStringList &codes, const QString &sql, const QString &caption,
                         const QString &codeColumn);

    orders::SlipSession session_;
    orders::SlipWork &work_;    // the session's work copy of the lines
    store::Dataset *qryIJumei_;
    store::Dataset *qryOrdererSlips_;
    store::Dataset *qryScratch_;
    FieldBinder *lineBinder_;
    DataGrid *lineGrid_ = nullptr;
    SlipLinePeek *peekBefore_ = nullptr;
    SlipLinePeek *peekAfter_ = nullptr;
    DataGrid *ordererGrid_ = nullptr;
    QPlainTextEdit *ordererMemo_ = nullptr;
    QPointer<TfDJumeiList> lineList_;
    QHash<QString, QWidget *> fields_;
    QHash<QString, QWidget *> lineFields_;
    QLineEdit *giftStop_ = nullptr;
    orders::NoshiNames noshiNames_;
    QHash<QString, QWidget *> totals_;
    QHash<QWidget *, QMenu *> popups_;
    QHash<QMenu *, QList<QAction *>> browseOnly_;
    QList<QWidget *> path_;
    QList<QWidget *> hidden_;
    QString savedNo_;
};

} // namespace minori
