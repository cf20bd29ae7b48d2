#pragma once
// A file layer for tests that fails on demand: while a fault is set, every write (or every
// sync) to the database, its journal or its WAL returns the given SQLite error, the way a
// full disk or a failing drive would. It wraps the platform's own layer and becomes the
// default for connections opened while it lives; close them before it goes.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs &) = delete;
    FaultVfs &operator=(const FaultVfs &) = delete;

    void failWrites(int sqliteCode);   // e.g. SQLITE_FULL, SQLITE_IOERR_WRITE
    void failSyncs(int sqliteCode);    // e.g. SQLITE_IOERR_FSYNC
    void heal();
    int failures() const;              // writes or syncs refused so far
};
