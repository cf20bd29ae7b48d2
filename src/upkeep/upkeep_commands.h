#pragma once
// The developer window's data commands that have no screen of their own: "インポート全データ"
// (all tables from another data folder) and "受注明細郵便番号追加" (the postal-code fill now).
class QWidget;

namespace upkeep {

// Asks for the folder, checks it, asks once more, backs up, imports. True when imported.
bool runImportAllData(QWidget *parent);
// Fills the recipients' postal codes of every line now, whatever the mark says, and marks it.
bool runPostalCodeFill(QWidget *parent);

} // namespace upkeep
