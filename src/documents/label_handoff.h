#pragma once
// The label screen's hand-off to the carriers' own label software: "CSV出力" writes the picked
// lines as the import file of B2クラウド, ゆうプリR or e飛伝 and, once the user confirms the file
// was written, marks them as a print would; "送り状番号取込" reads the issued-data file back
// and stores each line's tracking number.
#include "carrier_csv_writer.h"
#include "label_dispatch.h"

#include <functional>

namespace minori {

// A slip whose payment kind (入金種別名) is 代金引換 is paid on delivery: its lines go to the
// carrier as cash on delivery with the slip's 請求金額.
bool isCashOnDeliveryKind(const QString &kindName);

class LabelHandoff {
public:
    LabelHandoff(store::Database &db, LabelDispatch &dispatch);

    // Asked for the file to write (the suggested name given) and the file to read; an empty
    // answer cancels. The screen opens file dialogs; tests answer directly.
    std::function<QString(const QString &suggested)> chooseSaveFile;
    std::function<QString()> chooseOpenFile;

    struct ExportResult {
        enum Status { NothingPicked, NoFormat, MissingSettings, Cancelled, Failed, Written, Marked } status = NothingPicked;
        int rows = 0;        // data rows written
        int lines = 0;       // lines in the file
        int left = 0;        // picked lines left out
        QString path;
    };
    // "CSV出力" for the carrier chosen in the dispatch.
    ExportResult exportPicked();

    struct ImportResult {
        enum Status { Cancelled, Refused, Stored } status = Cancelled;
        int lines = 0;       // lines matched
        int changed = 0;     // lines whose numbers changed
        int notMatched = 0;  // rows left out
        int voided = 0;      // rows the carrier marks deleted, not stored
    };
    // "送り状番号取込".
    ImportResult importNumbers();

    // The picked lines as records for the carrier's file, in 伝行No order; lines whose sender
    // or recipient is missing go to *problems. A line of a slip paid on delivery carries the
    // slip's amount and tax, and a refusal when the slip has more than one parcel.
    QList<handoff::HandoffRecord> pickedRecords(QList<handoff::CsvProblem> *problems);

private:
    store::Database &db_;
    LabelDispatch &dispatch_;
};

} // namespace minori
