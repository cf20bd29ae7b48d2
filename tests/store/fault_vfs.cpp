/*
 * Wraps SQLite's default file layer so tests can make writes or syncs fail on demand. Each opened
 * file is a File header followed, in the same block, by the real layer's own file, which xOpen
 * sets up. Every method forwards to that inner file except xWrite and xSync, which return the
 * stored code and count a failure while one is set. All state lives in the one global g, and the
 * constructor resets it, so a second FaultVfs would reset and share the same fault codes, count
 * and registered layer.
 */
#include "fault_vfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// Holds the registered layer, the real one it forwards to, and the fault codes, where 0 means pass
// through; failures only grows until the next construction.
struct State {
    sqlite3_vfs vfs{};
    sqlite3_vfs *real = nullptr;
    int writeCode = 0;
    int syncCode = 0;
    int failures = 0;
};
State g;

struct File {
    sqlite3_file base;
    sqlite3_file *real;   // the wrapped file, stored right after this struct
};

// Valid only for files opened by xOpen below, which points real at the bytes just past the File
// header.
sqlite3_file *inner(sqlite3_file *f) { return reinterpret_cast<File *>(f)->real; }

int xClose(sqlite3_file *f)
{
    sqlite3_file *r = inner(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return inner(f)->pMethods->xRead(inner(f), b, n, o); }
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    // Refused writes never reach the inner file, and each refused call adds one to failures; with
    // failWrites(SQLITE_FULL) set, every write returns SQLITE_FULL.
    if (g.writeCode) {
        ++g.failures;
        return g.writeCode;
    }
    return inner(f)->pMethods->xWrite(inner(f), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 s) { return inner(f)->pMethods->xTruncate(inner(f), s); }
int xSync(sqlite3_file *f, int flags)
{
    if (g.syncCode) {
        ++g.failures;
        return g.syncCode;
    }
    return inner(f)->pMethods->xSync(inner(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *s) { return inner(f)->pMethods->xFileSize(inner(f), s); }
int xLock(sqlite3_file *f, int l) { return inner(f)->pMethods->xLock(inner(f), l); }
int xUnlock(sqlite3_file *f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *r) { return inner(f)->pMethods->xCheckReservedLock(inner(f), r); }
int xFileControl(sqlite3_file *f, int op, void *a) { return inner(f)->pMethods->xFileControl(inner(f), op, a); }
int xSectorSize(sqlite3_file *f) { return inner(f)->pMethods->xSectorSize(inner(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); }
int xShmMap(sqlite3_file *f, int i, int sz, int ext, void volatile **p)
{
    return inner(f)->pMethods->xShmMap(inner(f), i, sz, ext, p);
}
int xShmLock(sqlite3_file *f, int off, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), off, n, flags); }
void xShmBarrier(sqlite3_file *f) { inner(f)->pMethods->xShmBarrier(inner(f)); }
int xShmUnmap(sqlite3_file *f, int del) { return inner(f)->pMethods->xShmUnmap(inner(f), del); }
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return inner(f)->pMethods->xFetch(inner(f), o, n, p); }
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return inner(f)->pMethods->xUnfetch(inner(f), o, p); }

// Version 3 makes SQLite use the shared-memory methods for WAL and the fetch methods for memory
// mapping, all of which are forwarded unchanged.
const sqlite3_io_methods kMethods = {3,          xClose,       xRead,     xWrite,          xTruncate,
                                     xSync,      xFileSize,    xLock,     xUnlock,         xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap,   xFetch,    xUnfetch};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    File *file = reinterpret_cast<File *>(f);
    // SQLite allocates szOsFile bytes per file (set in the constructor), so the inner file fits
    // right after File; zeroing it leaves pMethods null unless the real open sets it.
    file->real = reinterpret_cast<sqlite3_file *>(file + 1);
    std::memset(file->real, 0, static_cast<size_t>(g.real->szOsFile));
    const int rc = g.real->xOpen(g.real, name, file->real, flags, outFlags);
    // A null pMethods tells SQLite the open did not succeed, so it will not call xClose on a file
    // the real layer never opened.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs *, const char *n, int sync) { return g.real->xDelete(g.real, n, sync); }
int xAccess(sqlite3_vfs *, const char *n, int flags, int *out) { return g.real->xAccess(g.real, n, flags, out); }
int xFullPathname(sqlite3_vfs *, const char *n, int size, char *out) { return g.real->xFullPathname(g.real, n, size, out); }
void *xDlOpen(sqlite3_vfs *, const char *n) { return g.real->xDlOpen(g.real, n); }
void xDlError(sqlite3_vfs *, int n, char *m) { g.real->xDlError(g.real, n, m); }
void (*xDlSym(sqlite3_vfs *, void *h, const char *s))(void) { return g.real->xDlSym(g.real, h, s); }
void xDlClose(sqlite3_vfs *, void *h) { g.real->xDlClose(g.real, h); }
int xRandomness(sqlite3_vfs *, int n, char *out) { return g.real->xRandomness(g.real, n, out); }
int xSleep(sqlite3_vfs *, int us) { return g.real->xSleep(g.real, us); }
int xCurrentTime(sqlite3_vfs *, double *t) { return g.real->xCurrentTime(g.real, t); }
int xGetLastError(sqlite3_vfs *, int n, char *m) { return g.real->xGetLastError(g.real, n, m); }
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) { return g.real->xCurrentTimeInt64(g.real, t); }

} // namespace

FaultVfs::FaultVfs()
{
    g = State();
    g.real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs &v = g.vfs;
    // Version 2 lets SQLite call xCurrentTimeInt64 but nothing newer, since no system-call hooks
    // are provided.
    v.iVersion = 2;
    // For example, with a 16-byte File and a real szOsFile of 120, SQLite hands xOpen 136 bytes
    // per file.
    v.szOsFile = static_cast<int>(sizeof(File)) + g.real->szOsFile;
    v.mxPathname = g.real->mxPathname;
    v.zName = "minori-fault";
    v.xOpen = xOpen;
    v.xDelete = xDelete;
    v.xAccess = xAccess;
    v.xFullPathname = xFullPathname;
    v.xDlOpen = xDlOpen;
    v.xDlError = xDlError;
    v.xDlSym = xDlSym;
    v.xDlClose = xDlClose;
    v.xRandomness = xRandomness;
    v.xSleep = xSleep;
    v.xCurrentTime = xCurrentTime;
    v.xGetLastError = xGetLastError;
    v.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The second argument 1 makes this the default layer for connections opened afterwards.
    sqlite3_vfs_register(&g.vfs, 1);
}

FaultVfs::~FaultVfs()
{
    sqlite3_vfs_unregister(&g.vfs);
    // Re-registering the real layer with 1 puts it back as the default.
    sqlite3_vfs_register(g.real, 1);
}

void FaultVfs::failWrites(int sqliteCode) { g.writeCode = sqliteCode; }
void FaultVfs::failSyncs(int sqliteCode) { g.syncCode = sqliteCode; }
// Leaves failures unchanged, so the count still covers refusals made before healing.
void FaultVfs::heal() { g.writeCode = g.syncCode = 0; }
int FaultVfs::failures() const { return g.failures; }
