#pragma once
// The backup taken before an operation that deletes or replaces data (initialisation, old-slip
// deletion, imports): to the company settings' destination, in its generations.
#include "backup_run.h"

#include "store/database.h"

namespace upkeep {

// The destination and count of the settings row of db, for the session's program folder.
BackupRequest sessionBackupRequest(store::Database &db);
// The sentence for a question that announces the automatic backup (names the destination, or
// says that none is set).
QString automaticBackupNote(store::Database &db);
// Takes the backup; on failure the result's message says why and that nothing was changed.
BackupResult backupBeforeChange(store::Database &db, const BackupProgress &progress = {});

} // namespace upkeep
