#pragma once
// The label screen's hand-off to the carriers' own label software: "CSV出力" writes the picked
// lines as the import file of B2クラウド, ゆうプリR or e飛伝 and, once the user confirms the file
// was written, marks them as a print would; "送り状番号取込" reads the issued-data file back
// and stores each line's tracking number.
#include "carrier_csv_writer.h"
#include "label_dispatch.h"

#include <functional>

namespace minori {

class LabelHandoff {
public:
    LabelHandoff(store::Database &db, LabelDispatch &dispatch);

    // Asked for the file to write (the suggested name given) and the file to read; an empty
    // answer cancels. The screen opens file dialogs; tests answer directly.
    std::function<QString(const QString &suggested)> chooseSaveFile;
    std::function<QString()> chooseOpenFile;

    struct ExportResult {
        enum Status { NothingPicked, NoFormat, Cancelled, Failed, Written, Marked } status = NothingPicked;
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
    };
    // "送り状番号取込".
    ImportResult importNumbers();

    // The picked lines as records for the carrier's file, in 伝行No order; lines whose sender
    // or recipient is missing go to *problems.
    QList<handoff::HandoffRecord> pickedRecords(QList<handoff::CsvProblem> *problems);

private:
    store::Database &db_;
    LabelDispatch &dispatch_;
};

} // namespace minori
