#pragma once
// The tasks that bring the data folder up to date at the first show of the main window,
// in this order.
namespace minori {

void replaceDataByWaitingRestore();   // a backup chosen on the restore screen takes data/'s place

void moveSettingsOutOfOldStore();     // printer choices from the old settings root
void deleteLeftoverWorkTables();
void restructureDataTables();          // from the shipped empty tables
void setCurrentDirectoryToProgramFolder();
void addPostalCodesToOrderLines();    // once per data folder (its mark is kept inside it)
void setYearAndMonthOnSlips();        // likewise

// All of the above, in order.
void runStartupTasks();

} // namespace minori
