/*
 * Maintains the message texts of one kind on a RecordScreen: a list ordered by 文番号, the fields
 * that edit the current text, and two commands that decide which single row carries 選択='○'. The
 * kind starts as messageTextKind(0), and setTextMode replaces the kind, the title and the list SQL
 * before the screen is shown. The line limits come from kind_->maxLines. The red line under the
 * editor is recomputed on every change, checkBeforePost refuses a text that breaks the limits, and
 * beforePostRow converts the line breaks before the row is stored.
 */
#include "tf_tusinbun.h"

#include "common/common_routines.h"
#include "common/prompter.h"
#include "message_texts.h"
#include "store/session.h"
#include "store/sql_error.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace minori {

namespace {
// Builds the list query for a kind's table. It is used for the first kind here and for each kind
// that setTextMode sets later.
QString listSql(const MessageTextKind &k) { return QStringLiteral("SELECT * FROM %1 ORDER BY 文番号").arg(k.table); }
} // namespace

TfTusinBun::TfTusinBun(QWidget *parent)
    : RecordScreen(messageTextKind(0)->title, listSql(*messageTextKind(0)), parent), kind_(messageTextKind(0))
{
    // The texts are few: no search. The button goes only later (deleteLater), so it is hidden now.
    if (QPushButton *b = commandButton(QStringLiteral("検索")))
        b->hide();
    // removeCommand drops the search command itself; hiding the button only covers the time until
    // that button is deleted.
    removeCommand(QStringLiteral("検索"));
    addGrid({{QStringLiteral("選択"), QStringLiteral("選択"), 4},
             {QStringLiteral("文番号"), QStringLiteral("文番号"), 8},
             {QStringLiteral("タイトル"), QStringLiteral("タイトル"), 30}});
    addLineField(QStringLiteral("文番号"), QStringLiteral("文番号"), ImeMode::Off);
    addLineField(QStringLiteral("タイトル"), QStringLiteral("タイトル"), ImeMode::Hiragana);
    text_ = addMemoField(QStringLiteral("通信文内容"), QStringLiteral("文"));
    text_->setMinimumHeight(200);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("errorLine"));
    error_->setStyleSheet(QStringLiteral("color: red"));
    placeField(QString(), error_, -1, 0);   // under the text
    // The list above the fields.
    bodyLayout()->removeWidget(grid());
    // Removing the grid and inserting it at index 0 moves it to the top of the body, with a
    // stretch factor of 1.
    bodyLayout()->insertWidget(0, grid(), 1);
    connect(text_, &QPlainTextEdit::textChanged, this, &TfTusinBun::showTextError);

    addCommand(QStringLiteral("通信文&T"), QStringLiteral("選択"), QKeySequence(), InBrowse, [this] { chooseCurrent(); });
    addCommand(QStringLiteral("通信文&T"), QStringLiteral("解除"), QKeySequence(), InBrowse, [this] { chooseNone(); });
    // Activating a row chooses it only while browsing, never during an edit.
    connect(grid(), &DataGrid::activatedRow, this, [this] {
        if (mode() == ModeBrowse)
            chooseCurrent();
    });
}

bool TfTusinBun::setTextMode(int mode)
{
    const MessageTextKind *k = messageTextKind(mode);
    // A null kind means the mode is unknown. The message is shown and the screen keeps its current
    // kind.
    if (!k) {
        ShowError(QStringLiteral("通信文モード設定エラー"));
        return false;
    }
    kind_ = k;
    setWindowTitle(k->title);
    // The old query is closed before its SQL is replaced, so the next open reads the new table.
    query().close();
    query().setSql(listSql(*k));
    return true;
}

void TfTusinBun::Run(int mode)
{
    if (setTextMode(mode))
        exec();
}

void TfTusinBun::openList()
{
    RecordScreen::openList();
    // The cursor starts on the text that is printed.
    LocateExact(query(), QStringLiteral("選択"), QStringLiteral("○"));
    // Once the list is open, the error line is recomputed for the editor's current text.
    showTextError();
}

void TfTusinBun::doEdit()
{
    // In browse mode an empty list gets a message instead of an edit. Every other case goes
    // straight to RecordScreen.
    if (mode() == ModeBrowse && query().isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return;
    }
    RecordScreen::doEdit();
}

void TfTusinBun::doDelete()
{
    if (mode() == ModeBrowse && query().isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return;
    }
    RecordScreen::doDelete();
}

bool TfTusinBun::checkBeforePost()
{
    // An empty refusal means the text fits the kind's limits. Otherwise the refusal is shown,
    // focus returns to the editor and the post is stopped.
    const QString refusal = messageTextRefusal(query().field(QStringLiteral("文")).asString(), kind_->maxLines);
    if (refusal.isEmpty())
        return true;
    ShowError(refusal);
    text_->setFocus();
    return false;
}

void TfTusinBun::beforePostRow()
{
    // The editor breaks lines with LF; the stored text breaks them with CR LF.
    store::Field &f = query().field(QStringLiteral("文"));
    const QString stored = messageTextStored(f.asString());
    // The field is written only when the conversion changed the text.
    if (stored != f.asString())
        f.setString(stored);
}

void TfTusinBun::showTextError() { error_->setText(messageTextError(text_->toPlainText(), kind_->maxLines)); }

void TfTusinBun::chooseCurrent()
{
    if (mode() != ModeBrowse)
        return;
    // An empty list gets a message and nothing changes.
    if (query().isEmpty()) {
        ShowInfo(QStringLiteral("データがありません"));
        return;
    }
    const QString number = query().field(QStringLiteral("文番号")).asString();
    const QString title = query().field(QStringLiteral("タイトル")).asString();
    if (!AskConfirm(QStringLiteral("文No=%1 ｢%2｣を通信文にします").arg(number, title)))
        return;
    try {
        store::Database &db = query().database();
        // The clear and the new mark are committed together, and commit is reached only when both
        // updates succeed.
        store::Transaction tx(db);
        db.exec(QStringLiteral("UPDATE %1 SET 選択=''").arg(kind_->table));
        // The row is matched by number and title, with NULL counted as empty. Only the lowest
        // rowid is marked, so duplicate rows still end up with a single ○.
        db.exec(QStringLiteral("UPDATE %1 SET 選択='○' WHERE rowid=(SELECT MIN(rowid) FROM %1 "
                               "WHERE IFNULL(文番号,'')=? AND IFNULL(タイトル,'')=?)")
                    .arg(kind_->table),
                {number, title});
        tx.commit();
    } catch (const store::SqlError &e) {
        ShowException(e);
    }
    // The list is refreshed even after an error, so the grid shows what the table holds.
    query().refresh();
}

void TfTusinBun::chooseNone()
{
    if (mode() != ModeBrowse)
        return;
    if (!AskConfirm(QStringLiteral("通信文印刷を停止します")))
        return;
    try {
        // One update clears the mark on every row, so no text is left chosen.
        ExecSql(QStringLiteral("UPDATE %1 SET 選択=''").arg(kind_->table));
    } catch (const store::SqlError &e) {
        ShowException(e);
    }
    query().refresh();
}

} // namespace minori
