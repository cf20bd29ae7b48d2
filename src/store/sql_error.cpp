/*
 * Turns an SqlError into text: userText picks a Japanese message by SQLite's primary result code,
 * and details joins the raw message, code and SQL for support.
 */
#include "sql_error.h"

namespace store {

QString SqlError::userText() const
{
    // The low byte of an extended result code is its primary code, so 1299 (0x513) lands in case
    // 19.
    switch (code_ & 0xff) {
    case 0:
        return message_;
    case 5:    // SQLITE_BUSY
    case 6:    // SQLITE_LOCKED
        return QStringLiteral("データベースが他で使用中です。\rしばらく待ってからもう一度操作してください。");
    case 8:    // SQLITE_READONLY
    case 3:    // SQLITE_PERM
        return QStringLiteral("データベースに書き込めません（読み取り専用です）。\rファイルとフォルダーの書き込み権限を確認してください。");
    case 10:   // SQLITE_IOERR
        return QStringLiteral("データベースの読み書きに失敗しました。\rディスクの状態と空き容量を確認してください。");
    case 11:   // SQLITE_CORRUPT
    case 26:   // SQLITE_NOTADB
        return QStringLiteral("データベースファイルが壊れています。\rバックアップから戻してください。");
    case 13:   // SQLITE_FULL
        return QStringLiteral("ディスクの空きが足りないため保存できませんでした。\r空きを作ってからもう一度操作してください。");
    case 14:   // SQLITE_CANTOPEN
        return QStringLiteral("データベースファイルを開けません。\rファイルとフォルダーがあるか、権限を確認してください。");
    case 19:   // SQLITE_CONSTRAINT
        // Only the extended code tells a missing value from other constraint failures, which all
        // get the duplicate-key text.
        if (code_ == 1299)   // SQLITE_CONSTRAINT_NOTNULL
            return QStringLiteral("必要な項目が空のため保存できません。\r入力してからもう一度操作してください。");
        return QStringLiteral("同じキーのデータが既にあるため保存できません。");
    case 7:    // SQLITE_NOMEM
        return QStringLiteral("メモリーが足りないため操作できませんでした。\r他のプログラムを閉じてからもう一度操作してください。");
    default:
        return QStringLiteral("データベースの操作に失敗しました。");
    }
}

QString SqlError::details() const
{
    QString d = message_;
    // Code 0 marks the engine's own errors, so no number is appended for them.
    if (code_)
        d += QStringLiteral(" (%1)").arg(code_);
    if (!sql_.isEmpty())
        d += QStringLiteral("\nSQL: ") + sql_;
    return d;
}

} // namespace store
