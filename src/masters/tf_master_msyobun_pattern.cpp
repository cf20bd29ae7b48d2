/*
 * Implements the shared screen for masters made of one code and one name. The constructor builds
 * the record screen over the given table in code order and adds the two fields, one print command
 * for each master list returned for the table, and a two-column grid. checkBeforePost refuses an
 * empty code before posting. doFind opens the shared list picker over the same list SQL on a
 * dataset of its own, then moves the main query to the chosen code.
 */
#include "tf_master_msyobun_pattern.h"

#include "common/common_routines.h"
#include "common/prompter.h"
#include "common/tf_list.h"
#include "product_list_prints.h"
#include "store/session.h"

#include <QLineEdit>

namespace minori {

TwoColumnMaster::TwoColumnMaster(const Texts &texts, QWidget *parent)
    : RecordScreen(texts.caption,
                   QStringLiteral("SELECT* FROM %1 ORDER BY %2").arg(texts.table, texts.codeSqlName), parent),
      texts_(texts), qryFind_(new store::Dataset(store::Session::data(), this))
{
    // The picker works on its own dataset, so the main query moves only after a choice is made.
    qryFind_->setObjectName(QStringLiteral("qryFind"));
    setOpensMaximized(true);
    // The code is typed with the IME off and the name with hiragana input; both are bound to their
    // columns.
    code_ = addLineField(texts.codeColumn, texts.codeColumn, ImeMode::Off);
    name_ = addLineField(texts.nameColumn, texts.nameColumn, ImeMode::Hiragana);
    // Each list is captured by value, so every command keeps its own list after the loop ends.
    for (const MasterListPrint &list : masterListPrints(texts.table))
        addCommand(QStringLiteral("印刷&P"), list.command, QKeySequence(), InBrowse, [list] { showMasterList(list); },
                   false);
    addGrid({{texts.codeColumn, texts.codeColumn, 12}, {texts.nameColumn, texts.nameColumn, 24}});
}

QString TwoColumnMaster::listSql() const
{
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(texts_.table, texts_.codeSqlName);
}

bool TwoColumnMaster::checkBeforePost()
{
    // The focus goes to the code field so the code can be typed at once, and returning false keeps
    // the row unposted.
    if (query().field(texts_.codeColumn).isBlank()) {
        ShowError(texts_.emptyCodeMessage);
        code_->setFocus();
        return false;
    }
    return true;
}

void TwoColumnMaster::doFind()
{
    // Finding works only while browsing, so an entry in progress is never left by moving the
    // query.
    if (mode() != ModeBrowse)
        return;
    // The picker starts at the current row's code; a closed or empty query starts it with an empty
    // string.
    const QString start = query().isOpen() && !query().isEmpty() ? query().field(texts_.codeColumn).asString()
                                                                 : QString();
    TfList &list = TfList::instance();
    list.PrepareFindList(*qryFind_, listSql(), texts_.findCaption, start, texts_.codeSqlName);
    // Cancelling, or an empty result, leaves the main query where it was.
    if (list.ShowModal() != TfList::OK || qryFind_->isEmpty())
        return;
    // The code is read before qryFind_ is closed, and only then is it located in the main query.
    const QString chosen = qryFind_->field(texts_.codeColumn).asString();
    qryFind_->close();
    LocateExact(query(), texts_.codeColumn, chosen);
}

} // namespace minori
