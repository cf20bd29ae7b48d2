#pragma once
// Order slips picked for a run, one document each (transfer forms, statements): the rows of
// djuden, marked printed in the column each document keeps.
#include "row_picking.h"

#include "store/dataset_model.h"

namespace minori {

class SlipPicking : public RowPicking {
    Q_OBJECT
public:
    // markColumn: the djuden column holding "○" once the document was printed.
    SlipPicking(store::Database &db, const QString &markColumn, QObject *parent = nullptr);

    // The listed slips (qryDJuden).
    store::Dataset &slips() { return rows(); }

    // Only the slip listed, and picked.
    void preselectSlip(const QString &slipNo) override;

    // The columns a list of picked slips shows.
    static QList<store::DatasetModel::Column> listColumns();
};

} // namespace minori
